// The copy and fill commands of the input table (Ctrl keys). A target cell takes a copied value only when it
// can hold it: a text cell takes any value as text; a number cell takes only a number from a number cell, and
// only within its own limits, so that a fill never puts a text or an out-of-range number into a number field.
#include "tables/InputTable.h"

#include "platform/Text.h"
#include "shell/Prompts.h"
#include "state/Prompts.h"

namespace tables {

// Spreads one cell, or a row or column of cells, over other cells of the table state in s. The
// commands start at s.CurRow and s.CurCol, and all but the fill of the whole table also read
// s.LastKey for their direction or extent, so it must still hold the calling key. They pass over
// cells whose flag is 0 and hand each remaining target to putCopied, which stores the value or
// leaves the cell as it was. Afterwards they redraw the row or page and set s.Modified.
bool InputTable::putCopied(int row, int col, const CellValue& value, bool sourceIsNumber)
{
    if (!IsNumberKind(GetCellInputKind(row, col))) {
        s.cell(row, col) = CellValue::Txt(value.toText());
        return true;
    }
    if (!sourceIsNumber) return false;
    // Compared as a float because the limits are floats: 0.1 as a double differs from 0.1f and
    // could fail against a limit of 0.1.
    auto number = static_cast<float>(value.toNumber());
    ColumnLimits lim = GetColumnLimits(row, col);
    if (number < lim.minimum || number > lim.maximum) return false;
    // A number cell can still hold typed text, which is stored as the number it reads as.
    s.cell(row, col) = value.isText() ? CellValue::Num(value.toNumber()) : value;
    return true;
}

void InputTable::CopyFromRowAbove()
{
    if (s.CurRow <= 1) return;
    // 'D' copies the current column alone; another key copies from it through the last column.
    int last = s.LastKey == 'D' ? s.CurCol : s.ColCount;
    for (int c = s.CurCol; c <= last; ++c) {
        if (c >= static_cast<int>(s.ColEnabled.size()) || s.ColEnabled[static_cast<std::size_t>(c)] == 0) continue;
        if (GetCellFlag(s.CurRow, c) == 0) continue;
        CellValue above = s.cell(s.CurRow - 1, c); // a copy: the target may be the same storage
        // The kind is that of the cell above, as kinds can differ between rows: a number cell
        // below a text cell keeps its value.
        putCopied(s.CurRow, c, above, IsNumberKind(GetCellInputKind(s.CurRow - 1, c)));
    }
    DrawTableRow();
    s.Modified = 1;
}

void InputTable::FillColumn()
{
    bool up = s.LastKey == keys::Home;
    if (up && s.CurRow == 1) return;
    CellValue value = s.cell(s.CurRow, s.CurCol);
    bool sourceIsNumber = IsNumberKind(GetCellInputKind(s.CurRow, s.CurCol));
    if (!sourceIsNumber) value = CellValue::Txt(value.toText());
    int step = up ? -1 : 1;
    // The end is exclusive. With 5 rows and row 3 current, going up visits 3, 2, 1 and going down
    // 3, 4, 5.
    int end = up ? 0 : s.RowCount + 1;
    for (int r = s.CurRow; r != end; r += step)
        if (GetCellFlag(r, s.CurCol) != 0) putCopied(r, s.CurCol, value, sourceIsNumber);
    RedrawPage();
    s.Modified = 1;
}

void InputTable::CopyRowToRows()
{
    if (GetCellFlag(s.CurRow, s.CurCol) == 0) return;
    bool up = s.LastKey == 'F';
    int step = up ? -1 : 1;
    int end = up ? 0 : s.RowCount + 1;
    for (int r = s.CurRow; r != end; r += step) {
        for (int c = 1; c <= s.ColCount; ++c) {
            if (GetCellFlag(r, c) == 0) continue;
            bool sourceNumber = IsNumberKind(GetCellInputKind(s.CurRow, c));
            // putCopied would accept a number for a text cell, so matching kinds must be required
            // here.
            if (IsNumberKind(GetCellInputKind(r, c)) != sourceNumber) continue;
            CellValue value = s.cell(s.CurRow, c);
            putCopied(r, c, value, sourceNumber);
        }
    }
    RedrawPage();
    s.Modified = 1;
}

void InputTable::FillRowFromCell()
{
    if (GetCellFlag(s.CurRow, s.CurCol) == 0) return;
    bool number = IsNumberKind(GetCellInputKind(s.CurRow, s.CurCol));
    CellValue value = s.cell(s.CurRow, s.CurCol);
    bool down = s.LastKey == 'S';
    // 'S' runs towards column 1, other keys towards the last column.
    int step = down ? -1 : 1;
    int end = down ? 0 : s.ColCount + 1;
    for (int c = s.CurCol; c != end; c += step) {
        if (GetCellFlag(s.CurRow, c) == 0 || IsNumberKind(GetCellInputKind(s.CurRow, c)) != number) continue;
        putCopied(s.CurRow, c, value, number);
    }
    DrawTableRow();
    s.Modified = 1;
}

void InputTable::FillAllRowsAcross()
{
    if (GetCellFlag(s.CurRow, s.CurCol) == 0) return;
    // The current row's kind chooses the target cells for all rows, while each row supplies its
    // own value and kind below. Where a row's source is text and the targets are numbers,
    // putCopied refuses them.
    bool kind = IsNumberKind(GetCellInputKind(s.CurRow, s.CurCol));
    bool down = s.LastKey == 'T';
    int step = down ? -1 : 1;
    int end = down ? 0 : s.ColCount + 1;
    for (int r = 1; r <= s.RowCount; ++r) {
        CellValue value = s.cell(r, s.CurCol);
        bool number = IsNumberKind(GetCellInputKind(r, s.CurCol));
        for (int c = s.CurCol; c != end; c += step) {
            if (GetCellFlag(r, c) == 0 || IsNumberKind(GetCellInputKind(r, c)) != kind) continue;
            putCopied(r, c, value, number);
        }
    }
    RedrawPage();
    s.Modified = 1;
}

namespace {
constexpr int FillQuestionLine = 1496;   // GNRL: the question's head; the next line its end
}

// Dry run of FillAllCells: its flag and kind tests and putCopied's limit test are repeated here
// and must change together, or the count shown is wrong. When no cell would change it returns true
// without asking.
bool InputTable::ConfirmFillAllCells()
{
    if (GetCellFlag(s.CurRow, s.CurCol) == 0) return true;
    const bool number = IsNumberKind(GetCellInputKind(s.CurRow, s.CurCol));
    const CellValue value = s.cell(s.CurRow, s.CurCol);
    // The cells FillAllCells would give another value.
    int changed = 0;
    for (int r = 1; r <= s.RowCount; ++r) {
        for (int c = 1; c <= s.ColCount; ++c) {
            if ((r == s.CurRow && c == s.CurCol) || GetCellFlag(r, c) == 0 ||
                IsNumberKind(GetCellInputKind(r, c)) != number)
                continue;
            const CellValue& old = s.cell(r, c);
            if (!number) {
                changed += old.toText() != value.toText();
                continue;
            }
            const auto n = static_cast<float>(value.toNumber());
            const ColumnLimits lim = GetColumnLimits(r, c);
            if (n < lim.minimum || n > lim.maximum) continue;
            // A cell that holds no number counts as changed even if it would read as the same
            // value.
            changed += !(old.isNumber() && old.toNumber() == value.toNumber());
        }
    }
    if (changed == 0) return true;
    const state::PromptArray p = shell::LoadFormPrompts("GNRL", FillQuestionLine, 2);
    // Prompts are taken from index 1; a missing one becomes an empty string.
    auto line = [&](std::size_t k) { return k < p.size() ? platform::Trim(p[k]) : std::string(); };
    std::string shown = platform::Trim(value.toText());
    if (!number) shown = "\"" + shown + "\"";
    // For the number 12 and 8 changed cells, the head is followed by "12?" and the second line
    // starts with "8".
    return v.confirm(line(1) + " " + shown + "?\n" + std::to_string(changed) + " " + line(2));
}

void InputTable::FillAllCells()
{
    if (GetCellFlag(s.CurRow, s.CurCol) == 0) return;
    bool number = IsNumberKind(GetCellInputKind(s.CurRow, s.CurCol));
    // A copy, since the loop also writes the source cell.
    CellValue value = s.cell(s.CurRow, s.CurCol);
    for (int r = 1; r <= s.RowCount; ++r)
        for (int c = 1; c <= s.ColCount; ++c)
            if (GetCellFlag(r, c) != 0 && IsNumberKind(GetCellInputKind(r, c)) == number) putCopied(r, c, value, number);
    RedrawPage();
    s.Modified = 1;
}

} // namespace tables
