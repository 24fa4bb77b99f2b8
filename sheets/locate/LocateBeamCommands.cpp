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
#include "platform/Errors.h"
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
#include "structure/SlabFiles.h"
#include "shell/Prompts.h"
#include "state/Project.h"
#include "state/Settings.h"
#include "structure/BeamStructures.h"
#include "structure/PlacedItems.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>

using shell::FindSlabNo;

namespace sheets::locate {

namespace {

constexpr int MessageBadSpan = 1192;
constexpr int MessageSectionReplaced = 1561;
constexpr int MessageBarsNotStored = 1524;
constexpr int MessageSectionRowsNotStored = 1591;
constexpr int FirstCodedKindWord = 1193;   // 1193..1195: the kind words of font slot 2
constexpr int QuestionReplaceElevation = 1568;
constexpr int QuestionReplaceSection = 1680;
constexpr int MessagePairTaken = 1571;
constexpr int QuestionBeamRefused = 1603;
constexpr int QuestionAnotherSheet = 1625;
constexpr int MessageStoreUnreadable = 1629;
constexpr int MessageStirrupsNotStored = 1631;

std::string Gnrl(int line)
{
    const state::PromptArray p = shell::LoadFormPrompts("GNRL", line, 1);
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
    structure::FindBeamIndex(slab, beam, out.recordNo);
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

// The sheets that show a beam (its elevation or a span's section), each once in the order found, with `also`
// (a sheet it is being placed on) last when it is not among them; each with its number in the sheet index.
struct ShownOn {
    std::vector<std::string> names;
    std::vector<int16_t> numbers;
    bool unknown = false;   // a sheet that shows it has no entry in the index: its rows cannot be told apart
    // The numbers when every sheet's is known, else none (nothing to hold the rows' sheets against).
    std::vector<int16_t> known() const { return unknown ? std::vector<int16_t>{} : numbers; }
    bool has(const std::string& sheet) const
    {
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return platform::EqualsNoCase(n, platform::Trim(sheet)); });
    }
    void add(const std::string& sheet)
    {
        const std::string name = platform::Trim(sheet);
        if (has(name)) return;
        // A sheet by its entry in the index; the editor's, when the index has none, by the number it holds it under.
        long n = FindSheetEntry(state::Project.Path, name);
        if ((n < 1 || n > 32767) && platform::EqualsNoCase(name, platform::Trim(state::Project.SheetName))) n = state::Project.SheetNo;
        if (n < 1 || n > 32767) {
            unknown = true;
            return;
        }
        names.push_back(name);
        numbers.push_back(static_cast<int16_t>(n));
    }
};

ShownOn SheetsShowing(const std::string& slab, const std::string& beam, const std::string& also = {})
{
    ShownOn on;
    for (const structure::PlacedItemRef& r : structure::FindPlacedItems(
             state::Project.Path, slab, beam, {sheets::records::KindBeamElevation, sheets::records::KindBeamSection}))
        on.add(r.sheet);
    if (!platform::Trim(also).empty()) on.add(also);
    return on;
}

// The beam's rows on sheets that no longer show it go (each sheet that shows it keeps its own).
void DropRowsOfSheetsLeft(const BeamRef& b, const ShownOn& on)
{
    if (!platform::FileExists(platform::JoinPath(state::Project.Path, "Iron.MDB"))) return;
    if (on.unknown) return;
    quantities::IronStore store(state::Project.Path);
    if (!store.ok()) return;
    std::vector<std::string> gone;
    for (const quantities::SteelRow& r : store.rowsOfElement(quantities::ElementKey(1, b.slabNo, b.recordNo)))
        if (std::find(on.numbers.begin(), on.numbers.end(), r.ShtIndx) == on.numbers.end()) gone.push_back(r.MainKey);
    if (gone.empty() || !store.begin()) return;
    for (const std::string& key : gone)
        if (!store.deleteByKey(key)) {
            store.rollback();
            TellMarksNotFollowed();
            return;
        }
    if (!store.commit()) TellMarksNotFollowed();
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
        DropRowsOfSheetsLeft(b, SheetsShowing(slab, beam));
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

// The beam's rows stored and numbered on every sheet that shows it (and on `home`, the sheet its elevation mark
// names), its bars' marks with them (SaveBeamIronQntOn): SaveBeamIronQnt's result (0 stored; 1 nothing to count;
// 2 the store did not take them, told, all as it was), -1 when the beam or the sheet is not found.
int StoreBeamRowsOn(const std::string& slab, const std::string& beam, const std::string& home,
                    const std::string& also = {})
{
    BeamRef b;
    if (!ReadBeam(slab, beam, b)) return -1;
    ShownOn on = SheetsShowing(slab, beam, home);
    if (!on.has(home)) return -1;
    if (!platform::Trim(also).empty()) on.add(also);
    int16_t result = 1;
    std::string s = slab, n = beam;
    beams::SaveBeamIronQntOn(state::Project.Path, s, n, on.numbers, result);
    if (result != 0) return result;
    if (!ReadBeam(slab, beam, b)) return -1;
    if (b.rec.Located == -1 && platform::EqualsNoCase(platform::Trim(b.rec.LocatedSheet), platform::Trim(home))) return 0;
    b.rec.Located = -1;
    b.rec.LocatedSheet = platform::Trim(home);
    return WriteBeam(b) ? 0 : 2;
}

// A beam shown on other sheets is placed on this one too only when the engineer, told which sheets show it and
// what follows, says so. True when it may be placed (also when no other sheet shows it).
bool AgreedToShowOnAnotherSheet(const std::string& slab, const std::string& beam)
{
    const ShownOn on = SheetsShowing(slab, beam);
    if (on.names.empty() || on.has(state::Project.SheetName)) return true;
    std::string text = Gnrl(QuestionAnotherSheet);
    for (std::size_t i = 0; i < on.names.size(); ++i) text += (i == 0 ? " " : ", ") + on.names[i];
    int16_t answer = 0;
    AskYesNo(text, answer);
    return answer == 1;
}

// A beam the bar detailing refused reaches a sheet only when the engineer, told that its bars cannot be built as
// they stand, says so: its calculation sheet's note and its section's overlapping dots then show it.
bool AgreedToPlaceRefused(const std::string& slab, const structure::BeamRecord& rec)
{
    if (!StoredBarsRefused(slab, rec)) return true;
    int16_t answer = 0;
    AskYesNo(Gnrl(QuestionBeamRefused), answer);
    return answer == 1;
}

// ---- kind 10 ----------------------------------------------------------------------------------------------------

class BeamElevationFlow : public PlacementFlow {
public:
    BeamElevationFlow() : PlacementFlow(sheets::records::KindBeamElevation, 1, drawing::AttrRow::BeamElevations, 50) {}

private:
    shell::ElementList beams_;
    std::string lastPlaced_;
    bool replacing_ = false;    // the placement replaces the beam's elevation on this sheet (asked in choose)
    bool renumbered_ = false;   // the placement numbered the beam's bars again

    bool prepare() override
    {
        int16_t n = 0;
        std::string slab = slab_;
        structure::ListSlabBeams(slab, n, beams_);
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
        const shell::ElementRow& row = beams_[static_cast<std::size_t>(p.position - 1)];
        slab_ = p.slabName;
        element_ = row.Name;
        structure::BeamRecord rec;
        if (!ReadBeamAt(slab_, row.RecordNo, rec) || !platform::IsUsableName(element_, 20)) return Choice::Again;
        if (mode_ == InputMode::Draw && !AgreedToPlaceRefused(slab_, rec)) return Choice::Again;
        // An elevation of the beam already on this sheet is replaced only when the engineer says so; the new one
        // is numbered as a new placement is.
        replacing_ = findItem([this](const sheets::records::SheetItemRecord& it) { return sameBeam(it); }) != 0;
        if (replacing_) {
            int16_t answer = 0;
            AskYesNo(Gnrl(QuestionReplaceElevation), answer);
            if (answer != 1) return Choice::Again;
        } else if (!AgreedToShowOnAnotherSheet(slab_, element_)) {
            return Choice::Again;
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
        // What the placement stores (the beam's rows and a rib's mesh row, its record, its bar file) is held as it
        // was: a placement whose stirrups cannot be stored puts it all back and places nothing.
        HeldBack held;
        held.rows(quantities::ElementKey(1, b.slabNo, b.recordNo));
        held.rows(quantities::ElementKey(4, b.slabNo, 0));
        held.record(structure::BeamsFilePath(state::Project.Path, b.slabNo), b.recordNo, structure::BeamRecordLength);
        const std::string barPath = platform::JoinPath(state::Project.Path, beams::BeamBarFileName(element_, b.slabNo));
        std::string bars;
        const bool hadBars = platform::ReadWholeFile(barPath, bars);
        if (!held.readable()) {
            ShowMessage(Gnrl(MessageStoreUnreadable));
            markTold_ = true;
            return false;
        }
        // The beam's rows on every sheet that shows it, this one among them: its bars keep the marks they carry
        // where those name no other bar on these sheets, and the others are numbered after the marks the sheets
        // use (an elevation that replaces the beam's earlier one here included), so that no mark names two bars
        // on a sheet and every sheet's schedule lists the bars it shows.
        const bool replacing = std::exchange(replacing_, false);
        const std::string sheet = platform::Trim(state::Project.SheetName);
        const bool again = b.rec.Located != 0 &&
                           (replacing || !SheetsShowing(slab_, element_).has(sheet) ||
                            !beams::BeamRowsInStep(state::Project.Path, slab_, element_, false,
                                                   SheetsShowing(slab_, element_, sheet).known()));
        if (b.rec.Located == 0 || again) {
            const bool numberedBefore = b.rec.Located != 0;
            const int result = StoreBeamRowsOn(slab_, element_, sheet);
            if (result == 2) {
                // Bars that are not in the quantities are never drawn: nothing was written, nothing is placed.
                ShowMessage(Gnrl(MessageBarsNotStored));
                markTold_ = true;
                return false;
            }
            if (result != 0) {
                // Nothing to count: left unlocated, the next placement tries again; rows of bars it no longer has go.
                ShowMessage(Global(7));
                std::string s = slab_, n = element_;
                if (again) beams::DelBeamIronQnt(state::Project.Path, s, n);
            }
            if (!ReadBeam(slab_, element_, b)) return true;   // the store numbered the beam's bars in its record
            renumbered_ = result == 0 && numberedBefore;
            if (result != 0 && again) {
                b.rec.Located = 0;
                if (!WriteBeam(b)) return false;
            }
        }
        if (b.rec.Located != 0 && !platform::EqualsNoCase(platform::Trim(b.rec.LocatedSheet), sheet)) {
            b.rec.LocatedSheet = sheet;
            if (!WriteBeam(b)) return false;
        }
        // Each span's section as a sheet would show it, its kind's store step (a failure told by the step): the
        // placement is put back when they cannot be stored.
        const details::LocatedCall c = elevationCall(lastX_, lastY_);
        if (!details::LocatedKindOf(kind_)->store(c)) {
            held.putBack();
            bool back = true;
            try {
                back = PutFileBack(barPath, hadBars, bars);
            } catch (const platform::RuntimeError&) {
                back = false;
            }
            if (!back) TellMarksNotFollowed();
            ShowMessage(Gnrl(MessageStirrupsNotStored));
            markTold_ = true;
            return false;
        }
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
        details::LocatedCall c = elevationCall(x, y);
        details::LocatedKindOf(kind_)->draw(placing, c);
    }

    // The elevation placed at (x, y) as its kind's entry takes it: the reference point ElevationOffsetY below.
    details::LocatedCall elevationCall(float x, float y) const
    {
        details::LocatedCall c;
        c.kind = kind_;
        c.elevation = {x, y - details::ElevationOffsetY, slab_, element_, scale_, fontSlot_};
        return c;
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
    shell::ElementList beams_;
    int16_t position_ = 0;
    bool replaced_ = false;   // the placement took the span's earlier section on this sheet
    bool asked_ = false;      // the engineer said Yes to replacing it before the point was picked

    bool prepare() override
    {
        int16_t n = 0;
        std::string slab = slab_;
        structure::ListSlabBeams(slab, n, beams_);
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
        const shell::ElementRow& row = beams_[static_cast<std::size_t>(position_ - 1)];
        slab_ = p.slabName;
        element_ = row.Name;
        structure::BeamRecord rec;
        if (!ReadBeamAt(slab_, row.RecordNo, rec) || rec.Located == 0 || !platform::IsUsableName(element_, 20))
            return Choice::Again;
        if (const int line = SpanRefusal(rec, index_)) {
            ShowMessage(Gnrl(line));
            return Choice::Again;
        }
        if (mode_ == InputMode::Draw && !AgreedToPlaceRefused(slab_, rec)) return Choice::Again;
        if (!AgreedToShowOnAnotherSheet(slab_, element_)) return Choice::Again;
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
        if (!storeReadable()) return Choice::Again;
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
        // A sheet that did not show the beam gets its rows, its bars numbered so that their marks name no other
        // bar there (nor on the sheets that show it already).
        if (const std::string sheet = platform::Trim(state::Project.SheetName); !SheetsShowing(slab_, element_).has(sheet)) {
            const int result = StoreBeamRowsOn(slab_, element_, platform::Trim(b.rec.LocatedSheet), sheet);
            if (result == 2) {
                ShowMessage(Gnrl(MessageBarsNotStored));
                markTold_ = true;
                return false;
            }
            if (result == 0) replaced_ = true;   // the marks the picture shows elsewhere on this sheet may be others now
            if (!ReadBeam(slab_, element_, b)) return true;
        }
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

int StoreBeamRows(const std::string& slab, const std::string& beam, const std::string& home)
{
    return StoreBeamRowsOn(slab, beam, home);
}

std::vector<int16_t> SheetNumbersShowing(const std::string& slab, const std::string& beam)
{
    return SheetsShowing(slab, beam).known();
}

bool ReadBeamRecord(const std::string& slab, const std::string& beam, structure::BeamRecord& rec, int16_t& slabNo)
{
    BeamRef b;
    if (!ReadBeam(slab, beam, b)) return false;
    rec = b.rec;
    slabNo = b.slabNo;
    return true;
}

void StoreElevationStirrups(const std::string& slab, const std::string& beam, const std::string& sheet)
{
    BeamRef b;
    if (!ReadBeam(slab, beam, b)) return;
    try {
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadLiveSheetItems(sheet, false))
            if (it.kind == sheets::records::KindBeamElevation && platform::EqualsNoCase(platform::Trim(it.name2), slab) &&
                platform::EqualsNoCase(platform::Trim(it.name1), beam)) {
                // The elevation kind's store step, as the placement runs it (a failure told by the step).
                details::LocatedCall c = details::LocatedCallOf(it);
                c.elevation.slab = slab;
                c.elevation.beam = beam;
                details::LocatedKindOf(c.kind)->store(c);
                break;
            }
    } catch (const platform::RuntimeError&) {
        TellMarksNotFollowed();
    }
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
