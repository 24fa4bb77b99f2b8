/*
 * Lays out the numbers of a solved and of a designed beam as fixed-column text and stores that
 * text on disk. WriteAnalysisSheet formats the model and solution and writes them at once, while
 * DesignSheetText only returns its text. That text then goes to one of the two calculation sheet
 * writers, which put it after the analysis text, taken either from the file or from memory. Every
 * write passes through WriteText, and nothing is kept between calls, so the caller must hold on to
 * the texts it wants to join.
 */
#include "beams/CalcSheets.h"

#include "beams/SheetFormat.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFields.h"
#include "state/Prompts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace beams {

using structure::BeamRecord;

namespace {

// Turns a 1-based number into a vector index. The argument must be at least 1, because 0 would
// wrap to a huge unsigned index.
std::size_t ix(int oneBased) { return static_cast<std::size_t>(oneBased - 1); }

// Text masks: the two backslashes and the spaces between them give the width, and the last blank
// separates columns. This one is 20 characters plus a blank.
const char* const Field20 = "\\                  \\ ";
// 6 characters plus a blank, as wide as the load masks "###.## " and "####.# ", so an absent load
// keeps the later columns in line.
const char* const Blank7 = "\\    \\ ";

// Gives an empty text for a number outside the list, so a short prompt list costs a caption and
// not a crash. The static string keeps the returned reference valid in that case.
const std::string& P(const state::PromptArray& p, int k)
{
    static const std::string none;
    return k >= 1 && static_cast<std::size_t>(k) < p.size() ? p[static_cast<std::size_t>(k)] : none;
}
std::string T20(const std::string& text) { return FormatSt(text, Field20); }
// Rounds to three decimals with ties going upwards: 1.23456 becomes floor(1235.06) / 1000 = 1.235.
float R3(double v) { return static_cast<float>(std::floor(v * 1000 + 0.5) / 1000); }

// Rectangular types show only dimensions 2 and 4, while T and L types show all four. A type
// outside 1 to 7 leaves the text empty, so its column prints blank.
std::string SectionText(const BeamRecord& rec, int s)
{
    auto n = [&](int k) { return platform::NumText(rec.SectionDims(s, k)); };
    const int t = rec.SectionType(s);
    std::string text;
    if (t == 1 || t == 4 || t == 6 || t == 7) text = "R(" + n(2) + "/" + n(4) + ")";
    else if (t == 2 || t == 5) text = "T(" + n(1) + "/" + n(2) + ")" + "+" + "(" + n(3) + "/" + n(4) + ")";
    else if (t == 3) text = "L(" + n(1) + "/" + n(2) + ")" + "+" + "(" + n(3) + "/" + n(4) + ")";
    return text;
}

// Prints one load of a span, and its position on request. The negated test sends zero, negative
// and NaN loads alike to the blank columns. The position is printed as stored; only the load is
// divided.
void LoadPart(SheetText& t, const BeamRecord& rec, int s, int slot, double divisor, bool withPosition)
{
    const float v = rec.SpanLoads(s, slot, structure::LoadTotal);
    if (!(v > 0)) {
        t.st("      ", Blank7);
        if (withPosition) t.st("      ", Blank7);
        return;
    }
    t.no(static_cast<float>(v / divisor), "###.## ");
    if (withPosition) t.no(rec.SpanLoadPositions(s, slot), "####.# ");
}

std::string TextOf(const std::vector<std::string>& lines)
{
    // The 2 added per line is for the CR LF that each line gets, the last one included, so text
    // appended afterwards starts on its own line.
    std::size_t size = 0;
    for (const auto& l : lines) size += l.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& l : lines) text.append(l).append("\r\n");
    return text;
}

// The whole sheet to a temporary file renamed over the old one, so a failed write leaves the old sheet whole.
// A sheet that already holds exactly these bytes (the beam analysed again unchanged) is left as it is.
void WriteText(const std::string& path, const std::string& text)
{
    // Looked up by the name as given (a new sheet then costs no folder search); a sheet found only under another
    // letter case is simply written.
    if (platform::FileHoldsExactly(path, text)) return;
    const int no = platform::FreeFile();
    platform::ScopedFile file(no);
    platform::OpenOutput(no, path);
    platform::PrintText(no, text);
    file.close();
}

// The lines of a sheet's text as a line-by-line read gives them.
std::vector<std::string> LinesOf(std::string text)
{
    std::vector<std::string> lines;
    platform::FieldReader reader(std::move(text));
    while (!reader.eof()) lines.push_back(reader.lineInput());
    return lines;
}

// A missing file gives no lines rather than an error, which lets the calculation sheet consist of
// the design text alone.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    if (!platform::FileExists(path)) return lines;
    const int no = platform::FreeFile();
    platform::ScopedFile file(no);
    platform::OpenInput(no, path);
    while (!platform::Eof(no)) lines.push_back(platform::LineInput(no));
    file.close();
    return lines;
}

} // namespace

std::string WriteAnalysisSheet(const std::string& path, const std::string& slabName, const BeamRecord& rec,
                               const BeamModel& m, const CaseSolution& sol, const state::PromptArray& p)
{
    SheetText t;
    // Writes a table's title, then prompts from..to, both included, as indented heading lines:
    // heads(117, 118, 120) gives title 117 and three lines.
    auto heads = [&](int title, int from, int to) {
        t.end().line(P(p, title));
        for (int k = from; k <= to; ++k) t.col5().line(P(p, k));
    };
    t.end().line(P(p, 104)).end();
    t.col5().st(P(p, 110), Field20).line(slabName);
    t.col5().st(P(p, 111), Field20).line(rec.Name);
    t.col5().st(P(p, 112), Field20).no(static_cast<float>(m.jointCount), "##").end();
    t.col5().st(P(p, 113), Field20).no(static_cast<float>(m.spanCount), "##").end();
    t.col5().st(P(p, 114), Field20).no(static_cast<float>(m.restrainedCount), "##").end();
    {
        platform::PrintItems items;
        items.tab(5).text(T20(P(p, 115))).num(ElasticModulus).zone().text(P(p, 116));
        t.line(items.str());
    }
    heads(117, 118, 120);
    for (int s = 1; s <= m.spanCount; ++s) {
        // The masked columns are put together first and enter the row as one item, because the
        // inertia after them is printed as a plain number without a mask.
        SheetText head;
        head.no(static_cast<float>(s), "## ").no(rec.SpanLength(s), "####.#    ").st(SectionText(rec, s), Field20);
        platform::PrintItems items;
        items.tab(5).text(head.str()).num(m.spanInertia[ix(s)]);
        t.line(items.str());
    }
    heads(121, 122, 125);
    for (int s = 1; s <= m.spanCount; ++s) {
        t.col5().no(static_cast<float>(s), "##  ");
        // Distributed loads are divided by 10 and point loads by 1000, so a stored 25 and a stored
        // 2500 both print as 2.50. The uniform load has no position column, which makes seven load
        // columns per row.
        LoadPart(t, rec, s, structure::SlotUniform, 10, false);
        LoadPart(t, rec, s, structure::SlotPoint1, 1000, true);
        LoadPart(t, rec, s, structure::SlotPoint2, 1000, true);
        LoadPart(t, rec, s, structure::SlotTriangle, 10, true);
        t.end();
    }
    t.end().line(P(p, 126));
    heads(127, 128, 130);
    // Each joint owns two neighbouring values, numbered 2i - 1 and 2i: joint 3 reads elements 4
    // and 5. The restraint flags and reactions below use the same numbering.
    for (int i = 1; i <= m.jointCount; ++i)
        t.col5()
            .no(static_cast<float>(i), "##  ")
            .no(R3(sol.displacements[ix(2 * i - 1)]), "#####.##    ")
            .no(R3(sol.displacements[ix(2 * i)]), "#####.#### ")
            .end();
    heads(131, 132, 134);
    constexpr basedll::NumberField m8 = "#####.##    ";
    for (int s = 1; s <= m.spanCount; ++s) {
        // Four values per span, two for each end. The first of each pair is divided by 1000 and
        // the second by 100000, as for kg to t and kg.cm to t.m: 250000 prints as 2.50.
        const auto& f = sol.endForces[ix(s)];
        t.col5()
            .no(static_cast<float>(s), "##  ")
            .no(R3(f[0] / 1000.0), m8)
            .no(R3(f[1] / 100000.0), m8)
            .no(R3(f[2] / 1000.0), m8)
            .no(R3(f[3] / 100000.0), m8)
            .end();
    }
    heads(135, 136, 138);
    for (int i = 1; i <= m.jointCount; ++i) {
        // A joint is left out only when neither of its directions is restrained; with one
        // restrained, both reactions are printed.
        if (!m.restrained[ix(2 * i - 1)] && !m.restrained[ix(2 * i)]) continue;
        t.col5()
            .no(static_cast<float>(i), "##  ")
            .no(R3(sol.reactions[ix(2 * i - 1)] / 1000.0), "#####.##    ")
            .no(R3(sol.reactions[ix(2 * i)] / 100000.0), "#####.##   ")
            .end();
    }
    t.end();
    std::string text = t.take();
    WriteText(path, text);
    return text;
}

std::string DesignSheetText(const BeamRecord& rec, const state::PromptArray& p)
{
    // Cuts to six decimals, then rounds to four: 0.0123567 becomes 0.012356, then floor(124.06) /
    // 10000 = 0.0124.
    auto ratio = [](float v) {
        const double r = std::floor(1e6 * double(v)) / 1e6;
        return static_cast<float>(std::floor((r + 0.00005) * 10000) / 10000);
    };
    // Cuts to six decimals without rounding up; the mask decides the digits shown.
    auto depth = [](float v) { return static_cast<float>(std::floor(1e6 * double(v)) / 1e6); };
    // Rounds to two decimals: 4.126 becomes floor(413.1) / 100 = 4.13.
    auto steel = [](float v) { return static_cast<float>(std::floor((double(v) + 0.005) * 100) / 100); };
    const int n = rec.spanCount();
    auto isFree = [&](int j) { return rec.JointKind(j) == structure::JointFree; };
    // A free joint is tested first, so its support fixity is not consulted.
    auto isPinnedEnd = [&](int j) { return isFree(j) || rec.SupportFixity(j) != structure::FixityFixed; };
    SheetText t;
    // One table row: number, minimum ratio, the section's ratio, maximum ratio, block depth, the two steel areas.
    auto row = [&](int k, float r, float a, float as1, float as2, const basedll::NumberField& mask1,
                   const basedll::NumberField& mask2) {
        t.col5()
            .no(static_cast<float>(k), "##  ")
            .no(ratio(rec.MinSteelRatio), "##.#### ")
            .no(ratio(r), "##.#### ")
            .no(ratio(rec.MaxSteelRatio), "##.#### ")
            .no(depth(a), "##.#   ")
            .no(steel(as1), mask1)
            .no(steel(as2), mask2)
            .end();
    };

    t.end().line(P(p, 103)).line(P(p, 104));
    t.col5().st(P(p, 105), Field20).no(rec.ConcreteStrength, "#####").end();
    t.col5().st(P(p, 106), Field20).no(rec.SteelStrength(1), "#####").end();
    t.col5().st(P(p, 107), Field20).no(rec.SteelStrength(2), "#####").end();
    t.end().line(P(p, 108)).end();
    t.put(P(p, 71)).line(P(p, 70));
    t.col5().line(P(p, 72));
    t.col5().line(P(p, 73));
    for (int i = 1; i <= n; ++i) {
        // An end span whose outer joint is free gets no row. With a single span both tests apply
        // to it, so one free end is enough to drop it.
        if ((i == 1 && isFree(1)) || (i == n && isFree(n + 1))) continue;
        // Index 2 of the two design data arrays holds the span's values here, although the
        // accessors are named after joints; the joint table below reads index 1.
        row(i, rec.JointDesignData(i, 2), rec.JointDesignData2(i, 2), rec.SpanSteelRequired(i, 1),
            rec.SpanSteelRequired(i, 2), " ####.##", "    ####.##");
    }
    t.end().put(P(p, 71)).line(P(p, 69));
    t.col5().line(P(p, 72));
    t.col5().line(P(p, 73));
    for (int j = 1; j <= n + 1; ++j) {
        // Only an end joint can be left out, when it is free or not fixed; inner joints get a row
        // whatever their support.
        if ((j == 1 || j == n + 1) && isPinnedEnd(j)) continue;
        row(j, rec.JointDesignData(j, 1), rec.JointDesignData2(j, 1), rec.JointSteelRequired(j, 1),
            rec.JointSteelRequired(j, 2), " ####.#", "    ####.#");
    }
    t.end();
    return t.take();
}

// Replaces the whole target, so whatever was appended to it after an earlier design is lost and
// has to be appended again.
void WriteCalculationSheet(const std::string& analyPath, const std::string& analy1Path, const std::string& designText)
{
    WriteText(analyPath, TextOf(ReadLines(analy1Path)) + designText);
}

void WriteCalculationSheetAfter(const std::string& analyPath, const std::string& analysisSheetText,
                                const std::string& designText)
{
    // The sheet as a line-by-line copy would give it: a text of whole CR LF lines is that copy already.
    const bool wholeLines = [&] {
        const std::string& t = analysisSheetText;
        if (t.empty()) return true;
        // Without a closing CR LF the design text would run on from the last analysis line.
        if (t.size() < 2 || t[t.size() - 2] != '\r' || t.back() != '\n') return false;
        // Every LF after a CR, and no other CR.
        std::size_t lineFeeds = 0;
        for (std::size_t at = t.find('\n'); at != std::string::npos; at = t.find('\n', at + 1), ++lineFeeds)
            if (at == 0 || t[at - 1] != '\r') return false;
        // The loop has shown that each LF has its own CR in front, so equal counts mean that no CR
        // stands alone. A line ending in CR CR LF gives two against one and takes the slower path.
        return static_cast<std::size_t>(std::count(t.begin(), t.end(), '\r')) == lineFeeds;
    }();
    WriteText(analyPath, (wholeLines ? analysisSheetText : TextOf(LinesOf(analysisSheetText))) + designText);
}

} // namespace beams
