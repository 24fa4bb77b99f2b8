#pragma once
// The pen table: 255 numbered pens, each with a colour and a width in mm, kept in Pens.dat of the settings
// folder (15-byte records, record n is pen n) and loaded at start-up into PenColors, PenWidths and PenRGB.
// A missing or empty Pens.dat is built from the default palette so a fresh installation can draw.
#include "platform/Record.h"
#include "platform/Units.h"

#include <array>
#include <cstdint>
#include <string>

namespace drawing {

// Pens 1..255 (element 0 unused).
inline std::array<platform::Color, 256> PenColors{};
inline std::array<float, 256> PenWidths{};
// Red of pen n at n, green at 255 + n, blue at 510 + n (element 0 unused).
inline std::array<int16_t, 766> PenRGB{};

constexpr int PenRecordLength = 15;
constexpr int PenCount = 255;
constexpr float DefaultPenWidth = 0.254f;

struct PenRecord {
    char flag = ' ';        // "1" once the pen editor saved the table
    int32_t color = 0;      // red + 256 green + 65536 blue
    float width = 0;        // mm
    int16_t red = 0, green = 0, blue = 0;
};
PenRecord DecodePenRecord(const platform::Record& rec);
platform::Record EncodePenRecord(const PenRecord& pen);

// The default colours of pens 1..255 (element 0 unused).
std::array<platform::Color, 256> DefaultPalette();

// Opens <state::Program.Path>/<folderName>/Pens.dat for random access (15-byte records), closing whatever the number
// had open and taking a free number when it is 0 or less. Returns the record count.
long OpenPenFile(int& fileNo, const std::string& folderName, int& recordLength);

// Fills the pen tables from Pens.dat of the settings folder, or builds the default table and writes it.
void LoadPenTable();
// The same on an explicit settings folder path (used by EnsureDrawingDefaults and tests).
void LoadPenTableFrom(const std::string& generalFolder);

// Brings a pen number into 1..255: 0 or less gives 1; above 255 gives 250 when the background pen is 255 or 7,
// else 255. Changes the caller's variable.
void ChkColorIndex(int32_t& pen);

// Palette picture of the pen picker: 24 x 11 cells of 13 x 11 pixels.
int16_t ColourIndexFromCell(float x, float y);
void CellFromColourIndex(int16_t& pen, float& x, float& y);

} // namespace drawing
