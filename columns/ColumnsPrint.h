#pragma once
// The printout of a columns file (the slab's columns or the necks): the live records as rows of eleven cells
// under the table's title and head lines, on the printer through the printing services, or into the project's
// print file with the cell tags "@0:" to "@11:" for the report viewer.
#include "tables/ReferenceTables.h"

#include <string>
#include <vector>

namespace columns {

// The texts of a printout: the title (for the necks state::Prompts.Global 22 followed by the table's title) and the
// three head lines of the table (prompts 6 to 8 of the form).
struct ColumnsPrintTexts {
    std::string title;
    std::vector<std::string> headLines;   // 3
};
ColumnsPrintTexts ColumnsPrintHead(int16_t ForFootsCols1, const std::vector<std::string>& formPrompts);

// Cells 0..10 of every live record: record number "## ", name "\    \ ", shape "# ", length "####.# ", Nd
// "#####.## ", moment "###.## ", a..e "###.# ". recordCount receives the file's record count.
std::vector<std::vector<std::string>> ColumnPrintCells(const std::string& columnsPath, int* recordCount = nullptr);

// On the printer: the page head, print style 7, an empty line and the untagged head lines, then style 8 and
// one line per live record; a new page with the head again when the line count reaches the page's lines.
// False (nothing printed) when the file has no record.
bool PrintColumnsToPrinter(const std::string& columnsPath, const ColumnsPrintTexts& texts, tables::TablePrinter& printer);
// Into the print file (appending or replacing): an empty line, 30 blanks and the title, an empty line, the head
// lines as they are, then the tagged rows. Returns the file's path; empty when the file has no record or the
// print file cannot be written (a name that would leave the project folder is refused).
std::string PrintColumnsToFile(const std::string& columnsPath, const ColumnsPrintTexts& texts,
                               const std::string& projectFolder, const std::string& printFileName, bool append);
constexpr int ColumnsViewerHeadLines = 6;

} // namespace columns
