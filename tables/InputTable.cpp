// The input table: set-up, drawing, the cell editor, keys, mouse, scroll bars and moves.
#include "tables/InputTable.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/Units.h"
#include "state/Prompts.h"

#include <algorithm>
#include <cstring>

namespace tables {

namespace {
const CellValue kEmptyCell;
const std::string kNoText;

std::string GlobalPrompt(int k)
{
    return k >= 0 && k < static_cast<int>(state::Prompts.Global.size()) ? state::Prompts.Global[static_cast<std::size_t>(k)]
                                                                 : std::string();
}

bool IsCommandLetter(int key)
{
    switch (key) {
    case 'A': case 'D': case 'E': case 'F': case 'L': case 'Q': case 'R': case 'S': case 'T': return true;
    default: return false;
    }
}

bool IsCommandChar(int ch)
{
    switch (ch) {
    case 1: case 4: case 5: case 6: case 12: case 17: case 18: case 19: case 20: return true;
    default: return false;
    }
}
} // namespace

CellValue& InputTableState::cell(int row, int col)
{
    static CellValue scratch;
    if (row < 0 || row >= static_cast<int>(Cells.size()) || col < 0 ||
        col >= static_cast<int>(Cells[static_cast<std::size_t>(row)].size())) {
        scratch = CellValue();
        return scratch;
    }
    return Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

const CellValue& InputTableState::cell(int row, int col) const
{
    if (row < 0 || row >= static_cast<int>(Cells.size()) || col < 0 ||
        col >= static_cast<int>(Cells[static_cast<std::size_t>(row)].size()))
        return kEmptyCell;
    return Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

int16_t InputTableState::colWidth(int col) const
{
    return col >= 0 && col < static_cast<int>(ColWidths.size()) ? ColWidths[static_cast<std::size_t>(col)] : 0;
}

void InputTable::DimTableArrays(int maxRows, int colCount)
{
    if (maxRows < 0) maxRows = 0;
    if (colCount < 0) colCount = 0;
    s.MaxRows = static_cast<int16_t>(maxRows);
    auto cols = static_cast<std::size_t>(colCount) + 2;
    auto rows = static_cast<std::size_t>(maxRows) + 1;
    s.Cells.assign(rows, std::vector<CellValue>(cols));
    s.ColWidths.assign(cols, 0);
    s.ColLengths.assign(cols, 0);
    s.ColEnabled.assign(cols, 0);
    s.RowFormats.assign(rows, std::string());
    s.RowLimits.assign(rows, std::string());
    s.RowLabels.assign(rows, std::string());
}

// ---- formats of the current table ----

namespace {
const std::string& RowString(const std::vector<std::string>& v, int row)
{
    return row >= 0 && row < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(row)] : kNoText;
}
} // namespace

int InputTable::GetCellFlag(int row, int col) const
{
    return FlagOfFormat(RowString(s.RowFormats, s.FlagFormatCount > 1 ? row : 1), s.ColCount, col);
}

int InputTable::GetCellInputKind(int row, int col) const
{
    return KindOfFormat(RowString(s.RowFormats, s.FlagFormatCount > 1 ? row : 1), s.ColCount, col);
}

ColumnFormat InputTable::GetColumnFormat(int row, int col) const
{
    int def = col >= 0 && col < static_cast<int>(s.ColLengths.size()) ? s.ColLengths[static_cast<std::size_t>(col)] : 0;
    return WidthOfFormat(RowString(s.RowFormats, s.WidthFormatCount > 1 ? row : 1), s.ColCount, col, def);
}

ColumnLimits InputTable::GetColumnLimits(int row, int col) const
{
    return LimitsOfString(RowString(s.RowLimits, s.WidthFormatCount > 1 ? row : 1), col);
}

void InputTable::GetColumnX()
{
    int x = s.CellsX;
    for (int c = s.FirstVisibleCol; c < s.CurColSaved; ++c) x += s.colWidth(c);
    s.CursorX = static_cast<int16_t>(x);
}

// ---- drawing ----

void InputTable::printAt(double charX, double line, const std::string& text, platform::Color color)
{
    if (text.empty()) return;
    GridSurface& g = v.surface();
    double x = charX * s.CharWidth;
    double y = line * s.LineHeight;
    g.fillRect(x, y, static_cast<double>(text.size()) * s.CharWidth, s.LineHeight, colors::Back);
    g.drawText(x, y, text, color);
}

void InputTable::drawCell(int row, int col, double charX, double line)
{
    ColumnFormat f = GetColumnFormat(row, col);
    int flag = GetCellFlag(row, col);
    int kind = GetCellInputKind(row, col);
    std::string text;
    if (flag != 0) {
        const CellValue& cv = s.cell(row, col);
        if (IsNumberKind(kind)) text = FormatCellNumber(CellNumberText(cv, f.decimals), f.width, f.decimals);
        else text = cv.toText();
    }
    text = platform::FixedWidth(text, static_cast<std::size_t>(std::max(0, f.width)));
    bool marker = kind == 2 || kind == 3;
    printAt(charX + s.CellIndent, line, text, marker ? colors::Marker : colors::Plain);
}

void InputTable::DrawRowLabel()
{
    if (s.RowLabelMode == 0) return;
    std::string label = s.RowLabelMode == -1 ? " " + std::to_string(s.CurRow) : RowString(s.RowLabels, s.CurRow);
    printAt(s.LabelX + s.CellIndent, s.CurLine, label, colors::Label);
}

void InputTable::DrawTableRow()
{
    int16_t keepCol = s.CurCol;
    s.CursorX = s.CellsX;
    printAt(0, s.CurLine, platform::Space(TableLineWidth), colors::Plain);
    DrawRowLabel();
    for (int c = s.FirstVisibleCol; c <= s.LastVisibleCol; ++c) {
        drawCell(s.CurRow, c, s.CursorX, s.CurLine);
        s.CursorX = static_cast<int16_t>(s.CursorX + s.colWidth(c));
    }
    s.CurCol = keepCol;
}

void InputTable::DrawTableRows()
{
    int16_t keepRow = s.CurRow, keepLine = s.CurLine;
    s.TopRow = s.DrawFromRow;
    for (int i = 0; i < s.VisibleRows; ++i) {
        s.CurRow = static_cast<int16_t>(s.DrawFromRow + i);
        s.CurLine = static_cast<int16_t>(s.FirstDataLine + i * s.LinesPerRow);
        DrawTableRow();
    }
    s.CurRow = keepRow;
    s.CurLine = keepLine;
    s.CurCol = s.CurColSaved;
}

void InputTable::RedrawPage()
{
    s.DrawFromRow = static_cast<int16_t>(std::max(1, s.CurRow - (s.CurLine - s.FirstDataLine) / std::max<int>(1, s.LinesPerRow)));
    DrawTableRows();
}

void InputTable::DrawFirstPage()
{
    if (s.CurRow > s.RowCount) s.CurRow = s.RowCount;
    if (s.CurRow < 1) s.CurRow = 1;
    int r = s.CurRow;
    int first = r <= s.VisibleRows ? 1 : r - s.VisibleRows + 1;
    s.CurCol = s.CurColSaved = 1;
    int last = std::min<int>(s.RowCount, first + s.VisibleRows - 1);
    for (int row = first; row <= last; ++row) {
        s.CurRow = static_cast<int16_t>(row);
        s.CurLine = static_cast<int16_t>(s.FirstDataLine + (row - first) * s.LinesPerRow);
        DrawTableRow();
    }
    s.CurRow = static_cast<int16_t>(r);
    s.TopRow = static_cast<int16_t>(first);
    s.CurLine = static_cast<int16_t>(s.FirstDataLine + (r - first) * s.LinesPerRow);
}

void InputTable::DrawColumnTitles()
{
    if (s.ShowTitles == 0) return;
    for (int i = s.TitleLineCount; i >= 1; --i) {
        int line = s.FirstDataLine - (s.TitleLineCount - i + 1);
        const std::string& head = RowString(s.TitleLines, i);
        int x = s.FirstTitleCol == 0 ? s.LabelX : s.CellsX;
        printAt(x, line, platform::Space(std::max(0, TableLineWidth - s.CellsX)), colors::Marker);
        for (int c = s.FirstTitleCol; c <= s.LastVisibleCol; ++c) {
            printAt(x + s.TitleIndent, line, HeadOfColumn(head, c), colors::Marker);
            x = c == 0 ? s.CellsX : x + s.colWidth(c);
        }
    }
}

void InputTable::RedrawCurrentCell()
{
    GetColumnX();
    s.CurCellFlag = static_cast<int16_t>(GetCellFlag(s.CurRow, s.CurCol));
    s.CurCellKind = static_cast<int16_t>(GetCellInputKind(s.CurRow, s.CurCol));
    drawCell(s.CurRow, s.CurCol, s.CursorX, s.CurLine);
    s.EditInPlace = 0;
}

void InputTable::InitInputTable()
{
    s.SkipNextKey = 0;
    s.ScrollReady = 0;
    s.SettingScroll = 1;
    s.HScrollShown = s.VScrollShown = false;
    v.hideScrollBars();
    v.showEditor(false);
    v.hideFrame();

    GridSurface& g = v.surface();
    s.LineHeight = std::max(1.0, g.textHeight("12345"));
    s.CharWidth = std::max(1.0, g.textWidth("W"));
    g.clear(colors::Back);
    v.showGrid();

    int titleX = std::max<int>(1, platform::CIntClamped(39.0 - static_cast<double>(s.TableTitle.size()) / 2.0));
    printAt(titleX, 0, s.TableTitle, colors::Title);

    if (s.VisibleCols == 0) s.VisibleCols = s.ColCount;
    s.FirstVisibleCol = 1;
    s.FirstTitleCol = 0;
    s.LastVisibleCol = std::min(s.VisibleCols, s.ColCount);
    if (s.ShowTitles > 0) DrawColumnTitles();
    DrawFirstPage();
    s.CurColSaved = s.CurCol = 1;

    int sum = 0;
    for (int c = 1; c <= s.VisibleCols; ++c) sum += s.colWidth(c);
    if (s.ColCount > 1) {
        v.setUpScrollBar(ScrollBarKind::Horizontal, s.CellsX * s.CharWidth,
                         (s.VisibleRows + s.FirstDataLine + 0.5) * s.LineHeight, (sum + 1) * s.CharWidth, 1, s.ColCount);
        s.HScrollShown = true;
    }
    if (s.VisibleRows < s.RowCount) {
        s.VScrollShown = true;
        double left = s.VisibleCols >= s.ColCount ? (sum + s.CellsX + 1) * s.CharWidth
                                                 : g.width() - platform::TwipsToPixelsX(400);
        v.setUpScrollBar(ScrollBarKind::Vertical, left, s.FirstDataLine * s.LineHeight, s.VisibleRows * s.LineHeight, 1,
                         s.RowCount);
    }
    if (!s.TableFooter.empty()) printAt(0, s.VisibleRows + s.FirstDataLine + 2, s.TableFooter, colors::Plain);

    s.ScrollReady = 1;
    // The first editable cell from the current row on; a table without one stays on its first cell.
    int guard = (s.RowCount + 1) * (s.ColCount + 1);
    s.EditInPlace = 0;
    while (guard-- > 0) {
        int c = s.CurCol;
        bool enabled = c >= 0 && c < static_cast<int>(s.ColEnabled.size()) && s.ColEnabled[static_cast<std::size_t>(c)] != 0;
        if (enabled && GetCellFlag(s.CurRow, s.CurCol) == 1) break;
        MoveToNextCell();
        s.EditInPlace = 0;
    }
    ShowCellEditor();
    if (v.isFormVisible()) v.focusEditor();
}

// ---- the editor ----

void InputTable::ShowCellEditor()
{
    GetColumnX();
    int guard = s.ColCount * (s.RowCount + 1) + 1;
    auto enabled = [&](int c) {
        return c >= 0 && c < static_cast<int>(s.ColEnabled.size()) && s.ColEnabled[static_cast<std::size_t>(c)] != 0;
    };
    while (!enabled(s.CurCol) && guard-- > 0) {
        MoveToNextCell();
        GetColumnX();
    }
    s.CurCellFlag = static_cast<int16_t>(GetCellFlag(s.CurRow, s.CurCol));
    ColumnFormat f = GetColumnFormat(s.CurRow, s.CurCol);
    s.CurCellKind = static_cast<int16_t>(GetCellInputKind(s.CurRow, s.CurCol));
    const CellValue& cv = s.cell(s.CurRow, s.CurCol);
    std::string text = IsNumberKind(s.CurCellKind) ? CellNumberText(cv, f.decimals) : cv.toText();
    int width = f.width;
    if (s.CurCellFlag == 0 || s.CurCellFlag == 2) {
        width = 0;
        text.clear();
    }

    s.ScrollReady = 0;
    if (s.VScrollShown) {
        s.SettingScroll = 1;
        v.setScrollValue(ScrollBarKind::Vertical, s.CurRow);
    }
    if (s.HScrollShown) {
        s.SettingScroll = 1;
        v.setScrollValue(ScrollBarKind::Horizontal, s.CurCol);
    }
    s.ScrollReady = 1;
    s.SettingScroll = 0;

    bool marker = s.CurCellKind == 2 || s.CurCellKind == 3;
    s.EditorMaxLength = static_cast<int16_t>(width);
    double ex = (s.CursorX + s.CellIndent) * s.CharWidth;
    double ey = s.CurLine * s.LineHeight;
    v.placeEditor(ex, ey, (width + 1) * s.CharWidth, s.LineHeight, marker ? colors::Marker : colors::Plain);
    v.setEditorText(text);
    v.showEditor(true);
    if (v.isFormVisible()) v.focusEditor();
    // A cell just entered shows its value selected and the first character typed replaces it; the caret keys
    // (Left, Right, Home, End) switch to editing the value in place.
    s.EditInPlace = 0;
    v.selectEditorText(0, static_cast<int>(text.size()));

    v.hideFrame();
    double fx = s.LabelX * s.CharWidth;
    double fw;
    if (v.scrollBarVisible(ScrollBarKind::Vertical)) {
        fw = v.scrollBarLeft(ScrollBarKind::Vertical) - platform::TwipsToPixelsX(15) - fx;
    } else {
        int sum = 0;
        for (int c = 1; c <= s.VisibleCols; ++c) sum += s.colWidth(c);
        fw = (sum + s.CellsX + s.TitleIndent - s.LabelX) * s.CharWidth;
    }
    v.placeFrame(fx, ey, std::max(1.0, fw), s.LineHeight);
    s.CurCol = s.CurColSaved;
}

bool InputTable::EditorValueFits(const std::string& text, CellValue& value) const
{
    int kind = GetCellInputKind(s.CurRow, s.CurCol);
    if (!IsNumberKind(kind)) {
        value = CellValue::Txt(text);
        return true;
    }
    double number = platform::Val(text);
    ColumnLimits lim = GetColumnLimits(s.CurRow, s.CurCol);
    auto single = static_cast<float>(number);
    if (single < lim.minimum || single > lim.maximum) return false;
    value = CellValue::Num(number);
    return true;
}

void InputTable::limitMessage(int prompt, float limit)
{
    v.message(GlobalPrompt(prompt) + platform::Str(limit));
    v.setEditorText(platform::NumText(limit));
    if (v.isFormVisible()) v.focusEditor();
}

bool InputTable::CheckCellLimits(std::string text)
{
    s.LimitFailed = 0;
    s.CurCellFlag = static_cast<int16_t>(GetCellFlag(s.CurRow, s.CurCol));
    if (s.CurCellFlag == 0) return true;
    int kind = GetCellInputKind(s.CurRow, s.CurCol);
    if (!IsNumberKind(kind)) return true;
    if (text.empty()) text = platform::LTrim(s.cell(s.CurRow, s.CurCol).toText());
    ColumnLimits lim = GetColumnLimits(s.CurRow, s.CurCol);
    auto value = static_cast<float>(platform::Val(text));
    if (value < lim.minimum) {
        s.LimitFailed = 1;
        s.SkipNextKey = 1;
        limitMessage(28, lim.minimum);
    }
    if (value > lim.maximum) {
        s.LimitFailed = 1;
        s.SkipNextKey = 1;
        limitMessage(29, lim.maximum);
    }
    return s.LimitFailed == 0;
}

// Commits the editor's text into the current cell. A shown-only cell keeps its value: its editor is empty.
bool InputTable::commitEditor(bool checkLimits)
{
    if (s.CurCellFlag != 1) return true;
    std::string text = v.editorText();
    if (IsNumberKind(s.CurCellKind)) {
        double number = platform::Val(text);
        if (checkLimits && !CheckCellLimits(text)) {
            s.Modified = 1;
            return false;
        }
        s.cell(s.CurRow, s.CurCol) = CellValue::Num(number);
    } else {
        s.cell(s.CurRow, s.CurCol) = CellValue::Txt(text);
    }
    return true;
}

bool InputTable::StoreCellText()
{
    s.CurCellKind = static_cast<int16_t>(GetCellInputKind(s.CurRow, s.CurCol));
    s.CurCellFlag = static_cast<int16_t>(GetCellFlag(s.CurRow, s.CurCol));
    return commitEditor(true);
}

bool InputTable::CheckEditorKey(int& keyCode, int shift)
{
    using namespace keys;
    if (keyCode == Right && shift == AltMask) {
        v.setEditorCaret(static_cast<int>(v.editorText().size()));
        s.EditInPlace = 1;
        return false;
    }
    if (keyCode == Left && shift == AltMask) {
        v.setEditorCaret(0);
        s.EditInPlace = 1;
        return false;
    }
    if ((keyCode == Left || keyCode == Right) && shift == 0) {
        s.EditInPlace = 1;
        return false;
    }
    // Home and End move the caret within the cell being edited (with Shift they select up to there).
    if ((keyCode == Home || keyCode == End) && (shift == 0 || shift == ShiftMask)) {
        if (shift == 0) v.setEditorCaret(keyCode == Home ? 0 : static_cast<int>(v.editorText().size()));
        s.EditInPlace = 1;
        return false;
    }
    bool answer = false;
    if (s.SkipNextKey == 1) {
        s.SkipNextKey = 0;
        return false;
    }
    s.LastKey = static_cast<int16_t>(keyCode);
    switch (keyCode) {
    case Tab: case Enter: case PgUp: case PgDn: case Up: case Down: answer = true; break;
    case End: case Home: answer = shift == CtrlMask; break;
    case Left: case Right: answer = shift == CtrlMask; break;
    case Delete: s.Modified = 1; break;
    default: answer = IsCommandLetter(keyCode) && shift == CtrlMask; break;
    }
    if (answer) {
        bool ok = commitEditor(v.editorVisible());
        if (!ok) {
            keyCode = 0;
            s.Modified = 1;
        }
    }
    return answer;
}

void InputTable::homeKey()
{
    if (s.VisibleCols >= s.ColCount) {
        s.CurRow = 1;
        DrawFirstPage();
        return;
    }
    s.FirstVisibleCol = 1;
    s.LastVisibleCol = s.VisibleCols;
    s.FirstTitleCol = 1;
    DrawColumnTitles();
    s.DrawFromRow = 1;
    DrawTableRows();
    s.CurRow = 1;
    s.CurLine = s.FirstDataLine;
    s.CurCol = s.CurColSaved = 1;
}

void InputTable::MoveInTable(int keyCode, int& shift)
{
    using namespace keys;
    if (s.SkipNextKey == 1) {
        s.SkipNextKey = 0;
        return;
    }
    s.LastKey = static_cast<int16_t>(keyCode);
    auto move = [&](auto&& action) {
        RedrawCurrentCell();
        action();
        ShowCellEditor();
    };
    auto command = [&](auto&& action, bool editInPlaceAfter) {
        s.EditInPlace = 1;
        action();
        RedrawCurrentCell();
        ShowCellEditor();
        if (editInPlaceAfter) s.EditInPlace = 1;
    };
    bool plain = shift == 0 || shift == ShiftMask || shift == CtrlMask;
    switch (keyCode) {
    case Tab:
    case Enter:
        shift = 1;
        move([&] { MoveToNextCell(); });
        break;
    // Ctrl+PgUp and Ctrl+PgDn go to the first and the last row (Home and End stay within the cell).
    case PgUp:
        if (shift == CtrlMask) move([&] { homeKey(); });
        else if (plain) move([&] { PageUp(); });
        break;
    case PgDn:
        if (shift == CtrlMask) move([&] { MoveToLastRow(); });
        else if (plain) move([&] { PageDown(); });
        break;
    case End:
        if (shift == CtrlMask) command([&] { FillColumn(); }, false);
        else if (shift == 0 || shift == ShiftMask) s.EditInPlace = 1;
        break;
    case Home:
        if (shift == CtrlMask) command([&] { FillColumn(); }, false);
        else if (shift == 0 || shift == ShiftMask) s.EditInPlace = 1;
        else ShowCellEditor();
        break;
    case Left:
        if (shift == 0) s.EditInPlace = 1;
        else if (shift == CtrlMask) move([&] { MoveToPrevCell(); });
        break;
    case Right:
        if (shift == 0) s.EditInPlace = 1;
        else if (shift == CtrlMask) move([&] { MoveToNextColumn(); });
        break;
    case Up:
        if (plain) move([&] { MoveUp(); });
        break;
    case Down:
        if (plain) move([&] { MoveDown(); });
        break;
    default:
        if (shift != CtrlMask) break;
        switch (keyCode) {
        case 'D': case 'L': command([&] { CopyFromRowAbove(); }, true); break;
        case 'E': case 'F': command([&] { CopyRowToRows(); }, false); break;
        case 'Q': case 'S': command([&] { FillRowFromCell(); }, false); break;
        case 'R': case 'T': command([&] { FillAllRowsAcross(); }, false); break;
        case 'A':
            // Every cell of the kind goes: only after the user said yes.
            if (ConfirmFillAllCells()) command([&] { FillAllCells(); }, false);
            break;
        default: break;
        }
        break;
    }
    v.refresh();
}

int InputTable::FilterTableKeyPress(int ch)
{
    if (ch == keys::Back || ch == 10 || ch == keys::Esc) return ch;
    if (ch == ' ' && v.editorSelectionLength() > 0) {
        v.deleteEditorSelection();
        ch = 0;
    }
    if (s.EditorMaxLength == 0) return 0;
    if (IsCommandChar(ch)) s.EditInPlace = 1;
    int kind = GetCellInputKind(s.CurRow, s.CurCol);
    if (!IsNumberKind(kind)) {
        if (s.EditInPlace == 0) {
            s.EditInPlace = 1;
            if (ch != keys::Enter) v.setEditorText(std::string());
        }
        if (ch != keys::Enter) s.Modified = 1;
    } else {
        if (ch <= 0 || std::strchr("+-.0123456789", ch) == nullptr) return 0;
        if (s.EditInPlace == 0) {
            s.EditInPlace = 1;
            v.setEditorText(std::string());
        }
        s.Modified = 1;
        const std::string text = v.editorText();
        if ((ch == '.' || ch == '-' || ch == '+') && text.find(static_cast<char>(ch)) != std::string::npos) return 0;
    }
    // Typing stops at the field width.
    if (ch >= 32) {
        auto kept = static_cast<int>(v.editorText().size()) - v.editorSelectionLength();
        if (kept >= s.EditorMaxLength) return 0;
    }
    return ch;
}

void InputTable::HandleEditorKeyUp(int keyCode, int shift)
{
    using namespace keys;
    std::string text = v.editorText();
    // After a move to another cell its value stays selected, so that typing replaces it.
    if (keyCode == Up || keyCode == Down || ((keyCode == Left || keyCode == Right) && shift == CtrlMask) ||
        (s.EditorMaxLength == 1 && platform::Trim(text).size() == 1))
        v.selectEditorText(0, static_cast<int>(text.size()));
}

// ---- mouse and scroll bars ----

void InputTable::SelectCellAtPoint(double x, double y)
{
    int k = static_cast<int>(platform::Int((y - s.FirstDataLine * s.LineHeight) / s.LineHeight));
    k = std::clamp(k, 0, std::max(0, s.VisibleRows - 1));
    int row = s.TopRow + k;
    if (row > s.RowCount) { // below the last row in use
        k -= row - s.RowCount;
        row = s.RowCount;
    }
    s.DrawFromRow = static_cast<int16_t>(row);
    int p = 1 + static_cast<int>(platform::Int((x < 0 ? -x : x) / s.CharWidth));
    int col = 0;
    if (s.ColCount > 1) {
        int start = s.CellsX;
        for (int c = s.FirstVisibleCol; c <= s.LastVisibleCol; ++c) {
            if (start <= p && p <= start + s.colWidth(c)) {
                col = c;
                break;
            }
            start += s.colWidth(c);
        }
        if (col == 0 && s.FirstVisibleCol == 1) col = 1;
    } else {
        col = 1;
    }
    if (row >= 1 && col >= 1) {
        RedrawCurrentCell();
        s.CurRow = static_cast<int16_t>(row);
        s.CurCol = s.CurColSaved = static_cast<int16_t>(col);
        s.CurLine = static_cast<int16_t>(s.FirstDataLine + k * s.LinesPerRow);
        ShowCellEditor();
    }
    v.refresh();
}

void InputTable::ScrollTableColumns()
{
    if (s.ScrollReady == 0) return;
    if (!commitEditor(true)) return;
    int value = v.scrollValue(ScrollBarKind::Horizontal);
    if (value > s.CurCol) {
        RedrawCurrentCell();
        for (int n = value - s.CurCol; n > 0; --n) MoveToNextColumn();
    } else if (value < s.CurCol) {
        RedrawCurrentCell();
        for (int n = s.CurCol - value; n > 0; --n) MoveToPrevCell();
    }
    ShowCellEditor();
    v.refresh();
}

void InputTable::ScrollTableRows()
{
    if (s.ScrollReady == 0) return;
    if (!commitEditor(true)) return;
    int value = v.scrollValue(ScrollBarKind::Vertical);
    int d = s.CurRow - value;
    if (d == 1) {
        RedrawCurrentCell();
        MoveUp();
    } else if (d == -1) {
        RedrawCurrentCell();
        MoveDown();
    } else if (d != 0) {
        bool onPage = s.TopRow <= value && value <= s.TopRow + s.VisibleRows - 1;
        if (onPage) {
            RedrawCurrentCell();
            s.CurRow = static_cast<int16_t>(value);
            s.CurLine = static_cast<int16_t>(s.FirstDataLine + (value - s.TopRow) * s.LinesPerRow);
        } else {
            s.DrawFromRow = static_cast<int16_t>(std::max(1, value - s.VisibleRows + 1));
            DrawTableRows();
            if (d <= -2) {
                s.CurRow = static_cast<int16_t>(value);
                s.CurLine = s.LastDataLine;
            } else {
                s.CurRow = s.DrawFromRow;
                s.CurLine = s.FirstDataLine;
            }
        }
        RedrawCurrentCell();
    }
    ShowCellEditor();
    v.refresh();
}

// ---- moves ----

void InputTable::scrollRightTo(int col)
{
    s.LastVisibleCol = static_cast<int16_t>(col);
    s.FirstVisibleCol = s.FirstTitleCol = static_cast<int16_t>(col - s.VisibleCols + 1);
    DrawColumnTitles();
    RedrawPage();
}

void InputTable::scrollLeftTo(int col)
{
    s.FirstVisibleCol = s.FirstTitleCol = static_cast<int16_t>(col);
    s.LastVisibleCol = static_cast<int16_t>(col + s.VisibleCols - 1);
    DrawColumnTitles();
    RedrawPage();
}

void InputTable::MoveToNextColumn()
{
    s.CurCol = s.CurColSaved = static_cast<int16_t>(s.CurCol + 1);
    if (s.CurCol > s.ColCount) {
        WrapToNextRow();
        return;
    }
    if (s.VisibleCols < s.ColCount && s.CurCol > s.VisibleCols && s.CurCol > s.LastVisibleCol) scrollRightTo(s.CurCol);
}

void InputTable::MoveToNextCell()
{
    s.CurCol = s.CurColSaved = static_cast<int16_t>(s.CurCol + 1);
    bool anyEnabled = false;
    for (int c = s.CurCol; c <= s.ColCount; ++c)
        if (c < static_cast<int>(s.ColEnabled.size()) && s.ColEnabled[static_cast<std::size_t>(c)] != 0) anyEnabled = true;
    if (s.CurCol > s.VisibleCols && !anyEnabled) {
        WrapToNextRow();
        return;
    }
    if (s.CurCol > s.ColCount) {
        WrapToNextRow();
        return;
    }
    if (s.VisibleCols < s.ColCount && s.CurCol > s.VisibleCols && s.CurCol > s.LastVisibleCol) scrollRightTo(s.CurCol);
}

void InputTable::WrapToNextRow()
{
    s.CurCol = s.CurColSaved = s.FirstVisibleCol;
    if (s.CurRow < s.RowCount) {
        s.CurRow = static_cast<int16_t>(s.CurRow + 1);
        s.CurLine = static_cast<int16_t>(s.CurLine + s.LinesPerRow);
        if (s.CurLine > s.LastDataLine) ShowPageEndingAtRow();
    }
}

void InputTable::MoveToPrevCell()
{
    if (s.CurRow == 1 && s.CurCol == 1) return;
    if (s.CurCol == 1) {
        s.CurCol = s.CurColSaved = s.LastVisibleCol;
        return;
    }
    int c = s.CurCol - 1;
    auto skip = [&](int col) {
        bool enabled = col < static_cast<int>(s.ColEnabled.size()) && s.ColEnabled[static_cast<std::size_t>(col)] != 0;
        return !enabled || GetCellFlag(s.CurRow, col) == 0;
    };
    while (c >= 1 && skip(c)) --c;
    if (c < 1) {
        s.CurCol = s.CurColSaved = 1;
        return;
    }
    s.CurCol = s.CurColSaved = static_cast<int16_t>(c);
    if (s.VisibleCols < s.ColCount && c < s.FirstVisibleCol) scrollLeftTo(c);
}

void InputTable::ScrollUpOneRow()
{
    s.CurRow = static_cast<int16_t>(s.CurRow - 1);
    s.CurLine = s.FirstDataLine;
    s.DrawFromRow = s.CurRow;
    DrawTableRows();
    s.CurLine = s.FirstDataLine;
}

void InputTable::ShowPageEndingAtRow()
{
    s.CurLine = s.LastDataLine;
    s.DrawFromRow = static_cast<int16_t>(s.CurRow - s.VisibleRows + 1);
    DrawTableRows();
    s.TopRow = s.DrawFromRow;
    s.CurLine = s.LastDataLine;
}

void InputTable::MoveUp()
{
    auto usable = [&] {
        int c = s.CurCol;
        bool enabled = c < static_cast<int>(s.ColEnabled.size()) && s.ColEnabled[static_cast<std::size_t>(c)] != 0;
        return enabled && GetCellFlag(s.CurRow, c) != 0;
    };
    do {
        if (s.CurRow < 2) break;
        if (s.CurLine == s.FirstDataLine) {
            ScrollUpOneRow();
        } else {
            s.CurLine = static_cast<int16_t>(s.CurLine - s.LinesPerRow);
            s.CurRow = static_cast<int16_t>(s.CurRow - 1);
        }
    } while (!usable() && s.CurRow >= 2);
}

void InputTable::MoveDown()
{
    if (s.CurRow >= s.RowCount) return;
    s.CurRow = static_cast<int16_t>(s.CurRow + 1);
    s.CurLine = static_cast<int16_t>(s.CurLine + s.LinesPerRow);
    if (s.CurRow > s.VisibleRows && s.CurLine > s.LastDataLine) ShowPageEndingAtRow();
}

void InputTable::PageUp()
{
    if (s.CurRow == 1) return;
    if (s.CurRow > s.VisibleRows || s.VisibleRows != s.RowCount) {
        int r = s.CurRow - s.VisibleRows + 1;
        s.CurRow = static_cast<int16_t>(r > 1 ? r : 2);
        s.CurLine = s.FirstDataLine;
        ScrollUpOneRow();
    } else {
        s.CurRow = 1;
        s.CurLine = s.FirstDataLine;
    }
}

void InputTable::PageDown()
{
    if (s.CurRow >= s.RowCount) return;
    if (s.CurRow < s.VisibleRows) {
        s.CurRow = std::min(s.RowCount, s.VisibleRows);
        s.CurLine = static_cast<int16_t>(s.FirstDataLine + (s.CurRow - s.TopRow) * s.LinesPerRow);
    } else if (s.CurRow + s.VisibleRows < s.RowCount) {
        s.CurRow = static_cast<int16_t>(s.CurRow + s.VisibleRows);
        s.CurLine = static_cast<int16_t>(s.LastDataLine + s.LinesPerRow);
        ShowPageEndingAtRow();
    } else {
        MoveToLastRow();
    }
}

void InputTable::MoveToLastRow()
{
    s.CurRow = s.RowCount;
    if (s.RowCount < s.VisibleRows) {
        s.CurLine = static_cast<int16_t>(s.FirstDataLine + (s.RowCount - 1) * s.LinesPerRow);
    } else {
        s.CurLine = static_cast<int16_t>(s.LastDataLine + s.LinesPerRow);
        ShowPageEndingAtRow();
    }
}

} // namespace tables
