#include "sheets/locate/LocateBeamCommands.h"

#include "beams/BarLayers.h"
#include "beams/BarRecord.h"
#include "beams/SteelCollectors.h"
#include "details/SectionMarks.h"
#include "drawing/AttributeRows.h"
#include "drawing/SheetPictureSurface.h"
#include "drawing/DisplayList.h"
#include "drawing/DrawingGlobals.h"
#include "sheets/redraw/SheetRedraw.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "quantities/SteelQuantities.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/SheetOperations.h"
#include "sheets/records/SheetFiles.h"
#include "sheets/records/SheetItemFile.h"
#include "sheets/locate/LocateFlow.h"
#include "sheets/locate/LocateGroupCommands.h"
#include "sheets/locate/LocateServices.h"
#include "sheets/locate/PlacedMarks.h"
#include "sheets/redraw/LocatedRedraw.h"
#include "shell/Host.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"
#include "state/Project.h"
#include "state/Settings.h"
#include "structure/BeamStructures.h"
#include "structure/PlacedItems.h"

#include <cmath>
#include <set>
#include <tuple>
#include <utility>

namespace sheets::locate {

namespace {

constexpr int MessageBadSpan = 1192;
constexpr int MessageSectionReplaced = 1561;
constexpr int MessageBarsNotStored = 1524;
constexpr int MessageSectionRowsNotStored = 1591;
constexpr int FirstCodedKindWord = 1193;   // 1193..1195: the kind words of font slot 2
constexpr int QuestionReplaceElevation = 1568;
constexpr int QuestionReplaceSection = 1680;
constexpr int MessageBarsNotRenumbered = 1570;
constexpr int MessagePairTaken = 1571;
constexpr int MessageBeamRefused = 1603;

std::string Gnrl(int line)
{
    const PromptArray p = LoadFormPrompts("GNRL", line, 1);
    return p.size() > 1 ? p[1] : std::string();
}

// Whether the beam's stored bars cannot be built (the bar detailing refused it and kept its best attempt): such
// bars are not placed on a sheet as if they could. A beam without a bar file is no refused one.
bool StoredBarsRefused(const std::string& slabName, const structure::BeamRecord& rec)
{
    std::string slab = platform::Trim(slabName);
    const int16_t slabNo = FindSlabNo(slab);
    if (slabNo <= 0) return false;
    const std::string name = beams::BeamBarFileName(platform::Trim(rec.Name), slabNo);
    if (name.empty()) return false;
    const std::string path = platform::JoinPath(state::Project.Path, name);
    if (platform::FileLen(path) <= 0) return false;
    try {
        platform::ScopedFile file{platform::FreeFile()};
        platform::OpenRandom(file.no(), path, beams::BarRecordLength);
        return beams::BarsRefused(rec, beams::ReadBars(file.no()));
    } catch (const platform::RuntimeError&) {
        return false;   // unreadable bars are told where they are drawn
    }
}

std::string Global(int k)
{
    const auto& g = state::Prompts.Global;
    return k >= 0 && k < static_cast<int>(g.size()) ? g[static_cast<std::size_t>(k)] : std::string();
}

bool PickBeam(BeamPick& p)
{
    return shell::ThePickers().pickBeam(p);
}

// A beam record found by slab and name, with where it lives.
struct BeamRef {
    int16_t slabNo = 0;
    int16_t recordNo = 0;
    structure::BeamRecord rec;
};

bool ReadBeam(const std::string& slabName, const std::string& beamName, BeamRef& out)
{
    std::string slab = slabName, beam = beamName;
    if (!platform::IsUsableName(platform::Trim(beam), 20)) return false;   // never made into a file name
    FindBeamIndex(slab, beam, out.recordNo);
    if (out.recordNo <= 0) return false;
    out.slabNo = FindSlabNo(slab);
    return out.slabNo > 0 && structure::ReadStructure(state::Project.Path, out.slabNo, out.recordNo, out.rec);
}

bool ReadBeamAt(const std::string& slabName, int16_t recordNo, structure::BeamRecord& rec)
{
    std::string slab = slabName;
    const int16_t slabNo = FindSlabNo(slab);
    return slabNo > 0 && structure::ReadStructure(state::Project.Path, slabNo, recordNo, rec) && rec.Flag == "1";
}

bool WriteBeam(const BeamRef& b) { return structure::WriteStructure(state::Project.Path, b.slabNo, b.recordNo, b.rec); }

std::string KindWord(int16_t kind)
{
    const int k = kind == 2 ? 94 : kind == 3 ? 105 : 93;
    return platform::Trim(Global(k));
}

// The beam's span entries follow the section items: an entry is cleared only when no live section of that span
// is left on any sheet, and names a sheet that still holds one.
void FollowSpanItems(structure::BeamRecord& rec, const std::vector<structure::PlacedItemRef>& sections,
                     const std::set<int>& spans)
{
    for (int s : spans) {
        if (s < 1 || s > 31) continue;
        const structure::PlacedItemRef* left = nullptr;
        for (const auto& r : sections)
            if (details::ItemWhole(r.index) == s) left = &r;
        if (!left) {
            rec.SectionSheetNo(s) = 0;
            rec.SectionSheetName(s).clear();
            rec.SectionLabel(s).clear();
        } else if (!platform::EqualsNoCase(platform::Trim(rec.SectionSheetName(s)), left->sheet)) {
            rec.SectionSheetName(s) = left->sheet;
        }
    }
}

// After items of a beam went: the elevation mark and the quantity rows stay while an elevation of the beam is
// left on any sheet; the span entries follow their sections.
void FollowBeamItems(const std::string& slab, const std::string& beam, const std::set<int>& spans)
{
    BeamRef b;
    if (!ReadBeam(slab, beam, b)) return;
    const auto elevations = structure::FindPlacedItems(state::Project.Path, slab, beam, {sheets::records::KindBeamElevation});
    if (elevations.empty()) {
        std::string s = slab, n = beam;
        beams::DelBeamIronQnt(state::Project.Path, s, n);
        if (!ReadBeam(slab, beam, b)) return;   // the store may renumber the record's marks
        b.rec.Located = 0;
        b.rec.LocatedSheet.clear();
    } else {
        bool named = false;
        for (const auto& e : elevations) named = named || platform::EqualsNoCase(e.sheet, platform::Trim(b.rec.LocatedSheet));
        if (!named) b.rec.LocatedSheet = elevations.back().sheet;
    }
    FollowSpanItems(b.rec, structure::FindPlacedItems(state::Project.Path, slab, beam, {sheets::records::KindBeamSection}), spans);
    if (!WriteBeam(b)) TellMarksNotFollowed();
}

std::set<int> AllSpans()
{
    std::set<int> s;
    for (int i = 1; i <= 31; ++i) s.insert(i);
    return s;
}

// Placing a beam stores each span's section's stirrups as drawn on a sheet (and a rib's mesh row), the section
// laid out at the elevation's point.
void StoreSectionBars(const std::string& slab, const std::string& beam, const structure::BeamRecord& rec, float x,
                      float y, int16_t fontSlot)
{
    const std::string word = KindWord(rec.Kind);
    for (int i = 1; i <= rec.spanCount(); ++i) {
        details::SectionArgs c;
        c.originX = x;
        c.originY = y;
        c.slabName = slab;
        c.elementName = beam;
        c.index = static_cast<int16_t>(i);
        c.label = platform::Trim(Global(52)) + word + "-" + platform::Trim(beam) + "-" + std::to_string(i);
        c.cutPosition = 0;
        c.outHeight = 10;
        c.outWidth = 10;
        c.scale = 20;
        c.fontSlot = fontSlot;
        details::StoreBeamSectionRecords(c, details::PlacedSectionRecords::StirrupsAndMeshRow);
    }
}

// The beam's rows stored and numbered on the sheet, and its elevation mark naming that sheet: SaveBeamIronQnt's
// result (0 stored; 1 nothing to count; 2 the store did not take them, told), -1 when the beam or the sheet is
// not found.
int StoreBeamRowsOn(const std::string& slab, const std::string& beam, const std::string& sheet)
{
    BeamRef b;
    if (!ReadBeam(slab, beam, b)) return -1;
    const long sheetNo = FindSheetEntry(state::Project.Path, sheet);
    if (sheetNo < 1 || sheetNo > 32767) return -1;
    // The rows are keyed and numbered on the sheet that shows the elevation.
    const int16_t keep = state::Project.SheetNo;
    state::Project.SheetNo = static_cast<int16_t>(sheetNo);
    int16_t result = 1;
    std::string s = slab, n = beam;
    try {
        beams::SaveBeamIronQnt(state::Project.Path, s, n, result);
    } catch (...) {
        state::Project.SheetNo = keep;
        throw;
    }
    state::Project.SheetNo = keep;
    if (result != 0) return result;
    if (!ReadBeam(slab, beam, b)) return -1;
    b.rec.Located = -1;
    b.rec.LocatedSheet = platform::Trim(sheet);
    return WriteBeam(b) ? 0 : 2;
}

// ---- kind 10 ----------------------------------------------------------------------------------------------------

class BeamElevationFlow : public PlacementFlow {
public:
    BeamElevationFlow() : PlacementFlow(sheets::records::KindBeamElevation, 1, drawing::AttrRow::BeamElevations, 50) {}

private:
    ElementList beams_;
    std::string lastPlaced_;
    bool replacing_ = false;    // the placement replaces the beam's elevation on this sheet (asked in choose)
    bool renumbered_ = false;   // the placement numbered the beam's bars again

    bool prepare() override
    {
        int16_t n = 0;
        std::string slab = slab_;
        ListSlabBeams(slab, n, beams_);
        return n > 0 && !beams_.empty();
    }

    Choice choose() override
    {
        BeamPick p;
        p.mode = 1;
        p.slabName = platform::Trim(state::Project.SlabName);
        p.beams = beams_;
        p.position = 1;
        for (std::size_t i = 0; i < beams_.size(); ++i)
            if (!lastPlaced_.empty() && platform::EqualsNoCase(beams_[i].Name, lastPlaced_))
                p.position = static_cast<int16_t>(i + 1);
        p.scale = scale_;
        p.fontSlot = fontSlot_;
        if (!PickBeam(p)) return Choice::End;
        scale_ = p.scale <= 0 ? 50 : p.scale;
        if (p.position < 1 || p.position > static_cast<int>(beams_.size())) return Choice::Again;
        const ElementRow& row = beams_[static_cast<std::size_t>(p.position - 1)];
        slab_ = p.slabName;
        element_ = row.Name;
        structure::BeamRecord rec;
        if (!ReadBeamAt(slab_, row.RecordNo, rec) || !platform::IsUsableName(element_, 20)) return Choice::Again;
        if (mode_ == InputMode::Draw && StoredBarsRefused(slab_, rec)) {
            ShowMessage(Gnrl(MessageBeamRefused));
            return Choice::Again;
        }
        // An elevation of the beam already on this sheet is replaced only when the engineer says so; the new one
        // is numbered as a new placement is.
        replacing_ = findItem([this](const sheets::records::SheetItemRecord& it) { return sameBeam(it); }) != 0;
        if (replacing_) {
            int16_t answer = 0;
            AskYesNo(Gnrl(QuestionReplaceElevation), answer);
            if (answer != 1) return Choice::Again;
        }
        outline_ = measuredOutline(rec);
        return Choice::Chosen;
    }

    bool sameBeam(const sheets::records::SheetItemRecord& it) const
    {
        return platform::EqualsNoCase(platform::Trim(it.name2), slab_) && platform::EqualsNoCase(platform::Trim(it.name1), element_);
    }

    // The frame round everything the elevation draws (its last bar row, its labels and their rings too); the bar
    // layout's frame when the elevation cannot be measured.
    std::vector<drawing::PointW> measuredOutline(const structure::BeamRecord& rec) const
    {
        std::vector<drawing::PointW> outline =
            MeasuredElevationOutline({0, 0, slab_, element_, scale_, fontSlot_}, drawing::DetailPurpose::Place);
        return outline.empty() ? OutlineOfSize(rec.DetailFrame[0], rec.DetailFrame[1]) : outline;
    }

    long recordToWrite() override
    {
        const long r = findItem([this](const sheets::records::SheetItemRecord& it) { return sameBeam(it); });
        if (r == 0) return 0;
        cmd_.file().read(r);
        const sheets::records::SheetItemRecord item = records::SheetItem;
        takeOutlineAndErase(item);
        width_ = item.width;
        element_ = platform::Trim(item.name1);
        slab_ = platform::Trim(item.name2);
        // A placement the engineer let replace the earlier elevation is drawn at the scale it was measured at; a
        // move that meets another elevation of the beam keeps that one's scale.
        if (!replacing_) scale_ = sheets::records::ElevationView(item).scale();
        return r;
    }

    void fillItem(sheets::records::SheetItemRecord& it) override
    {
        sheets::records::ElevationView(it).setScale(scale_);
        lastPlaced_ = element_;
    }

    bool markPlaced() override
    {
        renumbered_ = false;
        BeamRef b;
        if (!ReadBeam(slab_, element_, b)) return true;
        // Numbered on another sheet (marks per sheet), the beam's rows are numbered again here, after the marks
        // this sheet already uses, so that none of its marks names another bar on this sheet. An elevation that
        // replaces the beam's earlier one on this sheet is numbered again as a new one is, and so are bars whose
        // rows no longer are theirs (detailed again, edited): no sheet shows a mark that names no row.
        const bool replacing = std::exchange(replacing_, false);
        const bool again = b.rec.Located != 0 &&
                           (replacing || RowsNumberedElsewhere(1, b.slabNo, b.recordNo) ||
                            !beams::BeamRowsInStep(state::Project.Path, slab_, element_));
        if (b.rec.Located == 0 || again) {
            int16_t result = 1;
            std::string s = slab_, n = element_;
            // Rows the beam still has (numbered elsewhere, or left by an earlier placement) go before the new ones.
            std::vector<quantities::SteelRow> numbered;
            if (platform::FileExists(platform::JoinPath(state::Project.Path, "Iron.MDB")))
                numbered = quantities::IronStore(state::Project.Path).rowsOfElement(quantities::ElementKey(1, b.slabNo, b.recordNo));
            if (!numbered.empty()) beams::DelBeamIronQnt(state::Project.Path, s, n);
            beams::SaveBeamIronQnt(state::Project.Path, s, n, result);
            if (result == 2) {
                // Bars that are not in the quantities are never drawn: nothing was written, nothing is placed, and
                // rows that left the sheet numbering them go back to it (its elevation keeps them).
                PutRowsBack(numbered);
                ShowMessage(Gnrl(MessageBarsNotStored));
                markTold_ = true;
                return false;
            }
            if (result != 0) ShowMessage(Global(7));   // nothing to count: left unlocated, the next placement tries again
            if (!ReadBeam(slab_, element_, b)) return true;   // the store numbered the beam's bars in its record
            renumbered_ = result == 0 && !numbered.empty();
            if (result == 0) b.rec.Located = -1;
            // Its rows left the other sheet but could not be stored here: unlocated, so the next placement
            // numbers them again.
            else if (again) b.rec.Located = 0;
            if (again && result != 0 && !WriteBeam(b)) return false;
        }
        if (b.rec.Located != 0) {
            b.rec.LocatedSheet = platform::Trim(state::Project.SheetName);
            if (!WriteBeam(b)) return false;
        }
        StoreSectionBars(slab_, element_, b.rec, lastX_, lastY_, fontSlot_);
        return true;
    }

    void followMarks() override { FollowBeamItems(slab_, element_, {}); }

    void drawDetail(float x, float y) override
    {
        if (std::exchange(renumbered_, false)) {
            // The earlier elevation and the beam's sections on the picture show the old marks: drawn anew from
            // the sheet, the picture shows the marks the beam now holds.
            drawing::ClearDrawingArea(sheets::Editor.picture);
            sheets::redraw::RedrawAll(sheets::Editor.picture);
            return;
        }
        drawing::SheetPictureSurface picture(sheets::Editor.picture);
        drawing::DrawContext placing = drawing::EditorContextOn(picture);
        placing.purpose = drawing::DetailPurpose::Place;
        details::ElevationCall c{x, y - details::ElevationOffsetY, slab_, element_, scale_, fontSlot_};
        details::DrawBeamElevation(placing, c);
    }

    void takeItem(const sheets::records::SheetItemRecord& item) override
    {
        element_ = platform::Trim(item.name1);
        slab_ = platform::Trim(item.name2);
        scale_ = sheets::records::ElevationView(item).scale();
    }

    void afterDelete(const sheets::records::SheetItemRecord& item) override
    {
        // The beam's sections on this sheet go with its elevation.
        const std::string slab = platform::Trim(item.name2), beam = platform::Trim(item.name1);
        records::SheetItemFile& f = cmd_.file();
        const long count = f.recordCount();
        for (long i = 2; i <= count; ++i) {
            f.read(i);
            if (records::SheetItem.isLive() && records::SheetItem.kind == sheets::records::KindBeamSection &&
                platform::EqualsNoCase(platform::Trim(records::SheetItem.name2), slab) && platform::EqualsNoCase(platform::Trim(records::SheetItem.name1), beam))
                f.setLive(i, false);
        }
        FollowBeamItems(slab, beam, AllSpans());
    }

    std::vector<int16_t> deleteAllKinds() const override
    {
        return {sheets::records::KindBeamElevation, sheets::records::KindBeamSection};
    }

    void afterDeleteAll(const std::vector<sheets::records::SheetItemRecord>& removed) override
    {
        std::set<std::pair<std::string, std::string>> beams;
        for (const auto& it : removed) beams.insert({platform::UCase(platform::Trim(it.name2)), platform::UCase(platform::Trim(it.name1))});
        for (const auto& [slab, beam] : beams) FollowBeamItems(slab, beam, AllSpans());
    }

    void redrawOwn(int32_t pen) override { redraw::RedrawLocatedItems(sheets::Editor.picture, kind_, pen); }
};

// ---- kind 11 ----------------------------------------------------------------------------------------------------

class BeamSectionFlow : public SectionFlow {
public:
    BeamSectionFlow() : SectionFlow(sheets::records::KindBeamSection, 2, drawing::AttrRow::SectionConcrete, drawing::DetailPurpose::PlaceBeamSections) {}

private:
    ElementList beams_;
    int16_t position_ = 0;
    bool replaced_ = false;   // the placement took the span's earlier section on this sheet
    bool asked_ = false;      // the engineer said Yes to replacing it before the point was picked

    bool prepare() override
    {
        int16_t n = 0;
        std::string slab = slab_;
        ListSlabBeams(slab, n, beams_);
        return n > 0 && !beams_.empty();
    }
    bool needsSheetRecords() const override { return mode_ == InputMode::Delete || mode_ == InputMode::Change; }

    Choice choose() override
    {
        BeamPick p;
        p.mode = 2;
        p.slabName = platform::Trim(state::Project.SlabName);
        p.beams = beams_;
        p.position = position_ == 0 ? 1 : position_;
        p.span = index_ == 0 ? 1 : index_;
        p.label = label_;
        p.location = cut_;
        p.scale = scale_;
        p.fontSlot = fontSlot_;
        if (!PickBeam(p)) return Choice::End;
        scale_ = p.scale <= 0 ? 20 : p.scale;
        position_ = p.position;
        index_ = p.span;
        label_ = platform::Trim(p.label);
        cut_ = p.location;
        if (position_ < 1 || position_ > static_cast<int>(beams_.size())) return Choice::Again;
        const ElementRow& row = beams_[static_cast<std::size_t>(position_ - 1)];
        slab_ = p.slabName;
        element_ = row.Name;
        structure::BeamRecord rec;
        if (!ReadBeamAt(slab_, row.RecordNo, rec) || rec.Located == 0 || !platform::IsUsableName(element_, 20))
            return Choice::Again;
        if (const int line = SpanRefusal(rec, index_)) {
            ShowMessage(Gnrl(line));
            return Choice::Again;
        }
        if (mode_ == InputMode::Draw && StoredBarsRefused(slab_, rec)) {
            ShowMessage(Gnrl(MessageBeamRefused));
            return Choice::Again;
        }
        // Each section's pair mark names one cut on the sheet.
        if (const std::string taken = PairTakenOnSheet(slab_, element_, index_, label_); !taken.empty()) {
            ShowMessage(Gnrl(MessagePairTaken) + " " + taken);
            return Choice::Again;
        }
        // A span has one section: a second one on this sheet replaces the first only when the engineer says so,
        // before any point is picked.
        asked_ = false;
        if (mode_ == InputMode::Draw && rec.SectionSheetNo(index_) != 0 && spanItem() != 0) {
            int16_t answer = 0;
            AskYesNo(Gnrl(QuestionReplaceSection), answer);
            if (answer != 1) return Choice::Again;
            asked_ = true;
        }
        // Measured for placing: a section placed on its own stores no bars (its elevation did), only a rib's mesh
        // row, before it is measured so that the frame holds the mark it shows. A row the store cannot take places
        // nothing.
        details::LocatedCall c = call(lastX_, lastY_);
        c.section.outHeight = 10;
        c.section.outWidth = 10;
        // A slab's mesh row stored for a section that is not placed goes again.
        std::string slab = slab_;
        if (const int16_t slabNo = FindSlabNo(slab); slabNo > 0) held_.rows(quantities::ElementKey(4, slabNo, 0));
        if (!storeRows(MeasuringPoint(c.section.originX, c.section.originY))) {
            ShowMessage(Gnrl(MessageSectionRowsNotStored));
            return Choice::Again;
        }
        const std::vector<drawing::PointW> outline = measure(c);
        cut_ = c.section.cutPosition;
        sizeH_ = c.section.outHeight;
        sizeW_ = c.section.outWidth;
        outline_ = outline.empty() ? OutlineOfSize(sizeW_, sizeH_) : outline;
        return Choice::Chosen;
    }

    // The item of the chosen span's section on this sheet (0: none).
    long spanItem()
    {
        return findItem([this](const sheets::records::SheetItemRecord& it) {
            return platform::EqualsNoCase(platform::Trim(it.name2), slab_) && platform::EqualsNoCase(platform::Trim(it.name1), element_) &&
                   details::ItemWhole(sheets::records::SectionView(it).index()) == index_;
        });
    }

    long recordToWrite() override
    {
        BeamRef b;
        if (!ReadBeam(slab_, element_, b) || index_ < 1 || index_ > 31 || b.rec.SectionSheetNo(index_) == 0) return 0;
        const long r = spanItem();
        if (r == 0) return 0;
        takeEarlierItem(r, moved_);
        // The beam record holds one section a span (its sheet, title and the elevation's cut mark): a second
        // one placed here takes the first one's item with the title, cut, size and scale chosen now; said so
        // when it was not asked before the point.
        if (!moved_) {
            if (!std::exchange(asked_, false)) ShowMessage(Gnrl(MessageSectionReplaced));
            replaced_ = true;
        }
        return r;
    }

    // The section's rows before its mark and its item: a section whose mesh row the store cannot take is not placed
    // (a drawn section is always in the quantities), and nothing of it is written.
    bool markPlaced() override
    {
        if (!storeRows({lastX_, lastY_})) {
            ShowMessage(Gnrl(MessageSectionRowsNotStored));
            markTold_ = true;
            return false;
        }
        BeamRef b;
        if (!ReadBeam(slab_, element_, b) || index_ < 1 || index_ > 31) return true;
        b.rec.SectionSheetNo(index_) = state::Project.SheetNo;
        b.rec.SectionSheetName(index_) = platform::Trim(state::Project.SheetName).substr(0, 20);
        b.rec.SectionLabel(index_) = label_.substr(0, 20);
        return WriteBeam(b);
    }

    void followMarks() override { followSpan(slab_, element_, index_); }

    void drawDetail(float x, float y) override
    {
        if (std::exchange(replaced_, false)) {
            // The earlier section and the elevation's cut mark with its old title are on the picture: drawn anew
            // from the sheet, the picture shows the one section and the title the beam now holds.
            drawing::ClearDrawingArea(sheets::Editor.picture);
            sheets::redraw::RedrawAll(sheets::Editor.picture);
            return;
        }
        drawSection(x, y);
    }

    // What a placed section stores (a rib's mesh row) is stored before it is measured and before its item is
    // written (storeRows), not as it is drawn.
    void storePlacement(const details::LocatedCall&) const override {}
    // The section's rows for the section at a point, its kind's store step; false (told by the store) when they
    // could not be stored.
    bool storeRows(std::pair<float, float> at) const
    {
        return details::LocatedKindOf(kind_)->store(call(at.first, at.second));
    }

    // The span's drawn stirrups stay in the bar file: the elevation stored them and the schedules use them.
    void afterDelete(const sheets::records::SheetItemRecord& item) override
    {
        followSpan(platform::Trim(item.name2), platform::Trim(item.name1), details::ItemWhole(sheets::records::SectionView(item).index()));
    }

    void followSpan(const std::string& slab, const std::string& beam, int span)
    {
        BeamRef b;
        if (!ReadBeam(slab, beam, b)) return;
        FollowSpanItems(b.rec, structure::FindPlacedItems(state::Project.Path, slab, beam, {sheets::records::KindBeamSection}),
                        {span});
        if (!WriteBeam(b)) TellMarksNotFollowed();
    }

    void afterDeleteAll(const std::vector<sheets::records::SheetItemRecord>& removed) override
    {
        std::set<std::tuple<std::string, std::string, int>> spans;
        for (const auto& it : removed)
            spans.insert({platform::UCase(platform::Trim(it.name2)), platform::UCase(platform::Trim(it.name1)),
                          details::ItemWhole(sheets::records::SectionView(it).index())});
        for (const auto& [slab, beam, span] : spans) followSpan(slab, beam, span);
    }

    void redrawOwn(int32_t pen) override { redraw::RedrawLocatedItems(sheets::Editor.picture, kind_, pen); }
};

} // namespace

void FollowBeamMarks(const std::string& slab, const std::string& beam) { FollowBeamItems(slab, beam, AllSpans()); }

bool StorePlacedBeam(const std::string& slab, const std::string& beam, const std::string& sheet)
{
    return StoreBeamRowsOn(slab, beam, sheet) == 0;
}

BarsFollowed FollowBeamBars(const std::string& slabName, const std::string& beamName, bool marksOnly)
{
    const std::string slab = platform::Trim(slabName), beam = platform::Trim(beamName);
    BeamRef b;
    if (!ReadBeam(slab, beam, b)) return BarsFollowed::NotPlaced;
    const std::string& folder = state::Project.Path;
    const auto elevations = structure::FindPlacedItems(folder, slab, beam, {sheets::records::KindBeamElevation});
    if (elevations.empty()) return BarsFollowed::NotPlaced;
    if (beams::BeamRowsInStep(folder, slab, beam, marksOnly)) return BarsFollowed::InStep;
    // Numbered again on the sheet the beam names for its elevation (the last one found when none is there), as
    // placing the elevation there numbers them: after the marks that sheet uses besides the beam's own.
    const structure::PlacedItemRef* on = &elevations.back();
    for (const auto& e : elevations)
        if (platform::EqualsNoCase(e.sheet, platform::Trim(b.rec.LocatedSheet))) on = &e;
    const std::string sheet = on->sheet;
    // The earlier rows go and the new ones come in one transaction of the store: rows it cannot take leave the
    // earlier ones as they were, and the next opening of the project numbers the bars again (RepairPlacedMarks).
    quantities::IronStore store(folder);
    if (!store.ok() || !store.begin()) return BarsFollowed::Failed;
    std::string s = slab, n = beam;
    beams::DelBeamIronQnt(folder, s, n);
    const int result = StoreBeamRowsOn(slab, beam, sheet);
    if ((result != 0 && result != 1) || !store.commit()) {
        store.rollback();
        shell::TellUser(Gnrl(MessageBarsNotRenumbered) + " " + platform::Trim(beam));
        return BarsFollowed::Failed;
    }
    // The sections' stirrups as drawn on a sheet, under their new marks, as the elevation's placement stores them.
    if (result == 0 && ReadBeam(slab, beam, b)) {
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadLiveSheetItems(sheet, false))
            if (it.kind == sheets::records::KindBeamElevation && platform::EqualsNoCase(platform::Trim(it.name2), slab) &&
                platform::EqualsNoCase(platform::Trim(it.name1), beam)) {
                StoreSectionBars(slab, beam, b.rec, it.x[1], it.y[1], it.fontSlot);
                break;
            }
    }
    return BarsFollowed::Renumbered;
}

int SpanRefusal(const structure::BeamRecord& beam, int span)
{
    return span >= 1 && span <= 30 && span <= beam.spanCount() ? 0 : MessageBadSpan;
}

std::string DefaultSectionLabel(const structure::BeamRecord& beam, int16_t fontSlot)
{
    std::string word;
    const int kind = beam.Kind == 0 ? 1 : beam.Kind;
    if (fontSlot == 1 && kind >= 1 && kind <= 3) word = KindWord(static_cast<int16_t>(kind));
    else if (fontSlot == 2 && kind >= 1 && kind <= 3) word = platform::Trim(Gnrl(FirstCodedKindWord + kind - 1));
    const std::string name = platform::Trim(beam.Name);
    if (word.empty()) return name;
    return state::Settings.NonEnglishLanguage == 0 ? word + " " + name : name + " " + word;
}

std::string SectionPairOnSheet(const std::string& slab, const std::string& beam, int span)
{
    std::string own;
    std::set<std::string> taken;
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadLiveSheetItems(state::Project.SheetName, false)) {
        if (it.kind != sheets::records::KindBeamSection) continue;
        const std::string pair = details::SectionPairMark(it.name3);
        if (pair.empty()) continue;
        if (platform::EqualsNoCase(platform::Trim(it.name2), platform::Trim(slab)) &&
            platform::EqualsNoCase(platform::Trim(it.name1), platform::Trim(beam)) &&
            details::ItemWhole(sheets::records::SectionView(it).index()) == span)
            own = pair;   // the section a placement of this span replaces keeps its pair
        else
            taken.insert(platform::UCase(pair));
    }
    if (!own.empty() && !taken.count(platform::UCase(own))) return own;
    for (int n = 1;; ++n)
        if (!taken.count(details::PairMarkOf(n))) return details::PairMarkOf(n);
}

std::string OfferedSectionLabel(const structure::BeamRecord& beam, int16_t fontSlot, const std::string& slab, int span)
{
    const std::string name = DefaultSectionLabel(beam, fontSlot);
    const std::string pair = SectionPairOnSheet(slab, beam.Name, span);
    return name.empty() ? pair : pair + " " + name;
}

std::string PairTakenOnSheet(const std::string& slab, const std::string& beam, int span, const std::string& label)
{
    const std::string pair = details::SectionPairMark(label);
    if (pair.empty()) return {};
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadLiveSheetItems(state::Project.SheetName, false)) {
        if (it.kind != sheets::records::KindBeamSection || !platform::EqualsNoCase(details::SectionPairMark(it.name3), pair))
            continue;
        if (platform::EqualsNoCase(platform::Trim(it.name2), platform::Trim(slab)) &&
            platform::EqualsNoCase(platform::Trim(it.name1), platform::Trim(beam)) &&
            details::ItemWhole(sheets::records::SectionView(it).index()) == span)
            continue;   // the span's own section, which the placement replaces
        return pair;
    }
    return {};
}

namespace {

// The sheet's name becomes the item file's name and is stored in the beam records: a name that cannot name a
// file is refused before anything is opened (an empty one is the default sheet).
bool SheetNameFits()
{
    const std::string name = platform::Trim(state::Project.SheetName);
    return name.empty() || records::SheetNameUsable(name);
}

} // namespace

void LocateBeamCommand(InputMode& inputMode)
{
    if (!SheetNameFits()) return;
    BeamElevationFlow flow;
    flow.run(inputMode);
}

void LocateBeamSectionCommand(InputMode& inputMode)
{
    if (!SheetNameFits()) return;
    BeamSectionFlow flow;
    flow.run(inputMode);
}

} // namespace sheets::locate
