/*
 * Turns the stored steel rows into a schedule, with one line per row and totals, or into a summary
 * that merges equal bars, on the printer or in a text file. Report::run picks the form; each
 * ticked check box becomes a Family, the family gives its elements, and ElementRows reads the rows
 * of an element by its key. Cells are laid out by masks so that columns line up. One Report serves
 * one run, since its page number, line count and totals start at 0 and are carried from row to
 * row.
 */
#include "quantities/report/SteelReport.h"

#include "BASEDLL/Formatting.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "shell/Printing.h"
#include "shell/SmallCalcs.h"
#include "tables/ReferenceRecords.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

using shell::SetPrinterFontStyle;

namespace quantities::report {

// ---- catalogue -------------------------------------------------------------------------------------------
bool DiameterTable::find(float d, float& weight, float& area) const
{
    // Diameters are compared exactly, so a bar finds its row when its single has the very value of
    // the catalogue. On false the weight and area are left as the caller set them.
    for (const DiameterRow& r : rows) {
        if (r.diameter == d) {
            weight = r.weight;
            area = r.area;
            return true;
        }
    }
    return false;
}

DiameterTable LoadDiameterTable(const std::string& generalFolder, bool* fileEmpty)
{
    DiameterTable t;
    std::vector<tables::RoundBarRecord> recs = tables::ReadRoundBarFile(generalFolder);
    // Taken from the records as read, before the filter below: a file that holds nothing but dead
    // records gives an empty table and still reports false here.
    if (fileEmpty) *fileEmpty = recs.empty();
    for (const tables::RoundBarRecord& r : recs) {
        if (r.isLive() && r.Diameter > 0) t.rows.push_back({r.Diameter, r.Area[0], r.Weight});
    }
    return t;
}

// ---- numbers ---------------------------------------------------------------------------------------------
float LineWeight(float count, float kgPerMetre, float lengthCm)
{
    // The volatile singles round each product to single precision before the next step, so totals
    // do not depend on wider registers. 10 bars of 0.888 kg/m and 250 cm give 8.88, then 2220,
    // then 22.2 kg.
    volatile float a = count * kgPerMetre;
    volatile float b = a * lengthCm;
    return b / 100.0f;
}

namespace {

// The number's own shortest text with its decimals cut (not rounded) to `decimals`.
std::string CutNumberText(double value, int decimals)
{
    std::string t = platform::NumText(static_cast<float>(value));
    // Text with an exponent has no plain digits to cut, so it is written out again in fixed form.
    // Within the range of a single this takes at most 50 characters, well inside the buffer.
    if (t.find_first_of("Ee") != std::string::npos) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%.9f", value);
        t = buf;
    }
    bool negative = !t.empty() && t[0] == '-';
    if (negative) t.erase(0, 1);
    const std::size_t dot = t.find('.');
    std::string ip = dot == std::string::npos ? t : t.substr(0, dot);
    std::string fp = dot == std::string::npos ? std::string() : t.substr(dot + 1);
    if (ip.empty()) ip = "0";
    // The resize both cuts and fills: with one decimal 12.96 gives 12.9, and 12 gives 12.0.
    fp.resize(static_cast<std::size_t>(decimals), '0');
    std::string r = ip;
    if (decimals > 0) r += "." + fp;
    // A negative number that is cut down to zeros loses its sign, so -0.04 with one decimal shows
    // 0.0 and not -0.0.
    if (negative && r.find_first_not_of("0.") != std::string::npos) r = "-" + r;
    return r;
}

} // namespace

// The '#' places from first to last set the width of the number, and what surrounds them becomes
// blanks. With the mask "#####.# " the width is 7 with one decimal, so 12.5 gives three blanks,
// 12.5 and one blank. A mask without '#' gives the plain number text.
std::string NumberCell(double value, std::string_view mask)
{
    const std::size_t first = mask.find('#');
    if (first == std::string_view::npos) return platform::NumText(static_cast<float>(value));
    const std::size_t last = mask.rfind('#');
    int decimals = 0;
    const std::size_t dot = mask.find('.', first);
    if (dot != std::string_view::npos && dot < last) {
        for (std::size_t i = dot + 1; i <= last; ++i)
            if (mask[i] == '#') ++decimals;
    }
    const std::size_t width = last - first + 1;
    std::string text = CutNumberText(value, decimals);
    // A number wider than its mask is not cut: it keeps its digits and pushes the cells after it
    // to the right.
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return std::string(first, ' ') + text + std::string(mask.size() - last - 1, ' ');
}

std::string TextCell(std::string_view text, std::string_view mask) { return basedll::FormatTextInField(text, mask); }

// ---- summary ---------------------------------------------------------------------------------------------
std::string SummaryKey(float diameter, float length, int steelType)
{
    // Rows merge when these three texts are equal, and split reads the values back out of them, so
    // the order and the '/' must stay the same in both places.
    return platform::Str(diameter) + "/" + platform::Str(length) + "/" + platform::Str(static_cast<float>(steelType));
}

// Entries stay in the order of first appearance, and index_ gives the place of each key among
// them.
void SummaryTable::add(float diameter, float length, float value, int steelType)
{
    std::string key = SummaryKey(diameter, length, steelType);
    const auto found = index_.find(key);
    if (found != index_.end()) {
        entries_[found->second].value += value;
        return;
    }
    // The size before the push is the place the new entry will take, and the key must be copied
    // into the index before it is moved into the entry.
    index_.emplace(key, entries_.size());
    entries_.push_back({std::move(key), value, diameter});
}

// Undoes SummaryKey: "12/600/2" gives diameter 12, length 600 and steel type 2. A part whose
// separator is missing comes out as 0.
void SummaryTable::split(const std::string& key, float& diameter, float& length, int& steelType)
{
    const std::size_t a = key.find('/');
    const std::size_t b = a == std::string::npos ? std::string::npos : key.find('/', a + 1);
    diameter = static_cast<float>(platform::Val(key.substr(0, a)));
    length = a == std::string::npos ? 0.0f : static_cast<float>(platform::Val(key.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1)));
    steelType = b == std::string::npos ? 0 : static_cast<int>(platform::Val(key.substr(b + 1)));
}

// Sorting moves the entries, so the index is built anew; with the old places a later add would put
// its value on the wrong bar. The sort is stable, so lengths and types of one diameter keep the
// order in which they were added.
void SummaryTable::sort()
{
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const SummaryEntry& x, const SummaryEntry& y) { return x.diameter < y.diameter; });
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].key, i);
}

// ---- output ----------------------------------------------------------------------------------------------
void ReportOutput::fileLine(std::string_view text)
{
    buffer_.append(text);
    buffer_.append("\r\n");
    // Lines are collected and written in blocks of a little over 64 KB, so text is missing from
    // the file until flush has run.
    if (buffer_.size() > (1u << 16)) flush();
}

void ReportOutput::flush()
{
    // Without a file number the collected text is dropped, not kept for later.
    if (fileNo_ > 0 && !buffer_.empty()) platform::PrintText(fileNo_, buffer_);
    buffer_.clear();
}

ReportOutput::~ReportOutput()
{
    try {
        flush();
    } catch (...) {
        // A destructor must not raise: a run that ends normally flushes itself and hears a failure there, so
        // this is a path whose error is already on its way.
    }
}

// ---- the reports -----------------------------------------------------------------------------------------
namespace {

// The cells of a line whose cells carry tags ("@0:" cell "@1:" cell ... as the heading prompts are stored), joined
// without them: cell n runs from its tag to the next one's. A missing cell gives nothing; a line without tags is
// as it stands.
std::string JoinedCells(const std::string& tagged, int lastTag = 50)
{
    if (tagged.find("@0:") == std::string::npos) return tagged;
    std::string joined;
    for (int n = 0; n <= lastTag; ++n) {
        // The colon belongs to the tag: it keeps "@1:" from being found inside "@11:". With
        // "@0:ab@1:cd" the cells ab and cd are joined to abcd.
        const std::string tag = "@" + std::to_string(n) + ":";
        const std::size_t at = tagged.find(tag);
        if (at == std::string::npos) continue;
        const std::size_t from = at + tag.size();
        const std::size_t to = tagged.find("@" + std::to_string(n + 1) + ":", from);
        joined += tagged.substr(from, to == std::string::npos ? std::string::npos : to - from);
    }
    return joined;
}

struct QRow {
    // With 0 here a schedule line shows the row's own description in place of the element's name.
    int beamIndex = 0;
    int ironIndex = 0;
    float quantity = 0;
    int ironType = 0;
    float diameter = 0;
    float length = 0;
    int shape = 0;
    std::string description;
};

// A query that fails gives no rows, which callers treat like an element without any. MAINKEY as
// the second sort column keeps the order of equal rows the same from run to run.
std::vector<QRow> ElementRows(IronStore& store, const std::string& key, bool byDiameter)
{
    std::vector<QRow> rows;
    QSqlQuery q(store.database());
    q.setForwardOnly(true);
    q.prepare(QString("SELECT BEAMINDEX, IRONINDEX, QUANTITY, IRONTYPE, DIAMETER, LENGTH, SHAPE, DESCRIPTION "
                      "FROM SteelQntTable WHERE BLDCLBEAM = ? ORDER BY %1, MAINKEY")
                  .arg(byDiameter ? "DIAMETER" : "IRONINDEX"));
    // Key and description pass through Latin-1 in both directions, so one byte stays one
    // character.
    q.addBindValue(QString::fromLatin1(key.data(), static_cast<int>(key.size())));
    if (!q.exec()) return rows;
    // A beam shown on several sheets has the same rows on each (each sheet's schedule lists them): a bar counts once.
    const bool beam = key.rfind(ElementKey(1, 0, 0).substr(0, 3), 0) == 0;
    // Kind 1 is the beams, recognised by the first three characters of the key. Of rows with the
    // same iron index, the one that comes first in the query's order is kept.
    std::set<int> seen;
    while (q.next()) {
        if (beam && !seen.insert(q.value(1).toInt()).second) continue;
        QRow r;
        r.beamIndex = q.value(0).toInt();
        r.ironIndex = q.value(1).toInt();
        r.quantity = q.value(2).toFloat();
        r.ironType = q.value(3).toInt();
        r.diameter = q.value(4).toFloat();
        r.length = q.value(5).toFloat();
        r.shape = q.value(6).toInt();
        const QByteArray d = q.value(7).toString().toLatin1();
        r.description.assign(d.constData(), static_cast<std::size_t>(d.size()));
        rows.push_back(std::move(r));
    }
    return rows;
}

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(std::max(0, n)), ' '); }
// The two backslashes belong to the width: Field(20) is 18 blanks between them. A negative count
// gives no blanks, so the result is never shorter than 2.
std::string Field(int n) { return "\\" + Blanks(n - 2) + "\\"; }   // a text field of n characters

// The seven cells of a line are 6, 21, 8, 8, 8, 8 and 6 characters wide, 65 in all. Changing one
// of these masks shifts the columns after it away from the stored heading lines.
const std::string MaskNo = " #### ";
const std::string MaskText20 = Field(20) + " ";
const std::string MaskKind = "\\    \\  ";
const std::string MaskCount = "######  ";
const std::string MaskLen = "#####.# ";
const std::string MaskWeight = "####.#";
const std::string MaskLabel43 = Field(43) + " ";
// After the 44 characters of MaskLabel43 the last digit of this total stands at 44 + 21 = 65,
// right under the last digit of the weights.
const std::string MaskTotal22 = Blanks(12) + "#######.# ";
const std::string MaskTotal13 = "   #######.# ";
const std::string MaskTotal12 = "  #######.# ";
const std::string MaskLabel12 = " " + Field(12) + " ";
const std::string MaskLabel32 = Field(32) + " ";
const std::string MaskLabel32b = " " + Field(32) + " ";
const std::string MaskUnit = "\\   \\ ";

// Kind, slab and element together make the key of the stored rows. The list points into the
// request it was made from, so that request must live as long as the family; it is null for a
// family with a single element.
struct Family {
    int kind = 0;
    int slab = 0;
    int element = 0;   // for single-element families
    int titlePrompt = 0;
    ElementChoice* list = nullptr;
    int listKind = 0;  // 1 beams, 2 column groups, 3 footing groups, 4 neck groups
};

// Keeps references to what the caller passed in, so these must outlive it. A null pr_ means that
// output goes to the text file, and the methods branch on that.
class Report {
public:
    Report(IronStore& store, const DiameterTable& cat, ReportRequest& rq, const ReportContext& cx, ReportOutput& out,
           SketchSource* sk)
        : store_(store), cat_(cat), rq_(rq), cx_(cx), out_(out), sk_(sk), pr_(out.printer())
    {
    }

    ReportResult run();
    // True when some chosen element of a ticked family has a stored row.
    bool holdsRows();

private:
    std::string P(int k) const { return cx_.P(k); }
    bool english() const { return cx_.nonEnglish == 0; }
    // A type other than 0, 1 or 2 repeats the text of the row before it, which is why the text is
    // kept in a member.
    std::string steelText(int type)
    {
        if (type == 0 || type == 1) kindText_ = P(46);
        else if (type == 2) kindText_ = P(47);
        return kindText_;
    }
    bool family(int filter, Family& f);
    std::vector<std::pair<int, std::string>> elementsOf(Family& f);
    void refresh(Family& f);

    void heading();
    void printTaggedHeader(const std::array<std::string, 3>& lines, int lastTag);
    void separator() { if (pr_) pr_->printLine(P(52)); else out_.fileLine(JoinedCells(P(43))); }
    void emptyLine() { if (pr_) pr_->printLine(); else out_.fileLine(""); }
    void cells(const std::vector<std::string>& c);
    std::string weightCell(bool found, float weight) const
    {
        // A bar without a catalogue weight shows a star in the last place of the column, at the
        // same width as a number.
        return found ? NumberCell(weight, MaskWeight) : std::string(MaskWeight.size() - 1, ' ') + "*";
    }
    // A row of a schedule, counted and weighed (its length rounded up): its cells with the text given, and its
    // weight (0 when the catalogue has no such diameter).
    struct ScheduleLine {
        std::vector<std::string> cells;
        float weight = 0;
    };
    ScheduleLine scheduleLine(const QRow& r, const std::string& text);

    // The kind chooses the line before a total and, outside English, the order and widths of its
    // cells; in English the cells are the same for each kind.
    enum BlockKind { Subtotal, KindTotal, ReportTotal, ExtraTotal, SummaryTotal, ExtraSummaryTotal };
    void block(BlockKind kind, const std::string& part1, const std::string& part2, float total);
    void notWeighedLine();

    void schedule();
    void scheduleElement(const Family& f, int filter, int element, const std::string& name);
    void extraSchedule();
    void summary();

    IronStore& store_;
    const DiameterTable& cat_;
    ReportRequest& rq_;
    const ReportContext& cx_;
    ReportOutput& out_;
    SketchSource* sk_;
    platform::Printer* pr_;
    ReportResult res_;
    int page_ = 0;
    // Lines used on the current page, compared with linesPerPage; heading sets it anew.
    int lineCount_ = 0;
    // The title of the family in work. It also steers block, which compares it with prompt 34, so
    // it must be set before a total is written.
    std::string reportTitle_;
    std::string kindText_;
    // Weight of the element in work, added up row by row and set back to 0 once its total is
    // written.
    float elementTotal_ = 0;
    bool summaryForm_ = false;
    std::vector<std::string> contents_;
};

// The family of check box `filter` of the request's level; false for a box the level does not have.
bool FamilyOf(ReportRequest& rq_, int filter, Family& f)
{
    // Starting from a fresh Family keeps the list or element of the former check box from leaking
    // into this one.
    f = Family{};
    if (rq_.mode == ExtraItems) {
        static const int codes[5] = {0, 0, 2, 4, 6};
        static const int titles[5] = {0, 29, 30, 31, 32};
        // The callers try boxes 1 to 6, while the two tables end at 4.
        if (filter < 1 || filter > 4) return false;
        f.kind = 0;
        f.slab = 0;
        f.element = codes[filter];
        f.titlePrompt = titles[filter];
        return true;
    }
    if (rq_.mode == SlabLevel) {
        f.slab = rq_.slabNo;
        switch (filter) {
        case 1: f.kind = 0; f.titlePrompt = 34; return true;
        case 2: f.kind = 1; f.titlePrompt = 33; f.list = &rq_.beams; f.listKind = 1; return true;
        case 3: f.kind = 5; f.titlePrompt = 36; return true;
        case 4: f.kind = 2; f.titlePrompt = 30; f.list = &rq_.columnGroups; f.listKind = 2; return true;
        case 5: f.kind = 4; f.titlePrompt = 31; return true;
        case 6: f.kind = 6; f.titlePrompt = 32; return true;
        default: return false;
        }
    }
    // Foundation families share the slab number -10. This keeps the rows of the neck groups, kind
    // 2, apart from the column groups of a slab, which have the same kind.
    f.slab = -10;
    switch (filter) {
    case 1: f.kind = 0; f.element = 3; f.titlePrompt = 34; return true;
    case 2: f.kind = 3; f.titlePrompt = 35; f.list = &rq_.footingGroups; f.listKind = 3; return true;
    case 3: f.kind = 2; f.titlePrompt = 30; f.list = &rq_.neckGroups; f.listKind = 4; return true;
    default: return false;
    }
}

bool Report::family(int filter, Family& f) { return FamilyOf(rq_, filter, f); }

// Reads the family's list afresh (for an all-elements choice).
void RefreshList(const ReportRequest& rq_, Family& f)
{
    int16_t count = 0;
    shell::ElementList list;
    std::string slab = rq_.slabName;
    switch (f.listKind) {
    case 1: structure::ListSlabBeams(slab, count, list); break;
    case 2: structure::ListColumnGroups(slab, count, list, 0); break;
    case 3: structure::ListFootingGroups(count, list); break;
    case 4: structure::ListColumnGroups(slab, count, list, 1); break;
    // A family without a list leaves here, before its null list pointer would be used.
    default: return;
    }
    // The chosen flags are not renewed with the list, so they no longer match it by position; an
    // all-elements choice must not look at them.
    f.list->list = std::move(list);
}

void Report::refresh(Family& f) { RefreshList(rq_, f); }

// The (element number, name) pairs of a family in list order.
std::vector<std::pair<int, std::string>> Report::elementsOf(Family& f)
{
    std::vector<std::pair<int, std::string>> out;
    if (!f.list) {
        // A family without a list still gives one pair, its fixed element with an empty name, so
        // callers need no separate path.
        out.emplace_back(f.element, std::string());
        return out;
    }
    if (f.list->all) refresh(f);
    for (std::size_t i = 0; i < f.list->list.size(); ++i) {
        // The flags may be fewer than the elements; an element without a flag counts as not
        // chosen.
        const bool chosen = f.list->all || (i < f.list->chosen.size() && f.list->chosen[i]);
        if (chosen) out.emplace_back(f.list->list[i].RecordNo, f.list->list[i].Name);
    }
    return out;
}

// A table line: its cells one after the other, on the printer and in the text file alike, which a reader opens
// as plain text.
void Report::cells(const std::vector<std::string>& c)
{
    std::string line;
    for (const std::string& s : c) line += s;
    if (pr_) pr_->printLine(line);
    else out_.fileLine(line);
}

void Report::printTaggedHeader(const std::array<std::string, 3>& lines, int lastTag)
{
    for (const std::string& l : lines)
        if (!l.empty()) pr_->printLine(JoinedCells(l, lastTag));
}

// Starts a page: counts it, sets the line count to what the page header used, and writes the
// title, the contents on page 1 and the column headings. The printer's first page is not started
// here, since the caller has it open already. Outside English the parts of the title are joined in
// the opposite order.
void Report::heading()
{
    ++page_;
    ++res_.pages;
    lineCount_ = 0;
    std::string a = P(1) + " ", b, c;
    const bool extra = rq_.mode == ExtraItems;
    if (extra) {
        b = P(34) + "  ";
    } else {
        b = " ";
        const std::string spaces = summaryForm_ ? "  " : " ";
        c = (rq_.mode == SlabLevel ? rq_.slabName : P(4)) + spaces;
    }
    const std::string title = english() ? a + b + c : c + b + a;
    // The first page names what the report holds.
    const std::vector<std::string> contents = page_ == 1 ? contents_ : std::vector<std::string>{};
    const std::string pageLine = Blanks(50) + P(37) + " " + std::to_string(page_);
    const std::string units = cx_.unitSystem == 1 ? P(41) : P(42);
    const bool detailed = !summaryForm_;
    if (pr_) {
        if (page_ > 1) shell::StartPrinterPage(*pr_);
        int16_t lc = 0;
        shell::PrintPageHeader(*pr_, lc, 0, cx_.projectTitle, cx_.headerLines[0], cx_.headerLines[1], cx_.headerLines[2],
                        english() ? title : std::string(), static_cast<int16_t>(cx_.dateOrder));
        lineCount_ = lc;
        if (cx_.nonEnglish == 1) {
            // Moves the title towards the middle: 30 characters give (78 - 30) / 3 = 16 blanks. A
            // title of more than 75 characters would give less than 1 and gets a single blank.
            int n = static_cast<int>(std::floor((78.0 - static_cast<double>(title.size())) / 3.0));
            if (n < 1 || n > 79) n = 1;
            SetPrinterFontStyle(*pr_, 6);
            pr_->printLine(Blanks(n) + c + b + a);
        }
        SetPrinterFontStyle(*pr_, 7);
        for (const std::string& l : contents) pr_->printLine(l);
        // The contents lines take room on the page, so the first page holds fewer rows.
        lineCount_ += static_cast<int>(contents.size());
        pr_->printLine(pageLine);
        std::array<std::string, 3> h{P(40), units, P(43)};
        // The schedule has one more column, for the sketches. Its heading is added to cell 7, and
        // the closing "@8:" marks where that cell ends for JoinedCells, which is told to stop at
        // 7.
        if (detailed) {
            h[0] += Blanks(6) + P(15) + "@8:";
            h[1] += "@8:";
            h[2] += Blanks(3) + std::string(23, '-') + "@8:";
        }
        printTaggedHeader(h, detailed ? 7 : 6);
        SetPrinterFontStyle(*pr_, 8);
        // Sketches are placed in centimetres, so the positions read from the printer for them must
        // be in that unit.
        pr_->setScaleMode(platform::PrinterScale::Centimeters);
    } else {
        res_.viewerHeadLines = 0;
        out_.fileLine("");
        if (english()) {
            out_.fileLine(Blanks(extra ? 19 : 10) + title);
        } else if (extra) {
            out_.fileLine(Blanks(19) + b + a);
        } else {
            out_.fileLine(Blanks(10) + c + b + a);
        }
        for (const std::string& l : contents) out_.fileLine(l);
        out_.fileLine("");
        out_.fileLine(pageLine);
        out_.fileLine(JoinedCells(P(40)));
        out_.fileLine(JoinedCells(units));
        out_.fileLine(JoinedCells(P(43)));
    }
}

void Report::block(BlockKind kind, const std::string& part1, const std::string& part2, float total)
{
    // The room for the whole block is checked first, so a total is not parted from its lines: with
    // 60 lines a page, a count of 57 still fits and 58 starts a new page. Three lines are counted
    // even for ReportTotal, which has no line before its cells.
    if (lineCount_ + 3 > cx_.linesPerPage) heading();
    lineCount_ += 3;
    // Before the cells.
    switch (kind) {
    case Subtotal: separator(); break;
    case KindTotal:
    case ExtraTotal:
        // Totals under the title of prompt 34 follow a separator; under other titles a blank line
        // sets them off.
        if (reportTitle_ == P(34)) separator();
        else emptyLine();
        break;
    case ExtraSummaryTotal:
    case SummaryTotal: separator(); break;
    case ReportTotal: break;
    }
    const std::string joined = english() ? part1 + part2 : part2 + part1;
    std::vector<std::string> c;
    // In English label and name share one cell. Otherwise each has its own, so that the name
    // stands in its place whatever the length of the label.
    if (english()) {
        c = {TextCell(joined, MaskLabel43), NumberCell(total, MaskTotal22), TextCell(P(45), MaskUnit)};
    } else {
        switch (kind) {
        case Subtotal:
            c = {TextCell(part2, MaskLabel12), TextCell(part1, pr_ ? MaskLabel32b : MaskLabel32), TextCell(P(45), MaskUnit),
                 NumberCell(total, pr_ ? MaskTotal22 : MaskTotal13)};
            break;
        case KindTotal:
            c = {TextCell(part2, MaskLabel12), TextCell(part1, pr_ ? MaskLabel32b : MaskLabel32), TextCell(P(45), MaskUnit),
                 NumberCell(total, MaskTotal13)};
            break;
        case ReportTotal:
            c = {TextCell(part2, MaskLabel12), TextCell(part1, MaskLabel32b), TextCell(P(45), MaskUnit),
                 NumberCell(total, MaskTotal12)};
            break;
        case SummaryTotal:
            c = {TextCell(part2, " " + Field(12) + " "), TextCell(part1, Field(32) + " "), TextCell(P(45), MaskUnit),
                 NumberCell(total, MaskTotal13)};
            break;
        case ExtraTotal:
            c = {TextCell(part2, MaskLabel12), TextCell(part1, MaskLabel32), NumberCell(total, MaskTotal22),
                 TextCell(P(45), MaskUnit)};
            break;
        case ExtraSummaryTotal:
            if (pr_) c = {TextCell(part1, MaskLabel12), TextCell(part2, MaskLabel32), NumberCell(total, MaskTotal22),
                          TextCell(P(45), MaskUnit)};
            else c = {TextCell(part2, MaskLabel12), TextCell(part1, MaskLabel32), NumberCell(total, MaskTotal22),
                      TextCell(P(45), MaskUnit)};
            break;
        }
    }
    cells(c);
    separator();
}

void Report::notWeighedLine()
{
    // Bars without a catalogue weight were added to the total as 0, so their number is told below
    // it.
    if (res_.notWeighed <= 0) return;
    const std::string text = cx_.notWeighedText + " " + std::to_string(res_.notWeighed);
    if (pr_) pr_->printLine(text);
    else out_.fileLine(text);
}

// Writes one element's rows and its total. An element without rows leaves nothing on the page, not
// even a total of 0.
void Report::scheduleElement(const Family& f, int filter, int element, const std::string& name)
{
    const std::string key = ElementKey(f.kind, f.slab, element);
    if (key.empty()) return;
    const std::vector<QRow> rows = ElementRows(store_, key, false);
    if (rows.empty()) return;
    bool sketches = false;
    // Bar files belong to the families with a list and to check box 3 of a slab. When the file
    // does not open, the whole element is printed without sketches.
    if (pr_ && sk_ && (f.listKind != 0 || (rq_.mode == SlabLevel && filter == 3)))
        sketches = sk_->open(rq_.mode, filter, rq_.slabNo, name);
    if (cx_.progress) cx_.progress(0, static_cast<int>(rows.size()), 0);
    const bool generalItems = rq_.mode == FoundationLevel && filter == 1;
    for (std::size_t m = 0; m < rows.size(); ++m) {
        const QRow& r = rows[m];
        if (cx_.progress) cx_.progress(0, static_cast<int>(rows.size()), static_cast<int>(m + 1));
        std::string text;
        // General rows show their own description, or the family's title when it is blank. Rows of
        // a named element show the name on the first line only.
        if (r.beamIndex == 0 || generalItems) {
            text = platform::Trim(r.description);
            if (text.empty()) text = reportTitle_;
        } else {
            text = m == 0 ? name : std::string();
        }
        const ScheduleLine line = scheduleLine(r, text);
        const std::vector<std::string>& c = line.cells;
        const float weight = line.weight;
        if (pr_) {
            pr_->setScaleMode(platform::PrinterScale::Centimeters);
            pr_->printLine();
            std::string head;
            for (int i = 0; i < 6; ++i) head += c[static_cast<std::size_t>(i)];
            pr_->print(head);
            // The position is read after six cells and before the weight; 1.7 cm further on leaves
            // room for the weight, and the sketch starts there at the height of this line.
            const float x = static_cast<float>(pr_->currentX() + 1.7);
            const float y = static_cast<float>(pr_->currentY());
            pr_->print(c[6]);
            pr_->endLine();
            pr_->printLine();
            bool drawn = false;
            // Drawn when the row and the blank line after it are done. The sketch source must put
            // the printer's position back, as the next row continues from it.
            if (sketches) drawn = sk_->draw(*pr_, rq_.mode, filter, x, y, r.shape, r.ironIndex, rq_.roundup);
            lineCount_ += drawn ? 2 : 1;
        } else {
            cells(c);
        }
        elementTotal_ += weight;
        res_.total += weight;
        if (lineCount_ > cx_.linesPerPage) heading();
    }
    if (cx_.progress) cx_.progress(0, static_cast<int>(rows.size()), 0);
    // Families with a list end each element with a subtotal under its name; the others hold one
    // element, so their total carries the family's title.
    if (f.listKind != 0) block(Subtotal, P(44) + " ", name + "  ", elementTotal_);
    else block(KindTotal, P(44) + " ", reportTitle_ + "  ", elementTotal_);
    elementTotal_ = 0;
}

// Counts the row and builds its cells but does not add the weight to a total; the caller does
// that. The length is rounded before the weighing, so the printed length and weight agree.
Report::ScheduleLine Report::scheduleLine(const QRow& r, const std::string& text)
{
    res_.printedAnything = true;
    ++res_.rows;
    const float length = shell::RoundUpToStep(rq_.roundup, r.length);
    float kg = 0, area = 0;
    const bool found = cat_.find(r.diameter, kg, area);
    const float weight = found ? LineWeight(r.quantity, kg, length) : 0.0f;
    if (!found) ++res_.notWeighed;
    // The count is shown without its fraction but weighed with it: 2.5 bars of 1 kg/m and 400 cm
    // show 2 and weigh 10 kg.
    return {{NumberCell(r.ironIndex, MaskNo), TextCell(text, MaskText20), TextCell(steelText(r.ironType), MaskKind),
             NumberCell(std::trunc(r.quantity), MaskCount), NumberCell(r.diameter, MaskLen), NumberCell(length, MaskLen),
             weightCell(found, weight)},
            weight};
}

void Report::schedule()
{
    // The heading comes before it is known whether there are rows, so a choice without rows still
    // gives a page with headings and no totals.
    heading();
    for (int k = 1; k <= 6; ++k) {
        if (rq_.filters[static_cast<std::size_t>(k)] == 0) continue;
        Family f;
        if (!family(k, f)) continue;
        reportTitle_ = P(f.titlePrompt);
        for (const auto& [element, name] : elementsOf(f)) scheduleElement(f, k, element, name);
    }
    if (!res_.printedAnything) return;
    if (rq_.mode == SlabLevel) {
        block(ReportTotal, P(44) + "  ", rq_.slabName + "  ", res_.total);
    } else {
        // Set before the call because block compares it with prompt 34 to choose the line before
        // the total.
        reportTitle_ = P(4);
        block(KindTotal, P(44) + " ", reportTitle_ + "  ", res_.total);
    }
    notWeighedLine();
}

void Report::extraSchedule()
{
    heading();
    for (int k = 1; k <= 6; ++k) {
        if (rq_.filters[static_cast<std::size_t>(k)] == 0) continue;
        Family f;
        if (!family(k, f)) continue;
        reportTitle_ = P(f.titlePrompt);
        float categoryTotal = 0;
        const std::vector<QRow> rows = ElementRows(store_, ElementKey(0, 0, f.element), false);
        if (rows.empty()) continue;
        if (cx_.progress) cx_.progress(0, static_cast<int>(rows.size()), 0);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const QRow& row = rows[r];
            if (cx_.progress) cx_.progress(0, static_cast<int>(rows.size()), static_cast<int>(r + 1));
            std::string text = platform::Trim(row.description);
            // A first row without a description takes the category's title; later ones show an
            // equals sign in its place.
            if (text.empty()) text = r == 0 ? reportTitle_ : std::string("    =");
            const ScheduleLine line = scheduleLine(row, text);
            cells(line.cells);
            const float weight = line.weight;
            categoryTotal += weight;
            res_.total += weight;
            // Rows count towards the page on the printer only. In the text file just the totals
            // count here, so its heading repeats far less often.
            lineCount_ += pr_ ? 1 : 0;
            if (lineCount_ > cx_.linesPerPage) heading();
        }
        if (cx_.progress) cx_.progress(0, static_cast<int>(rows.size()), 0);
        block(ExtraTotal, P(44) + " ", reportTitle_ + "  ", categoryTotal);
    }
    if (!res_.printedAnything) return;
    reportTitle_ = P(34);
    block(ExtraTotal, P(44) + " ", reportTitle_ + "  ", res_.total);
    notWeighedLine();
}

// Gathers the rows of all chosen elements before it writes anything, so a choice without rows
// gives no page at all, unlike the schedules. summaryForm_ has to be set before heading, which
// leaves out the sketch column by it.
void Report::summary()
{
    summaryForm_ = true;
    SummaryTable table;
    for (int k = 1; k <= 6; ++k) {
        if (rq_.filters[static_cast<std::size_t>(k)] == 0) continue;
        Family f;
        if (!family(k, f)) continue;
        for (const auto& [element, name] : elementsOf(f)) {
            (void)name;
            const std::string key = ElementKey(f.kind, f.slab, element);
            if (key.empty()) continue;
            const bool byDiameter = rq_.mode != ExtraItems;
            // Lengths are rounded before they become part of the key, so 248 and 250 merge into
            // one line when both round up to 250.
            for (const QRow& r : ElementRows(store_, key, byDiameter))
                table.add(r.diameter, shell::RoundUpToStep(rq_.roundup, r.length), r.quantity, r.ironType);
        }
    }
    if (table.entries().empty()) return;
    table.sort();
    heading();
    const int n = static_cast<int>(table.entries().size());
    if (cx_.progress) cx_.progress(0, n, 0);
    for (int j = 0; j < n; ++j) {
        const SummaryEntry& e = table.entries()[static_cast<std::size_t>(j)];
        if (cx_.progress) cx_.progress(0, n, j + 1);
        float d = 0, len = 0;
        int type = 0;
        // The diameter is read back from the key's text and then compared exactly with the
        // catalogue, so the text must give back the same single that went in.
        SummaryTable::split(e.key, d, len, type);
        float kg = 0, area = 0;
        const bool found = cat_.find(d, kg, area);
        const float weight = found ? LineWeight(e.value, kg, len) : 0.0f;
        if (!found) ++res_.notWeighed;
        res_.total += weight;
        res_.printedAnything = true;
        ++res_.rows;
        // The line stands for bars of several elements, so the text cell is empty; it is still
        // written, to keep the columns in place.
        cells({NumberCell(j + 1, MaskNo), TextCell("", MaskText20), TextCell(steelText(type), MaskKind),
               NumberCell(std::trunc(e.value), MaskCount), NumberCell(d, MaskLen), NumberCell(len, MaskLen),
               weightCell(found, weight)});
        // Summary rows count in the text file too, so its heading repeats by page length.
        ++lineCount_;
        if (lineCount_ > cx_.linesPerPage) heading();
    }
    if (cx_.progress) cx_.progress(0, n, 0);
    if (rq_.mode == ExtraItems) {
        reportTitle_ = P(34);
        block(ExtraSummaryTotal, P(44) + " ", P(34) + "  ", res_.total);
    } else {
        const std::string s2 = (rq_.mode == SlabLevel ? rq_.slabName : P(4)) + "  ";
        block(SummaryTotal, P(44) + "  ", s2, res_.total);
    }
    notWeighedLine();
}

// Prints nothing and stops at the first element with a row. It follows the same path from check
// box to key as the reports, so both agree on what a level holds.
bool Report::holdsRows()
{
    for (int k = 1; k <= 6; ++k) {
        if (rq_.filters[static_cast<std::size_t>(k)] == 0) continue;
        Family f;
        if (!family(k, f)) continue;
        for (const auto& [element, name] : elementsOf(f)) {
            (void)name;
            const std::string key = ElementKey(f.kind, f.slab, element);
            if (!key.empty() && !ElementRows(store_, key, false).empty()) return true;
        }
    }
    return false;
}

ReportResult Report::run()
{
    if (store_.rowCount() <= 0) return res_;
    // Built before the first heading, which prints these lines on page 1.
    if (!cx_.holdsText.empty()) contents_ = ReportContentsLines(rq_, cx_);
    if (rq_.form == Summary) summary();
    else if (rq_.mode == ExtraItems) extraSchedule();
    else schedule();
    // Flushed here so that a failed write reaches the caller; the same failure in the destructor
    // of the output would be swallowed.
    out_.flush();
    return res_;
}

} // namespace

// The request is taken by value because the run replaces its lists for an all-elements choice; the
// caller's copy stays as it was.
ReportResult RunQuantityReport(IronStore& store, const DiameterTable& catalogue, ReportRequest request,
                               const ReportContext& context, ReportOutput& output, SketchSource* sketches)
{
    Report r(store, catalogue, request, context, output, sketches);
    return r.run();
}

// Runs the requests one after the other and adds up their results. A single request is run even
// when it holds nothing.
ReportResult RunQuantityReports(IronStore& store, const DiameterTable& catalogue,
                                const std::vector<ReportRequest>& requests, const ReportContext& context,
                                ReportOutput& output, SketchSource* sketches)
{
    ReportResult sum;
    for (const ReportRequest& rq : requests) {
        // Of several levels, one that holds nothing is left out rather than printed as an empty page.
        if (requests.size() > 1) {
            // The probe may refresh its lists, so it works on a copy of the constant request.
            ReportRequest probe = rq;
            if (!Report(store, catalogue, probe, context, output, sketches).holdsRows()) continue;
        }
        // A printed level after one that printed starts on a new page.
        if (sum.printedAnything && output.printer()) shell::StartPrinterPage(*output.printer());
        const ReportResult r = RunQuantityReport(store, catalogue, rq, context, output, sketches);
        // The head lines are those of the first level that printed; this must be tested before the
        // sum's own flag is raised below.
        if (r.printedAnything && !sum.printedAnything) sum.viewerHeadLines = r.viewerHeadLines;
        sum.rows += r.rows;
        sum.pages += r.pages;
        sum.notWeighed += r.notWeighed;
        sum.total += r.total;
        sum.printedAnything = sum.printedAnything || r.printedAnything;
    }
    return sum;
}

// Gives one entry per ticked family, its title followed by the chosen names, broken at `width`.
// The label stands before the first family, and the later ones are indented by its length.
std::vector<std::string> ReportContentsLines(const ReportRequest& request, const ReportContext& context,
                                             std::size_t width)
{
    ReportRequest rq = request;
    std::vector<std::string> out;
    const std::string label = context.holdsText + " ";
    for (int k = 1; k <= 6; ++k) {
        if (rq.filters[static_cast<std::size_t>(k)] == 0) continue;
        Family f;
        if (!FamilyOf(rq, k, f)) continue;
        std::string line = (out.empty() ? label : Blanks(static_cast<int>(label.size()))) + context.P(f.titlePrompt);
        if (f.list) {
            if (f.list->all) RefreshList(rq, f);
            std::vector<std::string> names;
            for (std::size_t i = 0; i < f.list->list.size(); ++i)
                if (f.list->all || (i < f.list->chosen.size() && f.list->chosen[i]))
                    names.push_back(platform::Trim(f.list->list[i].Name));
            line += ":";
            // Each name brings its own leading blank. If the line so far has 12 characters, indent
            // is 13 and a continued line starts with 12 blanks, so its first name stands in column
            // 14, under the first name above.
            const std::size_t indent = line.size() + 1;
            if (names.empty()) line += " -";
            for (std::size_t i = 0; i < names.size(); ++i) {
                const std::string word = " " + names[i] + (i + 1 < names.size() ? "," : "");
                // The second condition asks for a name on the line before it is broken. A name too
                // long for the width then runs past it, without an empty line being put out first.
                if (line.size() + word.size() > width && line.size() > indent) {
                    out.push_back(line);
                    line = Blanks(static_cast<int>(indent) - 1);
                }
                line += word;
            }
        }
        out.push_back(line);
    }
    return out;
}

} // namespace quantities::report
