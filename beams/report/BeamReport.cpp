/*
 * Writes one beam's report, as an RTF document or on the printer, from a single ReportJob. Each
 * driver builds its writer first, then an EditorRun, and hands both to RunGroups, which fixes the
 * order of the sections and calls the writer's methods. The text comes from line functions shared
 * by both writers, the pictures from SectionPictures, which asks the EditorRun for them. Writers
 * read the calculation sheet in their constructors, so they must exist before the editor starts.
 * FileKeeper works apart from this: it is built before a run, and restore() is called after it.
 */
#include "beams/report/BeamReport.h"

#include "beams/CaseFiles.h"
#include "beams/PictureSurface.h"
#include "beams/SheetFormat.h"
#include "platform/Messages.h"
#include "beams/SheetSections.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Prompts.h"
#include "structure/BeamSettings.h"
#include "structure/BeamStructures.h"
#include "state/Prompts.h"

#include <algorithm>
#include <exception>

using shell::LoadFormPrompts;

namespace beams::report {

namespace {

// Prompt arrays are used from 1, so index 0, negative numbers and numbers past the end give an
// empty text instead of a bad access. The k >= 1 test must come first, as a negative k would turn
// into a huge size_t.
std::string At(const state::PromptArray& p, int k)
{
    return (k >= 1 && static_cast<std::size_t>(k) < p.size()) ? p[static_cast<std::size_t>(k)] : std::string();
}

constexpr double LeftMargin = 1.5;   // cm
constexpr double PictureGap = 1.0;   // cm
constexpr double TextIndent = LeftMargin * 567;             // 850.5 twips
constexpr double SheetIndent = LeftMargin * 567 + 850.5;    // 1701 twips
// Index 1 is the structure picture, 2 to 4 the moment, shear and deflection diagrams, 5 the steel
// areas. Section 6 doubles entry 1, giving 8 cm, because its picture carries the shear table below
// the structure.
constexpr double PictureHeights[6] = {0, 4, 5, 5, 4, 4};    // cm, 1-based

// Runs one step; an error abandons that step only, and the user hears that the report lacks it (prompt line
// textLine of block GNRL).
template <typename F>
void Step(F&& f, int textLine = 1406)
{
    try {
        f();
    } catch (const std::exception&) {
        platform::TellUser(shell::PromptLine("GNRL", textLine));
    }
}

// The picture source of a run, made and started at most once.
class EditorRun {
public:
    explicit EditorRun(const PictureSourceFactory& factory) : factory_(factory) {}
    // Starts the editor when it is not started yet.
    void start()
    {
        if (tried_) return;
        // Set before the factory runs, so that the second picture group does not try again after a
        // failed start.
        tried_ = true;
        if (!factory_) return;
        source_ = factory_();
        // A source that refuses to start is kept but not used: with started_ false, design() does
        // nothing and picture() returns a null image.
        if (source_ && !source_->start()) started_ = false;
        else started_ = source_ != nullptr;
    }
    void design()
    {
        if (started_) Step([&] { source_->design(); });
    }
    QImage picture(EditorPicture which)
    {
        if (!started_) return {};
        QImage img;
        // An error is caught here, around the single picture, so img stays null and the caller
        // handles it like a picture the editor does not have.
        Step([&] { img = source_->picture(which); });
        return img;
    }

private:
    // Held by reference: the factory passed to the driver must live as long as the run.
    const PictureSourceFactory& factory_;
    std::unique_ptr<PictureSource> source_;
    bool tried_ = false;
    bool started_ = false;
};

// One picture with its title and its place on paper. The RTF writer uses the title and the image;
// the height and the title position matter to the printer alone.
struct PictureItem {
    std::string title;
    QImage image;
    double printedHeight = 4;   // cm
    double titleX = 6;          // cm
};

// The pictures of one section, in order; empty when the editor gave none.
std::vector<PictureItem> SectionPictures(int section, const ReportJob& job, EditorRun& editor)
{
    const ReportTexts& t = job.texts;
    std::vector<PictureItem> out;
    auto add = [&](const std::string& title, const QImage& img, double h, double x) {
        if (!img.isNull()) out.push_back({title, img, h, x});
    };
    switch (section) {
    case 3: {
        const QImage src = editor.picture(EditorPicture::Structure);
        if (!src.isNull()) add(Field(t.reportText(31), 42), TakeReportPicture(src), PictureHeights[1], 4 * LeftMargin);
        break;
    }
    case 4: {
        const EditorPicture which[3] = {EditorPicture::Moments, EditorPicture::Shears, EditorPicture::Deflections};
        for (int k = 0; k < 3; ++k) {
            const QImage src = editor.picture(which[k]);
            if (src.isNull()) break;   // a missing picture abandons the rest of the section
            // Title, height and picture advance together: for the shears k is 1, which takes
            // report text 28 and PictureHeights[3], 5 cm.
            add(Field(t.reportText(27 + k), 42), TakeReportPicture(src), PictureHeights[2 + k], 4 * LeftMargin);
        }
        break;
    }
    case 5: {
        // The steel-area picture is taken at its own size, so nothing is cut off, unlike the 500 x
        // 107 cut of sections 3 and 4.
        const QImage src = editor.picture(EditorPicture::SteelAreas);
        if (!src.isNull())
            add(Field(t.reportText(26), 52), TakeReportPicture(src, src.width(), src.height()), PictureHeights[5],
                3 * LeftMargin);
        break;
    }
    case 6: {
        // ShearTablePicture could draw the table without a structure picture, but here a missing
        // one leaves out the whole section.
        const QImage src = editor.picture(EditorPicture::Structure);
        if (!src.isNull())
            add(Field(t.reportText(30), 42), ShearTablePicture(src, job.beam, t, job.calculationCode),
                2 * PictureHeights[1], 3 * LeftMargin);
        break;
    }
    default:
        break;
    }
    return out;
}

// ---------------------------------------------------------------- RTF

class RtfWriter {
public:
    // The sheet is read before anything runs: the editor's design rebuilds it without the sections that the
    // shear design and the deflection check added.
    RtfWriter(const ReportJob& job, shell::rtf::Document& doc) : job_(job), b_(doc)
    {
        hasSheet_ = ReadReportedSheet(job.sheetPath, sheet_);
    }

    // Must run before the first group, since it empties the document and sets the font.
    void reset() { b_.reset(QString::fromStdString(job_.fontName), 11, true); }
    void line(const std::string& text, double indent, double size, bool newLine = true)
    {
        b_.appendBytes(text, indent, size, true, newLine);
    }

    void identification()
    {
        // RunGroups asks for the block in several groups, and this flag lets the first request
        // alone through. It is set before writing, so a block that failed halfway is not written a
        // second time.
        if (identificationWritten_) return;
        identificationWritten_ = true;
        line(" ", TextIndent, 14);
        for (const std::string& l : IdentificationLines(job_)) line(l, TextIndent, 15);
        line("", TextIndent, 15);
    }
    void separator() { line(" ", 0, 10); }

    void titlePage()
    {
        for (const std::string& l : TitlePageLines(job_)) line(l.empty() ? std::string(" ") : l, TextIndent, 15);
    }
    void generalData()
    {
        line(" ", TextIndent, 14);
        line(" ", TextIndent, 14);
        line(GeneralDataHeading(job_), TextIndent, 14);
        for (const std::string& l : GeneralDataLines(job_)) line(l, TextIndent, 14);
        std::vector<std::string> notes;
        // No notes file means no notes heading either. A file that exists but is empty still gets
        // its heading.
        if (!ReadTextLines(job_.notesPath, notes)) return;
        line(" ", TextIndent, 14);
        line(" ", TextIndent, 14);
        line(NotesHeading(job_), TextIndent, 14);
        line(" ", TextIndent, 14);
        for (const std::string& l : notes) line(l, SheetIndent, 10);
    }
    void sheet()
    {
        // A missing sheet is no error: the section is left out and the user gets no message.
        if (!hasSheet_) return;
        line(" ", TextIndent, 10);
        line(SheetHeading(job_), TextIndent, 10);
        line(" ", TextIndent, 10);
        for (const std::string& l : sheet_) line(l, SheetIndent, 10);
    }
    void pictures(const std::vector<PictureItem>& items)
    {
        for (const PictureItem& p : items) {
            line(p.title, TextIndent, 14);
            b_.appendImage(p.image);
            b_.endParagraph();
            b_.endParagraph();
        }
    }

private:
    const ReportJob& job_;
    shell::rtf::Builder b_;
    bool identificationWritten_ = false;
    bool hasSheet_ = false;
    std::vector<std::string> sheet_;
};

// ---------------------------------------------------------------- printer

class PaperWriter {
public:
    PaperWriter(const ReportJob& job, platform::Printer& p) : job_(job), p_(p)
    {
        hasSheet_ = ReadReportedSheet(job.sheetPath, sheet_);
    }

    // Has to come before the first group, as the page and font settings of the printed report
    // start here.
    void setup() { shell::StartPrintedReport(p_, job_.fontName); }
    void lineAt(double x, const std::string& text)
    {
        p_.setCurrentX(x);
        p_.print(text);
        p_.endLine();
    }
    void empty(int n = 1)
    {
        for (int i = 0; i < n; ++i) p_.endLine();
    }

    // Unlike the RTF writer, this one has no flag: each call writes the block again, at 1 cm from
    // the top. The block does not move printY_, so it has to fit above the first picture title at
    // 3.5 cm.
    void identification()
    {
        shell::SetReportFont(p_, job_.fontName, 14);
        p_.setCurrentY(1.0);
        for (const std::string& l : IdentificationLines(job_)) lineAt(LeftMargin, l);
        empty();
    }
    void titlePage()
    {
        const std::vector<std::string> lines = TitlePageLines(job_);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The size set here stays in force for the lines after the third, since nothing in
            // this loop changes it again.
            if (i < 3) p_.setFontSize(15);
            if (lines[i].empty()) empty();
            else lineAt(LeftMargin, lines[i]);
        }
    }
    void generalData()
    {
        // Sets its own font because the title page, when chosen, has left size 15 on the same
        // page.
        shell::SetReportFont(p_, job_.fontName, 14);
        empty(2);
        lineAt(LeftMargin, GeneralDataHeading(job_));
        empty();
        for (const std::string& l : GeneralDataLines(job_)) lineAt(LeftMargin, l);
        std::vector<std::string> notes;
        if (!ReadTextLines(job_.notesPath, notes)) return;
        empty(5);
        lineAt(LeftMargin, NotesHeading(job_));
        empty();
        p_.setFontSize(10);
        // 1.5 + 1.5 gives 3 cm, the same indent as the 1701 twips of SheetIndent in the RTF
        // report.
        for (const std::string& l : notes) lineAt(LeftMargin + 1.5, l);
    }
    void sheet()
    {
        if (!hasSheet_) return;
        p_.setFontSize(10);
        empty();
        lineAt(LeftMargin, SheetHeading(job_));
        empty(2);
        for (const std::string& l : sheet_) lineAt(LeftMargin + 1.5, l);
    }
    // Pictures are placed by printY_, not by the printer's text position, and printY_ carries on
    // from one section to the next within a group. With sections 3 and 4 the structure picture
    // lies at 4 cm, and the diagrams follow at 4 + 4 + 1 = 9, then 15 and 21 cm.
    void pictures(const std::vector<PictureItem>& items)
    {
        for (const PictureItem& pic : items) {
            // Each picture is stretched to the full width between the margins, whatever its size
            // in pixels; a scale width of 21 cm gives 18 cm.
            const double width = p_.scaleWidth() - 2 * LeftMargin;
            p_.setCurrentX(pic.titleX);
            p_.setCurrentY(printY_ - 0.5);
            p_.print(pic.title);
            p_.paintPicture(pic.image, LeftMargin, printY_, width, pic.printedHeight);
            printY_ += pic.printedHeight + PictureGap;
        }
    }
    void newPage()
    {
        p_.newPage();
        // Without this reset the pictures of the next group would start below the foot of the last
        // ones.
        printY_ = 4.0;
    }

private:
    const ReportJob& job_;
    platform::Printer& p_;
    double printY_ = 4.0;
    bool hasSheet_ = false;
    std::vector<std::string> sheet_;
};

// The drivers share the order of the groups.
template <typename Writer>
void RunGroups(const ReportJob& job, const SectionFlags& s, EditorRun& editor, Writer& w,
               const std::function<void()>& groupBreak, bool identificationBeforeGeneralData)
{
    // True once a group has been asked for since the last break. It keeps a report that begins
    // with a later group from opening with a blank line or an empty page.
    bool pending = false;
    if (s[1] || s[2]) {
        if (s[1]) {
            Step([&] { w.titlePage(); });
            pending = true;
        }
        if (s[2]) {
            // With a title page above, the project is already named, so the block is written here
            // just for general data standing alone.
            if (!s[1] && identificationBeforeGeneralData) Step([&] { w.identification(); });
            Step([&] { w.generalData(); });
            pending = true;
        }
    }
    if (s[3] || s[4]) {
        if (pending) groupBreak();
        pending = false;
        Step([&] { w.identification(); });
        editor.start();
        for (int k : {3, 4}) {
            if (!s[k]) continue;
            Step([&] { w.pictures(SectionPictures(k, job, editor)); });
            pending = true;
        }
    }
    if (s[5] || s[6]) {
        if (pending) groupBreak();
        pending = false;
        Step([&] { w.identification(); });
        // Does nothing when the group of sections 3 and 4 has already started the editor; needed
        // when those sections were not chosen.
        editor.start();
        if (s[5]) {
            // The design has to run before the steel-area picture is asked for, and after the
            // pictures of sections 3 and 4, which show the analysis. Section 6 needs no design, as
            // its figures come from job.beam.
            editor.design();
            Step([&] { w.pictures(SectionPictures(5, job, editor)); });
            pending = true;
        }
        if (s[6]) {
            Step([&] { w.pictures(SectionPictures(6, job, editor)); });
            pending = true;
        }
    }
    if (s[7]) {
        if (pending) groupBreak();
        Step([&] { w.sheet(); });
    }
}

} // namespace

SectionFlags NoSections() { return SectionFlags{}; }
// Element 0 stays false, and AnySection does not look at it either, so code outside must not use
// it as a section.
SectionFlags AllSections()
{
    SectionFlags f{};
    for (int k = 1; k <= 7; ++k) f[static_cast<std::size_t>(k)] = true;
    return f;
}
bool AnySection(const SectionFlags& f)
{
    for (int k = 1; k <= 7; ++k)
        if (f[static_cast<std::size_t>(k)]) return true;
    return false;
}

std::string ReportTexts::reportText(int k) const { return At(report, k); }
std::string ReportTexts::shearText(int k) const { return At(shear, k); }
std::string ReportTexts::globalText(int k) const { return At(global, k); }
std::string ReportTexts::ownText(int k) const { return At(own, k); }

ReportTexts LoadReportTexts()
{
    ReportTexts t;
    t.report = LoadFormPrompts("GNRL", 245, 35);
    t.shear = LoadFormPrompts("GNRL", 654, 22);
    t.own = LoadFormPrompts("GNRL", 1307, 34);
    t.global = state::Prompts.Global;
    return t;
}

// ---------------------------------------------------------------- text lines

std::vector<std::string> IdentificationLines(const ReportJob& job)
{
    return shell::HeadLines(job.texts.global, job.project, {{81, job.slabName}, {82, job.beamName}});
}

std::vector<std::string> TitlePageLines(const ReportJob& job)
{
    return shell::TitlePageLines([&](int k) { return job.texts.reportText(k); }, job.project);
}

std::string GeneralDataHeading(const ReportJob& job) { return shell::GeneralDataHeading(job.texts.reportText(3)); }

// Labels are cut or padded to 22 characters so that the values line up in one column of a
// fixed-width font. The colon is inside that width: the first label adds 8 characters, so a prompt
// longer than 14 would push its colon out.
std::vector<std::string> GeneralDataLines(const ReportJob& job)
{
    const ReportTexts& t = job.texts;
    const std::string unit = Field("   (kg/cm^2)", 15);
    return {
        Field(t.globalText(73) + "      : ", 22) + Field(t.reportText(25), 4) +
            FormatNo(static_cast<float>(job.beam.ConcreteStrength), " ######"),
        Field(t.globalText(74) + "         : ", 22) +
            FormatNo(static_cast<float>(job.beam.SteelStrength(1)), " ######") + unit,
        Field(t.globalText(75) + "   : ", 22) + FormatNo(static_cast<float>(job.beam.SteelStrength(2)), " ######") +
            unit,
        Field(t.reportText(24) + "          : ", 22) + Field(job.project.reportNote, 30),
        Field(t.globalText(60) + "   : ", 22) + FormatNo(job.project.soilBearingCapacity, " ####.##") + unit,
        Field(t.globalText(59) + "      : ", 22) + FormatNo(static_cast<float>(job.project.reportNumber), " ###"),
    };
}

std::string NotesHeading(const ReportJob& job) { return shell::NotesHeading(job.texts.reportText(23)); }
std::string SheetHeading(const ReportJob& job) { return shell::SheetHeading(job.texts.reportText(8)); }

// On failure lines is left empty, and both writers store the false result in hasSheet_.
bool ReadReportedSheet(const std::string& path, std::vector<std::string>& lines)
{
    if (!ReadTextLines(path, lines)) return false;
    // The section marks only tell the shear and deflection runs where their sections start.
    std::erase_if(lines, [](const std::string& l) { return IsSectionMarker(l, ShearSectionMarker) || IsSectionMarker(l, DeflectionSectionMarker); });
    return true;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines)
{
    // Cleared before the checks, so a caller never sees old lines after a false result.
    lines.clear();
    if (path.empty() || !platform::FileExists(platform::ResolvePath(path))) return false;
    std::string bytes;
    if (!platform::ReadWholeFile(platform::ResolvePath(path), bytes)) return false;
    std::string cur;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // CR, LF and CR LF each end one line. The pair is taken as a whole, otherwise every line
        // of a CR LF file would be followed by an empty one; two LF in a row do give an empty
        // line.
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else if (c == '\x1a' && i + 1 == bytes.size()) {
            // an end-of-file mark of an old editor ends the text
        } else {
            cur.push_back(c);
        }
    }
    // Keeps a last line that has no line end. Text that does end with one gets no extra empty
    // line, and an empty file gives true with no lines.
    if (!cur.empty()) lines.push_back(cur);
    return true;
}

// ---------------------------------------------------------------- pictures

QImage TakeReportPicture(const QImage& source, int width, int height)
{
    // At least one pixel each way, so a zero or negative size still makes a valid surface.
    auto surface = NewPictureSurface(QSize(std::max(width, 1), std::max(height, 1)));
    surface->blit(source.convertToFormat(QImage::Format_RGB32), QPoint(0, 0));
    surface->finish();
    return surface->imageRef();
}

namespace {
constexpr float HalfStandardHeight = ReportPictureHeight / 2.0f;   // 53.5 px
} // namespace

// Must use the same offset and width as the stretching in ShearTablePicture, or the columns drift
// away from their joints. With a world length of 2500 cm, a joint at 500 cm lands at 50 + 500 *
// 550 / 2500 = 160 pixels, and a joint at 0 lands at 50.
float ShearColumnX(const structure::BeamRecord& beam, int span)
{
    // Under the span's left joint as the stretched structure picture shows it: the editor's picture spans the
    // structure window 0..WorldLength over its width, stretched to width + width / 10 from x = width / 10.
    const float dx = ReportPictureWidth / 10.0f;
    float world = structure::UsedMaxStructureLength(beam.Settings);
    // Written as a negated test so that a NaN length, as well as zero or a negative one, falls
    // back to the default and cannot spoil the division.
    if (!(world > 0)) world = ReportWorldLength;
    return dx + beam.JointCoords(span, 1) * (ReportPictureWidth + dx) / world;
}

// Bar diameters are whole millimetres.
constexpr const char* DiameterMask = "###";

// Rows begin 10 pixels below the 107 pixel structure picture and lie 13.375 apart: row 1 is at
// 117, row 8 at 210.625, which still leaves room in the 227 pixel picture.
float ShearRowY(int row) { return 2 * HalfStandardHeight + 10 + (row - 1) * HalfStandardHeight / 4; }

// Returns the table as positioned texts without drawing anything. Row 3 is left blank, between the
// two shear stresses and the stirrup rows. A beam without spans gives no entries, not even labels,
// because the labels are added with the first span.
std::vector<TableEntry> ShearTableEntries(const structure::BeamRecord& beam, const ReportTexts& t, int code)
{
    std::vector<TableEntry> out;
    const int spans = std::min(beam.spanCount(), 30);
    int l1 = 9, l2 = 10, l3 = 8, l4 = 12;
    // Calculation code 2 has its own texts for rows 1, 2 and 4; the units line is text 8 under
    // either code.
    if (code == 2) l1 = 18, l2 = 19, l3 = 8, l4 = 21;
    bool anyBent = false;
    // Looks through all the spans beforehand, as the labels are written with span 1 while the bent
    // bars may first appear in a later span.
    for (int i = 1; i <= spans; ++i) anyBent = anyBent || beam.BentBarShearStress(i) != 0;
    auto label = [&](int row, int k) { out.push_back({5, ShearRowY(row), Field(t.shearText(k), 15)}); };
    for (int i = 1; i <= spans; ++i) {
        const float x = ShearColumnX(beam, i);
        if (i == 1) {
            label(1, l1);
            label(2, l2);
            // The units line stands above the table on its own: it is shown whole.
            out.push_back({5, ShearRowY(1) - HalfStandardHeight / 4, platform::Trim(t.shearText(l3))});
            label(4, l4);
            // The designed stirrups are shown whatever the bent-bar option; bent bars only when some count.
            label(5, 13);
            label(6, 14);
            if (anyBent) {
                label(7, 15);
                label(8, 16);
            }
        }
        out.push_back({x, ShearRowY(1), FormatNo(beam.ShearStress(i), "####.#")});
        out.push_back({x, ShearRowY(2), FormatNo(beam.ConcreteShearStress(i), "####.#")});
        const float v4 = beam.MaxStirrupStress(i);
        // Stars stand for a span whose maximum stirrup stress is zero or negative.
        out.push_back({x, ShearRowY(4), v4 > 0 ? FormatNo(v4, "####.#") : Field(" ***** ", 8)});
        out.push_back({x, ShearRowY(5), FormatNo(beam.StirrupDiameter(i, 1), DiameterMask)});
        out.push_back({x, ShearRowY(6), FormatNo(beam.StirrupSpacing(i, 1), "###.#")});
        // Decided span by span: where another span has bent bars, this column stays blank in rows
        // 7 and 8.
        if (beam.BentBarShearStress(i) != 0) {
            out.push_back({x, ShearRowY(7), FormatNo(static_cast<float>(beam.BentBarCount(i)), "###")});
            out.push_back({x, ShearRowY(8), FormatNo(beam.BentBarDiameter(i), DiameterMask)});
        }
    }
    return out;
}

QImage ShearTablePicture(const QImage& structure, const structure::BeamRecord& beam, const ReportTexts& texts,
                         int calculationCode)
{
    auto surface = NewPictureSurface(QSize(ReportPictureWidth, ShearPictureHeight));
    const int dx = ReportPictureWidth / 10;
    if (!structure.isNull()) {
        const QImage stretched = structure.convertToFormat(QImage::Format_RGB32)
                                     .scaled(ReportPictureWidth + dx, ReportPictureHeight, Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation);
        // The 550 pixel picture placed at x = 50 reaches to 600, so its last 100 pixels are cut
        // off.
        surface->blit(stretched, QPoint(dx, 0));
    }
    drawing::Pen pen;
    pen.color = platform::RGB(0, 0, 0);
    surface->setPen(pen);
    const drawing::SurfaceFont font{"Small Fonts", 7};
    // The text has to follow the picture: the units line at y = 103.625 lies on the picture's
    // lowest rows and would otherwise be covered.
    for (const TableEntry& e : ShearTableEntries(beam, texts, calculationCode)) surface->text({e.x, e.y}, e.text, font);
    surface->finish();
    return surface->imageRef();
}

// ---------------------------------------------------------------- drivers

void WriteBeamRtfReport(const ReportJob& job, const SectionFlags& sections, const PictureSourceFactory& pictures,
                        shell::rtf::Document& doc)
{
    // Built before the EditorRun so that the sheet is read while it still holds the stored
    // results.
    RtfWriter w(job, doc);
    w.reset();
    EditorRun editor(pictures);
    RunGroups(job, sections, editor, w, [&] { w.separator(); }, true);
}

void PrintBeamReport(const ReportJob& job, const SectionFlags& sections, const PictureSourceFactory& pictures,
                     platform::Printer& printer)
{
    PaperWriter w(job, printer);
    w.setup();
    EditorRun editor(pictures);
    // The group break is a new page here, where the RTF driver writes a separator line.
    RunGroups(job, sections, editor, w, [&] { w.newPage(); }, true);
    Step([&] { printer.endDoc(); }, 1407);
}

// ---------------------------------------------------------------- project files kept

FileKeeper::FileKeeper(std::vector<std::string> paths)
{
    for (std::string& p : paths) {
        Kept k;
        k.path = platform::ResolvePath(p);
        k.existed = platform::FileExists(k.path);
        if (k.existed && !platform::ReadWholeFile(k.path, k.bytes)) continue;   // unreadable: not ours to put back
        kept_.push_back(std::move(k));
    }
}

// Goes on after a failure and collects the path, so one locked file does not keep the others from
// being put back. It changes nothing in the object and can be called again.
std::vector<std::string> FileKeeper::restore() const
{
    std::vector<std::string> failed;
    for (const Kept& k : kept_) {
        const bool now = platform::FileExists(k.path);
        if (!k.existed) {
            if (now && !platform::RemoveFile(k.path)) failed.push_back(k.path);
            continue;
        }
        std::string bytes;
        // A file with the same bytes is left alone. One that has been deleted, differs or can no
        // longer be read is written again.
        if (now && platform::ReadWholeFile(k.path, bytes) && bytes == k.bytes) continue;
        if (!platform::WriteFileAtomic(k.path, k.bytes)) failed.push_back(k.path);
    }
    return failed;
}

std::vector<std::string> ReportTouchedFiles(const std::string& projectPath, int slabNo, const std::string& slabName,
                                            const std::string& beamName)
{
    std::vector<std::string> paths;
    paths.push_back(structure::BeamsFilePath(projectPath, slabNo));
    for (CaseFile f : {CaseFile::Loads, CaseFile::Moments, CaseFile::Shears, CaseFile::Deflections})
        paths.push_back(CaseFilePath(projectPath, f));
    for (const char* ext : {".Analy", ".Analy0", ".Analy1", ".Analy2"})
        paths.push_back(CalculationSheetPath(projectPath, slabName, beamName, ext));
    return paths;
}

std::string RtfReportPath(const std::string& projectPath, const std::string& slabName, const std::string& beamName)
{
    return CalculationSheetPath(projectPath, slabName, beamName, ".rtf");
}

} // namespace beams::report
