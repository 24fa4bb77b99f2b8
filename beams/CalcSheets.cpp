#include "beams/CalcSheets.h"

#include "beams/SheetFormat.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFields.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace beams {

using structure::BeamRecord;

namespace {

std::size_t ix(int oneBased) { return static_cast<std::size_t>(oneBased - 1); }

const char* const Field20 = "\\                  \\ ";
const char* const Blank7 = "\\    \\ ";

std::string P(const PromptArray& p, int k) { return k >= 1 && static_cast<std::size_t>(k) < p.size() ? p[k] : ""; }
std::string T20(const std::string& text) { return FormatSt(text, Field20); }
std::string Col5(const std::string& text) { return "    " + text; }
float R3(double v) { return static_cast<float>(std::floor(v * 1000 + 0.5) / 1000); }

std::string SectionText(const BeamRecord& rec, int s)
{
    auto n = [&](int k) { return rt::NumText(rec.SectionDims(s, k)); };
    const int t = rec.SectionType(s);
    std::string text;
    if (t == 1 || t == 4 || t == 6 || t == 7) text = "R(" + n(2) + "/" + n(4) + ")";
    else if (t == 2 || t == 5) text = "T(" + n(1) + "/" + n(2) + ")" + "+" + "(" + n(3) + "/" + n(4) + ")";
    else if (t == 3) text = "L(" + n(1) + "/" + n(2) + ")" + "+" + "(" + n(3) + "/" + n(4) + ")";
    return text;
}

std::string LoadPart(const BeamRecord& rec, int s, int slot, double divisor, bool withPosition)
{
    const float v = rec.SpanLoads(s, slot, structure::LoadTotal);
    const std::string blank = FormatSt("      ", Blank7);
    if (!(v > 0)) return withPosition ? blank + blank : blank;
    std::string text = FormatNo(static_cast<float>(v / divisor), "###.## ");
    if (withPosition) text += FormatNo(rec.SpanLoadPositions(s, slot), "####.# ");
    return text;
}

std::string TextOf(const std::vector<std::string>& lines)
{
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
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) == text.size() && !ec) {
        std::ifstream in(path, std::ios::binary);
        std::string old(text.size(), '\0');
        if (in.read(old.data(), static_cast<std::streamsize>(old.size())) && old == text) return;
    }
    const int no = rt::FreeFile();
    rt::OpenOutput(no, path);
    try {
        rt::PrintText(no, text);
    } catch (...) {
        rt::Close(no);
        throw;
    }
    rt::Close(no);
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) { WriteText(path, TextOf(lines)); }

// The lines of a sheet's text as a line-by-line read gives them.
std::vector<std::string> LinesOf(std::string text)
{
    std::vector<std::string> lines;
    rt::FieldReader reader(std::move(text));
    while (!reader.eof()) lines.push_back(reader.lineInput());
    return lines;
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    if (!rt::FileExists(path)) return lines;
    const int no = rt::FreeFile();
    rt::OpenInput(no, path);
    try {
        while (!rt::Eof(no)) lines.push_back(rt::LineInput(no));
    } catch (...) {
        rt::Close(no);
        throw;
    }
    rt::Close(no);
    return lines;
}

} // namespace

std::string WriteAnalysisSheet(const std::string& path, const std::string& slabName, const BeamRecord& rec,
                               const BeamModel& m, const CaseSolution& sol, const PromptArray& p)
{
    std::vector<std::string> L;
    L.push_back("");
    L.push_back(P(p, 104));
    L.push_back("");
    L.push_back(Col5(T20(P(p, 110)) + slabName));
    L.push_back(Col5(T20(P(p, 111)) + rec.Name));
    L.push_back(Col5(T20(P(p, 112)) + FormatNo(static_cast<float>(m.jointCount), "##")));
    L.push_back(Col5(T20(P(p, 113)) + FormatNo(static_cast<float>(m.spanCount), "##")));
    L.push_back(Col5(T20(P(p, 114)) + FormatNo(static_cast<float>(m.restrainedCount), "##")));
    {
        rt::PrintItems items;
        items.tab(5).text(T20(P(p, 115))).num(ElasticModulus).zone().text(P(p, 116));
        L.push_back(items.str());
    }
    L.push_back("");
    L.push_back(P(p, 117));
    for (int k = 118; k <= 120; ++k) L.push_back(Col5(P(p, k)));
    for (int s = 1; s <= m.spanCount; ++s) {
        rt::PrintItems items;
        items.tab(5)
            .text(FormatNo(static_cast<float>(s), "## ") + FormatNo(rec.SpanLength(s), "####.#    ") +
                  T20(SectionText(rec, s)))
            .num(m.spanInertia[ix(s)]);
        L.push_back(items.str());
    }
    L.push_back("");
    L.push_back(P(p, 121));
    for (int k = 122; k <= 125; ++k) L.push_back(Col5(P(p, k)));
    for (int s = 1; s <= m.spanCount; ++s)
        L.push_back(Col5(FormatNo(static_cast<float>(s), "##  ") + LoadPart(rec, s, structure::SlotUniform, 10, false) +
                         LoadPart(rec, s, structure::SlotPoint1, 1000, true) +
                         LoadPart(rec, s, structure::SlotPoint2, 1000, true) +
                         LoadPart(rec, s, structure::SlotTriangle, 10, true)));
    L.push_back("");
    L.push_back(P(p, 126));
    L.push_back("");
    L.push_back(P(p, 127));
    for (int k = 128; k <= 130; ++k) L.push_back(Col5(P(p, k)));
    for (int i = 1; i <= m.jointCount; ++i)
        L.push_back(Col5(FormatNo(static_cast<float>(i), "##  ") +
                         FormatNo(R3(sol.displacements[ix(2 * i - 1)]), "#####.##    ") +
                         FormatNo(R3(sol.displacements[ix(2 * i)]), "#####.#### ")));
    L.push_back("");
    L.push_back(P(p, 131));
    for (int k = 132; k <= 134; ++k) L.push_back(Col5(P(p, k)));
    const char* const m8 = "#####.##    ";
    for (int s = 1; s <= m.spanCount; ++s) {
        const auto& f = sol.endForces[ix(s)];
        L.push_back(Col5(FormatNo(static_cast<float>(s), "##  ") + FormatNo(R3(f[0] / 1000.0), m8) +
                         FormatNo(R3(f[1] / 100000.0), m8) + FormatNo(R3(f[2] / 1000.0), m8) +
                         FormatNo(R3(f[3] / 100000.0), m8)));
    }
    L.push_back("");
    L.push_back(P(p, 135));
    for (int k = 136; k <= 138; ++k) L.push_back(Col5(P(p, k)));
    for (int i = 1; i <= m.jointCount; ++i) {
        if (!m.restrained[ix(2 * i - 1)] && !m.restrained[ix(2 * i)]) continue;
        L.push_back(Col5(FormatNo(static_cast<float>(i), "##  ") +
                         FormatNo(R3(sol.reactions[ix(2 * i - 1)] / 1000.0), "#####.##    ") +
                         FormatNo(R3(sol.reactions[ix(2 * i)] / 100000.0), "#####.##   ")));
    }
    L.push_back("");
    std::string text = TextOf(L);
    WriteText(path, text);
    return text;
}

void WriteDesignSheet(const std::string& path, const BeamRecord& rec, const PromptArray& p)
{
    WriteLines(path, DesignSheetLines(rec, p));
}

std::vector<std::string> DesignSheetLines(const BeamRecord& rec, const PromptArray& p)
{
    auto ratio = [](float v) {
        const double r = std::floor(1e6 * double(v)) / 1e6;
        return static_cast<float>(std::floor((r + 0.00005) * 10000) / 10000);
    };
    auto depth = [](float v) { return static_cast<float>(std::floor(1e6 * double(v)) / 1e6); };
    auto steel = [](float v) { return static_cast<float>(std::floor((double(v) + 0.005) * 100) / 100); };
    const int n = rec.spanCount();
    auto isFree = [&](int j) { return rec.JointKind(j) == structure::JointFree; };
    auto isPinnedEnd = [&](int j) { return isFree(j) || rec.SupportFixity(j) != structure::FixityFixed; };
    // One table row: number, minimum ratio, the section's ratio, maximum ratio, block depth, the two steel areas.
    auto row = [&](int k, float r, float a, float as1, float as2, const char* mask1, const char* mask2) {
        return Col5(FormatNo(static_cast<float>(k), "##  ") + FormatNo(ratio(rec.MinSteelRatio), "##.#### ") +
                    FormatNo(ratio(r), "##.#### ") + FormatNo(ratio(rec.MaxSteelRatio), "##.#### ") +
                    FormatNo(depth(a), "##.#   ") + FormatNo(steel(as1), mask1) + FormatNo(steel(as2), mask2));
    };

    std::vector<std::string> L;
    L.push_back("");
    L.push_back(P(p, 103));
    L.push_back(P(p, 104));
    L.push_back(Col5(T20(P(p, 105)) + FormatNo(rec.ConcreteStrength, "#####")));
    L.push_back(Col5(T20(P(p, 106)) + FormatNo(rec.SteelStrength(1), "#####")));
    L.push_back(Col5(T20(P(p, 107)) + FormatNo(rec.SteelStrength(2), "#####")));
    L.push_back("");
    L.push_back(P(p, 108));
    L.push_back("");
    L.push_back(P(p, 71) + P(p, 70));
    L.push_back(Col5(P(p, 72)));
    L.push_back(Col5(P(p, 73)));
    for (int i = 1; i <= n; ++i) {
        if ((i == 1 && isFree(1)) || (i == n && isFree(n + 1))) continue;
        L.push_back(row(i, rec.JointDesignData(i, 2), rec.JointDesignData2(i, 2), rec.SpanSteelRequired(i, 1),
                        rec.SpanSteelRequired(i, 2), " ####.##", "    ####.##"));
    }
    L.push_back("");
    L.push_back(P(p, 71) + P(p, 69));
    L.push_back(Col5(P(p, 72)));
    L.push_back(Col5(P(p, 73)));
    for (int j = 1; j <= n + 1; ++j) {
        if ((j == 1 || j == n + 1) && isPinnedEnd(j)) continue;
        L.push_back(row(j, rec.JointDesignData(j, 1), rec.JointDesignData2(j, 1), rec.JointSteelRequired(j, 1),
                        rec.JointSteelRequired(j, 2), " ####.#", "    ####.#"));
    }
    L.push_back("");
    return L;
}

void MergeCalculationSheet(const std::string& analyPath, const std::string& analy1Path, const std::string& analy2Path)
{
    std::vector<std::string> lines = ReadLines(analy1Path);
    for (auto& l : ReadLines(analy2Path)) lines.push_back(std::move(l));
    WriteLines(analyPath, lines);
    if (rt::FileExists(analy2Path)) rt::RemoveFile(rt::ResolvePath(analy2Path));
}

void WriteCalculationSheet(const std::string& analyPath, const std::string& analy1Path,
                           const std::vector<std::string>& designLines)
{
    std::vector<std::string> lines = ReadLines(analy1Path);
    lines.insert(lines.end(), designLines.begin(), designLines.end());
    WriteLines(analyPath, lines);
}

void WriteCalculationSheetAfter(const std::string& analyPath, const std::string& analysisSheetText,
                                const std::vector<std::string>& designLines)
{
    std::vector<std::string> lines = LinesOf(analysisSheetText);
    lines.insert(lines.end(), designLines.begin(), designLines.end());
    WriteLines(analyPath, lines);
}

} // namespace beams
