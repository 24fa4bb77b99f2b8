#pragma once
// Tagged report lines and the report viewers' arithmetic, apart from any window.
//
// A table report line is a run of cells, each behind its tag "@" n ":" (n from 0, in decimal); a writer may close
// the line with the next number's tag. Cell n runs from the first occurrence of its tag to the first occurrence
// of the next number's tag, the last cell to the end of the line. The viewers read cells 0 to 50 and show them
// one after the other; a line without tags is shown from its third character.
#include "FORMSDLL/FORMSClS.h"

#include <string>
#include <string_view>
#include <vector>

namespace formsdll {

constexpr int LineRecordLength = 500;
constexpr int MaxReportCell = 50;

// The cells of one line (as held in the line file: at most 500 characters), tags taken out.
QEZFORMS_EXPORT std::string CellsOfTaggedLine(std::string_view line);

// The report copied into the line file TMP.REC of a folder: record i holds line i cut or filled to 500 characters.
struct ReportCopy {
    std::vector<std::string> lines;   // the records as read back (500 characters each)
    long lineCount = 0;               // N
    long longestLine = 0;             // L: the longest line's whole length, not cut at 500
    int fileNo = 0;                   // TMP.REC stays open under this number until CloseReportCopy
    std::string lineFilePath;
};
// Reads the report file into folder/TMP.REC (an older TMP.REC is replaced). An empty or blank name, or a name of
// no file, gives N = 0 and no TMP.REC. A folder that cannot take TMP.REC raises the file layer's error.
QEZFORMS_EXPORT ReportCopy CopyReportToLineFile(const std::string& folder, const std::string& reportFile);
// Closes TMP.REC and deletes it.
QEZFORMS_EXPORT void CloseReportCopy(ReportCopy& copy);

// Navigation keys of the viewers.
enum class ViewerKey { Up, Down, PageUp, PageDown, Home, End, Left, Right };

// The view of the column report viewer: lines and columns counted from 0.
struct ColumnView {
    long N = 0;   // lines
    long L = 0;   // longest line
    long C = 0;   // columns in view
    long P = 0;   // page (body rows a page step moves)
    long T = 0;   // top line
    long U = 0;   // first column
    // Applies one navigation key; false when its condition does not hold (nothing moves).
    QEZFORMS_EXPORT bool apply(ViewerKey key);
};

// The view of the plain viewer: 16 lines of 78 columns, counted from 1.
struct PlainView {
    static constexpr long Columns = 78;
    long N = 0;
    long L = 0;
    long P = 0;   // 16, or N when N is 16 or less
    long T = 1;
    long U = 1;
    long bottom() const { return T + P - 1; }
    long right() const { return U + Columns - 1; }
    QEZFORMS_EXPORT bool apply(ViewerKey key);
    // One step towards a scroll bar's value.
    QEZFORMS_EXPORT bool stepVertical(long barValue);
    QEZFORMS_EXPORT bool stepHorizontal(long barValue);
};

} // namespace formsdll
