#pragma once
// The printed steel-quantity reports, apart from any window: for the project's extra items, one slab or the
// foundation level, a detailed bar schedule (one line per stored row, with its weight, subtotals per element and
// totals) or a summary by diameter, rounded length and steel kind. Output goes to the printer (platform::Printer, in
// cm, with a sketch of each bar beside its line where the element's shape file is open) or to a plain text file
// whose lines hold the cells one after the other, as the printer prints them. Under its title a report names the
// element families and elements it holds.
//
// Rows are read from the quantities store, one query per element, iterated to the end of its result, ordered
// by DIAMETER (summaries) or IRONINDEX (schedules), ties by MAINKEY. Weights come from the bar catalogue:
// count x kg/m x length / 100 in single precision, decimals cut. A row whose diameter is not in the catalogue
// is printed with "*" in its weight cell and counted in a "not weighed" line after the report's total.
#include "platform/Printer.h"
#include "quantities/SteelQuantities.h"
#include "structure/ElementLists.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quantities::report {

// ---- bar catalogue ---------------------------------------------------------------------------------------
struct DiameterRow {
    float diameter = 0;  // mm
    float area = 0;      // cm2 of one bar
    float weight = 0;    // kg/m
};
struct DiameterTable {
    std::vector<DiameterRow> rows;
    // The first row whose diameter equals d exactly; weight and area untouched when none.
    bool find(float d, float& weight, float& area) const;
};
// The live records of ROUNDBAR.DAT of the settings folder with a diameter above 0, in file order. fileEmpty is
// set when the file has no record at all (the window then tells state::Prompts.Global(4)).
DiameterTable LoadDiameterTable(const std::string& generalFolder, bool* fileEmpty = nullptr);

// ---- numbers ---------------------------------------------------------------------------------------------
// count x kg/m x length / 100, each step in single precision.
float LineWeight(float count, float kgPerMetre, float lengthCm);
// A number in a mask: spaces before the first "#", the number right-aligned from the first to the last "#"
// with as many decimals as "#" follow a "." (cut, not rounded), spaces after the last "#". A number wider
// than its field is printed whole (the cell grows) instead of losing its leading digits.
std::string NumberCell(double value, std::string_view mask);
// A text left-aligned in the field from the first "\" to the second, cut or padded; blanks outside.
std::string TextCell(std::string_view text, std::string_view mask);

// ---- summary accumulator ---------------------------------------------------------------------------------
// The key of (diameter, length, steel type): the three numbers as the runtime's single-precision number text
// (" 12", " 127.5") joined by "/".
std::string SummaryKey(float diameter, float length, int steelType);
struct SummaryEntry {
    std::string key;
    float value = 0;
    float diameter = 0;   // the number before the first "/", for the sort
};
class SummaryTable {
public:
    void clear()
    {
        entries_.clear();
        index_.clear();
    }
    // Adds value to the entry of the key, or files a new entry at the end. Grows as needed.
    void add(float diameter, float length, float value, int steelType);
    // Ascending by the diameter written before the first "/"; equal diameters keep their filing order.
    void sort();
    const std::vector<SummaryEntry>& entries() const { return entries_; }
    // The three numbers of a key.
    static void split(const std::string& key, float& diameter, float& length, int& steelType);

private:
    std::vector<SummaryEntry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

// ---- report request --------------------------------------------------------------------------------------
enum ReportMode { ExtraItems = 1, SlabLevel = 2, FoundationLevel = 3 };
enum ReportForm { DetailedSchedule = 1, Summary = 2 };

// The elements of one listed family: the list (record number and name) and, unless `all`, which rows are
// chosen. With `all` the list is read afresh when the report runs.
struct ElementChoice {
    shell::ElementList list;
    bool all = false;
    std::vector<bool> chosen;   // by list row; missing rows are not chosen
};

struct ReportRequest {
    int mode = ExtraItems;
    int form = DetailedSchedule;
    std::array<int, 11> filters{};  // 1..10: 1 when the family's box is ticked; 6 are walked
    float roundup = 0;              // cm; 0 leaves lengths as stored
    int slabNo = 0;                 // the chosen slab's record number (slab level)
    std::string slabName;
    ElementChoice beams, columnGroups, footingGroups, neckGroups;
};

// What the report needs of the program around it.
struct ReportContext {
    std::vector<std::string> prompts;   // FormPrompts: element k is prompt 750 + k of block GNRL (index 0 unused)
    std::string notWeighedText;         // the label of the "not weighed" line
    std::string holdsText;              // the label of the lines that name the elements a report holds
    int linesPerPage = 50;
    int unitSystem = 1;
    int nonEnglish = 0;
    std::string projectTitle;           // for the printer page header
    std::array<std::string, 3> headerLines;
    int dateOrder = 0;
    std::string projectFolder;
    std::function<void(int minimum, int maximum, int value)> progress;   // the main window's progress bar
    std::string P(int k) const { return k >= 0 && k < static_cast<int>(prompts.size()) ? prompts[k] : std::string(); }
};

// Draws the sketch of one schedule line on the printer page (filter number, page x and y, SHAPE, IRONINDEX)
// and keeps the printer's position; false when it drew nothing.
class SketchSource {
public:
    virtual ~SketchSource() = default;
    // Opens the shape file of an element (filter of the report mode, slab number, element name); false when it
    // has no record.
    virtual bool open(int mode, int filter, int slabNo, const std::string& elementName) = 0;
    virtual bool draw(platform::Printer& printer, int mode, int filter, float x, float y, int shape, int ironIndex,
                      float roundup) = 0;
};

// Where a report goes: the printer (its document already started or not) or an open report file.
class ReportOutput {
public:
    explicit ReportOutput(platform::Printer& printer) : printer_(&printer) {}
    explicit ReportOutput(int fileNo) : fileNo_(fileNo) {}
    bool toPrinter() const { return printer_ != nullptr; }
    platform::Printer* printer() const { return printer_; }
    int fileNo() const { return fileNo_; }
    // A file line (with its line end).
    void fileLine(std::string_view text);
    // Collected file text is written in blocks; flush writes what is left.
    void flush();
    ~ReportOutput();

private:
    platform::Printer* printer_ = nullptr;
    int fileNo_ = 0;
    std::string buffer_;
};

struct ReportResult {
    int rows = 0;          // rows printed (schedules) or summary lines
    int pages = 0;
    int notWeighed = 0;    // rows or lines whose diameter is not in the catalogue
    float total = 0;       // the report's weight total, kg
    bool printedAnything = false;
    int viewerHeadLines = 0;
};

// Runs the report of request.mode and request.form on an open store.
ReportResult RunQuantityReport(IronStore& store, const DiameterTable& catalogue, ReportRequest request,
                               const ReportContext& context, ReportOutput& output, SketchSource* sketches = nullptr);

// Runs the reports of several levels one after the other into the same output, each printed level on a page of
// its own; the results add up (head lines are the first printed report's).
ReportResult RunQuantityReports(IronStore& store, const DiameterTable& catalogue,
                                const std::vector<ReportRequest>& requests, const ReportContext& context,
                                ReportOutput& output, SketchSource* sketches = nullptr);

// The lines a report prints under its title to say which elements it holds: one per ticked family, its caption
// and, for a listed family, the names of the chosen elements; long lines go on under the first name.
std::vector<std::string> ReportContentsLines(const ReportRequest& request, const ReportContext& context,
                                             std::size_t width = 65);

} // namespace quantities::report
