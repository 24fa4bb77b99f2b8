/*
 * Builds the report of one column group and writes it either to an RTF document or to a printer.
 * The line functions turn the job's data into text without knowing the output, and two composers
 * place that text on their medium. Compose is the shared control: it picks the sections, orders
 * them and decides on headers and breaks. A section that fails is noted in the outcome and the
 * next ones still run. The paths of the notes and group files are formed at the end.
 */
#include "columns/report/ColumnReport.h"

#include "beams/SheetFormat.h"
#include "columns/BarCounts.h"
#include "columns/ColumnDesign.h"
#include "columns/ColumnShapes.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Prompts.h"
#include "shell/SmallCalcs.h"
#include "state/Program.h"
#include "state/Prompts.h"

#include <filesystem>
#include <fstream>
#include <functional>

using shell::LoadFormPrompts;

namespace columns::report {

namespace {

// Texts are numbered from 1. Number 0 or one past the end gives an empty string, so a short text
// list leaves blanks in the report and does not stop it.
std::string At(const state::PromptArray& p, int k)
{
    if (k < 1 || static_cast<std::size_t>(k) >= p.size()) return {};
    return p[static_cast<std::size_t>(k)];
}

std::string No(float v, std::string_view mask) { return beams::FormatNo(v, mask); }

// The five dimension labels of a shape (blank where the shape has no such dimension).
std::array<std::string, 5> DimensionLabels(int shape)
{
    static const std::array<std::string, 5> all{" a  :  ", " b  :  ", " c  :  ", " d  :  ", " e  :  "};
    // Labels are filled from the front, so the count alone says which ones exist: shape 1 has a
    // and b, shape 2 only a, shapes 3 and 6 all five. The section functions test for an empty
    // label to find a dimension the shape lacks.
    int n = 0;
    switch (shape) {
    case 1: n = 2; break;
    case 2: n = 1; break;
    case 3:
    case 6: n = 5; break;
    case 4:
    case 5:
    case 7: n = 4; break;
    default: n = 0; break;
    }
    std::array<std::string, 5> out;
    for (int k = 0; k < n; ++k) out[static_cast<std::size_t>(k)] = all[static_cast<std::size_t>(k)];
    return out;
}

const std::string Empty;   // an empty line

} // namespace

// The flags are used from 1: title page, general data, dimensions, reinforcement and calculation
// sheet. Element 0 stays false.
SectionFlags AllSections()
{
    SectionFlags f{};
    for (int k = 1; k <= 5; ++k) f[static_cast<std::size_t>(k)] = true;
    return f;
}

std::string ReportTexts::reportText(int k) const { return At(report, k); }
std::string ReportTexts::report2Text(int k) const { return At(report2, k); }
std::string ReportTexts::globalText(int k) const { return At(global, k); }
std::string ReportTexts::ownText(int k) const { return At(own, k); }

// The caption numbers written out in this code go up to 44 in the first block of 45 and up to 47
// in the second of 50. A caption with a higher number needs a larger block here, or it prints
// blank.
ReportTexts LoadReportTexts()
{
    ReportTexts t;
    t.report = LoadFormPrompts("GNRL", 281, 45);
    t.report2 = LoadFormPrompts("GNRL", 926, 50);
    t.global = state::Prompts.Global;
    t.own = LoadFormPrompts("GNRL", 1429, OwnLineCount);
    return t;
}

QImage ShapePicture(int shape)
{
    // Shape 0 is drawn as shape 1. An inch has 1440 twips, so 15 twips a dot means 96 dots an
    // inch, and 96 / 0.0254 is about 3780 dots a metre.
    QImage image = ColumnShapePicture(shape == 0 ? 1 : shape, QSize(PictureWidthTwips / 15, PictureHeightTwips / 15));
    image.setDotsPerMeterX(3780);   // 96 dots per inch: 15 twips a dot
    image.setDotsPerMeterY(3780);
    return image;
}

// ---------------------------------------------------------------- text lines

std::vector<std::string> TitlePageLines(const ReportJob& job)
{
    return shell::TitlePageLines([&](int k) { return job.texts.reportText(k); }, job.project);
}

std::vector<std::string> HeaderLines(const ReportJob& job)
{
    return shell::HeadLines(job.texts.global, job.project, {{102, job.groupName}});
}

// The heading must stay element 0, because both composers set it apart with empty lines and then
// write the rest as a block.
std::vector<std::string> GeneralDataLines(const ReportJob& job)
{
    const ReportTexts& t = job.texts;
    const structure::ColumnSettingsRecord& s = job.group.GroupSettings;
    const std::string unit = Field("   (kg/cm^2)", 15);
    return {shell::GeneralDataHeading(t.reportText(3)),
            Field(t.globalText(73) + "         : ", 22) + Field(t.reportText(25), 4) + No(s.Fc, " ######"),
            Field(t.globalText(74) + "         : ", 22) + No(s.Fy[0], " ######") + unit,
            Field(t.globalText(75) + "      : ", 22) + No(s.Fy[1], " ######") + unit};
}

std::string NotesHeading(const ReportJob& job) { return shell::NotesHeading(job.texts.reportText(23)); }
std::string SheetHeading(const ReportJob& job) { return shell::SheetHeading(job.texts.reportText(8)); }

// Splits the names into at most three lines, each broken after a comma where one is found. The
// search starts at the 38th character, so a line may run past 38. With 60 characters and a comma
// at index 40, the first line takes 41 characters and the second the other 19. Empty input gives
// one empty line.
std::vector<std::string> MemberLines(const std::string& memberNames)
{
    constexpr std::size_t Break = 38;
    const std::string s = platform::Trim(memberNames);
    if (s.size() <= Break) return {s};
    const std::size_t p = s.find(',', Break - 1);
    // With no comma from there on, the text is cut hard at 38 characters and the whole remainder
    // goes on the second line.
    if (p == std::string::npos) return {s.substr(0, Break), s.substr(Break)};
    std::vector<std::string> out{s.substr(0, p + 1)};
    const std::string r = s.substr(p + 1);
    if (r.size() <= Break) {
        // The remainder is empty when the comma found was the last character, and then no second
        // line is added.
        if (!r.empty()) out.push_back(r);
        return out;
    }
    const std::size_t q = r.find(',', Break - 1);
    if (q == std::string::npos) {
        out.push_back(r.substr(0, Break));
        out.push_back(r.substr(Break));
    } else {
        out.push_back(r.substr(0, q + 1));
        // The third line takes whatever is left, whatever its length.
        if (q + 1 < r.size()) out.push_back(r.substr(q + 1));
    }
    return out;
}

// Dimension a has a line of its own, while b to e share their lines with four values on the right.
// Entries whose right part is empty are written as single lines.
DimensionsSection DimensionsLines(const ReportJob& job)
{
    const ColumnGroupRecord& g = job.group;
    const structure::ColumnSettingsRecord& s = g.GroupSettings;
    const ReportTexts& t = job.texts;
    const int shape = g.shape();
    const std::array<std::string, 5> labels = DimensionLabels(shape);
    DimensionsSection d;
    d.title = Field(t.reportText(31), 52);
    d.groupName = Field(job.groupName, 17);
    d.body.push_back({std::string(10, ' ') + Field("(cm)", 6), {}});
    if (!labels[0].empty()) d.body.push_back({Field(labels[0], 8) + No(g.DimA, " ####.# "), {}});
    // The four values follow k: k = 2 takes the first pair, the length, and k = 5 the last,
    // MuxMax.
    const std::array<std::pair<int, std::pair<float, const char*>>, 4> rights{{
        {20, {g.Length, " ####.# "}}, {21, {g.Pu, " ####.##"}}, {36, {g.MuxMin, " ####.##"}}, {37, {g.MuxMax, " ####.##"}}}};
    for (int k = 2; k <= 5; ++k) {
        const std::string& label = labels[static_cast<std::size_t>(k - 1)];
        TextLine row;
        // The 31 blanks stand for a label of 8, a number mask of 8 and 15 spaces. The right-hand
        // values thus start in the same column for a shape that lacks this dimension.
        row.left = label.empty() ? std::string(31, ' ') : Field(label, 8) + No(g.dim(k), " ####.# ") + std::string(15, ' ');
        const auto& r = rights[static_cast<std::size_t>(k - 2)];
        row.right = Field(t.report2Text(r.first), 15) + No(r.second.first, r.second.second);
        d.body.push_back(row);
    }
    // An unset value of 0 is reported as 1.
    const int braced = s.Braced == 0 ? 1 : s.Braced;
    // The factors are stored by shape from index 0, so shape 3 reads element 2. A shape outside 1
    // to 7 must not index the array and reports 0.
    const float reduction = shape >= 1 && shape <= 7 ? s.RedFactor[static_cast<std::size_t>(shape - 1)] : 0.0f;
    d.body.push_back({Field(t.reportText(36), 32) + No(s.KFactor, " ##.##"), {}});
    d.body.push_back({Field(t.reportText(37), 32) + Field(t.reportText(braced == 1 ? 41 : 42), 12), {}});
    d.body.push_back({Field(t.reportText(38), 32) + No(s.Bd, " ##.##"), {}});
    d.body.push_back({Field(t.reportText(39), 49) + No(s.MaxConcStress, " ##.##"), {}});
    d.body.push_back({Field(t.reportText(40), 49) + No(reduction, " ##.##"), {}});
    d.body.push_back({Field(t.report2Text(g.curvatureOption() == 1 ? 45 : 46), 20), {}});
    // Without lateral load the line is still written, with blank text, so the lines below keep
    // their places.
    d.body.push_back({Field(g.LateralLoad != 0 ? t.report2Text(47) : std::string(), 20), {}});
    d.body.push_back({Empty, {}});
    d.body.push_back({Field(t.report2Text(19), 15) + No(g.ColumnCount, "  ###   "), {}});
    const std::vector<std::string> members = MemberLines(g.MemberNames);
    // The first line is kept even when there are no names; later empty ones are dropped.
    for (std::size_t i = 0; i < members.size(); ++i)
        if (i == 0 || !members[i].empty()) d.body.push_back({members[i], {}});
    return d;
}

// The stirrup figures are returned apart from the body, because the values common to all sets and
// the first set share one line, and each composer joins them in its own way.
ReinforcementSection ReinforcementLines(const ReportJob& job)
{
    const ColumnGroupRecord& g = job.group;
    const ReportTexts& t = job.texts;
    const int shape = g.shape();
    const std::array<std::string, 5> labels = DimensionLabels(shape);
    ReinforcementSection r;
    r.title = Field(t.reportText(33), 52);
    r.groupName = Field(job.groupName, 17);
    for (int k = 1; k <= 5; ++k) {
        const std::string& label = labels[static_cast<std::size_t>(k - 1)];
        if (!label.empty()) r.dimensions.push_back(Field(label, 8) + No(g.dim(k), " ####.# "));
    }
    // The stored figures are scaled for print: a Pd of 125000 prints as 125.00 and an Md of 250000
    // as 2.50.
    const float pd = g.Pd / 1000.0f;
    const float md = g.Md / 100000.0f;
    const auto R2 = [&](int k) { return t.report2Text(k); };
    auto& b = r.body;
    b.push_back(Empty);
    b.push_back(Field(R2(24), 20));
    b.push_back(Field(R2(27), 15) + No(pd, " ####.##"));
    // A zero moment gets no line at all.
    if (md != 0) b.push_back(Field(R2(28), 15) + No(md, " ####.##"));
    b.push_back(Empty);
    b.push_back(Field(R2(25), 20));
    b.push_back(Field(R2(29), 7) + Field(R2(30), 9) + Field(R2(32), 9) + Field(R2(33), 9) + Field(R2(31), 10));
    // The first four masks are 7, 9, 9 and 9 characters wide, like the captions above them.
    // Changing one without the other moves the figures out from under their captions.
    b.push_back(No(g.MainBarNo, "####   ") + No(platform::CIntClamped(g.MainBarCount), " ####    ") +
                No(g.MainBarDiameter, "   ##.#  ") + No(g.MainBarLength, " ####.#  ") + No(g.MainSteelType, "    #    "));
    b.push_back(Empty);
    b.push_back(Field(t.reportText(35), 26));
    b.push_back(Field(t.reportText(43), 7) + Field(t.reportText(44), 9));
    b.push_back(Field("-----", 7) + Field("-------", 9));
    std::string list = shape >= 1 && shape <= 7 ? g.GroupSettings.Bars[static_cast<std::size_t>(shape - 1)] : std::string();
    const BarCounts counts = SplitBarCounts(list);
    // The rows run from the last count down to the first: with three counts, rows 3, 2 and 1 are
    // written. The row number counts from 1, the stored counts from 0.
    for (int i = counts.count(); i >= 1; --i)
        b.push_back(No(static_cast<float>(i), "####   ") + No(counts.counts[static_cast<std::size_t>(i - 1)], " ####    "));
    b.push_back(Field(R2(26), 20));
    b.push_back(Field(R2(31), 11) + Field(R2(34), 9) + Field(R2(35), 11) + Field(R2(29), 7) + Field(R2(30), 9) +
                Field(R2(32), 9) + Field(R2(33), 9));
    // The number of sets is held between 0 and 3 before it is used as an index: -1 gives no sets
    // and 5 gives three.
    const int sets = g.StirrupKinds < 0 ? 0 : (g.StirrupKinds > 3 ? 3 : g.StirrupKinds);
    r.stirrupValues = No(g.StirrupSteelType, "     #     ") + No(shell::RoundUpToStep(-1.0f, g.StirrupSpacing[0]), "  ###.#  ") +
                      No(g.StirrupKinds, "     #    ");
    for (int j = 0; j < sets; ++j) {
        const std::size_t i = static_cast<std::size_t>(j);
        r.stirrupSets.push_back(No(g.StirrupBarNo[i], " ####  ") + No(platform::CIntClamped(g.StirrupCount[i]), " ####    ") +
                                No(g.StirrupDiameter[i], "   ##.#  ") + No(g.StirrupLength[i], " ####.#  "));
    }
    return r;
}

// The two results together tell three cases apart. No file leaves exists false; a directory or a
// file that cannot be read sets exists and returns false; a file read to its end returns true. The
// composers skip a missing file quietly but report an unreadable one as a failed section.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, bool& exists)
{
    lines.clear();
    exists = false;
    if (path.empty()) return false;
    const std::string resolved = platform::ResolvePath(path);
    std::error_code ec;
    if (!std::filesystem::exists(resolved, ec)) return false;
    exists = true;
    if (!std::filesystem::is_regular_file(resolved, ec)) return false;
    std::ifstream in(resolved, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so the carriage return of a Windows line end is still
        // there and is removed here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // Reaching the end of the file also stops the loop, so only a real read error counts as
    // failure.
    return !in.bad();
}

// ---------------------------------------------------------------- composition

namespace {

// One output of the report: the blocks of the sections, the page header and the break between groups. A
// section returns false when it was cut short.
class Composer {
public:
    virtual ~Composer() = default;
    virtual bool titlePage() = 0;
    virtual void header() = 0;
    virtual bool generalData() = 0;
    virtual bool dimensions() = 0;
    virtual bool reinforcement() = 0;
    virtual bool calcSheet() = 0;
    virtual void pageBreak() = 0;
    // The height at which the next titled block starts on a printed page. Compose resets it at
    // each break, and the printer's sections 3 and 4 move it down.
    double printY = StartY;
};

// Sections 1 and 2 share a page, 3 and 4 share the next, and 5 follows by itself. With 1, 3 and 5
// chosen, the order is title page, break, header, dimensions, break, calculation sheet.
ReportOutcome Compose(const SectionFlags& s, Composer& c)
{
    ReportOutcome out;
    // An exception counts the same as a section that returns false.
    const auto run = [&](int k, const std::function<bool()>& section) {
        bool ok = false;
        try {
            ok = section();
        } catch (...) {
            ok = false;
        }
        if (!ok) out.failedSections.push_back(k);
        // Set after a failure too, since a section may have put out part of its lines before it
        // stopped.
        out.wroteSomething = true;
    };
    const auto header = [&] {
        try {
            c.header();
        } catch (...) {
            // A page without its header still carries the sections, whose own failures are reported.
        }
    };
    const auto brk = [&] {
        try {
            c.pageBreak();
        } catch (...) {
            // The next section then follows on the same page; nothing of the report is lost.
        }
        c.printY = StartY;
    };
    // Tells whether the current page already has content. It keeps a report that starts with
    // section 3 or 5 from beginning with a break.
    bool written = false;
    if (s[1] || s[2]) {
        if (s[1]) {
            run(1, [&] { return c.titlePage(); });
            written = true;
        }
        if (s[2]) {
            // The title page stands in for the header, so general data gets one only when the
            // title page was not chosen.
            if (!s[1]) {
                header();
                written = true;
            }
            run(2, [&] { return c.generalData(); });
            written = true;
        }
    }
    if (s[3] || s[4]) {
        if (written) {
            brk();
            written = false;
        }
        // One header serves both sections. The reinforcement follows the dimensions without a
        // break between them.
        header();
        if (s[3]) {
            run(3, [&] { return c.dimensions(); });
            written = true;
        }
        if (s[4]) {
            run(4, [&] { return c.reinforcement(); });
            written = true;
        }
    }
    if (s[5]) {
        // The calculation sheet starts after a break but gets no page header.
        if (written) brk();
        run(5, [&] { return c.calcSheet(); });
    }
    c.printY = StartY;
    return out;
}

// ---------------------------------------------------------------- RTF

class RtfComposer : public Composer {
public:
    RtfComposer(const ReportJob& job, shell::rtf::Document& doc) : job_(job), b_(doc)
    {
        b_.reset(platform::ToUnicode(job.fontName), 11, true);
    }
    // An empty text is written as one space. With newLine false the paragraph stays open and the
    // next call continues on the same line.
    void line(const std::string& text, double size, double indent = RtfIndent, bool newLine = true)
    {
        b_.appendBytes(text.empty() ? std::string(" ") : text, indent, size, true, newLine);
    }
    void picture()
    {
        if (job_.shapePicture.isNull()) return;
        shell::rtf::Picture p = shell::rtf::Picture::FromImage(job_.shapePicture);
        // The goal size fixes how large the picture appears in the document, whatever its pixel
        // count.
        p.goalWidth = PictureWidthTwips;
        p.goalHeight = PictureHeightTwips;
        b_.appendPicture(p);
        b_.endParagraph();
        b_.endParagraph();
    }
    // The title of section 3 or 4 and the group's name under it.
    void heading(const std::string& title, const std::string& groupName)
    {
        line(title, 14);
        line(Empty, 14);
        line(groupName, 11);
        line(Empty, 11);
    }
    bool titlePage() override
    {
        for (const std::string& l : TitlePageLines(job_)) line(l, 15);
        return true;
    }
    void header() override
    {
        // Compose may ask for a header twice, before general data and again before dimensions, but
        // the document carries it once. The printer version repeats it on each request.
        if (headerDone_) return;
        headerDone_ = true;
        for (const std::string& l : HeaderLines(job_)) line(l, 14);
        line(Empty, 14);
    }
    bool generalData() override
    {
        const std::vector<std::string> data = GeneralDataLines(job_);
        line(Empty, 14);
        line(Empty, 14);
        line(data[0], 14);
        line(Empty, 14);
        for (std::size_t i = 1; i < data.size(); ++i) line(data[i], 14);
        std::vector<std::string> notes;
        bool exists = false;
        const bool ok = ReadTextLines(job_.notesPath, notes, exists);
        // A group report without notes is complete, so a missing file counts as success. The notes
        // are read before their heading is written, so an unreadable file leaves no heading with
        // nothing under it.
        if (!exists) return true;
        if (!ok) return false;
        line(Empty, 14);
        line(Empty, 14);
        line(NotesHeading(job_), 14);
        line(Empty, 14);
        for (const std::string& n : notes) line(n, 10, RtfNotesIndent);
        line(Empty, 14);
        line(Empty, 14);
        return true;
    }
    bool dimensions() override
    {
        const DimensionsSection d = DimensionsLines(job_);
        heading(d.title, d.groupName);
        line(Empty, 11);
        for (const TextLine& l : d.body) {
            if (l.right.empty()) {
                line(l.left, 11);
            } else {
                // The left part leaves its paragraph open so that the right part joins it on one
                // line.
                line(l.left, 11, RtfIndent, false);
                line(l.right, 11);
            }
        }
        line(Empty, 11);
        picture();
        return true;
    }
    bool reinforcement() override
    {
        const ReinforcementSection r = ReinforcementLines(job_);
        heading(r.title, r.groupName);
        for (const std::string& l : r.dimensions) line(l, 11);
        for (const std::string& l : r.body) line(l, 11);
        // The first stirrup set continues this line and later sets get their own. With no sets,
        // the empty line that follows closes the paragraph.
        line(r.stirrupValues, 11, RtfIndent, false);
        for (const std::string& l : r.stirrupSets) line(l, 11);
        line(Empty, 11);
        picture();
        return true;
    }
    bool calcSheet() override
    {
        std::vector<std::string> sheet;
        bool exists = false;
        const bool ok = ReadTextLines(job_.sheetPath, sheet, exists);
        if (!exists) return true;
        if (!ok) return false;
        line(Empty, 10);
        line(SheetHeading(job_), 10);
        line(Empty, 10);
        // The sheet's lines unchanged: an empty one stays an empty paragraph.
        for (const std::string& l : sheet) b_.appendBytes(l, RtfIndent, 10, true, true);
        return true;
    }
    // The document flows on, so the break between sections is just one blank paragraph.
    void pageBreak() override { b_.appendBytes(" ", 0, 10, true, true); }

private:
    const ReportJob& job_;
    shell::rtf::Builder b_;
    bool headerDone_ = false;
};

// ---------------------------------------------------------------- printer

class PrinterComposer : public Composer {
public:
    PrinterComposer(const ReportJob& job, platform::Printer& p) : job_(job), p_(p)
    {
        shell::StartPrintedReport(p_, job.fontName);
    }
    // Empty text only advances one line and leaves the horizontal position unset.
    void atMargin(const std::string& text, double x = LeftMargin)
    {
        if (text.empty()) {
            p_.endLine();
            return;
        }
        p_.setCurrentX(x);
        p_.printLine(text);
    }
    void font(double size) { shell::SetReportFont(p_, job_.fontName, size); }
    // The title of section 3 or 4 at its place on the page; the lines under it in 11 points.
    void title(const std::string& text)
    {
        p_.setCurrentX(2 * LeftMargin);
        // The height comes from printY and not from where the last text ended, so a block's place
        // does not depend on the length of the block before it.
        p_.setCurrentY(printY - 0.5);
        p_.printLine(text);
        p_.endLine();
        p_.setFontSize(11);
    }
    bool titlePage() override
    {
        const std::vector<std::string> lines = TitlePageLines(job_);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i < 3) p_.setFontSize(15);
            atMargin(lines[i]);
        }
        return true;
    }
    void header() override
    {
        font(14);
        // The header starts at a fixed height on the page, and what follows it flows down from
        // there.
        p_.setCurrentY(1.0);
        for (const std::string& l : HeaderLines(job_)) atMargin(l);
        p_.endLine();
    }
    bool generalData() override
    {
        // Needed after the title page, which leaves the size at 15 and is not followed by a
        // header.
        font(14);
        const std::vector<std::string> data = GeneralDataLines(job_);
        p_.endLine();
        p_.endLine();
        atMargin(data[0]);
        p_.endLine();
        for (std::size_t i = 1; i < data.size(); ++i) atMargin(data[i]);
        std::vector<std::string> notes;
        bool exists = false;
        const bool ok = ReadTextLines(job_.notesPath, notes, exists);
        if (!exists) return true;
        if (!ok) return false;
        for (int i = 0; i < 5; ++i) p_.endLine();
        atMargin(NotesHeading(job_));
        p_.endLine();
        p_.setFontSize(10);
        for (const std::string& n : notes) atMargin(n, LeftMargin + 1.5);
        return true;
    }
    bool dimensions() override
    {
        const DimensionsSection d = DimensionsLines(job_);
        title(d.title);
        p_.setCurrentX(LeftMargin + 2);
        p_.printLine(d.groupName);
        const double left = LeftMargin;
        // The picture's top is noted before the body moves the current line down; the picture is
        // painted there once the text is out.
        const double top = p_.currentY() - 1;
        p_.endLine();
        for (const TextLine& l : d.body) atMargin(l.text());
        if (!job_.shapePicture.isNull()) p_.paintPicture(job_.shapePicture, left, top);
        // The next block is placed by the picture's size plus a gap. Without this step the
        // reinforcement title would be printed over the dimensions title.
        printY += PictureSize + BlockGap;
        return true;
    }
    bool reinforcement() override
    {
        const ReinforcementSection r = ReinforcementLines(job_);
        title(r.title);
        atMargin(r.groupName);
        p_.endLine();
        const double left = LeftMargin + 2;
        const double top = p_.currentY() - 1;
        // The line goes back to the picture's top so that the dimension lines begin level with it.
        p_.setCurrentY(top);
        for (const std::string& l : r.dimensions) atMargin(l, LeftMargin + 4);
        for (const std::string& l : r.body) atMargin(l);
        p_.setCurrentX(LeftMargin);
        p_.print(r.stirrupValues);
        // Keeps the place where the common values ended. Each set starts there, so the second and
        // third stand under the first.
        const double setsX = p_.currentX();
        for (const std::string& s : r.stirrupSets) {
            p_.setCurrentX(setsX);
            p_.printLine(s);
        }
        if (!job_.shapePicture.isNull()) p_.paintPicture(job_.shapePicture, left, top);
        printY += PictureSize + BlockGap;
        return true;
    }
    bool calcSheet() override
    {
        // Sets the size itself, because the sections before it leave others: 11 after the
        // reinforcement, for example.
        p_.setFontSize(10);
        std::vector<std::string> sheet;
        bool exists = false;
        const bool ok = ReadTextLines(job_.sheetPath, sheet, exists);
        if (!exists) return true;
        if (!ok) return false;
        p_.endLine();
        atMargin(SheetHeading(job_));
        p_.endLine();
        for (const std::string& l : sheet) atMargin(l);
        return true;
    }
    void pageBreak() override { p_.newPage(); }

private:
    const ReportJob& job_;
    platform::Printer& p_;
};

} // namespace

ReportOutcome WriteColumnRtfReport(const ReportJob& job, const SectionFlags& sections, shell::rtf::Document& doc)
{
    RtfComposer c(job, doc);
    return Compose(sections, c);
}

// The print job is ended even when sections failed, so whatever was composed is still sent. A
// failure to end it is told to the user and does not change the returned outcome.
ReportOutcome PrintColumnReport(const ReportJob& job, const SectionFlags& sections, platform::Printer& printer)
{
    PrinterComposer c(job, printer);
    ReportOutcome out = Compose(sections, c);
    try {
        printer.endDoc();
    } catch (...) {
        platform::TellUser(shell::PromptLine("GNRL", 1407));
    }
    return out;
}

// ---------------------------------------------------------------- files

std::string NotesFilePath(const std::string& projectPath, bool necks)
{
    return platform::JoinPath(projectPath, necks ? "FClGrpRp.txt" : "ClGrpRp.txt");
}

std::string GroupFilePath(const std::string& projectPath, const std::string& slabName, const std::string& groupName,
                          bool necks, const std::string& ext)
{
    // The name becomes part of a file name, so it is checked first. A refused name gives an empty
    // path, which ReadTextLines treats as no file.
    if (!IsSafeGroupName(groupName)) return {};
    const std::string g = "ClGrp_" + platform::Trim(groupName);
    // For necks, group A1 with extension .txt gives FtClGrp_A1.txt and the slab's name plays no
    // part. For columns the slab's name goes into the file name, so equal group names on different
    // slabs can be told apart.
    const std::string name = necks ? "Ft" + g + ext : beams::CalculationSheetName(slabName, g, ext);
    return platform::JoinPath(platform::JoinPath(projectPath, state::Program.TmpDirName), name);
}

} // namespace columns::report
