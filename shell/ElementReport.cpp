/*
 * Builds the fixed-width lines that open a report and sets the printer's scale and font.
 * ProjectFromGlobals gathers the company, project and report data into one value, and
 * TitlePageLines and HeadLines work from that value instead of the globals. Field and BlankField
 * give the columns their widths.
 */
#include "shell/ElementReport.h"

#include "platform/Text.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"

namespace shell {

ReportProject ProjectFromGlobals()
{
    ReportProject p;
    p.companyName = state::Settings.CompanyName;
    p.companyAddress = state::Settings.CompanyAddress;
    p.companyTelFax = state::Settings.CompanyTelFax;
    p.titleLines = state::Project.TitleLines;
    p.headerLines = state::Project.HeaderLines;
    p.dates = state::Project.Dates;
    p.reportLine = state::Project.ReportLine;
    p.reportNumber = state::Project.ReportNumber;
    p.reportNote = state::Project.ReportNote;
    p.soilBearingCapacity = state::Project.SoilBearingCapacity;
    return p;
}

// A negative width becomes 0, because the cast alone would turn -1 into a huge size.
std::string Field(const std::string& text, int n) { return platform::FixedWidth(text, static_cast<std::size_t>(n < 0 ? 0 : n)); }

std::string BlankField(const std::string& text, int n) { return " " + Field(text, n); }

std::vector<std::string> TitlePageLines(const std::function<std::string(int)>& caption, const ReportProject& p)
{
    // A line is 21 + 53 = 74 characters, as both columns carry a leading blank on top of their
    // width.
    const auto line = [&](int k, const std::string& value) {
        return BlankField(caption(k), 20) + BlankField(value, 52);
    };
    return {
        line(12, p.companyName),
        line(13, p.companyAddress),
        line(14, p.companyTelFax),
        "",
        "",
        line(15, p.titleLines[2]),
        line(16, p.headerLines[1]),
        line(17, platform::Trim(p.titleLines[4]) + " / " + platform::Trim(p.titleLines[5])),
        line(18, p.titleLines[6]),
        line(19, p.titleLines[7]),
        line(20, p.titleLines[8]),
        line(21, p.dates[1]),
    };
}

std::vector<std::string> HeadLines(const state::PromptArray& global, const ReportProject& p,
                                   const std::vector<std::pair<int, std::string>>& named)
{
    // A number outside the prompt array gives a blank label, so the value beside it still starts
    // in its own column.
    const auto label = [&](int k) {
        return k >= 0 && static_cast<std::size_t>(k) < global.size() ? global[static_cast<std::size_t>(k)]
                                                                       : std::string();
    };
    std::vector<std::string> lines{Field(label(79), 20) + Field(p.titleLines[2], 30),
                                   Field(label(80), 20) + Field(p.reportLine, 30)};
    for (const auto& [k, name] : named) lines.push_back(Field(label(k), 20) + Field(name, 20));
    return lines;
}

std::string GeneralDataHeading(const std::string& caption)
{
    // The signs and blanks take 22 of the 42 characters, so a caption of up to 20 keeps its
    // closing signs.
    return Field("========== " + caption + " ==========", 42);
}
std::string NotesHeading(const std::string& caption) { return BlankField(caption, 12); }
// The ending takes four of the 30 places, which leaves 26 for the caption.
std::string SheetHeading(const std::string& caption) { return BlankField(caption + " ...", 30); }

void StartPrintedReport(platform::Printer& p, const std::string& fontName)
{
    p.setScaleMode(platform::PrinterScale::Centimeters);
    SetReportFont(p, fontName, 11);
}

void SetReportFont(platform::Printer& p, const std::string& fontName, double size)
{
    p.setFontName(fontName);
    p.setFontSize(size);
    // Bold is set along with the name and size, so a change of size made through here stays bold.
    p.setFontBold(true);
}

} // namespace shell
