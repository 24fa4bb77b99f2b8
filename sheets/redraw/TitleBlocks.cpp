/*
 * Draws the title blocks of the current sheet with their text places filled from project data.
 * RedrawTitleItems walks the sheet's title-block items, draws an item's outline, collects the
 * field texts and hands both to DrawTitleBlock. That reads the named definition record by record,
 * shifts it to the insertion point and draws by record type. The numbering in FillTitleFields ties
 * the two together: changing it would move texts in existing definitions.
 */
#include "sheets/redraw/TitleBlocks.h"

#include "drawing/AttributeRows.h"
#include "sheets/records/SheetFiles.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/Primitives.h"
#include "sheets/records/SheetRecords.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/fonts/Symbols.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Program.h"
#include "state/Project.h"

#include <cmath>

namespace sheets::redraw {

void FillTitleFields(TitleFields& fields) { FillTitleFields(fields, state::Project.SheetTitleTexts); }

void FillTitleFields(TitleFields& fields, const std::vector<std::string>& sheetTitles)
{
    const drawing::TitleFieldTexts t = drawing::Hooks().titleFieldTexts(sheetTitles);
    fields[1] = t.companyName;
    fields[2] = t.companyAddress;
    fields[3] = t.companyTelFax;
    for (int i = 1; i <= 5; ++i) fields[3 + i] = t.titleLines[i];
    fields[9] = t.dates[1];
    fields[10] = t.dates[2];
    for (int i = 6; i <= 8; ++i) fields[5 + i] = t.titleLines[i];
    for (int i = 1; i <= 3; ++i) fields[13 + i] = t.headerLines[i];
    for (int i = 1; i <= 3; ++i) fields[16 + i] = t.sheetTitles[i];
}

namespace {

bool SamePoints(const std::vector<drawing::PointW>& a, const std::vector<drawing::PointW>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].x - b[i].x) > 1e-3 || std::fabs(a[i].y - b[i].y) > 1e-3) return false;
    return true;
}

} // namespace

void DrawTitleBlock(const drawing::DrawContext& on, const std::string& name, float x, float y, const TitleFields& fields,
                    const std::vector<drawing::PointW>* drawnFrame)
{
    if (!platform::IsUsableName(name, std::string::npos) || !platform::FileExists(records::TitleFilePath(state::Program.GeneralDirName, name))) return;
    int fileNo = 0, len = 0;
    const long count = records::OpenTitleFile(fileNo, state::Program.GeneralDirName, len, name);
    platform::ScopedFile closer(fileNo);
    float dx = 0, dy = 0;
    int k = 0;
    for (long r = 1; r <= count; ++r) {
        const records::TitleBlockElement e = records::DecodeTitleBlockElement(platform::GetRecord(fileNo, r));
        const bool polyline = e.type == 1 || e.type == 3 || e.type == 4;
        // Record 1 alone sets the shift: with its first point at (2, 3) and a target of (10, 5),
        // dx is -8 and dy is -2, so 2 - (-8) lands on 10.
        if (r == 1 && e.isLive() && polyline) {
            dx = e.x[1] - x;
            dy = e.y[1] - y;
        }
        if (!e.isLive()) continue;
        const int n = e.pointCount > records::MaxItemPoints ? records::MaxItemPoints : e.pointCount;
        const float px = e.x[1] - dx, py = e.y[1] - dy;
        auto drawText = [&](const std::string& text) {
            drawing::ShxTextRequest t;
            t.text = text;
            t.x = px;
            t.y = py;
            t.fontName = *on.fontName;
            t.height = e.a3 * on.textSizeFactor;
            t.width = e.a2 * on.textSizeFactor;
            t.rotation = 0;
            t.oblique = e.a4;
            t.pen = e.pen;
            t.fontSlot = e.fontSlot;
            t.strokeWidth = e.width;
            // The font name is written back afterwards, so a change made to it in this call holds
            // for the next text.
            drawing::DrawKernelText(on, t);
            *on.fontName = t.fontName;
        };
        if (polyline) {
            if (n >= 1) {
                std::vector<drawing::PointW> pts;
                for (int i = 1; i <= n; ++i) pts.push_back({e.x[i] - dx, e.y[i] - dy});
                // The placed item's outline is this frame: drawn twice, a plot would carry it twice.
                if (r == 1 && drawnFrame && SamePoints(pts, *drawnFrame)) continue;
                int32_t pen = e.pen;
                drawing::DrawPolylineW(on, pts, 0, pen, 1, e.width);
            }
        } else if (e.type == 2) {
            // Every live slot counts, placed or not, so a slot taken off the block keeps the later fields
            // on their own texts.
            ++k;
            // With the second slot unplaced, the third still takes field 3. A 20th slot is counted
            // but has no field to show.
            if (n >= 1 && k <= 19) drawText(platform::Trim(fields[static_cast<std::size_t>(k)]));
        } else if (e.type == 6) {
            // For this type the point count serves as the text length: 5 draws the first five
            // characters, 0 the whole text.
            drawText(n > 0 ? platform::Left(e.text, n) : e.text);
        } else if (e.type == 5) {
            drawing::fonts::SymbolPlacement s;
            s.name = platform::Trim(e.text);
            if (s.name.empty()) continue;
            if (!drawing::fonts::CheckPlacedSymbol(state::Program.SymbolsPath, s)) continue;
            s.pen = e.pen;
            s.x = px;
            s.y = py;
            s.sizeFactor = on.drawScaleFactor;
            // The meaning of a2, a3 and a4 depends on the type: width, height and slant for a
            // text, the two scales and the turn for a symbol.
            s.angle = e.a4;
            s.scaleX = e.a2;
            s.scaleY = e.a3;
            drawing::fonts::DrawPlacedSymbol(on, s);
        }
    }
    if (on.surface) on.surface->refresh();
}

void RedrawTitleItems(drawing::DrawSurface* picture, int32_t defaultPen)
{
    ForEachSheetItem(records::KindTitleBlock, [defaultPen, picture](const records::SheetItemRecord& it) {
        // Without a point there is nowhere to insert the block. Returning true moves on to the
        // next item; false would end the walk.
        if (it.pointCount <= 0) return true;
        int32_t pen = it.pen != 0 ? it.pen : defaultPen;
        float width = it.width;
        // Zero means unset: the title-block row of the attributes is tried next, and 0.254 is the
        // last resort.
        if (width == 0) width = drawing::Drawing.attributes[drawing::AttrRow::TitleBlocks][3];
        if (width == 0) width = 0.254f;
        const int n = it.pointCount > records::MaxItemPoints ? records::MaxItemPoints : it.pointCount;
        std::vector<drawing::PointW> outline;
        for (int i = 1; i <= n; ++i) outline.push_back({it.x[i], it.y[i]});
        drawing::DrawPolylineW(drawing::EditorPictureContext(picture), outline, 0, pen, it.lineType, width);
        if (picture) picture->refresh();
        TitleFields fields;
        FillTitleFields(fields);
        DrawTitleBlock(drawing::EditorPictureContext(picture), platform::Trim(it.name1), it.x[1], it.y[1], fields, &outline);
        return true;
    });
    if (picture) picture->refresh();
}

} // namespace sheets::redraw
