#pragma once
// The input table: the grid editor of every table form. A grid of character cells drawn in a fixed-pitch
// font, a title, head lines, a label column, and one floating editor on the current cell. The host form owns
// the controls (behind InputTableView) and the whole state (InputTableState) and forwards its events here.
//
// Key events come in this order: key down (CheckEditorKey, then MoveInTable), key press (FilterTableKeyPress,
// with the typed character), key up (HandleEditorKeyUp). Key codes are virtual-key codes (Tab 9, Enter 13,
// PgUp 33 ... Down 40, Delete 46, letters 65..90); the shift state is the sum of 1 Shift, 2 Ctrl, 4 Alt.
#include "tables/GridSurface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tables {

// One cell: empty, a number (kept as single or double precision, as it came), or a text of code-page bytes.
struct CellValue {
    enum class Type : uint8_t { Empty, Single, Double, Text };
    Type type = Type::Empty;
    double number = 0;
    std::string text;

    static CellValue Num(double v) { return {Type::Double, v, {}}; }
    static CellValue Sng(float v) { return {Type::Single, v, {}}; }
    static CellValue Txt(std::string s) { return {Type::Text, 0, std::move(s)}; }
    bool isEmpty() const { return type == Type::Empty; }
    bool isNumber() const { return type == Type::Single || type == Type::Double; }
    bool isText() const { return type == Type::Text; }
    double toNumber() const;   // a text gives its leading number, empty gives 0
    std::string toText() const; // a number as the runtime converts it to text ("0.5"), empty gives ""
};

namespace colors {
constexpr platform::Color Back = platform::RGB(255, 255, 255);
constexpr platform::Color Title = platform::RGB(0, 0, 0);
constexpr platform::Color Label = platform::RGB(0, 128, 0);
constexpr platform::Color Marker = platform::RGB(128, 128, 0);
constexpr platform::Color Plain = platform::RGB(128, 128, 128);
} // namespace colors

constexpr int TableLineWidth = 80;   // characters of one grid line
constexpr double DefaultMaximum = 1e36;

struct InputTableState {
    // Layout and options, set by the host before InitInputTable.
    int16_t ColCount = 0;
    int16_t RowCount = 0;
    int16_t VisibleCols = 0;
    int16_t VisibleRows = 0;
    int16_t LinesPerRow = 1;
    int16_t FirstDataLine = 0;
    int16_t LastDataLine = 0;
    int16_t LabelX = 0;
    int16_t CellsX = 0;
    int16_t CellIndent = 0;
    int16_t TitleIndent = 0;
    int16_t RowLabelMode = -1;
    int16_t ShowTitles = 1;
    int16_t TitleLineCount = 0;
    int16_t WidthFormatCount = 1;
    int16_t FlagFormatCount = 1;
    int16_t CursorX = 0;

    std::string TableTitle;
    std::string TableFooter;
    std::vector<std::string> TitleLines = std::vector<std::string>(5); // 1-based

    // Arrays of DimTableArrays: Cells[row][col], rows 0..MaxRows, columns 0..N+1.
    int16_t MaxRows = 0;
    std::vector<std::vector<CellValue>> Cells;
    std::vector<int16_t> ColWidths, ColLengths, ColEnabled;   // 0..N+1
    std::vector<std::string> RowFormats, RowLimits, RowLabels; // 0..MaxRows

    // Cursor and view.
    int16_t CurRow = 1, CurCol = 1, CurColSaved = 1, CurLine = 0, TopRow = 1, DrawFromRow = 1;
    int16_t FirstVisibleCol = 1, LastVisibleCol = 1, FirstTitleCol = 0;
    int16_t CurCellFlag = 0, CurCellKind = 0;

    // Editing flags.
    int16_t Modified = 0, EditInPlace = 0, LastKey = 0, SkipNextKey = 0, ScrollReady = 0, SettingScroll = 0;
    int16_t LimitFailed = 0;

    // The editor's maximum length (typing stops there; 0 refuses every character). Kept here rather than in the
    // editor control, whose own maximum would cut a longer stored text.
    int16_t EditorMaxLength = 0;
    // Whether set-up showed each scroll bar, and the measures taken at set-up.
    bool HScrollShown = false, VScrollShown = false;
    double LineHeight = 1, CharWidth = 1;

    CellValue& cell(int row, int col);
    const CellValue& cell(int row, int col) const;
    int16_t colWidth(int col) const;
};

enum class ScrollBarKind { Horizontal, Vertical };

// What the engine needs of the host's controls. Places are in the surface's units.
class InputTableView {
public:
    virtual ~InputTableView() = default;
    virtual GridSurface& surface() = 0;
    virtual bool isFormVisible() const = 0;
    virtual void showGrid() = 0;

    virtual void placeEditor(double x, double y, double width, double height, platform::Color back) = 0;
    virtual void showEditor(bool visible) = 0;
    virtual bool editorVisible() const = 0;
    virtual std::string editorText() const = 0;
    // Sets the text without counting as the user's change.
    virtual void setEditorText(const std::string& text) = 0;
    virtual void focusEditor() = 0;
    virtual void selectEditorText(int start, int length) = 0; // also moves the caret to the selection's end
    virtual void setEditorCaret(int position) = 0;
    virtual int editorSelectionLength() const = 0;
    virtual void deleteEditorSelection() = 0;

    virtual void placeFrame(double x, double y, double width, double height) = 0;
    virtual void hideFrame() = 0;

    virtual void hideScrollBars() = 0;
    virtual void setUpScrollBar(ScrollBarKind kind, double x, double y, double length, int minimum, int maximum) = 0;
    virtual void setScrollValue(ScrollBarKind kind, int value) = 0;
    virtual int scrollValue(ScrollBarKind kind) const = 0;
    virtual bool scrollBarVisible(ScrollBarKind kind) const = 0;
    virtual double scrollBarLeft(ScrollBarKind kind) const = 0;
    virtual double scrollBarBottom(ScrollBarKind kind) const = 0;

    virtual void message(const std::string& text) = 0; // OK box with the program's title
    // A Yes/No question with the program's title; true for Yes.
    virtual bool confirm(const std::string& text) = 0;
    virtual void refresh() = 0;
};

// Formats and limits of the row and column strings.
struct ColumnFormat {
    int width = 0;
    int decimals = 0;
};
struct ColumnLimits {
    float minimum = 0;
    float maximum = static_cast<float>(DefaultMaximum);
};
int FlagOfFormat(const std::string& rowFormat, int colCount, int col);
int KindOfFormat(const std::string& rowFormat, int colCount, int col);
ColumnFormat WidthOfFormat(const std::string& rowFormat, int colCount, int col, int defaultLength);
ColumnLimits LimitsOfString(const std::string& rowLimits, int col);
// The head of column col in a head line: the text between "@col:" and "@(col+1):"; empty when either is missing.
std::string HeadOfColumn(const std::string& headLine, int col);
inline bool IsNumberKind(int kind) { return kind == 1 || kind == 3; }

// The plain text of a number cell (no leading blank, ".5", "0" for empty), cut to 6 decimals when D > 4.
std::string CellNumberText(const CellValue& v, int decimals);
// Fixed decimals (cut, not rounded), right-aligned in W characters, the left end cut off when longer.
std::string FormatCellNumber(const std::string& numberText, int width, int decimals);

class InputTable {
public:
    InputTable(InputTableState& state, InputTableView& view) : s(state), v(view) {}

    void DimTableArrays(int maxRows, int colCount);
    void InitInputTable();
    void DrawColumnTitles();
    void DrawTableRows();
    void DrawTableRow();
    void DrawFirstPage();
    void DrawRowLabel();
    void RedrawCurrentCell();
    int GetCellFlag(int row, int col) const;
    int GetCellInputKind(int row, int col) const;
    ColumnFormat GetColumnFormat(int row, int col) const;
    ColumnLimits GetColumnLimits(int row, int col) const;
    void GetColumnX();

    // Editing (host events).
    void ShowCellEditor();
    bool StoreCellText();
    void SelectCellAtPoint(double x, double y);
    bool CheckEditorKey(int& keyCode, int shift);
    void MoveInTable(int keyCode, int& shift);
    int FilterTableKeyPress(int ch);
    void HandleEditorKeyUp(int keyCode, int shift);
    void ScrollTableColumns();
    void ScrollTableRows();
    bool CheckCellLimits(std::string text);
    // The editor's text as the cell would take it, when that is allowed now: the text of a text cell, or a number
    // within its limits. The host's change handler uses it so that no unchecked value reaches the cells.
    bool EditorValueFits(const std::string& text, CellValue& value) const;

    // Moves.
    void MoveToNextCell();
    void MoveToNextColumn();
    void WrapToNextRow();
    void MoveToPrevCell();
    void MoveUp();
    void MoveDown();
    void PageUp();
    void PageDown();
    void MoveToLastRow();
    void ScrollUpOneRow();
    void ShowPageEndingAtRow();

    // Copy and fill commands (Ctrl keys).
    void CopyFromRowAbove();
    void FillColumn();
    void CopyRowToRows();
    void FillRowFromCell();
    void FillAllRowsAcross();
    void FillAllCells();
    // Before FillAllCells (Ctrl+A): asks the user, naming the value and how many cells lose another value;
    // true when the fill may go on (also when no cell would change, without asking).
    bool ConfirmFillAllCells();

    // Redraws the shown page, keeping the cursor.
    void RedrawPage();

private:
    bool commitEditor(bool checkLimits);
    void printAt(double charX, double line, const std::string& text, platform::Color color);
    void drawCell(int row, int col, double charX, double line);
    void scrollRightTo(int col);
    void scrollLeftTo(int col);
    void homeKey();
    bool putCopied(int row, int col, const CellValue& value, bool sourceIsNumber);
    void limitMessage(int prompt, float limit);

    InputTableState& s;
    InputTableView& v;
};

// The virtual-key codes the grid uses.
namespace keys {
constexpr int Back = 8, Tab = 9, Enter = 13, Esc = 27, PgUp = 33, PgDn = 34, End = 35, Home = 36, Left = 37,
              Up = 38, Right = 39, Down = 40, Delete = 46;
constexpr int ShiftMask = 1, CtrlMask = 2, AltMask = 4;
} // namespace keys

} // namespace tables
