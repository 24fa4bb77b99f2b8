/*
 * Moves the sheet editor's settings between the project folder's files, drawing::ProjSet and the
 * live session in sheets::Editor. LoadEditorSettings is the start-up sequence: it settles the
 * scale, reads and takes over PROJSET.DAT, then fills in fonts and snap values where the files
 * give none. WriteProjSet goes the other way and first brings drawing::ProjSet up to date, so that
 * struct is the meeting point of both directions.
 */
#include "sheets/EditorSettings.h"

#include "drawing/DrawingGlobals.h"
#include "sheets/records/SheetFiles.h"
#include "drawing/GraphicsServices.h"
#include "drawing/fonts/FontDatabase.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "state/Project.h"
#include "sheets/EditorState.h"

#include <algorithm>
#include <sstream>

namespace sheets {

void TakeProjSet()
{
    const drawing::SheetEditorSettings& s = drawing::ProjSet;
    sheets::Editor.inputMode = static_cast<InputMode>(s.inputMode);
    drawing::Fonts.generalTextSizes[1] = s.generalTextSizes[1];
    drawing::Fonts.generalTextSizes[2] = s.generalTextSizes[2];
    sheets::Editor.snap.on = s.snapToggle;
    sheets::Editor.snap.toggleS59 = s.toggleS59;
    // The slot is used as an index into the 15 font slots, so a stored 0 becomes 1 and a stored 40
    // becomes 15.
    drawing::Fonts.defaultSlot = std::clamp<int16_t>(s.defaultFontSlot, 1, 15);
    for (int i = 1; i <= 4; ++i) sheets::Editor.digitizerCoefficients[static_cast<std::size_t>(i)] = s.pointInput[static_cast<std::size_t>(i)];
}

bool WriteProjSet()
{
    if (state::Project.Path.empty()) return false;
    // Fields without a counterpart in the editor, furtherSizes and furtherIntegers, are not
    // refreshed here; they go out as ProjSet holds them.
    drawing::SheetEditorSettings& s = drawing::ProjSet;
    s.inputMode = static_cast<int16_t>(sheets::Editor.inputMode);
    s.generalTextSizes[1] = drawing::Fonts.generalTextSizes[1];
    s.generalTextSizes[2] = drawing::Fonts.generalTextSizes[2];
    s.snapToggle = sheets::Editor.snap.on;
    s.toggleS59 = sheets::Editor.snap.toggleS59;
    s.defaultFontSlot = drawing::Fonts.defaultSlot;
    for (int i = 1; i <= 4; ++i) s.pointInput[static_cast<std::size_t>(i)] = sheets::Editor.digitizerCoefficients[static_cast<std::size_t>(i)];
    std::string text;
    auto line = [&text](const std::string& t) { text += t + "\r\n"; };
    auto integer = [](int16_t v) { return platform::Str(static_cast<double>(v)); };
    // The lines carry bare values without names, so a value is known by its position alone and the
    // order must stay in step with the reader.
    line(integer(s.inputMode));
    line(platform::Str(s.generalTextSizes[1]));
    line(platform::Str(s.generalTextSizes[2]));
    line(platform::Str(s.furtherSizes[1]));
    line(platform::Str(s.furtherSizes[2]));
    line(integer(s.snapToggle));
    line(integer(s.toggleS59));
    line(integer(s.defaultFontSlot));
    for (int i = 1; i <= 4; ++i) line(platform::Str(s.pointInput[static_cast<std::size_t>(i)]));
    line(integer(s.furtherIntegers[1]));
    line(integer(s.furtherIntegers[2]));
    return platform::WriteFileAtomic(state::Project.Path + "/PROJSET.DAT", text);
}

void ReadSnapSettings(const std::string& folder, int16_t& found, float& x, float& y, float& angle)
{
    found = 0;
    const std::string path = folder + "/Snap.DAT";
    if (folder.empty() || !platform::FileExists(path)) return;
    const int f = platform::FreeFile();
    platform::OpenBinary(f, path);
    std::string bytes;
    try {
        bytes = platform::GetBytes(f, 1, static_cast<std::size_t>(platform::Lof(f)));
    } catch (...) {
        platform::Close(f);
        return;
    }
    platform::Close(f);
    // Separators become blanks so that the stream splits the values by itself: "200,150" followed
    // by "45" on a new line gives 200, 150 and 45.
    for (char& c : bytes)
        if (c == ',' || c == '\r' || c == '\n' || c == '\t') c = ' ';
    std::istringstream in(bytes);
    std::string word;
    float* targets[3] = {&x, &y, &angle};
    int n = 0;
    while (n < 3 && in >> word) {
        // A word that is not a number ends the reading. With "150 abc" x becomes 150, y and angle
        // keep the caller's values and found stays 0.
        if (!platform::IsNumeric(word)) break;
        *targets[n++] = static_cast<float>(platform::Val(word));
    }
    if (n == 3) found = 1;
}

void LoadEditorSettings()
{
    state::Project.FormPath = state::Project.Path;
    if (sheets::Editor.drawingScale < 1) sheets::Editor.drawingScale = 1;
    const drawing::WorldRect& s = drawing::SheetView.window.sheet;
    if (s.xmin == 0 && s.ymin == 0 && s.xmax == 0 && s.ymax == 0) sheets::records::SetSheetDefaults();
    sheets::Editor.sheetTextScale = sheets::Editor.drawingScale;
    drawing::Drawing.drawScaleFactor = sheets::Editor.sheetTextScale;   // the redraws of texts, notes and symbols size them by it
    drawing::Drawing.textSizeFactor = 1;
    // ReadProjSet has to come first, because TakeProjSet copies from drawing::ProjSet and does not
    // touch the file.
    drawing::ReadProjSet();
    TakeProjSet();
    state::Project.LengthUnitFactor = state::Project.UnitSystem == 2 ? 0.3048f : 1.0f;
    int16_t count = 0;
    drawing::fonts::ReadFontList(drawing::Fonts.slotNames, count);
    if (count == 0) {
        drawing::Fonts.slotNames[1] = "QEZFONT";
        drawing::Fonts.slotNames[2] = "NASEK1";
        drawing::Fonts.slotNames[3] = "COMPLEX";
    }
    // Set before Snap.DAT is read, since a value the file lacks is left as it stands here.
    sheets::Editor.snap.spacing = {200, 200};
    sheets::Editor.snap.angle = 0;
    int16_t found = 0;
    ReadSnapSettings(state::Project.Path, found, sheets::Editor.snap.spacing[0], sheets::Editor.snap.spacing[1], sheets::Editor.snap.angle);
    sheets::Editor.keyStep = 100;
}

} // namespace sheets
