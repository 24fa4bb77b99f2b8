/*
 * Draws note files as framed blocks of text, line by line from the top. RedrawNoteItems walks the
 * notes of the sheet, sets each one's font as the current one and calls DrawNoteItem, which reads
 * the file and runs ParseNoteField over each line that is not empty. Width, height, slant and font
 * live outside the line loop, so a field code holds for its own line and those after it until
 * another changes them. The frame comes last, since its size is the sum of the lines.
 */
#include "sheets/redraw/Notes.h"

#include "drawing/AttributeRows.h"
#include "sheets/records/SheetFiles.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/Primitives.h"
#include "sheets/records/SheetRecords.h"
#include "sheets/redraw/SheetRedraw.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Program.h"
#include "state/Project.h"

#include <vector>

namespace sheets::redraw {

// An absent key, or P or S with nothing before its comma, leaves its variable as the caller set
// it. That is how a style carries on from line to line.
void ParseNoteField(const std::string& line, std::string& code, int& openPos, int& closePos, int32_t& pen,
                    float& width, float& height, float& oblique, float defaultWidth, float defaultHeight,
                    std::string& fontName)
{
    // Braces are looked for first and brackets only when there is none, for each end by itself, so
    // "{P2]" is a code too.
    openPos = static_cast<int>(platform::InStr(line, "{"));
    if (openPos == 0) openPos = static_cast<int>(platform::InStr(line, "["));
    closePos = static_cast<int>(platform::InStr(line, "}"));
    if (closePos == 0) closePos = static_cast<int>(platform::InStr(line, "]"));
    // An empty "{}" also ends here, but with both positions set, so DrawNoteItem still cuts it off
    // the line without changing the style.
    if (openPos == 0 || closePos == 0 || closePos <= openPos + 1) return;

    // The code keeps its brackets, so d is the 1-based position of the closing one and serves as
    // the end of the last value. Everything in it is in capitals, the font name included.
    code = platform::UCase(platform::Mid(line, openPos, closePos - openPos + 1));
    const long d = static_cast<long>(code.size());
    auto field = [&](long from, long to) { return platform::Mid(code, from, to - from); };  // characters from..to-1
    // For "{P3,S2,4}" d is 9: P at 2 ends at the comma at 4 and gives 3, S at 5 ends at 7 and
    // gives width 2, and the height runs from 8 to the bracket.
    auto upTo = [&](long start) {
        const long c = platform::InStr(start, code, ",");
        return c > 0 ? c : d;
    };

    // The key must have at least one character between it and the closing bracket, hence d - 1;
    // the same test guards the other keys.
    if (const long p = platform::InStr(code, "P"); p > 0 && p < d - 1) {
        const long e = upTo(p);
        if (e - p - 1 > 0) {
            pen = platform::CLngClamped(platform::Val(field(p + 1, e)));
            if (pen <= 0) pen = 1;
        }
    }
    if (const long s = platform::InStr(code, "S"); s > 0 && s < d - 1) {
        const long g = upTo(s);
        // "S,4" has no width before the comma: the width stays and only the height is read. A
        // value of 0 or less brings back the note's own size, not that of the line before.
        if (g - s - 1 > 0) {
            width = static_cast<float>(platform::Val(field(s + 1, g)));
            if (width <= 0) width = defaultWidth;
        }
        if (g < d - 1) {
            const long l = upTo(g + 1);
            if (l - g - 1 > 0) {
                height = static_cast<float>(platform::Val(field(g + 1, l)));
                if (height <= 0) height = defaultHeight;
            }
        }
    }
    // R and F read on to the closing bracket and do not stop at a comma, so a comma after F
    // becomes part of the font name.
    if (const long r = platform::InStr(code, "R"); r > 0 && r < d - 1) oblique = static_cast<float>(platform::Val(field(r + 1, d)));
    if (const long f = platform::InStr(code, "F"); f > 0 && f < d - 1) fontName = field(f + 1, d);
}

namespace {

// Adds to the end of lines without clearing it. The closer holds the file number once the file is
// open, so the file is closed however the reading ends.
bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    const int fileNo = platform::FreeFile();
    platform::OpenInput(fileNo, path);
    platform::ScopedFile closer(fileNo);
    while (!platform::Eof(fileNo)) lines.push_back(platform::LineInput(fileNo));
    return true;
}

} // namespace

void DrawNoteItem(const drawing::DrawContext& on, int16_t& result, float x, float y, float charWidth, float charHeight,
                  int16_t folderFlag, std::string& name, int16_t measureOnly, std::string& fontName,
                  float& blockWidth, float& blockHeight, int32_t pen)
{
    // The results are zeroed before the first check, so a blank or unusable name or an absent file
    // returns 0 with an empty block.
    result = 0;
    blockWidth = 0;
    blockHeight = 0;
    const float x0 = x, y0 = y;
    float w = charWidth, h = charHeight, oblique = 0;
    name = platform::Trim(name);
    if (name.empty() || !platform::IsUsableName(name, std::string::npos)) return;
    const std::string folder = folderFlag == 1 ? state::Project.Path : state::Program.Path + "/" + state::Program.GeneralDirName;
    const std::string path = folder + "/" + name + ".NOT";
    if (!platform::FileExists(path)) return;
    std::vector<std::string> lines;
    ReadLines(path, lines);

    const float s = on.drawScaleFactor;
    // The first line stands one character height below the top edge, because a text's y is its
    // foot and the note's y is its top.
    y = y - h * s;
    int32_t parsedPen = pen;
    for (const std::string& line : lines) {
        // An empty line takes the room of a line in the size now in force.
        if (line.empty()) {
            y -= 1.5f * h * s;
            blockHeight += 1.5f * h;
            continue;
        }
        std::string code;
        int openPos = 0, closePos = 0;
        ParseNoteField(line, code, openPos, closePos, parsedPen, w, h, oblique, charWidth, charHeight, fontName);
        std::string text = line;
        if (openPos > 0 && closePos > openPos) {
            // This writes through the context's pointer, so the font stays changed for whoever
            // shares that string after the note is done, also when only measuring.
            if (!fontName.empty()) *on.fontName = fontName;
            // Only what follows the closing bracket is shown; text before the code is dropped. A
            // line with nothing after it just sets the style and takes no height.
            text = platform::Mid(line, closePos + 1);
            if (text.empty()) continue;
        }
        if (measureOnly == 0) {
            drawing::ShxTextRequest t;
            t.text = text;
            t.x = x0;
            t.y = y;
            t.fontName = *on.fontName;
            t.height = h * on.textSizeFactor * s;
            t.width = w * on.textSizeFactor * s;
            t.oblique = oblique;
            t.pen = pen;
            t.fontSlot = -1;
            t.strokeWidth = 0.254f;
            drawing::DrawKernelText(on, t);
            y -= 1.5f * h * s;
        }
        // The width is counted, not measured from the font: 20 characters of width 2 give 40,
        // before scaling.
        const float lineWidth = static_cast<float>(text.size()) * w;
        if (lineWidth > blockWidth) blockWidth = lineWidth;
        blockHeight += 1.5f * h;
    }
    // A note with nothing but empty lines and codes has height but no width: no frame, and the
    // result stays 0.
    if (blockWidth == 0 || blockHeight == 0) return;
    if (measureOnly == 0) {
        // The block is scaled only here. Three lines of height 3 make 13.5; at a scale of 2 the
        // frame reaches from 0.2 above y0 to 27.2 below it.
        const float m = 0.1f * s;
        const float top = y0 + m, bottom = y0 - blockHeight * s - m;
        // The font in force after the last line decides the side: for NASEK1 the frame grows to
        // the left of x0.
        const bool rightToLeft = platform::UCase(platform::Trim(*on.fontName)) == "NASEK1";
        const float nearX = rightToLeft ? x0 + m : x0 - m;
        const float farX = rightToLeft ? x0 - blockWidth * s - m : x0 + blockWidth * s + m;
        int32_t framePen = pen;
        drawing::DrawPolylineW(on, {{nearX, top}, {farX, top}, {farX, bottom}, {nearX, bottom}, {nearX, top}}, 0, framePen, 1,
                      0.254f);
        if (on.surface) on.surface->refresh();
    }
    result = 1;
}

void RedrawNoteItems(drawing::DrawSurface* picture)
{
    const int32_t pen = drawing::AttributePen(drawing::AttrRow::Notes, 6);
    ForEachSheetItem(records::KindNote, [pen, picture](const records::SheetItemRecord& it) {
        // The note keeps its font slot in x[8], its corner in x[6] and y[6], its character size in
        // value[1] and value[2], and its folder flag in lastValue. A slot outside 1 to 15 is
        // brought to the nearer end.
        int slot = platform::CIntClamped(it.x[8]);
        if (slot < 1) slot = 1;
        if (slot > 15) slot = 15;
        drawing::Fonts.currentName = drawing::Fonts.slotNames[static_cast<std::size_t>(slot)];
        int16_t result = 0;
        float bw = 0, bh = 0;
        // A copy, since DrawNoteItem trims the name in place and the record is const.
        std::string name = it.name1;
        std::string font = platform::RTrim(drawing::Fonts.currentName);
        DrawNoteItem(drawing::EditorPictureContext(picture), result, it.x[6], it.y[6], it.value[1], it.value[2], it.lastValue, name, 0, font, bw, bh, pen);
        // A stop request is looked at after each note, so the note under way is finished first.
        return drawing::Redraw.stopRequest != 2;
    });
    if (picture) picture->refresh();
}

} // namespace sheets::redraw
