/*
 * Composes the report of one footing group and writes the same lines of text either to a printer
 * or to an RTF document. The RTF writer and the print function both load the group into a shared
 * context, wrap their target in one output object, and hand both to a common composition. That
 * composition turns the section ticks into a sequence of section functions, with a break between
 * blocks that the caller supplies. Sections lay out text in character columns, so field widths and
 * number masks must add up alike from line to line. On paper a sketch is painted last, at a
 * position noted earlier in the section; in RTF the pictures are pasted in the flow of the text. A
 * section that throws is recorded by name and the next one still runs.
 */
#include "foundations/report/FootingReport.h"

#include "BASEDLL/Formatting.h"
#include "columns/ColumnFiles.h"
#include "columns/ColumnGroupRecord.h"
#include "columns/ColumnShapes.h"
#include "foundations/FootingGroups.h"
#include "foundations/FootingPictures.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/ElementReport.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "shell/Prompts.h"

#include <QPainter>

#include <cmath>
#include <exception>
#include <functional>

namespace foundations::report {

namespace {

// A twip is 1/1440 inch, so 1440 / 2.54 is about 567 to the centimetre. An indent of 1.5 cm
// becomes 850.5 twips.
constexpr double TwipsPerCm = 567.0;

// A negative count gives an empty string; cast straight to size_t it would ask for an enormous
// one.
std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n < 0 ? 0 : n), ' '); }
// A text in a field of n + 2 characters (a mask of a backslash, n blanks, a backslash).
std::string Field(std::string_view text, int n) { return basedll::FormatTextInField(text, "\\" + Spaces(n) + "\\"); }
// The argument's type picks the overload, and so whether the mask receives a single or a whole
// number. A double would fit both overloads equally well and not compile, hence the float fields
// and the int casts at the callers.
std::string Num(float v, std::string_view mask) { return basedll::FormatNumberByMask(basedll::Variant(v), mask); }
std::string Num(int v, std::string_view mask) { return basedll::FormatNumberByMask(basedll::Variant(v), mask); }

// An index below zero or past the loaded prompts gives an empty text, so a short prompt list
// leaves a blank label and does not stop the report.
std::string Global(int k)
{
    return k >= 0 && static_cast<std::size_t>(k) < state::Prompts.Global.size() ? state::Prompts.Global[static_cast<std::size_t>(k)]
                                                                           : std::string();
}

// The stem shared by the RTF report and the calculation sheet: both lie in the project's temporary
// folder and differ only in their extension.
std::string SafeName(const std::string& groupName)
{
    // As the design names the sheet it writes (FootingSheetPath): the report finds the same file.
    return "FtGrp_" + platform::FileNamePart(groupName);
}

// Returns false only when the file does not exist. An empty file returns true with no lines, so
// the caller still writes its heading; the vector is cleared first, so old contents never survive.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    const std::string resolved = platform::ResolvePath(path);
    if (!platform::FileExists(resolved)) return false;
    const int f = platform::FreeFile();
    platform::OpenInput(f, resolved);
    platform::ScopedFile file(f);
    while (!platform::Eof(f)) lines.push_back(platform::LineInput(f));
    file.close();
    return true;
}

// Takes the size in twips and makes a white image at 96 dots per inch, where 15 twips are one
// pixel: 4140 x 3915 becomes 276 x 261. The division drops any remainder.
QImage BoxImage(int widthTw, int heightTw)
{
    QImage img(widthTw / 15, heightTw / 15, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill must come before anything is drawn.
    img.fill(Qt::white);
    // 96 / 0.0254 is 3779.5, rounded to 3780 dots per metre. Setting it fixes the physical size of
    // the image, so that 276 pixels stand for about 7.3 cm.
    const int dpm = static_cast<int>(std::lround(96.0 / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
}

// The one output of a report: the same characters to the printer or to the RTF document.
class Out {
public:
    // Each constructor sets one target and leaves the other pointer null; the methods choose their
    // branch by that. The job is kept by reference and must outlive this object.
    Out(platform::Printer& p, const ReportJob& j) : pr_(&p), job_(j) {}
    Out(shell::rtf::Builder& b, const ReportJob& j) : rtf_(&b), job_(j) {}
    bool rtf() const { return rtf_ != nullptr; }
    // Dereferences without a test, so call it only where rtf() is false.
    platform::Printer& printer() { return *pr_; }
    double L() const { return job_.leftMargin; }

    // A whole line at an indent (cm) and size.
    void line(const std::string& text, double indentCm, double size)
    {
        if (rtf_) {
            // The RTF side takes the indent in twips. The last argument ends the paragraph;
            // piece() passes its newLine there.
            rtf_->appendBytes(text, indentCm * TwipsPerCm, size, true, true);
        } else {
            pr_->setFontSize(size);
            // The indent goes in unconverted, so the printer's scale has to be centimetres.
            // Without this call the text would start wherever the last print stopped.
            pr_->setCurrentX(indentCm);
            pr_->print(text);
            pr_->endLine();
        }
    }
    // A line whose printer position after `before` is noted (the sketch origin: 2.5 cm right, 2.0 cm up).
    void lineMark(const std::string& before, const std::string& after, double indentCm, double size,
                  double dx = 2.5)
    {
        // The document has no print position to note, so the two halves are simply joined into one
        // line.
        if (rtf_) {
            line(before + after, indentCm, size);
            return;
        }
        pr_->setFontSize(size);
        pr_->setCurrentX(indentCm);
        pr_->print(before);
        // Measured after `before` is printed and ahead of `after`, so the origin depends on the
        // length and font size of `before`. Lengthening that text moves the sketch to the right.
        markX_ = pr_->currentX() + dx;
        // Near the top of the page this can go below zero; paintSketch raises it to 0 before
        // painting.
        markY_ = pr_->currentY() - 2.0;
        pr_->print(after);
        pr_->endLine();
    }
    // An empty line: the one-blank text in RTF, an empty printed line on paper.
    void blank(double size, double indentCm)
    {
        if (rtf_) {
            rtf_->appendBytes(" ", indentCm * TwipsPerCm, size, true, true);
        } else {
            // On paper the indent is not used, and the font size alone is set before the line is
            // ended.
            pr_->setFontSize(size);
            pr_->endLine();
        }
    }
    // A piece that may leave its line open (printer: X is set when the piece starts a line).
    void piece(const std::string& text, double indentCm, double size, bool newLine, bool startsLine)
    {
        if (rtf_) {
            rtf_->appendBytes(text, indentCm * TwipsPerCm, size, true, newLine);
        } else {
            pr_->setFontSize(size);
            // A piece that continues a line must leave X alone, or it would print over the pieces
            // before it. In RTF the indent is passed with every piece and startsLine has no
            // effect.
            if (startsLine) pr_->setCurrentX(indentCm);
            pr_->print(text);
            if (newLine) pr_->endLine();
        }
    }
    // RTF: a picture pasted at the end, optionally followed by the two line ends of its paste.
    void rtfPicture(const QImage& img, bool enters)
    {
        // Does nothing on paper. With a null image the two paragraph ends are still written when
        // asked for, so the text below keeps its distance whether or not there is a picture.
        if (!rtf_ || img.isNull()) {
            if (rtf_ && enters) rtf_->endParagraph(), rtf_->endParagraph();
            return;
        }
        rtf_->appendImage(img);
        if (enters) {
            rtf_->endParagraph();
            rtf_->endParagraph();
        }
    }
    // Has no effect in RTF, which lets shared code such as SectionTop call it without asking which
    // target it has.
    void setY(double y)
    {
        if (pr_) pr_->setCurrentY(y);
    }
    // Paints the sketch at the noted origin and the icons at their offsets from it; a sketch that would run past
    // the printable width is moved down below the section's lines, at the left margin.
    void paintSketch(const QImage& sketch, const std::vector<std::pair<const QImage*, std::pair<double, double>>>& icons)
    {
        // On paper the section must have called lineMark first, since the origin comes from there,
        // and must have printed its lines, since the fallback position is taken from the current
        // Y.
        if (!pr_) return;
        double x = markX_, y = markY_;
        // If the sketch would cross the right edge, it moves to the left margin, half a centimetre
        // below the last printed line. The icons follow, because their offsets are added to the
        // final x and y.
        if (x + SketchWidthCm > pr_->scaleWidth()) {
            x = L();
            y = pr_->currentY() + 0.5;
        }
        if (y < 0) y = 0;
        if (!sketch.isNull()) pr_->paintPicture(sketch, x, y);
        // Missing or null icons are skipped one by one, and they are painted after the sketch so
        // that they lie on top of it.
        for (const auto& [img, off] : icons)
            if (img && !img->isNull()) pr_->paintPicture(*img, x + off.first, y + off.second);
    }

private:
    platform::Printer* pr_ = nullptr;
    shell::rtf::Builder* rtf_ = nullptr;
    const ReportJob& job_;
    // Set by lineMark and read by paintSketch. They keep the last mark until the next one, so a
    // section that paints without marking would use the position of an earlier section.
    double markX_ = 0, markY_ = 0;
};

// The state handed from section to section. Both writers fill it by position as {job, {}, {}, {},
// false}, so the order of the first five members matters. LoadGroup then supplies the record, name
// and sheet path.
struct Ctx {
    const ReportJob& job;
    FootingGroupRecord g;
    std::string name;
    std::string sheetPath;
    // Set in RTF only, where the head is written once per document; on paper the head is repeated
    // for each new page that asks for it.
    bool headWritten = false;
    const ReportTexts& t() const { return job.texts; }
};

// --- Title page and report head.

void TitlePageSection(Out& o, Ctx& c)
{
    const double L = o.L();
    const auto caption = [&](int k) { return c.t().formText(k); };
    for (const std::string& l : shell::TitlePageLines(caption, shell::ProjectFromGlobals())) {
        // An empty line goes through blank(), which puts a single space into the RTF paragraph and
        // only ends the line on paper.
        if (l.empty()) o.blank(15, L);
        else o.line(l, L, 15);
    }
}

// In RTF the first call writes the head and later ones return at once. On paper each call writes
// it at 1 cm from the top, so the caller must have started a fresh page or the head would print
// over existing text.
void ReportHead(Out& o, Ctx& c)
{
    const double L = o.L();
    if (o.rtf()) {
        if (c.headWritten) return;
        // Raised before the lines are written, so a head that fails part way is not attempted
        // again by a later section.
        c.headWritten = true;
    } else {
        o.printer().setFontName(c.job.fontName);
        o.printer().setFontBold(true);
        o.setY(1.0);
    }
    const shell::ReportProject project = shell::ProjectFromGlobals();
    for (const std::string& l : shell::HeadLines(state::Prompts.Global, project, {{22, c.name}})) o.line(l, L, 14);
    o.blank(14, L);
}

// --- General data.

void GeneralDataSection(Out& o, Ctx& c)
{
    const double L = o.L();
    // The capacity the group was designed with; the project's own value is left alone.
    const float bearingCapacity = c.g.Settings.BearingCapacity;
    // The text has 12 characters and the field 15, so the unit takes the same room on each line
    // that carries it.
    const std::string unit = Field("   (kg/cm^2)", 13);
    o.blank(14, L);
    o.blank(14, L);
    o.line(shell::GeneralDataHeading(c.t().formText(3)), L, 14);
    o.blank(14, L);
    // The label field is 22 characters wide (20 plus the two mask ends), so the values start in
    // the same character column however long each prompt is.
    o.line(Field(Global(73) + "         : ", 20) + Field(c.t().formText(25), 2) +
               Num(static_cast<int>(c.g.Settings.ConcreteFc), " ######"),
           L, 14);
    o.line(Field(Global(74) + "         : ", 20) + Num(static_cast<int>(c.g.Settings.SteelFy[0]), " ######") + unit,
           L, 14);
    o.line(Field(Global(75) + "      : ", 20) + Num(static_cast<int>(c.g.Settings.SteelFy[1]), " ######") + unit, L,
           14);
    o.line(Field(c.t().formText(24) + "          : ", 20) + Field(state::Project.ReportNote, 28), L, 14);
    o.line(Field(Global(60) + "  : ", 20) + Num(bearingCapacity, " ####.##") + unit, L, 14);

    std::vector<std::string> notes;
    // A project without a notes file ends the section here, with the general data already written
    // and no failure recorded.
    if (!ReadTextLines(ReportNotesPath(c.job.projectFolder), notes)) return;
    if (o.rtf()) {
        o.blank(14, L);
        o.blank(14, L);
        o.line(shell::NotesHeading(c.t().formText(23)), L, 10);
        o.blank(10, L);
        for (const std::string& s : notes) o.line(s, L + 1.5, 10);
        o.blank(10, L);
        o.blank(10, L);
    } else {
        for (int i = 0; i < 5; ++i) o.blank(14, L);
        o.line(shell::NotesHeading(c.t().formText(23)), L, 14);
        o.blank(14, L);
        for (const std::string& s : notes) o.line(s, L + 1.5, 10);
    }
}

// --- Calculation sheet.

void CalcSheetSection(Out& o, Ctx& c)
{
    const double L = o.L();
    if (!o.rtf()) o.printer().setFontSize(10);
    std::vector<std::string> lines;
    // Without a sheet file the heading is left out as well. Returning is not an exception, so the
    // section is not listed as failed.
    if (!ReadTextLines(c.sheetPath, lines)) return;
    o.blank(10, L);
    o.line(shell::SheetHeading(c.t().formText(8)), L, 10);
    o.blank(10, L);
    for (const std::string& s : lines) o.line(s, L + 1.5, 10);
}

// --- Shared pieces of the dimension and reinforcement sections.

void SectionTop(Out& o, Ctx& c, int headingPrompt, int kindPrompt)
{
    const double L = o.L();
    // On paper this jumps to a fixed height taken from the job, whatever number of lines the head
    // took.
    o.setY(c.job.printY - 0.5);
    // Callers pass the prompt's catalogue number and the subtraction turns it into an index into
    // the loaded texts: 356 gives 31 and 358 gives 33 here, while a kind of 1116 gives 46 with the
    // base 1070.
    o.line(Field(c.t().formText(headingPrompt - 325), 50), 2 * L, 14);
    o.blank(14, 2 * L);
    o.line(Field(c.name + " - ", 15) + Field(c.t().reportText(kindPrompt - 1070), 25), L, 11);
    o.blank(11, L);
    // Only RTF gets the footing picture here. On paper the section paints it at its end, through
    // paintSketch.
    o.rtfPicture(c.job.pictures.footing, true);
}

// Each heading is 6 characters wide, the width of the mask \" ###.#\" used for the values beneath,
// so a change to one needs the same change in the other.
const char* const Headings[5] = {"   a  ", "   b  ", "   c  ", "   d  ", "   e  "};

// The column's headings and dimensions: lead spaces, then n cells; the n-th ends its line.
void ColumnTable(Out& o, const ReportColumn& col, int n, int lead)
{
    const double L = o.L();
    o.piece(Spaces(lead), L, 11, n == 0 ? false : false, true);
    // With n = 2 only a and b are written, and the cell at i = 1 closes the row.
    for (int i = 0; i < n; ++i) o.piece(Headings[i], L, 11, i == n - 1, false);
    o.piece(Spaces(lead), L, 11, false, true);
    for (int i = 0; i < n; ++i) o.piece(Num(col.dims[static_cast<std::size_t>(i)], " ###.#"), L, 11, i == n - 1, false);
}

// A record with type 0 is reported as type 1; other values pass through unchanged, even those with
// no section of their own.
int SafeType(const FootingGroupRecord& g) { return g.FootingType == 0 ? 1 : g.FootingType; }

// RTF: the first column's icon, then its dimension table under the icon's paste.
void RtfColumnWithIcon(Out& o, Ctx& c, const ReportColumn& col, int n)
{
    // The spaces leave their line open so that the icon lands on it; the paste then ends the line
    // and the table starts below, with the same lead of 5.
    o.piece(Spaces(5), o.L(), 11, false, true);
    o.rtfPicture(c.job.pictures.column1, true);
    ColumnTable(o, col, n, 5);
}

// --- Dimensions.

// The top every footing type's dimensions share: the heading, the group and its type, the footing picture (RTF),
// the unit, and the repetitions with DF (where the printed sketch's origin is noted).
void DimensionsTop(Out& o, Ctx& c, int kindPrompt)
{
    const double L = o.L();
    SectionTop(o, c, 356, kindPrompt);
    o.line(Spaces(38) + Field("(cm)", 4), L, 11);
    // The origin is noted between the DF label and its value: 17 + 8 + 5 + 7 = 37 characters from
    // the margin, then 2.5 cm further right.
    o.lineMark(Field(c.t().reportText(19), 15) + Num(static_cast<int>(c.g.Repetitions), " ###    ") + Spaces(5) +
                   Field("DF : ", 5),
               Num(c.g.FootingDF, " ####.#"), L, 11);
}

void IsoDims(Out& o, Ctx& c)
{
    const double L = o.L();
    const FootingGroupRecord& g = c.g;
    const ReportTexts& t = c.t();
    DimensionsTop(o, c, 1116);
    o.line(Field(t.reportText(21), 15) + Num(g.Pu, " ####.##") + Spaces(5) + Field("H  : ", 5) +
               Num(g.FootingH, " ####.#"),
           L, 11);
    o.line(Field(t.reportText(23), 15) + Num(g.MuxPu2, " ####.##") + Spaces(5) + Field("A  : ", 5) +
               Num(g.FootingA, " ####.#"),
           L, 11);
    o.line(Field(t.reportText(38), 15) + Num(g.Muy, " ####.##") + Spaces(5) + Field("B  : ", 5) +
               Num(g.FootingB, " ####.#"),
           L, 11);
    // No d here: the design computes none for a footing on soil.
    o.blank(11, L);
    if (g.LoadType == 2) {
        // 30 blanks equal the left half of the lines above, 17 for the label, 8 for the value and
        // 5 for the gap, so Cx and Cy stand under H, A and B.
        o.line(Spaces(30) + Field("Cx : ", 5) + Num(g.Cx1, " ####.#"), L, 11);
        o.line(Spaces(30) + Field("Cy : ", 5) + Num(g.Cy1, " ####.#"), L, 11);
    }
    const ReportColumn col = ReadReportColumn(c.job.projectFolder, g, 1);
    const int n = ShapeDimensionCount(col.shape);
    if (o.rtf()) {
        o.blank(11, L);
        RtfColumnWithIcon(o, c, col, n);
        o.blank(11, L);
        o.blank(11, L);
    } else {
        ColumnTable(o, col, n, 15);
        // Must stay after the table, because a sketch too wide for its place goes below the last
        // printed line. The icon's offsets are centimetres from the sketch's top left corner.
        o.paintSketch(c.job.pictures.footing, {{&c.job.pictures.column1, {2.487, 3.863}}});
    }
}

// Declared ahead because CombDims uses it before its definition.
void TwoColumnTable(Out& o, const std::array<ReportColumn, 2>& cols);

// The combined footing's two column icons side by side (RTF) and its sketch with them (paper).
void RtfTwoColumnIcons(Out& o, Ctx& c)
{
    const double L = o.L();
    o.piece(Spaces(5), L, 11, false, true);
    // No line ends after the first icon, so the second stands beside it; the second paste then
    // closes the line.
    o.rtfPicture(c.job.pictures.column1, false);
    o.piece(Spaces(5), L, 11, false, false);
    o.rtfPicture(c.job.pictures.column2, true);
}
void PaintCombinedSketch(Out& o, Ctx& c)
{
    // Both icons sit at the same height, 2.62 cm apart, and move together with the sketch if it is
    // relocated.
    o.paintSketch(c.job.pictures.footing, {{&c.job.pictures.column1, {2.275, 3.731}},
                                           {&c.job.pictures.column2, {4.895, 3.731}}});
}

void CombDims(Out& o, Ctx& c)
{
    const double L = o.L();
    const FootingGroupRecord& g = c.g;
    const ReportTexts& t = c.t();
    DimensionsTop(o, c, 1117);
    // The 17 blanks cover the label field of the rows below. The text \" (1)    (2)  \" is 13
    // characters, as are the two value masks together (6 + 7), so H lines up with A and B.
    o.line(Spaces(17) + " (1)    (2)  " + Field("H  : ", 5) + Num(g.FootingH, " ####.#"), L, 11);
    o.line(Field(t.reportText(21), 15) + Num(g.Pu, "###.# ") + Num(g.MuxPu2, "###.#  ") + Field("A  : ", 5) +
               Num(g.FootingA, " ####.#"),
           L, 11);
    o.line(Field("Cx  (cm)      :", 15) + Num(g.Cx1, "###.# ") + Num(g.Cx2, "###.#  ") + Field("B  : ", 5) +
               Num(g.FootingB, " ####.#"),
           L, 11);
    o.line(Field("Cy  (cm)      :", 15) + Num(g.Cy1, "###.# ") + Num(g.Cy2, "###.#  "), L, 11);
    // The columns are read in order, and each linked one replaces the global current column group.
    // Column 2's group is therefore the one left there when both are linked.
    const std::array<ReportColumn, 2> cols{ReadReportColumn(c.job.projectFolder, g, 1),
                                           ReadReportColumn(c.job.projectFolder, g, 2)};
    if (o.rtf()) {
        o.blank(11, L);
        o.blank(11, L);
        RtfTwoColumnIcons(o, c);
    } else {
        o.blank(11, L);
    }
    TwoColumnTable(o, cols);
    if (o.rtf()) {
        o.blank(11, L);
        o.blank(11, L);
    } else {
        PaintCombinedSketch(o, c);
    }
}

void PileDims(Out& o, Ctx& c)
{
    const double L = o.L();
    const FootingGroupRecord& g = c.g;
    const ReportTexts& t = c.t();
    // Only type 2 drops H and B from the lines below; a stored 0 has already been read as 1 and
    // counts as having a cap.
    const bool cap = ReportPileType(g) != 2;
    DimensionsTop(o, c, 1118);
    o.line(Field(t.reportText(21), 15) + Num(g.Pu, " ####.##") + Spaces(5) + Field("L  : ", 5) +
               Num(g.FootingA, " ####.#"),
           L, 11);
    if (cap) {
        o.line(Field("d  : ", 15) + Num(g.Footingd, " ####.# ") + Spaces(5) + Field("H  : ", 5) +
                   Num(g.FootingH, " ####.#"),
               L, 11);
        o.line(Spaces(30) + Field("B  : ", 5) + Num(g.FootingB, " ####.#"), L, 11);
    } else {
        o.line(Field("d  : ", 15) + Num(g.Footingd, " ####.# ") + Spaces(5), L, 11);
    }
    o.blank(11, L);
    const ReportColumn col = ReadReportColumn(c.job.projectFolder, g, 1);
    const int n = ShapeDimensionCount(col.shape);
    if (o.rtf()) {
        o.blank(11, L);
        RtfColumnWithIcon(o, c, col, n);
        o.blank(11, L);
    } else {
        ColumnTable(o, col, n, 15);
        o.paintSketch(c.job.pictures.footing, {{&c.job.pictures.column1, {3.942, 0.688}}});
    }
}

// --- Reinforcement.

// The stress heading and values under the four corners.
void Stresses(Out& o, Ctx& c)
{
    const double L = o.L();
    std::string head = Field(c.t().reportText(36), 11);
    std::string vals = Field("(Kg/cm^2) ", 11);
    for (int k = 0; k < 4; ++k) {
        // The heading text and its field are both 8 characters, as is the mask \"####.## \", so
        // each corner number stands over its stress.
        head += Field("   " + std::to_string(k + 1) + "    ", 6);
        vals += Num(c.g.SoilStresses[static_cast<std::size_t>(k)], "####.## ");
    }
    o.line(head, L, 11);
    o.line(vals, L, 11);
}

void IsoReinf(Out& o, Ctx& c)
{
    const double L = o.L();
    const FootingGroupRecord& g = c.g;
    const ReportTexts& t = c.t();
    const bool ecc = g.LoadType == 2;
    SectionTop(o, c, 358, 1116);
    // Takes a catalogue number, so 1092 becomes text 22, and always gives 13 characters. The
    // heading line starts with Spaces(13) to clear this label column.
    const auto lbl = [&](int prompt) { return Field(t.reportText(prompt - 1070), 11); };
    o.line(Spaces(13) + Field("  (X)   ", 6) + Field("  (Y)   ", 6), L, 11);
    o.line(lbl(1092) + Num(g.MomentX, " ####.##") + Num(g.MomentY, " ####.##"), L, 11);
    o.line(Spaces(42) + Field("(cm)", 4), L, 11);
    // The 21 blanks stand for the two value columns of 8 and the gap of 5, which puts DF in line
    // with H, A and B below.
    o.lineMark(lbl(1095) + Spaces(21) + Field("DF : ", 5), Num(g.FootingDF, "  ####.#"), L, 11);
    o.line(lbl(1115) + Num(g.AsRequired[0], " ####.##") + Num(g.AsRequired[1], " ####.##") + Spaces(5) +
               Field("H  : ", 5) + Num(g.FootingH, "  ####.#"),
           L, 11);
    o.line(lbl(1099) + Num(static_cast<int>(g.BarMarkNos[0]), " ####   ") +
               Num(static_cast<int>(g.BarMarkNos[1]), " ####   ") + Spaces(5) + Field("A  : ", 5) +
               Num(g.FootingA, "  ####.#"),
           L, 11);
    o.line(lbl(1100) + Num(static_cast<int>(g.BarCounts[0]), " ####   ") +
               Num(static_cast<int>(g.BarCounts[1]), " ####   ") + Spaces(5) + Field("B  : ", 5) +
               Num(g.FootingB, "  ####.#"),
           L, 11);
    o.line(lbl(1102) + Num(g.BarDiameters[0], "  ###.# ") + Num(g.BarDiameters[1], "  ###.# "), L, 11);
    o.line(lbl(1103) + Num(g.BarLengths[0], "  ###.# ") + Num(g.BarLengths[1], "  ###.# "), L, 11);
    // There is one steel kind for both directions, so 13 blanks follow its 8 characters to reach
    // the same 21. Cx and Cy appear only for LoadType 2.
    o.line(lbl(1101) + Num(static_cast<int>(g.BarSteelKind), "   ##   ") +
               (ecc ? Spaces(13) + Field("Cx : ", 5) + Num(g.Cx1, "  ####.#") : std::string()),
           L, 11);
    o.line(lbl(1104) + Num(g.BarSpacings[0], "  ###.# ") + Num(g.BarSpacings[1], "  ###.# ") +
               (ecc ? Spaces(5) + Field("Cy : ", 5) + Num(g.Cy1, "  ####.#") : std::string()),
           L, 11);
    o.blank(11, L);
    const ReportColumn col = ReadReportColumn(c.job.projectFolder, g, 1);
    const int n = ShapeDimensionCount(col.shape);
    if (o.rtf()) {
        Stresses(o, c);
        o.blank(11, L);
        o.blank(11, L);
        RtfColumnWithIcon(o, c, col, n);
        o.blank(11, L);
        o.blank(11, L);
    } else {
        ColumnTable(o, col, n, 15);
        o.blank(11, L);
        Stresses(o, c);
        // Uses the origin noted at the DF line. The column table and stresses come first on paper
        // so that a relocated sketch cannot land on them.
        o.paintSketch(c.job.pictures.footing, {{&c.job.pictures.column1, {2.487, 3.863}}});
    }
}

// The two columns' headings and rows of the combined footing (a shape outside 1..7 repeats the row before's count).
void TwoColumnTable(Out& o, const std::array<ReportColumn, 2>& cols)
{
    const double L = o.L();
    // The lead equals the row's blanks plus the 4 characters of \"(1) \": 11 + 4 = 15 on paper and
    // 1 + 4 = 5 in RTF.
    o.line(Spaces(o.rtf() ? 5 : 15) + "   a     b     c     d     e", L, 11);
    // Declared outside the loop so that the second row can inherit the first row's count. If the
    // first shape is out of range the count is still 0 and that row has no cells.
    int n = 0;
    for (int k = 0; k < 2; ++k) {
        const ReportColumn& col = cols[static_cast<std::size_t>(k)];
        if (col.shape >= 1 && col.shape <= 7) n = ShapeDimensionCount(col.shape);
        o.piece(Spaces(o.rtf() ? 1 : 11) + "(" + std::to_string(k + 1) + ") ", L, 11, false, true);
        for (int i = 0; i < n; ++i)
            o.piece(Num(col.dims[static_cast<std::size_t>(i)], " ###.#"), L, 11, i == n - 1, false);
    }
}

void CombReinf(Out& o, Ctx& c)
{
    const double L = o.L();
    const FootingGroupRecord& g = c.g;
    const ReportTexts& t = c.t();
    SectionTop(o, c, 358, 1117);
    const auto lbl = [&](int prompt) { return Field(t.reportText(prompt - 1070), 11); };
    // Joins the three sets, X, Y and the one between the columns, into one run of 24 characters
    // when the mask is 8 wide.
    const auto three = [&](const auto& a, const char* mask) {
        std::string s;
        for (std::size_t i = 0; i < 3; ++i) s += Num(a[i], mask);
        return s;
    };
    const auto ints = [](const std::array<int16_t, 3>& a) {
        return std::array<int, 3>{a[0], a[1], a[2]};
    };
    o.line(Spaces(13) + Field("  (X)   ", 6) + Field("  (Y)   ", 6) + Field(" (Ybet) ", 6) + Spaces(8) +
               Field("(cm)", 4),
           L, 11);
    o.line(lbl(1092) + Num(g.MomentX, " ####.##") + Num(g.MomentY, " ####.##") + Num(g.MomentYBetween, " ####.##") +
               Field("  DF : ", 5) + Num(g.FootingDF, "####.#"),
           L, 11);
    // The third value column makes the text before the mark 13 + 24 + 7 = 44 characters, against
    // 41 in IsoReinf, and the step to the right is 1.5 cm here in place of 2.5.
    o.lineMark(lbl(1095) + Spaces(24) + Field("  H  : ", 5), Num(g.FootingH, "####.#"), L, 11, 1.5);
    o.line(lbl(1115) + three(g.AsRequired, " ####.##") + Field("  A  : ", 5) + Num(g.FootingA, "####.#"), L, 11);
    o.line(lbl(1099) + three(ints(g.BarMarkNos), " ####   ") + Field("  B  : ", 5) + Num(g.FootingB, "####.#"), L, 11);
    // A set laid at the bottom and at the top shows its layers times the bars of one layer ("2x15").
    std::string counts;
    for (int k = 1; k <= 3; ++k) {
        const std::string n = FootingBarCountText(g, k, "x");
        // Right-aligns the count in 5 characters and adds 3, giving the 8 of the other columns:
        // \"2x15\" gets one blank in front, \"15\" gets three. A longer text is not cut and pushes
        // the rest of its line right. The size test also keeps the unsigned subtraction from
        // wrapping.
        counts += (n.size() < 5 ? Spaces(static_cast<int>(5 - n.size())) : std::string()) + n + Spaces(3);
    }
    o.line(lbl(1100) + counts + Field("  d  : ", 5) + Num(g.Footingd, "####.#"), L, 11);
    o.line(lbl(1102) + three(g.BarDiameters, "  ###.# ") + Field("  C1X: ", 5) + Num(g.Cx1, "####.#"), L, 11);
    o.line(lbl(1103) + three(g.BarLengths, "  ###.# ") + Field("  C1Y: ", 5) + Num(g.Cy1, "####.#"), L, 11);
    o.line(lbl(1101) + Num(static_cast<int>(g.BarSteelKind), "   ##   ") + Spaces(16) + Field("  C2X: ", 5) +
               Num(g.Cx2, "####.#"),
           L, 11);
    o.line(lbl(1104) + three(g.BarSpacings, "  ###.# ") + Field("  C2Y: ", 5) + Num(g.Cy2, "####.#"), L, 11);
    const std::array<ReportColumn, 2> cols{ReadReportColumn(c.job.projectFolder, g, 1),
                                           ReadReportColumn(c.job.projectFolder, g, 2)};
    if (o.rtf()) {
        o.blank(11, L);
        Stresses(o, c);
        o.blank(11, L);
        o.blank(11, L);
        RtfTwoColumnIcons(o, c);
        TwoColumnTable(o, cols);
        o.blank(11, L);
    } else {
        o.blank(11, L);
        TwoColumnTable(o, cols);
        o.blank(11, L);
        Stresses(o, c);
        PaintCombinedSketch(o, c);
    }
}

void PileReinf(Out& o, Ctx& c)
{
    const double L = o.L();
    const FootingGroupRecord& g = c.g;
    const ReportTexts& t = c.t();
    const bool cap = ReportPileType(g) == 1;
    SectionTop(o, c, 358, 1118);
    const auto lbl = [&](int prompt) { return Field(t.reportText(prompt - 1070), 11); };
    // Gives the X and Y values of the cap, or nothing at all for a pile alone, so the remaining
    // columns close up to the left. The generic parameters let both the whole-number and the
    // decimal fields use it.
    const auto capPair = [&](auto a, auto b, const char* mask) {
        return cap ? Num(a, mask) + Num(b, mask) : std::string();
    };
    o.line(Spaces(13) +
               (cap ? basedll::FormatTextInField(t.reportText(57), "      \\  \\        ") : std::string()) +
               basedll::FormatTextInField(t.reportText(58), "  \\  \\  ") + Field(t.reportText(59), 8),
           L, 11);
    o.line(lbl(1095) + (cap ? Field("  (X)   ", 6) + Field("  (Y)   ", 6) : std::string()) + Spaces(24) +
               Field("(cm)", 4),
           L, 11);
    // Array entries 0 and 1 are the pair shown only with a cap; entry 2 is shown for either kind
    // of pile.
    o.lineMark(lbl(1115) + capPair(g.AsRequired[0], g.AsRequired[1], " ####.##") + Num(g.AsRequired[2], " ####.##") +
                   Spaces(8) + Field(" DF  : ", 5),
               Num(g.FootingDF, "####.#"), L, 11);
    o.line(lbl(1099) + capPair(int(g.BarMarkNos[0]), int(g.BarMarkNos[1]), " ####   ") +
               Num(int(g.BarMarkNos[2]), " ####   ") + Num(int(g.TieMarkNo), " ####   ") + Field("  L  : ", 5) +
               Num(g.FootingA, "####.#"),
           L, 11);
    o.line(lbl(1100) + capPair(int(g.BarCounts[0]), int(g.BarCounts[1]), " ####   ") +
               Num(int(g.BarCounts[2]), " ####   ") + Num(int(platform::CIntClamped(g.TieCount)), " ####   ") +
               Field("  d  : ", 5) + Num(g.Footingd, "####.#"),
           L, 11);
    o.line(lbl(1102) + capPair(g.BarDiameters[0], g.BarDiameters[1], "  ###.# ") + Num(g.BarDiameters[2], "  ###.# ") +
               Num(g.TieDiameter, "  ###.# ") +
               (cap ? Field("  H  : ", 5) + Num(g.FootingH, "####.#") : std::string()),
           L, 11);
    o.line(lbl(1103) + capPair(g.BarLengths[0], g.BarLengths[1], "  ###.# ") + Num(g.BarLengths[2], "  ###.# ") +
               Num(g.TieLength, "  ###.# ") +
               (cap ? Field("  B  : ", 5) + Num(g.FootingB, "####.#") : std::string()),
           L, 11);
    o.line(lbl(1101) + Num(int(g.BarSteelKind), "   ##   ") + (cap ? Spaces(16) : std::string()) +
               Num(int(g.TieSteelKind), "   ##   "),
           L, 11);
    o.line(lbl(1104) + capPair(g.BarSpacings[0], g.BarSpacings[1], "  ###.# ") + Num(g.BarSpacings[2], "  ###.# ") +
               Num(g.TieSpacing, "  ###.# "),
           L, 11);
    o.blank(11, L);
    // No column icons are passed, as this section has no column table either. In RTF the call does
    // nothing, since SectionTop has already pasted the picture.
    o.paintSketch(c.job.pictures.footing, {});
}

using SectionFn = void (*)(Out&, Ctx&);

// An unknown type gives a null function, which Run skips without recording a failure.
SectionFn DimensionsOf(int type)
{
    switch (type) {
    case IsolatedFooting: return IsoDims;
    case CombinedFooting: return CombDims;
    case PileFooting: return PileDims;
    default: return nullptr;
    }
}

SectionFn ReinforcementOf(int type);

// Runs one section; a section that fails is named in the outcome and the report goes on.
void Run(Out& o, Ctx& c, SectionFn fn, int nameIndex, ReportOutcome& r)
{
    if (!fn) return;
    try {
        fn(o, c);
    } catch (const std::exception&) {
        // Lines written before the exception stay in the output. The same name can be listed
        // twice, for instance when the head and the general data both fail, since both run under
        // index 3.
        r.failedSections.push_back(platform::Trim(c.t().formText(nameIndex)));
    } catch (...) {
        r.failedSections.push_back(platform::Trim(c.t().formText(nameIndex)));
    }
}

// Refuses a record number of zero or below, an unreadable or dead record, and a group that has not
// been designed. Nothing has been written at that point, so the caller can return the outcome as
// it stands.
bool LoadGroup(const ReportJob& job, Ctx& c, ReportOutcome& r)
{
    if (job.groupRecNo <= 0) return false;
    if (!ReadFootingGroup(job.projectFolder, job.groupRecNo, c.g)) return false;
    if (!c.g.isLive()) return false;
    c.name = c.g.name();
    // Filled in before the design test, so a refusal for an undesigned group still tells the
    // caller which group it was.
    r.groupName = c.name;
    if (c.g.DesignedFlag == 0) return false;
    c.sheetPath = ReportSheetPath(job.projectFolder, c.name);
    return true;
}

// The composition both writers share: the section groups and their breaks.
void Compose(Out& o, Ctx& c, const SectionSet& on, ReportOutcome& r, const std::function<void()>& brk)
{
    // Ticks 1, 3 and 4 on paper trace as: title page, break, head and dimensions, new page, head
    // and reinforcement. Ticks 1, 2 and 5 put the title and the general data together, then a
    // break and the sheet.
    const int type = SafeType(c.g);
    // Tells whether anything precedes the next block, so that a report never opens with a break.
    // It is set after a section has run, even if that section failed.
    bool written = false;
    if (on[1] || on[2]) {
        if (on[1]) {
            Run(o, c, TitlePageSection, 2, r);
            written = true;
        }
        if (on[2]) {
            // The head goes before the general data only when there is no title page.
            if (!on[1]) Run(o, c, ReportHead, 3, r);
            Run(o, c, GeneralDataSection, 3, r);
            written = true;
        }
    }
    if (on[3] || on[4]) {
        if (written) {
            brk();
            written = false;
        }
        // In RTF this adds nothing if the general data already brought the head; on paper it
        // starts the new page.
        Run(o, c, ReportHead, 4, r);
        bool dims = false;
        if (on[3]) {
            Run(o, c, DimensionsOf(type), 4, r);
            written = true;
            dims = true;
        }
        if (on[4]) {
            // On paper the two sections need separate pages, because both begin at the same fixed
            // height. In RTF the reinforcement simply follows the dimensions.
            if (dims && !o.rtf()) {
                o.printer().newPage();
                Run(o, c, ReportHead, 6, r);
            }
            Run(o, c, ReinforcementOf(type), 6, r);
            written = true;
        }
    }
    if (on[5]) {
        if (written) brk();
        Run(o, c, CalcSheetSection, 8, r);
    }
}

} // namespace

namespace {
// The reopened unnamed namespace is the same one within a source file, so this defines the
// function declared above Run.
SectionFn ReinforcementOf(int type)
{
    switch (type) {
    case IsolatedFooting: return IsoReinf;
    case CombinedFooting: return CombReinf;
    case PileFooting: return PileReinf;
    default: return nullptr;
    }
}
} // namespace

// Texts count from 1. Index 0 or one past the loaded list gives an empty string, so a missing
// prompt shows as a blank.
std::string ReportTexts::formText(int k) const
{
    return k >= 1 && static_cast<std::size_t>(k) < form.size() ? form[static_cast<std::size_t>(k)] : std::string();
}

std::string ReportTexts::reportText(int k) const
{
    return k >= 1 && k <= 59 && static_cast<std::size_t>(k) < report.size() ? report[static_cast<std::size_t>(k)]
                                                                              : std::string();
}

ReportTexts ReportTexts::Load()
{
    ReportTexts t;
    // Entry 1 is prompt 326 here and 1071 below, which is why the sections subtract 325 and 1070.
    // Changing a start number means changing those subtractions too.
    t.form = shell::LoadFormPrompts("GNRL", 326, 35);
    t.report = shell::LoadFormPrompts("GNRL", 1071, 60);
    return t;
}

// Prefers the linked neck group's current shape and dimensions, and falls back to those stored in
// the footing record when there is no link or the link points past the file's end. Any k other
// than 2 means the first column.
ReportColumn ReadReportColumn(const std::string& projectFolder, const FootingGroupRecord& g, int k)
{
    const std::size_t i = static_cast<std::size_t>(k == 2 ? 1 : 0);
    ReportColumn c;
    const int link = g.NeckGroupNos[i];
    if (link > 0) {
        const std::string path = columns::GroupsFilePath(projectFolder, columns::ColumnLevel{0, true});
        if (link <= columns::GroupRecordCount(path)) {
            const std::vector<columns::ColumnGroupRecord> all = columns::ReadGroups(path);
            // Tested again against what was actually read, which may be fewer records than the
            // count promised. Links count from 1, so link 1 is element 0.
            if (static_cast<std::size_t>(link) <= all.size()) {
                const columns::ColumnGroupRecord& r = all[static_cast<std::size_t>(link - 1)];
                // A side effect to keep in mind: building a preview or a report changes the
                // program's current column group whenever the column is linked.
                columns::CurrentColumnGroup = r;
                c.shape = r.shape();
                c.dims = {r.DimA, r.DimB, r.DimC, r.DimD, r.DimE};
                c.linked = true;
                return c;
            }
        }
    }
    // A stored shape of 0 is taken as shape 1, so an unset column still gets an icon and two
    // dimensions.
    c.shape = g.ColumnShapes[i] == 0 ? 1 : g.ColumnShapes[i];
    c.dims = {g.ColumnDimA[i], g.ColumnDimB[i], g.ColumnDimC[i], g.ColumnDimD[i], g.ColumnDimE[i]};
    return c;
}

int ShapeDimensionCount(int shape)
{
    // Indexed by shape number; entry 0 only fills the place. Shape 3 has all five dimensions a to
    // e, shape 2 only a. Anything outside 1 to 7 gives 0.
    static const int counts[8] = {0, 2, 1, 5, 4, 4, 5, 4};
    return shape >= 1 && shape <= 7 ? counts[shape] : 0;
}

// Reads the first pile cap setting as a whole number and takes 0, an unset value, as type 1.
int ReportPileType(const FootingGroupRecord& g)
{
    const int v = platform::CIntClamped(g.Settings.pileCap(1));
    return v == 0 ? 1 : v;
}

std::string ReportRtfPath(const std::string& projectFolder, const std::string& groupName)
{
    return platform::JoinPath(platform::JoinPath(projectFolder, state::Program.TmpDirName), SafeName(groupName) + ".rtf");
}

std::string ReportSheetPath(const std::string& projectFolder, const std::string& groupName)
{
    return platform::JoinPath(platform::JoinPath(projectFolder, state::Program.TmpDirName), SafeName(groupName) + ".Analy");
}

std::string ReportNotesPath(const std::string& projectFolder) { return platform::JoinPath(projectFolder, "FtGrpRp.txt"); }

// Isolated and combined footings use their type as the index; piles map type 1 to picture 3 and
// type 2 to picture 6. A result of 0 means no picture, and the preview then stays a white box.
int FootingPictureIndex(const FootingGroupRecord& g)
{
    const int t = SafeType(g);
    if (t == 1 || t == 2) return t;
    if (t == 3) {
        const int v = ReportPileType(g);
        return v == 1 ? 3 : v == 2 ? 6 : 0;
    }
    return 0;
}

QImage FootingPicture(int index)
{
    // The sizes of the program's footing pictures: isolated, combined, pile with cap, (two unused), pile alone.
    static const int sizes[7][2] = {{0, 0}, {213, 273}, {279, 232}, {170, 273}, {213, 273}, {213, 273}, {170, 274}};
    if (index < 1 || index > 6) return {};
    return FootingTypePicture(index, QSize(sizes[index][0], sizes[index][1]));
}

PreviewPictures MakePreviewPictures(const std::string& projectFolder, const FootingGroupRecord& g)
{
    PreviewPictures pp;
    pp.footing = BoxImage(4140, 3915);
    const int index = FootingPictureIndex(g);
    if (index > 0) {
        // The painter lives only within this block, so it has finished with the image before the
        // image is handed on.
        QPainter p(&pp.footing);
        // Drawn unscaled from the top left corner, so whatever exceeds the 276 x 261 pixels of the
        // box is cut off at the right and bottom.
        p.drawImage(0, 0, FootingPicture(index));
    }
    auto icon = [](int shape) {
        QImage box = BoxImage(735, 615);
        QPainter p(&box);
        p.drawImage(0, 0, columns::ColumnShapePicture(shape, QSize(49, 41)));
        return box;
    };
    pp.column1 = icon(ReadReportColumn(projectFolder, g, 1).shape);
    // Other types leave the second image null, which the output methods skip.
    if (SafeType(g) == CombinedFooting) pp.column2 = icon(ReadReportColumn(projectFolder, g, 2).shape);
    return pp;
}

ReportOutcome WriteRtfReport(const ReportJob& job, const SectionSet& on, shell::rtf::Document& doc)
{
    ReportOutcome r;
    Ctx c{job, {}, {}, {}, false};
    // Returns before the builder exists, so a refused group leaves the caller's document as it
    // was.
    if (!LoadGroup(job, c, r)) return r;
    shell::rtf::Builder b(doc);
    b.reset(QString::fromStdString(job.fontName), 11, true);
    Out o(b, job);
    // A break in RTF is one blank line, not a new page.
    Compose(o, c, on, r, [&] { b.appendBytes(" ", 0, 11, true, true); });
    // Means the composition ran to its end, not that each section succeeded; the caller must also
    // look at failedSections.
    r.composed = true;
    return r;
}

ReportOutcome PrintFootReport(const ReportJob& job, const SectionSet& on, platform::Printer& printer)
{
    ReportOutcome r;
    Ctx c{job, {}, {}, {}, false};
    // Checked before the printed report is started, so a refused group starts no print job.
    if (!LoadGroup(job, c, r)) return r;
    shell::StartPrintedReport(printer, job.fontName);
    Out o(printer, job);
    Compose(o, c, on, r, [&] { printer.newPage(); });
    // Reached even after failed sections, since Run keeps their exceptions from leaving Compose.
    printer.endDoc();
    r.composed = true;
    return r;
}

// Failed means that no file was there before; the other two failures tell whether the earlier
// report could be removed. With FailedEarlierKept the file on disk is still the earlier report, so
// it must not be presented as this one.
ReportSave SaveRtfReport(const std::string& path, const shell::rtf::Document& doc)
{
    // Written beside the old report and renamed over it: a kill mid-write leaves the old report whole.
    const std::string resolved = platform::ResolvePath(path);
    if (shell::rtf::SaveFile(resolved, doc)) return ReportSave::Saved;
    // The write failed with the program still running. Edit File opens whatever report bears the group's name,
    // so an earlier one left in place would be shown as the report just asked for: it goes, and the user is told.
    if (!platform::FileExists(resolved)) return ReportSave::Failed;
    return platform::RemoveFile(resolved) ? ReportSave::FailedEarlierRemoved : ReportSave::FailedEarlierKept;
}

} // namespace foundations::report
