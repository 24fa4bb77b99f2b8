#pragma once
// The drawing-attribute sets of the sheets: one named record of the project's DrwPlot.INF per sheet (46 rows of
// nine columns and four general values), how a row of a set styles a plotted item, and the rules the attribute
// forms apply to a table (start values, locked rows, edit formats and limits).
#include "drawing/DrawingGlobals.h"

#include <array>
#include <cstdint>
#include <string>

namespace sheets {

constexpr int AttributeTableRows = 46;
// The four general values of a set, 1-based (element 0 unused): the sheet's view window Xmin, Ymin, Xmax, Ymax.
using GeneralValues = std::array<float, 5>;

// A set name as stored: trimmed, then cut to the 10 characters of the record's name field. Two sheet names
// address the same set when their stored names are equal without regard to case.
std::string StoredSetName(const std::string& sheetName);

// Trims the caller's name; fills table rows 1..46 and general from the sheet's live record and sets notFound
// to 0, or leaves them and sets notFound to 1. Long names are compared as stored (cut to 10 characters), so a
// set saved for a long sheet name is found again. A file that cannot be read counts as not found.
void ReadDrawAttributes(const std::string& folder, std::string& sheetName, int16_t& notFound, drawing::AttributeTable& table,
                        GeneralValues& general);
// Trims the caller's name; rewrites the sheet's live record or appends one (an empty name saves nothing). Pen
// columns 2 and 6 and the line-type column 4 are stored as whole numbers (halves to the even one); rows 47..100
// and the reserved texts stay as read. False when the file cannot be written.
bool SaveDrawAttributes(const std::string& folder, std::string& sheetName, const drawing::AttributeTable& table,
                        const GeneralValues& general);
// Marks the sheet's set deleted (flag "0"); true when one was found.
bool DeleteDrawAttributes(const std::string& folder, const std::string& sheetName);
// Saves the source sheet's set under the target's name (replacing the target's); false when the source has none.
bool CopyDrawAttributes(const std::string& folder, const std::string& sourceName, const std::string& targetName);

// The style of one plotted item: pen, line width (mm) and line type.
struct ItemStyle {
    int32_t pen = 0;
    float width = 0;
    int16_t lineType = 0;
};
// The item's style under row `row` (1..46) of a set: a column that holds a value above 0 overrides the item's
// own pen (column 2), width (column 3) or line type (column 4); a width of 0 or less ends as 0.254 mm.
ItemStyle ApplyItemAttributes(const drawing::AttributeTable& table, int row, const ItemStyle& item);

// Rows whose draw flag (column 1) cannot be edited and is stored as 1 on every save.
bool IsLockedAttributeRow(int row);
void ForceLockedRows(drawing::AttributeTable& table);
// Rows kept in the stored sets for later use: nothing is drawn by them, so the forms do not show them, and their
// stored values pass through a save untouched.
bool IsSpareAttributeRow(int row);

// The values a sheet's set starts from when none is stored: the program's default set, so that a new sheet
// plots as soon as its set is saved; the plot rotation (row 1, column 1) starts at 0.
void AttributeStartValues(drawing::AttributeTable& table);

// The grid's row format and row limits strings of the attribute forms. perSheet: the sheet form (row 1's
// column 1, the plot rotation, can be edited) rather than the default form (row 1 cannot be edited).
std::string AttributeRowFormat(int row, bool perSheet);
std::string AttributeRowLimits(int row);

} // namespace sheets
