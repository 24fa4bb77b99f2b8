#pragma once
// Small services the sheet editor, its commands, the plot output and the detail drawings share: the bar label
// text, the bar sign character and the sheet editor's settings file PROJSET.DAT.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace drawing {

// The sheet editor's settings read from PROJSET.DAT of the project folder.
struct SheetEditorSettings {
    int16_t inputMode = 2;
    std::array<float, 3> generalTextSizes{0, 0.12f, 0.15f};   // 1..2
    std::array<float, 3> furtherSizes{0, 0.2f, 0.15f};        // 1..2, kept in the file only
    int16_t snapToggle = 0;        // toolbar toggle S74: 1 snaps points to the snap grid
    int16_t toggleS59 = 0;
    int16_t defaultFontSlot = 1;
    std::array<double, 5> pointInput{};                       // 1..4
    std::array<int16_t, 3> furtherIntegers{0, 5, 4};          // 1..2, kept in the file only
};
inline SheetEditorSettings ProjSet;

// 182 below a yield stress of 3500 kg/cm2, else 181: the vector fonts draw these codes as the bar signs.
int16_t GetBarSymbolChar(int16_t yieldStress);

// The label of a bar: count, sign and diameter, group count, spacing, length, mark number and position text,
// in the order of the language. With a spacing the count is written as 1 (one bar every spacing) unless
// countWithSpacing asks for the count of the bars the label names.
void FormatBarLabel(int16_t count, float diameter, int16_t groupCount, float length, int16_t markNumber,
                    const std::string& unused, std::string& label, int16_t positionCode, int16_t yieldStress,
                    float spacing, bool countWithSpacing = false);

// Sets ProjSet to its defaults and then to the values of PROJSET.DAT in state::Project.Path, one per line, as far as
// the file goes. A line that is not a number keeps that value's default; the default font slot is kept to 1..15.
void ReadProjSet();

} // namespace drawing
