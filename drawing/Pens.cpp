/*
 * Converts pens between their packed file records and the in-memory tables, computes a default
 * palette, and maps pen numbers to cells of the picker picture and back. Loading opens the file,
 * then either reads its records into PenColors, PenWidths and PenRGB or, when it has none, fills
 * the same tables from the palette and writes them out. The tables are shared global state that
 * drawing code indexes directly, so loading has to come before drawing.
 */
#include "drawing/Pens.h"

#include "drawing/DrawingGlobals.h"
#include "platform/Files.h"
#include "state/Program.h"

#include <cmath>

namespace drawing {

// The fields lie without gaps at bytes 0, 1, 5, 9, 11 and 13, so they are read one by one instead
// of being copied over the struct. EncodePenRecord uses the same offsets, and the two must change
// together.
PenRecord DecodePenRecord(const platform::Record& rec)
{
    PenRecord p;
    p.flag = static_cast<char>(rec.u8(0));
    p.color = rec.i32(1);
    p.width = rec.f32(5);
    p.red = rec.i16(9);
    p.green = rec.i16(11);
    p.blue = rec.i16(13);
    return p;
}

platform::Record EncodePenRecord(const PenRecord& pen)
{
    platform::Record rec(PenRecordLength);
    rec.setU8(0, static_cast<uint8_t>(pen.flag));
    rec.setI32(1, pen.color);
    rec.setF32(5, pen.width);
    rec.setI16(9, pen.red);
    rec.setI16(11, pen.green);
    rec.setI16(13, pen.blue);
    return rec;
}

std::array<platform::Color, 256> DefaultPalette()
{
    std::array<platform::Color, 256> c{};
    static const int first[10][3] = {{0, 0, 0},     {255, 0, 0},     {255, 255, 0},   {0, 255, 0},
                                     {0, 255, 255}, {0, 0, 255},     {255, 0, 255},   {0, 0, 0},
                                     {128, 128, 128}, {192, 192, 192}};
    for (int n = 1; n <= 9; ++n) c[n] = platform::RGB(first[n][0], first[n][1], first[n][2]);
    static const int greys[6] = {51, 91, 132, 173, 214, 255};
    for (int i = 0; i < 6; ++i) c[250 + i] = platform::RGB(greys[i], greys[i], greys[i]);
    static const int levels[5] = {255, 204, 153, 127, 76};
    // pen / 10 picks one of 24 hues 15 degrees apart; the last digit picks the brightness in
    // pairs, the odd one paler because lo is raised to v / 2. Pen 43 has hue 45, so s = 0 and f =
    // 0.75; v = 204, lo = 102 and up = 102 + 76 = 178 give (204, 178, 102).
    for (int pen = 10; pen <= 249; ++pen) {
        const int h = pen / 10, o = pen % 10;
        const int hue = 15 * (h - 1);
        const int s = hue / 60;
        const double f = (hue - 60 * s) / 60.0;
        const int v = levels[o / 2];
        const int lo = (o % 2 == 0) ? 0 : v / 2;
        const int up = lo + static_cast<int>(std::floor((v - lo) * f));
        const int down = lo + static_cast<int>(std::floor((v - lo) * (1 - f)));
        int r = 0, g = 0, b = 0;
        switch (s) {
        case 0: r = v; g = up; b = lo; break;
        case 1: r = down; g = v; b = lo; break;
        case 2: r = lo; g = v; b = up; break;
        case 3: r = lo; g = down; b = v; break;
        case 4: r = up; g = lo; b = v; break;
        default: r = v; g = lo; b = down; break;
        }
        c[pen] = platform::RGB(r, g, b);
    }
    // Has to follow the loop, which computes (0, 255, 63) for pen 100.
    c[100] = platform::RGB(0, 255, 127);
    return c;
}

namespace {

long OpenPenFileAt(int& fileNo, const std::string& path, int& recordLength)
{
    if (fileNo <= 0) fileNo = platform::FreeFile();
    platform::Close(fileNo);
    platform::OpenRandom(fileNo, path, PenRecordLength);
    recordLength = PenRecordLength;
    return platform::RecordCount(fileNo);
}

} // namespace

long OpenPenFile(int& fileNo, const std::string& folderName, int& recordLength)
{
    return OpenPenFileAt(fileNo, state::Program.Path + "/" + folderName + "/Pens.dat", recordLength);
}

void LoadPenTableFrom(const std::string& generalFolder)
{
    int fileNo = 0, len = 0;
    const long count = OpenPenFileAt(fileNo, generalFolder + "/Pens.dat", len);
    platform::ScopedFile file(fileNo);
    if (count >= 1) {
        // A short table reads blank records past its end; such pens take the default colour and width
        // rather than black and no width.
        const auto defaults = DefaultPalette();
        // Defaults for pens past count go into the tables only; nothing is written back to a short
        // file.
        for (int n = 1; n <= PenCount; ++n) {
            const PenRecord p = DecodePenRecord(platform::GetRecord(fileNo, n));
            const bool blank = n > count;
            PenColors[n] = blank ? defaults[n] : p.color;
            PenWidths[n] = blank ? DefaultPenWidth : p.width;
            PenRGB[n] = blank ? platform::ColorRed(defaults[n]) : p.red;
            PenRGB[255 + n] = blank ? platform::ColorGreen(defaults[n]) : p.green;
            PenRGB[510 + n] = blank ? platform::ColorBlue(defaults[n]) : p.blue;
        }
    } else {
        const auto colours = DefaultPalette();
        for (int n = 1; n <= PenCount; ++n) {
            PenRecord p;
            p.color = colours[n];
            p.width = DefaultPenWidth;
            p.red = static_cast<int16_t>(platform::ColorRed(p.color));
            p.green = static_cast<int16_t>(platform::ColorGreen(p.color));
            p.blue = static_cast<int16_t>(platform::ColorBlue(p.color));
            PenColors[n] = p.color;
            PenWidths[n] = p.width;
            PenRGB[n] = p.red;
            PenRGB[255 + n] = p.green;
            PenRGB[510 + n] = p.blue;
            platform::PutRecord(fileNo, n, EncodePenRecord(p));
        }
    }
    file.close();
}

void LoadPenTable() { LoadPenTableFrom(state::Program.GeneralPath()); }

void ChkColorIndex(int32_t& pen)
{
    if (pen < 1) pen = 1;
    else if (pen > 255) pen = (drawing::SheetView.backPen == 255 || drawing::SheetView.backPen == 7) ? 250 : 255;
}

// Rounding up makes columns and rows count from 1, and a point on a cell's left or top edge
// belongs to the cell before it. For x = 30, y = 50 the column is 3 and the row 5, whose offset 2
// gives pen 32.
int16_t ColourIndexFromCell(float x, float y)
{
    int col = static_cast<int>(std::ceil(x / 13.0f));
    int row = static_cast<int>(std::ceil(y / 11.0f));
    if (col == 0) col = 1;
    if (row == 0) row = 1;
    static const int offsets[12] = {0, 0, 8, 6, 4, 2, 0, 1, 3, 5, 7, 9};
    int pen;
    if (row == 1) {
        if (col <= 9) pen = col;
        else if (col <= 15) pen = col + 240;
        else pen = 7;
    } else if (row <= 11) {
        pen = 10 * col + offsets[row];
    } else {
        pen = 10 * (col - 1);
    }
    if (pen < 1) pen = 1;
    if (pen > 255) pen = 255;
    return static_cast<int16_t>(pen);
}

void CellFromColourIndex(int16_t& pen, float& x, float& y)
{
    if (pen < 1) pen = 1;
    if (pen > 255) pen = 255;
    int col, row;
    if (pen <= 9) {
        row = 1;
        col = pen;
    } else if (pen >= 250) {
        row = 1;
        col = pen - 240;
    } else {
        // Inverse of the offsets in ColourIndexFromCell: offsets[rowOf[d]] is d for each last
        // digit, so neither table can change alone.
        static const int rowOf[10] = {6, 7, 5, 8, 4, 9, 3, 10, 2, 11};
        col = pen / 10;
        row = rowOf[pen % 10];
    }
    // This is the cell's top left corner: pen 32 gives (26, 44). To get the same pen back from
    // ColourIndexFromCell, pass a point inside the cell, since the corner itself counts as the
    // cell above and to the left.
    x = 13.0f * (col - 1);
    y = 11.0f * (row - 1);
}

} // namespace drawing
