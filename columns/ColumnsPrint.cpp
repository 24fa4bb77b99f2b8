/*
 * Turns the records of a columns file into formatted rows and sends them to the printer or to a
 * text file. ColumnsPrintHead prepares the title and head lines, and both outputs take their rows
 * from ColumnPrintCells. Records that are not live give no row, but they keep their place in the
 * numbering and in the record count. Both outputs use that count to stop before any output when
 * the file has no record.
 */
#include "columns/ColumnsPrint.h"

#include "BASEDLL/Formatting.h"
#include "BASEDLL/Variant.h"
#include "columns/ColumnFiles.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Prompts.h"

namespace columns {

ColumnsPrintTexts ColumnsPrintHead(int16_t ForFootsCols1, const std::vector<std::string>& p)
{
    // A prompt missing from a short list becomes an empty text, so there are always three head
    // lines; the outputs skip the empty ones.
    auto prompt = [&](std::size_t k) { return k < p.size() ? p[k] : std::string(); };
    ColumnsPrintTexts t;
    t.title = prompt(1);
    if (ForFootsCols1 != 0) t.title = (state::Prompts.Global.size() > 22 ? state::Prompts.Global[22] : std::string(" Foundation ")) + t.title;
    for (std::size_t k = 6; k <= 8; ++k) t.headLines.push_back(prompt(k));
    return t;
}

// The first cell is the position in the file, not a running row number: when record 2 is not live,
// the rows are numbered 1, 3, 4. The count includes such records, so it can be above 0 while no
// row is returned.
std::vector<std::vector<std::string>> ColumnPrintCells(const std::string& path, int* recordCount)
{
    using basedll::FormatNumberByMask;
    using basedll::FormatTextInField;
    std::vector<ColumnRecord> cols = ReadColumns(path);
    if (recordCount) *recordCount = static_cast<int>(cols.size());
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const ColumnRecord& c = cols[i];
        if (!c.isLive()) continue;
        auto num = [](double v, const char* mask) { return FormatNumberByMask(basedll::Variant(v), mask); };
        std::vector<std::string> cells{num(static_cast<double>(i + 1), "## "), FormatTextInField(platform::Trim(c.ColumnName), "\\    \\ "),
                                       num(c.Shape, "# "), num(c.Length, "####.# "), num(c.Nd, "#####.## "),
                                       num(c.Moment, "###.## ")};
        for (int k = 1; k <= 5; ++k) cells.push_back(num(c.dim(k), "###.# "));
        rows.push_back(std::move(cells));
    }
    return rows;
}

bool PrintColumnsToPrinter(const std::string& path, const ColumnsPrintTexts& texts, tables::TablePrinter& printer)
{
    int records = 0;
    std::vector<std::vector<std::string>> rows = ColumnPrintCells(path, &records);
    if (records == 0) return false;
    // Prints the head of a page and returns the line count from which the page's rows go on
    // counting.
    auto head = [&] {
        int lines = printer.PrintPageHeader(texts.title);
        printer.SetPrinterFontStyle(7);
        printer.PrintLine("");
        for (const std::string& h : texts.headLines)
            if (!h.empty()) printer.PrintLine(tables::UntaggedHeadLine(h, 10));
        printer.SetPrinterFontStyle(8);
        return lines;
    };
    // Every record counts a line, live or not, as the rows come from the file.
    std::vector<ColumnRecord> cols = ReadColumns(path);
    int count = head();
    // The rows hold live records only, while d walks through all of them, so this index moves on
    // only after a row is printed.
    std::size_t row = 0;
    for (std::size_t d = 0; d < cols.size(); ++d) {
        if (cols[d].isLive()) {
            std::string text;
            for (const std::string& cell : rows[row]) text += cell;
            printer.PrintLine(text);
            ++row;
        }
        ++count;
        // The test for a further record prevents a last page that would carry nothing but the
        // head.
        if (count >= printer.LinesPerPage() && d + 1 < cols.size()) {
            printer.StartPrinterPage();
            count = head();
        }
    }
    printer.EndPrinterDoc();
    return true;
}

std::string PrintColumnsToFile(const std::string& path, const ColumnsPrintTexts& texts, const std::string& projectFolder,
                               const std::string& printFileName, bool append)
{
    int records = 0;
    std::vector<std::vector<std::string>> rows = ColumnPrintCells(path, &records);
    if (records == 0) return {};
    // The name is tested before it is joined to the folder, so a refused name never reaches the
    // file system.
    if (!platform::IsUsableName(printFileName, std::string::npos) || projectFolder.empty()) return {};
    const std::string out = platform::JoinPath(projectFolder, printFileName);
    int f = 0;
    try {
        f = platform::FreeFile();
        if (append) platform::OpenAppend(f, out);
        else platform::OpenOutput(f, out);
        // These three lines and the three head lines make up the 6 of ColumnsViewerHeadLines.
        platform::PrintLine(f, "");
        platform::PrintLine(f, platform::Space(30) + texts.title);
        platform::PrintLine(f, "");
        for (const std::string& h : texts.headLines)
            if (!h.empty()) platform::PrintLine(f, h);
        for (const auto& cells : rows) {
            std::string line;
            for (std::size_t k = 0; k < cells.size(); ++k) line += "@" + std::to_string(k) + ":" + cells[k];
            // The closing tag ends the last cell: eleven cells carry @0: to @10:, and @11: follows
            // with nothing after it.
            line += "@" + std::to_string(cells.size()) + ":";
            platform::PrintLine(f, line);
        }
        platform::Close(f);
    } catch (const platform::RuntimeError&) {
        // The number is still 0 when no file number was obtained, and then there is nothing to
        // close.
        if (f > 0) platform::Close(f);
        return {};
    }
    return out;
}

} // namespace columns
