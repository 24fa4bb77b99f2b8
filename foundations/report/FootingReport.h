#pragma once
// The foundation report of one designed footing group: title page, general data with the notes, dimensions and
// reinforcement (one layout for each of the isolated, combined and pile footings, beside the footing sketch and
// the icons of its columns) and the calculation sheet, written with the same characters either to a printer or
// to an RTF document.
//
// Every line is built from fixed-width fields (FormatTextInField / FormatNumberByMask), so the tables stand in
// columns in the fixed-pitch report font. RTF lines are bold; headings are 14 points at an indent of twice the
// left margin, the others 11 points at the left margin (567 twips a centimetre). On paper the sections of the
// three groups (title page and general data; head, dimensions and reinforcement; calculation sheet) start new
// pages, and so does the reinforcement after the dimensions; in RTF a group break is one blank line.
#include "foundations/FootingGroupRecord.h"
#include "platform/Printer.h"
#include "shell/rtf/RtfDocument.h"

#include <QImage>

#include <array>
#include <string>
#include <vector>

namespace foundations::report {

enum Section { TitlePage = 1, GeneralData = 2, Dimensions = 3, Reinforcement = 4, CalcSheet = 5 };
using SectionSet = std::array<bool, 6>;   // [1..5]

// The preview's pictures as the report prints them: the footing picture box (7.30 x 6.90 cm) and the two column
// icon boxes (1.30 x 1.08 cm), each an image whose own size is the box's size.
struct PreviewPictures {
    QImage footing;
    QImage column1;
    QImage column2;
};

// The prompt lines of the report. form[k] is GNRL 325 + k (k = 1..35), report[k] GNRL 1070 + k (k = 1..60);
// global texts are state::Prompts.Global (GLBLPRM 48 + k).
struct ReportTexts {
    std::vector<std::string> form;
    std::vector<std::string> report;
    std::string formText(int k) const;
    std::string reportText(int k) const;
    static ReportTexts Load();   // from the prompt files of the current language
};

struct ReportJob {
    std::string projectFolder;
    int groupRecNo = 0;
    std::string fontName = "Courier New";
    double leftMargin = 0.5;   // cm
    double printY = 4.0;       // cm
    ReportTexts texts;
    PreviewPictures pictures;
};

struct ReportOutcome {
    bool composed = false;                    // a designed group was found and its sections written
    std::string groupName;                    // trimmed
    std::vector<std::string> failedSections;  // names of the sections that failed (the next ones still ran)
};

// Column k (1, 2) of a group: the linked neck group of FCOLSGRP.DAT when the link names one of its records,
// else the group's own shape and dimensions (a link past the file's end counts as no link).
struct ReportColumn {
    int shape = 1;
    std::array<float, 5> dims{};
    bool linked = false;
};
ReportColumn ReadReportColumn(const std::string& projectFolder, const FootingGroupRecord& g, int k);
int ShapeDimensionCount(int shape);   // 2 1 5 4 4 5 4 for shapes 1..7, 0 for others
int ReportPileType(const FootingGroupRecord& g);   // 1 with cap, 2 without (0 counts as 1)

// The report files of a group: <project>/TMPDIR/FtGrp_<name>.rtf and .Analy (characters that could leave the
// folder replaced), and the notes <project>/FtGrpRp.txt.
std::string ReportRtfPath(const std::string& projectFolder, const std::string& groupName);
std::string ReportSheetPath(const std::string& projectFolder, const std::string& groupName);
std::string ReportNotesPath(const std::string& projectFolder);

// The pictures the preview shows for a group: the footing picture of its type (isolated, combined, pile with or
// without cap) and the icons of its column shapes.
int FootingPictureIndex(const FootingGroupRecord& g);   // 1..6 of the footing pictures; 0 = keep the last one
QImage FootingPicture(int index);                       // at its own size; blank without the pictures file
PreviewPictures MakePreviewPictures(const std::string& projectFolder, const FootingGroupRecord& g);
constexpr double SketchWidthCm = 4140.0 / 567.0;
constexpr double SketchHeightCm = 3915.0 / 567.0;

// The two writers. Both read the group again, refuse a group that is not designed (nothing written) and run the
// ticked sections. The RTF writer builds the document; saving it is the caller's.
ReportOutcome WriteRtfReport(const ReportJob& job, const SectionSet& on, shell::rtf::Document& doc);
ReportOutcome PrintFootReport(const ReportJob& job, const SectionSet& on, platform::Printer& printer);

// Saves a composed report through a temporary file renamed over the old one, so a kill mid-write leaves the old
// report whole. When the write fails, an earlier report of that name is removed (Edit File would otherwise open
// it as the new one); the outcome says whether it was.
enum class ReportSave { Saved, Failed, FailedEarlierRemoved, FailedEarlierKept };
ReportSave SaveRtfReport(const std::string& path, const shell::rtf::Document& doc);

} // namespace foundations::report
