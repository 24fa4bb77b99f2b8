/*
 * Turns a plotter configuration into the text of Plotter.DAT, looks up plotter models, and builds
 * the page-table report for a printer or a text file. Both ways of saving the configuration end in
 * PlotterFileText and one atomic write. For the report, PageTableReportTexts first gathers the
 * captions; the printer and file routines then combine them with the table that PlotterValues[4]
 * selects. They share the masks, the rounding and HeaderCells, so paper and file show the same
 * figures.
 */
#include "plot/PlotterFile.h"

#include "BASEDLL/Formatting.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/TextFields.h"

#include <algorithm>
#include <cmath>

using shell::PlotterConfig;

namespace plot {

// The order of the lines is the file format. Arrays are used from index 1, so element 0 is never
// written. Each pass of the last loop writes row r of table A and then row r of table B, which
// makes 4 + 4 + 30 lines.
std::string PlotterFileText(const PlotterConfig& c)
{
    platform::PrintItems out;
    for (std::size_t i = 1; i <= 4; ++i) out.num(c.PlotterValues[i]).newLine();
    out.text(c.PlotterPort).newLine();
    out.text(c.PlotterPortSettings).newLine();
    out.text(c.PlotterPortSettings2).newLine();
    out.text(c.PlotterOutputDevice).newLine();
    auto row = [&out](const std::array<float, 6>& r) {
        for (std::size_t k = 1; k <= 5; ++k) {
            // The zone step comes before values 2 to 5, so no line ends in an empty zone.
            if (k > 1) out.zone();
            out.num(r[k]);
        }
        out.newLine();
    };
    for (std::size_t r = 1; r <= 15; ++r) {
        row(c.PageTableA[r]);
        row(c.PageTableB[r]);
    }
    return out.str();
}

bool WritePlotterConfig(const std::string& generalFolder, const PlotterConfig& config)
{
    return platform::WriteFileAtomic(platform::JoinPath(generalFolder, "Plotter.DAT"), PlotterFileText(config));
}

bool EnsurePlotterFile(const std::string& generalFolder)
{
    const std::string path = platform::JoinPath(generalFolder, "Plotter.DAT");
    // A file with any content is left alone, so a user's settings are never replaced by defaults
    // here.
    if (platform::FileLen(path) > 0) return true;
    PlotterConfig defaults;
    defaults.setDefaults();
    // A fresh file names no output device; the other default values are kept.
    defaults.PlotterOutputDevice.clear();
    return WritePlotterConfig(generalFolder, defaults);
}

float RoundHundredths(float v)
{
    // Worked in double so that the added 0.005 is not lost in float precision: 1.236 becomes
    // 124.1, floor 124, result 1.24, while 1.234 gives 123.9 and 1.23.
    return static_cast<float>(std::floor(100.0 * (static_cast<double>(v) + 0.005)) / 100.0);
}

PlotterConfig::PageTable& SelectedPageTable(PlotterConfig& config)
{
    // Exactly 1 selects table A and every other value table B. The reference points into config,
    // so it must not outlive it.
    return config.PlotterValues[4] == 1.0f ? config.PageTableA : config.PageTableB;
}

bool ReadPlotterModels(const std::string& driversFolder, PlotterModelLists& lists)
{
    // Cleared before the read, so a failed read cannot leave models of an earlier call behind.
    lists = {};
    std::string text;
    if (!platform::ReadWholeFile(platform::JoinPath(driversFolder, PlotterModelsFileName), text)) return false;
    platform::FieldReader in(text);
    while (!in.eof()) {
        const std::string line = platform::Trim(in.lineInput());
        // Only the first blank divides the line, so a model text may hold blanks itself: "2 AB 12"
        // gives level "2" and model "AB 12".
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        const std::string level = line.substr(0, blank), model = platform::Trim(line.substr(blank + 1));
        if (model.empty()) continue;
        if (level == "1") lists.level1.push_back(model);
        else if (level == "2") lists.level2.push_back(model);
    }
    return true;
}

// The index counts from 0, and the first of several equal entries wins.
int FindPlotterModel(const std::vector<std::string>& list, const std::string& model)
{
    const std::string wanted = platform::Trim(model);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (platform::EqualsNoCase(platform::Trim(list[i]), wanted)) return static_cast<int>(i);
    return -1;
}

namespace {
// The one level-1 plotter whose carousel holds six pens.
constexpr const char* SixPenPlotter = "7475";
} // namespace

int PlotterPenCount(const PlotterConfig& config)
{
    // The stored level only tells HP-GL from HP-GL/2; any value, a damaged one too, is read without a cast.
    if (config.HpglLevel() >= 2) return 0;
    return platform::EqualsNoCase(platform::Trim(config.PlotterOutputDevice), SixPenPlotter) ? 6 : 8;
}

void ChoosePlotterModel(PlotterConfig& config, int level, const std::string& model)
{
    // The level is kept in a cell of table A whichever table is selected. Row 12 lies below the
    // eleven rows of the report but is among the fifteen that are saved. Nothing reaches the disk
    // until WritePlotterConfig is called.
    config.PageTableA[12][1] = static_cast<float>(level);
    config.PlotterOutputDevice = model;
}

namespace {
std::string Prompt(const std::vector<std::string>& p, int k)
{
    // The test for k >= 1 comes before the cast, since a negative k would turn into a huge index.
    // A short prompt block thus gives empty texts.
    return k >= 1 && static_cast<std::size_t>(k) < p.size() ? p[static_cast<std::size_t>(k)] : std::string();
}
} // namespace

PageTableTexts PageTableReportTexts(const PlotterConfig& config, const std::vector<std::string>& prompts)
{
    PageTableTexts t;
    // Prompt 12 starts the title, followed by prompt 13 for table A or 14 for table B. Only
    // leading blanks are cut, so a blank that ends prompt 12 still parts the two.
    t.title = platform::LTrim(Prompt(prompts, 197 - 185)) + Prompt(prompts, (config.PlotterValues[4] == 1.0f ? 198 : 199) - 185);
    for (int line : {200, 201, 203}) {
        const std::string h = Prompt(prompts, line - 185);
        if (!platform::Trim(h).empty()) t.headerLines.push_back(h);
    }
    for (int r = 1; r <= 11; ++r) t.rowLabels.push_back(Prompt(prompts, 204 - 185 + r - 1));
    return t;
}

// Gives six cells whatever the line holds, so callers may index 0 to 5 unchecked.
// "@0:Pen@1:Speed@2:" gives "Pen", "Speed" and four empty cells.
std::vector<std::string> HeaderCells(const std::string& line)
{
    std::vector<std::string> cells;
    for (int c = 0; c <= 5; ++c) {
        const std::string open = "@" + std::to_string(c) + ":", close = "@" + std::to_string(c + 1) + ":";
        const std::size_t a = line.find(open);
        if (a == std::string::npos) {
            cells.emplace_back();
            continue;
        }
        const std::size_t from = a + open.size();
        const std::size_t b = line.find(close, from);
        cells.push_back(line.substr(from, b == std::string::npos ? std::string::npos : b - from));
    }
    return cells;
}

namespace {
const char* const LabelMask = "   \\     \\";
const char* const ValueMask = " ###.##  ";
} // namespace

std::string PageTablePrintedRow(const std::string& label, const std::array<float, 6>& row)
{
    std::string line = basedll::FormatTextInField(label, LabelMask);
    // Five values of 9 characters after the label's 10 make a row of 55.
    for (std::size_t k = 1; k <= 5; ++k)
        line += basedll::FormatNumberByMask(basedll::Variant(RoundHundredths(row[k])), ValueMask);
    return line;
}

std::vector<std::string> PageTableFileLines(const PlotterConfig& config, const PageTableTexts& texts)
{
    std::vector<std::string> lines;
    lines.emplace_back();
    lines.push_back(std::string(17, ' ') + texts.title);
    lines.emplace_back();
    for (const std::string& h : texts.headerLines) {
        const auto cells = HeaderCells(h);
        std::string out;
        // Rebuilt from the cells, so a header line that lacked some tags still leaves here with
        // the full set.
        for (int c = 0; c <= 5; ++c) out += "@" + std::to_string(c) + ":" + cells[static_cast<std::size_t>(c)];
        lines.push_back(out + "@6:");
    }
    // SelectedPageTable takes a changeable configuration, so it works on a copy, which must live
    // as long as the table reference.
    PlotterConfig copy = config;
    const auto& table = SelectedPageTable(copy);
    for (std::size_t r = 1; r <= 11; ++r) {
        const std::string label = r - 1 < texts.rowLabels.size() ? texts.rowLabels[r - 1] : std::string();
        std::string out = "@0:" + basedll::FormatTextInField(label, LabelMask);
        for (std::size_t k = 1; k <= 5; ++k)
            out += "@" + std::to_string(k) + ":" +
                   basedll::FormatNumberByMask(basedll::Variant(RoundHundredths(table[r][k])), ValueMask);
        lines.push_back(out + "@6:");
    }
    return lines;
}

void PrintPageTableReport(const PlotterConfig& config, const PageTableTexts& texts, tables::TablePrinter& printer)
{
    // At least one line, so the page test below has a usable limit.
    const int perPage = std::max(1, printer.LinesPerPage());
    int line = 0;
    // Starts the line count anew from what the page header returns. It opens no page itself; the
    // row loop does that before calling it again.
    auto head = [&] {
        line = printer.PrintPageHeader(texts.title);
        printer.SetPrinterFontStyle(7);
        printer.PrintLine("");
        ++line;
        for (const std::string& h : texts.headerLines) {
            std::string joined;
            for (const std::string& cell : HeaderCells(h)) joined += cell;
            printer.PrintLine(joined);
            ++line;
        }
        printer.SetPrinterFontStyle(8);
    };
    head();
    PlotterConfig copy = config;
    const auto& table = SelectedPageTable(copy);
    for (std::size_t r = 1; r <= 11; ++r) {
        // Tested before a row is printed, so a page that fills up with the last row is not
        // followed by an empty one.
        if (line >= perPage) {
            printer.StartPrinterPage();
            head();
        }
        const std::string label = r - 1 < texts.rowLabels.size() ? texts.rowLabels[r - 1] : std::string();
        printer.PrintLine(PageTablePrintedRow(label, table[r]));
        ++line;
    }
    printer.EndPrinterDoc();
}

std::string WritePageTableReportFile(const PlotterConfig& config, const PageTableTexts& texts,
                                     const std::string& projectFolder, const std::string& fileName, bool append)
{
    const std::string name = platform::Trim(fileName);
    if (!platform::IsUsableName(name, std::string::npos) || platform::Trim(projectFolder).empty()) return {};
    const std::string path = platform::JoinPath(projectFolder, name);
    std::string bytes;
    // An existing file that cannot be read ends the call, because writing on would replace its
    // content with the report alone.
    if (append && platform::FileExists(path) && !platform::ReadWholeFile(path, bytes)) return {};
    for (const std::string& l : PageTableFileLines(config, texts)) bytes += l + "\r\n";
    return platform::WriteFileAtomic(path, bytes) ? path : std::string();
}

} // namespace plot
