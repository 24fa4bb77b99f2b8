#include "drawing/DefaultAttributes.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "drawing/DrawAttributesRecord.h"
#include "drawing/Pens.h"
#include "state/Program.h"

namespace drw {

namespace {

constexpr int kRows = 46;
// Row 25 (the span labels of beam elevations) starts shown: the picture and the plot both follow its switch.
constexpr int kHiddenRows[] = {18, 23, 24, 32, 39, 46};

std::string DefClrPath(const std::string& folder) { return folder + "/DefClr.dat"; }

} // namespace

void FactoryDrawAttributes(AttributeTable& table)
{
    static const float row[10] = {0, 1, 1, 0.35f, 1, 1, 1, 0.35f, 0.2f, 0.2f};
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= 9; ++c) table[r][c] = row[c];
    for (int r : kHiddenRows) table[r][1] = 0;
}

void SaveDefaultDrawAttributesTo(const std::string& generalFolder, const AttributeTable& table)
{
    const int fileNo = rt::FreeFile();
    rt::OpenRandom(fileNo, DefClrPath(generalFolder), plt::DrawAttributesRecordLength);
    rt::ScopedFile guard{fileNo};
    plt::DrawAttributesRecord rec(rt::GetRecord(fileNo, 1));
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= 9; ++c) rec.setValue(r, c, table[r][c]);
    rt::PutRecord(fileNo, 1, rec.record());
}

void LoadDefaultDrawAttributesFrom(const std::string& generalFolder, AttributeTable& table)
{
    FactoryDrawAttributes(table);
    const std::string path = DefClrPath(generalFolder);
    const long long length = rt::FileLen(path);
    const long count = length > 0 ? rt::RecordCountOf(length, plt::DrawAttributesRecordLength) : 0;
    if (count < 1) {
        try {
            SaveDefaultDrawAttributesTo(generalFolder, table);
        } catch (const rt::RuntimeError&) {
            // The table already holds the defaults; drawing goes on without the file.
        }
        return;
    }
    const int fileNo = rt::FreeFile();
    rt::OpenRandom(fileNo, path, plt::DrawAttributesRecordLength);
    rt::ScopedFile guard{fileNo};
    const plt::DrawAttributesRecord rec(rt::GetRecord(fileNo, 1));
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= 9; ++c) table[r][c] = rec.value(r, c);
}

void LoadDefaultDrawAttributes(AttributeTable& table) { LoadDefaultDrawAttributesFrom(state::Program.GeneralPath(), table); }
void SaveDefaultDrawAttributes(const AttributeTable& table) { SaveDefaultDrawAttributesTo(state::Program.GeneralPath(), table); }

bool EnsureDrawingDefaults(const std::string& generalFolder)
{
    bool ok = true;
    try {
        plt::LoadPenTableFrom(generalFolder);
    } catch (const rt::RuntimeError&) {
        ok = false;
        const auto colours = plt::DefaultPalette();
        for (int n = 1; n <= plt::PenCount; ++n) {
            PenColors[n] = colours[n];
            PenWidths[n] = plt::DefaultPenWidth;
            PenRGB[n] = static_cast<int16_t>(rt::ColorRed(colours[n]));
            PenRGB[255 + n] = static_cast<int16_t>(rt::ColorGreen(colours[n]));
            PenRGB[510 + n] = static_cast<int16_t>(rt::ColorBlue(colours[n]));
        }
    }
    try {
        LoadDefaultDrawAttributesFrom(generalFolder, drw::Drawing.attributes);
    } catch (const rt::RuntimeError&) {
        ok = false;
        FactoryDrawAttributes(drw::Drawing.attributes);
    }
    return ok && rt::FileLen(generalFolder + "/Pens.dat") > 0 && rt::FileLen(DefClrPath(generalFolder)) > 0;
}

} // namespace drw
