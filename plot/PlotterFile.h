#pragma once
// Plotter.DAT written back (38 lines: four numbers, four texts, then the fifteen row pairs of the two page
// tables in 14-column print zones), the first-run file of a fresh installation, the plotter model lists (shipped
// in DRIVERS/PLOTTERS.DAT), and the page-table report of the saved table.
#include "shell/DeviceConfig.h"
#include "tables/ReferenceTables.h"

#include <string>
#include <vector>

namespace plot {

// The file's text, CR LF after every line.
std::string PlotterFileText(const shell::PlotterConfig& config);
// Replaces <generalFolder>/Plotter.DAT whole (through a temporary file); false and the old file kept on failure.
bool WritePlotterConfig(const std::string& generalFolder, const shell::PlotterConfig& config);
// First start: writes the default configuration when Plotter.DAT is missing or empty. True when the file is
// there afterwards.
bool EnsurePlotterFile(const std::string& generalFolder);

// Whole hundredths after adding 0.005: floor(100 (v + 0.005)) / 100.
float RoundHundredths(float v);

// The selected page table (the one PageTableChoice names) and a way to change it.
shell::PlotterConfig::PageTable& SelectedPageTable(shell::PlotterConfig& config);

// The model lists: level 1 models (HP-GL) and level 2 models (HP-GL/2), as shown and stored.
struct PlotterModelLists {
    std::vector<std::string> level1, level2;
    const std::vector<std::string>& of(int level) const { return level == 1 ? level1 : level2; }
};
// The file that ships them in the program's DRIVERS folder: a line a model, its level (1 or 2), a blank and its
// text; blank lines and lines of another level are passed over.
inline constexpr const char* PlotterModelsFileName = "PLOTTERS.DAT";
// Reads the lists from the folder; false, with both empty, when the file cannot be read.
bool ReadPlotterModels(const std::string& driversFolder, PlotterModelLists& lists);
// The entry of a list whose trimmed text equals the trimmed model without regard to case; -1 when none.
int FindPlotterModel(const std::vector<std::string>& list, const std::string& model);
// Pens the chosen plotter holds: 0 (any pen up to 255) at HP-GL/2, whose pens the plot defines itself; at level 1
// the carousel of the model, 6 for the 7475 (its text compared as the lists compare) and 8 for every other model.
int PlotterPenCount(const shell::PlotterConfig& config);
// The model choice: HpglLevel becomes the list's level and PlotterModel the entry's text.
void ChoosePlotterModel(shell::PlotterConfig& config, int level, const std::string& model);

// The page-table report. prompts is the plotter form's block: prompt k is GNRL line 185 + k (1-based array).
// The title, the three header lines (GNRL 200, 201, 203) and the eleven row labels (GNRL 204..214).
struct PageTableTexts {
    std::string title;
    std::vector<std::string> headerLines;   // the non-empty ones
    std::vector<std::string> rowLabels;     // 11
};
PageTableTexts PageTableReportTexts(const shell::PlotterConfig& config, const std::vector<std::string>& prompts);
// The cells 0..5 of a header line, cut at the tags "@0:".."@6:".
std::vector<std::string> HeaderCells(const std::string& line);
// The report's lines for a text file: head (blank, 17 blanks and the title, blank, tagged header lines) and the
// eleven tagged rows. headLines gets the viewer's fixed head count (6).
std::vector<std::string> PageTableFileLines(const shell::PlotterConfig& config, const PageTableTexts& texts);
// One printed row: the label in a 10-character field, then five values of 9 characters (" ###.##  ").
std::string PageTablePrintedRow(const std::string& label, const std::array<float, 6>& row);

// The report on a printer: page head with the title, style 7 for the untagged header lines, style 8 for the
// eleven rows; a new page with its head when the page is full.
void PrintPageTableReport(const shell::PlotterConfig& config, const PageTableTexts& texts, tables::TablePrinter& printer);
// The report into a text file of the project folder (appended or replaced). The name must be a plain file name;
// returns the path written, empty on failure (a replaced file is kept as it was).
std::string WritePageTableReportFile(const shell::PlotterConfig& config, const PageTableTexts& texts,
                                     const std::string& projectFolder, const std::string& fileName, bool append);
constexpr int PageTableViewerHeadLines = 6;

} // namespace plot
