/*
 * Supplies the attribute table from factory values or from DefClr.dat. A load lays down the
 * factory values first, then overwrites them from the file, or writes them out when the file has
 * no record. EnsureDrawingDefaults prepares the pens and then the attributes, each with its own
 * fallback, so a platform::RuntimeError in one does not keep the other from loading. Rows and
 * columns count from 1, and index 0 is left untouched.
 */
#include "drawing/DefaultAttributes.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "drawing/DrawAttributesRecord.h"
#include "drawing/Pens.h"
#include "state/Program.h"

namespace drawing {

namespace {

constexpr int kRows = 46;
// Row 25 (the span labels of beam elevations) starts shown: the picture and the plot both follow its switch.
constexpr int kHiddenRows[] = {18, 23, 24, 32, 39, 46};

std::string DefClrPath(const std::string& folder) { return folder + "/DefClr.dat"; }

} // namespace

void FactoryDrawAttributes(AttributeTable& table)
{
    // Entry 0 is a filler that lines row[c] up with columns 1 to 9.
    static const float row[10] = {0, 1, 1, 0.35f, 1, 1, 1, 0.35f, 0.2f, 0.2f};
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= 9; ++c) table[r][c] = row[c];
    // Must follow the fill, which switches column 1 on in all rows.
    for (int r : kHiddenRows) table[r][1] = 0;
}

void SaveDefaultDrawAttributesTo(const std::string& generalFolder, const AttributeTable& table)
{
    const int fileNo = platform::FreeFile();
    platform::OpenRandom(fileNo, DefClrPath(generalFolder), drawing::DrawAttributesRecordLength);
    platform::ScopedFile guard{fileNo};
    drawing::DrawAttributesRecord rec(platform::GetRecord(fileNo, 1));
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= 9; ++c) rec.setValue(r, c, table[r][c]);
    platform::PutRecord(fileNo, 1, rec.record());
}

void LoadDefaultDrawAttributesFrom(const std::string& generalFolder, AttributeTable& table)
{
    FactoryDrawAttributes(table);
    const std::string path = DefClrPath(generalFolder);
    const long long length = platform::FileLen(path);
    // A length of 0 or less counts as no record, which leads to the file being written below.
    const long count = length > 0 ? platform::RecordCountOf(length, drawing::DrawAttributesRecordLength) : 0;
    if (count < 1) {
        try {
            SaveDefaultDrawAttributesTo(generalFolder, table);
        } catch (const platform::RuntimeError&) {
            // The table already holds the defaults; drawing goes on without the file.
        }
        return;
    }
    const int fileNo = platform::FreeFile();
    platform::OpenRandom(fileNo, path, drawing::DrawAttributesRecordLength);
    platform::ScopedFile guard{fileNo};
    const drawing::DrawAttributesRecord rec(platform::GetRecord(fileNo, 1));
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= 9; ++c) table[r][c] = rec.value(r, c);
}

void LoadDefaultDrawAttributes(AttributeTable& table) { LoadDefaultDrawAttributesFrom(state::Program.GeneralPath(), table); }
void SaveDefaultDrawAttributes(const AttributeTable& table) { SaveDefaultDrawAttributesTo(state::Program.GeneralPath(), table); }

bool EnsureDrawingDefaults(const std::string& generalFolder)
{
    bool ok = true;
    try {
        drawing::LoadPenTableFrom(generalFolder);
    } catch (const platform::RuntimeError&) {
        ok = false;
        const auto colours = drawing::DefaultPalette();
        for (int n = 1; n <= drawing::PenCount; ++n) {
            PenColors[n] = colours[n];
            PenWidths[n] = drawing::DefaultPenWidth;
            // PenRGB holds three runs, red, green and blue, 255 apart: pen 3 has its parts at 3,
            // 258 and 513.
            PenRGB[n] = static_cast<int16_t>(platform::ColorRed(colours[n]));
            PenRGB[255 + n] = static_cast<int16_t>(platform::ColorGreen(colours[n]));
            PenRGB[510 + n] = static_cast<int16_t>(platform::ColorBlue(colours[n]));
        }
    }
    try {
        LoadDefaultDrawAttributesFrom(generalFolder, drawing::Drawing.attributes);
    } catch (const platform::RuntimeError&) {
        ok = false;
        // Puts the whole table back to the factory values, whatever point the load had reached.
        FactoryDrawAttributes(drawing::Drawing.attributes);
    }
    // The load swallows a failed save of the defaults, so ok alone does not prove that DefClr.dat
    // exists; the file lengths settle it.
    return ok && platform::FileLen(generalFolder + "/Pens.dat") > 0 && platform::FileLen(DefClrPath(generalFolder)) > 0;
}

} // namespace drawing
