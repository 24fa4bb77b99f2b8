#pragma once
// The beam report: one beam or rib of one slab reported as an RTF document or on the printer, in up to seven
// sections written in four groups, each group headed by the identification block (project, reference, slab,
// beam):
//
//   group A  1 title page (company and project lines), 2 general data (materials, project values, notes file)
//   group B  3 the structure picture, 4 the moment, shear and deflection diagrams
//   group C  5 the design's steel-area picture, 6 the structure picture with the per-span shear table
//   group D  7 the beam's calculation sheet (no identification block)
//
// In RTF the identification block is written once, a blank line separates the groups; on paper every group
// after the first starts a new page and is headed by the block again. Text that runs past the foot of a page
// goes on at the top of the next one (the printer layer does this).
//
// The pictures come from a PictureSource: the beam editor run off screen (or the engine pieces drawing the same
// pictures). Every picture passes through the report picture of 500 x 107 pixels (7500 x 1605 twips): the
// source is placed at its top left corner and cut, or (section 6) stretched into the upper part of a picture of
// twice that height, under which the report writes the shear table from the beam record.
//
// No widget header here: the window BmRipRpt (beams/forms) collects the choices and calls RunBeamReport.
#include "platform/Printer.h"
#include "shell/ElementReport.h"
#include "state/Prompts.h"
#include "shell/rtf/RtfDocument.h"
#include "structure/BeamRecord.h"

#include <QImage>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace beams::report {

// Sections 1..7 (element 0 unused).
using SectionFlags = std::array<bool, 8>;
SectionFlags NoSections();
SectionFlags AllSections();
bool AnySection(const SectionFlags& f);

// Texts of the report: ReportPrompts(k) = GNRL line 244 + k (1..35), ShearPrompts(k) = GNRL line 653 + k
// (1..22), the program's state::Prompts.Global, and the report's own lines.
struct ReportTexts {
    state::PromptArray report;   // 1..35
    state::PromptArray shear;    // 1..22
    state::PromptArray global;   // state::Prompts.Global
    state::PromptArray own;      // 1..34 = GNRL 1307..1340
    std::string reportText(int k) const;
    std::string shearText(int k) const;
    std::string globalText(int k) const;
    std::string ownText(int k) const;
};
// From the prompt files of the current language and state::Prompts.Global.
ReportTexts LoadReportTexts();

// Lines of the report's own block (GNRL 1306 + k).
enum OwnLine {
    OwnFileOption = 1,      // "File"
    OwnPrinterOption = 2,   // "Printer"
    OwnEditFile = 3,        // "Edit &File"
    OwnNoFileYet = 4,       // "Sorry, no file is prepared yet !"
    OwnNoSection = 5,       // no section chosen
    OwnNotWritten = 6,      // the report file could not be written (followed by its name)
    OwnNotRestored = 7,     // a project file could not be put back (followed by its name)
    OwnNoBeam = 8,          // the chosen beam could not be read
};

// The project values the report prints (the project record and the software settings).
using shell::ReportProject;
using shell::ProjectFromGlobals;

// What one report run reports.
struct ReportJob {
    ReportTexts texts;
    ReportProject project;
    std::string slabName, beamName;   // as chosen in the lists
    structure::BeamRecord beam;       // the chosen beam's record as stored before the run
    std::string notesPath;            // the project's Report.txt
    std::string sheetPath;            // the beam's calculation sheet (.Analy)
    std::string fontName = "Courier New";
    int calculationCode = 1;
};

// ---------------------------------------------------------------- text lines (single-byte, as printed)
// Field(text, n): the text left-aligned in n characters, cut or padded; BlankField: one blank, then Field.
using shell::BlankField;
using shell::Field;

std::vector<std::string> IdentificationLines(const ReportJob& job);
// Title page: 3 company lines, two empty lines (""), then 7 project lines.
std::vector<std::string> TitlePageLines(const ReportJob& job);
std::string GeneralDataHeading(const ReportJob& job);
std::vector<std::string> GeneralDataLines(const ReportJob& job);
std::string NotesHeading(const ReportJob& job);
std::string SheetHeading(const ReportJob& job);
// Lines of a plain text file without their ends; false when it does not exist or cannot be read.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);
// The calculation sheet as the report prints it: its lines without the section marker lines.
bool ReadReportedSheet(const std::string& path, std::vector<std::string>& lines);

// ---------------------------------------------------------------- pictures
enum class EditorPicture { Structure, Moments, Shears, Deflections, SteelAreas };

// The beam editor run off screen for the report. start() reads and analyses the beam once per run (false when
// no picture can be taken); design() designs it for section 5; picture() gives the current image of one of
// the editor's pictures (a null image when it has none).
class PictureSource {
public:
    virtual ~PictureSource() = default;
    virtual bool start() = 0;
    virtual bool design() = 0;
    virtual QImage picture(EditorPicture which) = 0;
};
using PictureSourceFactory = std::function<std::unique_ptr<PictureSource>()>;

constexpr int ReportPictureWidth = 500;    // 7500 twips
constexpr int ReportPictureHeight = 107;   // 1605 twips
constexpr int ShearPictureHeight = 227;    // 2 x 1605 + 200 twips
constexpr float ReportWorldLength = 2500;  // cm of beam over the editor's picture when the settings give none

// The report picture of a section 3, 4 or 5 picture: white, of the size given, the source at its top left
// corner, cut at the edges.
QImage TakeReportPicture(const QImage& source, int width = ReportPictureWidth, int height = ReportPictureHeight);
// Section 6: the structure picture stretched into the upper part (from x = width / 10, the part beyond the right
// edge lost), the shear table of the beam under it.
QImage ShearTablePicture(const QImage& structure, const structure::BeamRecord& beam, const ReportTexts& texts,
                         int calculationCode);
// Where the shear table puts its entries (pixels): column x of span i (under its left joint in the stretched
// structure picture), row y k = 1..8.
float ShearColumnX(const structure::BeamRecord& beam, int span);
float ShearRowY(int row);
// The table's entries as drawn: one text at a pixel position.
struct TableEntry {
    float x = 0, y = 0;
    std::string text;
};
std::vector<TableEntry> ShearTableEntries(const structure::BeamRecord& beam, const ReportTexts& texts,
                                          int calculationCode);

// ---------------------------------------------------------------- drivers
// The RTF report into doc (emptied first). Pictures come from the source made by the factory (groups B and C
// only; made at most once).
void WriteBeamRtfReport(const ReportJob& job, const SectionFlags& sections, const PictureSourceFactory& pictures,
                        shell::rtf::Document& doc);
// The printed report: one document on the printer (ended at the end).
void PrintBeamReport(const ReportJob& job, const SectionFlags& sections, const PictureSourceFactory& pictures,
                     platform::Printer& printer);

// ---------------------------------------------------------------- project files kept
// Keeps the bytes of files (and which of them did not exist) and puts them back: a file that changed is
// rewritten through a temporary file, a file that did not exist is removed. restore() returns the paths it
// could not put back.
class FileKeeper {
public:
    explicit FileKeeper(std::vector<std::string> paths);
    std::vector<std::string> restore() const;

private:
    struct Kept {
        std::string path;
        bool existed = false;
        std::string bytes;
    };
    std::vector<Kept> kept_;
};
// The files a report run could touch through the beam editor: the slab's beams file, the case files and the
// beam's calculation sheets.
std::vector<std::string> ReportTouchedFiles(const std::string& projectPath, int slabNo, const std::string& slabName,
                                            const std::string& beamName);

// The RTF file of a chosen beam: work folder / <slab>_<beam>.rtf (names trimmed, kept inside the folder).
std::string RtfReportPath(const std::string& projectPath, const std::string& slabName, const std::string& beamName);

} // namespace beams::report
