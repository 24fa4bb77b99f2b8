#pragma once
// The lines every element report (beams, column groups, footing groups) writes alike, in the fixed-width fields
// of the report font: the title page, the head naming the project, the reference and the element, the headings
// of the general data, the notes and the calculation sheet; the project values they print; and the report font
// on the printer.
#include "platform/Printer.h"
#include "state/Prompts.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace shell {

// The project values a report prints (the project record and the software settings).
struct ReportProject {
    std::string companyName, companyAddress, companyTelFax;
    std::array<std::string, 9> titleLines;    // 1..8
    std::array<std::string, 4> headerLines;   // 1..3
    std::array<std::string, 3> dates;         // 1..2
    std::string reportLine;                   // reference, printed in the head
    int reportNumber = 0;                     // report number of the general data
    std::string reportNote;                   // remark of the general data
    float soilBearingCapacity = 0;
};
ReportProject ProjectFromGlobals();

// Field(text, n): the text left-aligned in n characters, cut or padded; BlankField: one blank, then Field.
std::string Field(const std::string& text, int n);
std::string BlankField(const std::string& text, int n);

// Title page: 3 company lines, two empty lines (""), then 7 project lines; caption(k) is the caption of line
// k = 12..21 of the report's prompts.
std::vector<std::string> TitlePageLines(const std::function<std::string(int)>& caption, const ReportProject& p);
// The head: the project title and the reference (labelled with global prompts 79 and 80), then a line for each
// element named (its global prompt and name).
std::vector<std::string> HeadLines(const state::PromptArray& global, const ReportProject& p,
                                   const std::vector<std::pair<int, std::string>>& named);
// The headings, from their captions (report prompts 3, 23 and 8).
std::string GeneralDataHeading(const std::string& caption);
std::string NotesHeading(const std::string& caption);
std::string SheetHeading(const std::string& caption);

// A printed report starts in centimetres in the report font, 11 points bold.
void StartPrintedReport(platform::Printer& p, const std::string& fontName);
// The report font (always bold) at a size.
void SetReportFont(platform::Printer& p, const std::string& fontName, double size);

} // namespace shell
