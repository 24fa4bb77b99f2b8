#include "sheets/locate/LocateGroupCommands.h"

#include "columns/ColumnDesign.h"
#include "columns/ColumnFiles.h"
#include "columns/ColumnGroupQuantities.h"
#include "columns/ColumnGroupRecord.h"
#include "drawing/AttributeRows.h"
#include "drawing/MeasuringSurface.h"
#include "drawing/SheetPictureSurface.h"
#include "sheets/records/SheetFiles.h"
#include "drawing/DrawingGlobals.h"
#include "foundations/FootingGroupQuantities.h"
#include "foundations/FootingGroupRecord.h"
#include "foundations/FootingGroups.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "quantities/SteelQuantities.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/records/SheetItemFile.h"
#include "sheets/locate/LocateFlow.h"
#include "sheets/locate/LocateServices.h"
#include "sheets/redraw/LocatedRedraw.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"
#include "state/Program.h"
#include "state/Project.h"
#include "structure/FootingSettings.h"
#include "structure/PlacedItems.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <utility>

using shell::FindSlabNo;

using shell::ElementList;

namespace sheets::locate {

namespace {

constexpr int MessageNoSection = 1373;
constexpr int QuestionSaveUnmarked = 1566;
constexpr int QuestionSaveUnmarkedNecks = 1569;

std::string Gnrl(int line)
{
    const state::PromptArray p = shell::LoadFormPrompts("GNRL", line, 1);
    return p.size() > 1 ? p[1] : std::string();
}

bool SheetNameFits()
{
    const std::string name = platform::Trim(state::Project.SheetName);
    return name.empty() || records::SheetNameUsable(name);
}

// ---- column groups ----------------------------------------------------------------------------------------------

std::string ColumnGroupsPath(const std::string& slabName)
{
    std::string slab = slabName;
    const int16_t slabNo = FindSlabNo(slab);
    if (slabNo <= 0) return std::string();
    return columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{slabNo, false});
}

// The group of an item or a pick: the record it names when that record still is the live group of that name,
// else the live group of that name in the slab's file (records move when groups are packed). 0 when none.
int FindColumnGroup(const std::string& path, int recordNo, const std::string& name, columns::ColumnGroupRecord& g)
{
    if (path.empty()) return 0;
    if (recordNo > 0 && columns::GetGroup(path, recordNo, g) && g.isLive() &&
        platform::EqualsNoCase(platform::Trim(g.GroupName), platform::Trim(name)))
        return recordNo;
    const int count = columns::GroupRecordCount(path);
    for (int r = 1; r <= count; ++r)
        if (columns::GetGroup(path, r, g) && g.isLive() && platform::EqualsNoCase(platform::Trim(g.GroupName), platform::Trim(name)))
            return r;
    return 0;
}

// Whether a column group's bars (its main bars and each tie kind) carry their marks (its quantities were saved).
bool GroupBarsMarked(const columns::ColumnGroupRecord& g)
{
    const int kinds = std::clamp<int>(g.StirrupKinds, 0, 3);
    bool marked = g.MainBarNo > 0;
    for (int k = 0; k < kinds; ++k) marked = marked && g.StirrupBarNo[static_cast<std::size_t>(k)] > 0;
    return marked;
}

// After column sections went: a group keeps its mark while a section of it is left on any sheet, naming a sheet
// that still holds one; with none left the mark is cleared.
void FollowColumnGroup(const std::string& slab, const std::string& group, int recordNo)
{
    const std::string path = ColumnGroupsPath(slab);
    columns::ColumnGroupRecord g;
    const int r = FindColumnGroup(path, recordNo, group, g);
    if (r == 0) return;
    const auto left = structure::FindPlacedItems(state::Project.Path, slab, group, {sheets::records::KindColumnSection});
    if (left.empty()) {
        if (g.Located == 0 && g.SheetNo == 0 && platform::Trim(g.SheetName).empty() && platform::Trim(g.SectionTitle).empty())
            return;
        g.Located = 0;
        g.SheetNo = 0;
        g.SheetName.clear();
        g.SectionTitle.clear();
    } else {
        bool named = false;
        for (const auto& e : left) named = named || platform::EqualsNoCase(e.sheet, platform::Trim(g.SheetName));
        if (named) return;
        g.SheetName = left.back().sheet.substr(0, 20);
    }
    if (!columns::PutGroup(path, r, g)) TellMarksNotFollowed();
}

// The placement flow over a group's section (kinds 16 and 17): the group list, its picker and its located mark
// come from the kind; its drawing and its store step (a pile cap's stirrup) from the kind's entry of the table.
class GroupSectionFlow : public SectionFlow {
protected:
    GroupSectionFlow(sheets::records::ItemKind kind, int stateIndex, drawing::AttrRow::Row attributeRow)
        : SectionFlow(kind, stateIndex, attributeRow, drawing::DetailPurpose::Place)
    {
    }

    virtual void listGroups(ElementList& groups) = 0;
    // The group picker of the host: true after OK.
    virtual bool pick(GroupPick& p) const = 0;
    // The chosen group's refusal (a GNRL line), 0 when its section can be drawn.
    virtual int groupRefusal() { return 0; }
    virtual bool groupLocated() = 0;
    // The item of this placement's group, when one is on the sheet.
    virtual bool sameGroup(const sheets::records::SheetItemRecord& item) const = 0;
    // The groups whose bars the chosen group's section draws and that carry no marks yet (their quantities were
    // not saved): the chosen group itself (its own name) and, for a footing, the neck groups linked to it. Saving
    // them numbers them on the current sheet after the marks it uses; true when all were stored.
    virtual std::vector<std::string> unmarkedGroups() = 0;
    virtual bool saveMarks() = 0;
    // Holds what placing the chosen group may store (its rows and its record, those of its necks), so that a
    // placement that does not reach the sheet puts it back.
    virtual void holdBack() = 0;
    // The group's located mark; false when it could not be written.
    virtual bool mark() = 0;
    virtual void follow(const std::string& slab, const std::string& group, int recordNo) = 0;

    ElementList groups_;
    int16_t position_ = 0;

private:
    bool prepare() override
    {
        listGroups(groups_);
        return !groups_.empty();
    }
    bool needsSheetRecords() const override { return mode_ == InputMode::Delete || mode_ == InputMode::Change; }

    Choice choose() override
    {
        GroupPick p;
        p.slabName = platform::Trim(state::Project.SlabName);
        p.groups = groups_;
        p.position = position_ == 0 ? 1 : position_;
        p.label = label_;
        p.scale = scale_;
        p.fontSlot = fontSlot_;
        if (!pick(p)) return Choice::End;
        scale_ = p.scale <= 0 ? 20 : p.scale;
        fontSlot_ = p.fontSlot;
        label_ = platform::Trim(p.label);
        if (p.position >= 1 && p.position <= static_cast<int>(groups_.size())) position_ = p.position;
        if (position_ < 1 || position_ > static_cast<int>(groups_.size())) return Choice::Again;
        const shell::ElementRow& row = groups_[static_cast<std::size_t>(position_ - 1)];
        slab_ = platform::Trim(state::Project.SlabName);
        element_ = platform::Trim(row.Name);
        index_ = row.RecordNo;
        sizeH_ = 10;
        sizeW_ = 10;
        std::vector<drawing::PointW> outline;
        holdBack();
        if (!storeReadable()) return Choice::Again;
        int refusal = groupRefusal();
        // A group whose bars carry no marks would draw mark 0 on every bar: its quantities (and those of the neck
        // groups a footing draws the starters and ties of) are saved first, in one question, when the user agrees;
        // else nothing is placed. Saved for a placement that does not reach the sheet, they go back (held_).
        const std::vector<std::string> unmarked = refusal == 0 ? unmarkedGroups() : std::vector<std::string>{};
        if (!unmarked.empty()) {
            std::string question = Gnrl(QuestionSaveUnmarked);
            if (unmarked.size() > 1 || !platform::EqualsNoCase(unmarked.front(), element_)) {
                question = Gnrl(QuestionSaveUnmarkedNecks);
                for (std::size_t i = 0; i < unmarked.size(); ++i) question += (i == 0 ? " " : ", ") + unmarked[i];
            }
            int16_t answer = 0;
            AskYesNo(question, answer);
            if (answer != 1 || !saveMarks()) return Choice::Again;
        }
        if (refusal == 0) {
            details::LocatedCall c = call(lastX_, lastY_);
            outline = measure(c);
            const details::SectionArgs& measured = *details::SectionOf(c);
            sizeH_ = measured.outHeight;
            sizeW_ = measured.outWidth;
            if (measured.scale > 0) scale_ = measured.scale;
            refusal = SectionSizeRefusal(sizeW_, sizeH_);
        }
        if (refusal != 0) {
            ShowMessage(Gnrl(refusal));
            return Choice::Again;
        }
        outline_ = outline.empty() ? OutlineOfSize(sizeW_, sizeH_) : outline;
        return Choice::Chosen;
    }

    long recordToWrite() override
    {
        if (!groupLocated()) return 0;
        const long r = findItem([this](const sheets::records::SheetItemRecord& it) { return sameGroup(it); });
        if (r != 0) takeEarlierItem(r, true);
        return r;
    }

    bool markPlaced() override { return mark(); }
    void followMarks() override { follow(slab_, element_, index_); }

    void afterDelete(const sheets::records::SheetItemRecord& item) override
    {
        follow(platform::Trim(item.name2), platform::Trim(item.name1), details::ItemWhole(sheets::records::SectionView(item).index()));
    }

    // Only the groups whose last section left with these items lose their mark.
    void afterDeleteAll(const std::vector<sheets::records::SheetItemRecord>& removed) override
    {
        std::set<std::pair<std::string, std::string>> seen;
        for (const auto& it : removed) {
            const std::string slab = platform::Trim(it.name2), group = platform::Trim(it.name1);
            if (!seen.insert({platform::UCase(slab), platform::UCase(group)}).second) continue;
            follow(slab, group, details::ItemWhole(sheets::records::SectionView(it).index()));
        }
    }
};

// ---- kind 16 ----------------------------------------------------------------------------------------------------

class ColumnSectionFlow : public GroupSectionFlow {
public:
    ColumnSectionFlow() : GroupSectionFlow(sheets::records::KindColumnSection, 3, drawing::AttrRow::ColumnConcrete) {}

private:
    void listGroups(ElementList& groups) override
    {
        int16_t n = 0;
        std::string slab = slab_;
        structure::ListColumnGroups(slab, n, groups, 0);
    }
    bool pick(GroupPick& p) const override { return shell::ThePickers().pickColumnGroup(p); }
    bool groupLocated() override
    {
        columns::ColumnGroupRecord g;
        return FindColumnGroup(ColumnGroupsPath(slab_), index_, element_, g) != 0 && g.Located != 0;
    }
    bool sameGroup(const sheets::records::SheetItemRecord& it) const override
    {
        return platform::EqualsNoCase(platform::Trim(it.name2), slab_) && platform::EqualsNoCase(platform::Trim(it.name1), element_);
    }
    std::vector<std::string> unmarkedGroups() override
    {
        columns::ColumnGroupRecord g;
        if (FindColumnGroup(ColumnGroupsPath(slab_), index_, element_, g) == 0 || GroupBarsMarked(g)) return {};
        return {element_};
    }
    void holdBack() override
    {
        const std::string path = ColumnGroupsPath(slab_);
        columns::ColumnGroupRecord g;
        const int r = FindColumnGroup(path, index_, element_, g);
        std::string slab = slab_;
        const int16_t slabNo = FindSlabNo(slab);
        if (r == 0 || slabNo <= 0) return;
        held_.rows(quantities::ElementKey(2, slabNo, r));
        held_.record(path, r, columns::ColumnGroupRecordLength);
    }
    bool saveMarks() override
    {
        columns::ColumnGroupRecord g;
        const int r = FindColumnGroup(ColumnGroupsPath(slab_), index_, element_, g);
        std::string slab = slab_;
        const int16_t slabNo = FindSlabNo(slab);
        if (r == 0 || slabNo <= 0) return false;
        int16_t result = 1;
        columns::SaveColsGrpIronQnt(state::Project.Path, slabNo, static_cast<int16_t>(r), result, 0);
        return result == 0;
    }
    // The group is looked up in the item's own slab, not the current one.
    bool mark() override
    {
        const std::string path = ColumnGroupsPath(slab_);
        columns::ColumnGroupRecord g;
        const int r = FindColumnGroup(path, index_, element_, g);
        if (r == 0) return true;
        g.Located = 1;
        g.SheetNo = state::Project.SheetNo;
        g.SheetName = platform::Trim(state::Project.SheetName).substr(0, 20);
        g.SectionTitle = label_.substr(0, 30);
        if (!columns::PutGroup(path, r, g)) return false;
        std::string slab = slab_;
        const int16_t slabNo = FindSlabNo(slab);
        if (RowsNumberedElsewhere(2, slabNo, r)) {
            // A failure is told by the store and leaves the rows as they were; the section is placed all the same.
            int16_t result = 1;
            columns::SaveColsGrpIronQnt(state::Project.Path, slabNo, static_cast<int16_t>(r), result, 0);
        }
        return true;
    }
    void follow(const std::string& slab, const std::string& group, int recordNo) override
    {
        FollowColumnGroup(slab, group, recordNo);
    }
    void redrawOwn(int32_t pen) override { redraw::RedrawLocatedItems(sheets::Editor.picture, kind_, pen); }
};

// ---- kind 17 ----------------------------------------------------------------------------------------------------

// The footing group of an item or a pick: the record it names when that record still is the live group of that
// name, else the live group of that name. 0 when none.
int FindFootingGroup(int recordNo, const std::string& name, foundations::FootingGroupRecord& g)
{
    const std::string& folder = state::Project.Path;
    if (recordNo > 0 && foundations::ReadFootingGroup(folder, recordNo, g) && g.isLive() &&
        platform::EqualsNoCase(g.name(), platform::Trim(name)))
        return recordNo;
    const int count = foundations::FootingGroupCount(folder);
    for (int r = 1; r <= count; ++r)
        if (foundations::ReadFootingGroup(folder, r, g) && g.isLive() && platform::EqualsNoCase(g.name(), platform::Trim(name)))
            return r;
    return 0;
}

// The sheets that hold a live footing section of the group (footing sections match on the group name only).
std::vector<std::string> SheetsHoldingFooting(const std::string& group)
{
    std::vector<std::string> sheets;
    for (const std::string& file : platform::ListFiles(state::Project.Path, "*.Sht")) {
        const std::string sheet = file.size() > 4 ? file.substr(0, file.size() - 4) : file;
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(sheet))
            if (it.isLive() && it.kind == sheets::records::KindFootingSection && platform::EqualsNoCase(platform::Trim(it.name1), group)) {
                sheets.push_back(sheet);
                break;
            }
    }
    return sheets;
}

void FollowFootingGroup(const std::string& group, int recordNo)
{
    foundations::FootingGroupRecord g;
    const int r = FindFootingGroup(recordNo, group, g);
    if (r == 0) return;
    const auto left = SheetsHoldingFooting(platform::Trim(group));
    if (left.empty()) {
        if (g.LocatedFlag == 0 && g.SheetNo == 0 && platform::Trim(g.SheetName).empty() && platform::Trim(g.SectionLabel).empty())
            return;
        g.LocatedFlag = 0;
        g.SheetNo = 0;
        g.SheetName.clear();
        g.SectionLabel.clear();
    } else {
        for (const auto& s : left)
            if (platform::EqualsNoCase(s, platform::Trim(g.SheetName))) return;
        g.SheetName = left.back().substr(0, 20);
    }
    if (!foundations::WriteFootingGroup(state::Project.Path, r, g)) TellMarksNotFollowed();
}

// Whether a footing group's own bars carry their marks (its quantities were saved).
bool FootingBarsMarked(const foundations::FootingGroupRecord& g)
{
    bool marked = true;
    for (std::size_t k = 0; k < 3; ++k) marked = marked && (g.BarLengths[k] == 0 || g.BarMarkNos[k] > 0);
    if (g.type() == foundations::PileFooting && g.TieLength != 0) marked = marked && g.TieMarkNo > 0;
    return marked;
}

std::string NecksPath() { return columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{0, true}); }

// The neck groups whose starter bars and ties a footing's section draws: column 1's, and column 2's of a combined
// footing; each once, live ones only.
std::vector<int> LinkedNecks(const foundations::FootingGroupRecord& g)
{
    std::vector<int> out;
    const std::string path = NecksPath();
    const int count = platform::FileExists(path) ? columns::GroupRecordCount(path) : 0;
    for (std::size_t k = 0; k < (g.type() == foundations::CombinedFooting ? 2u : 1u); ++k) {
        const int n = g.NeckGroupNos[k];
        columns::ColumnGroupRecord neck;
        if (n < 1 || n > count || std::find(out.begin(), out.end(), n) != out.end()) continue;
        if (columns::GetGroup(path, n, neck) && neck.isLive()) out.push_back(n);
    }
    return out;
}

// The linked neck groups that are designed and whose bars carry no marks: their starters and ties would be
// drawn with mark 0.
std::vector<int> UnmarkedNecks(const foundations::FootingGroupRecord& g)
{
    std::vector<int> out;
    for (int n : LinkedNecks(g)) {
        columns::ColumnGroupRecord neck;
        if (columns::GetGroup(NecksPath(), n, neck) && neck.Designed == -1 && !GroupBarsMarked(neck)) out.push_back(n);
    }
    return out;
}

class FootingSectionFlow : public GroupSectionFlow {
public:
    FootingSectionFlow() : GroupSectionFlow(sheets::records::KindFootingSection, 4, drawing::AttrRow::FootingConcrete) {}

private:
    void listGroups(ElementList& groups) override
    {
        int16_t n = 0;
        structure::ListFootingGroups(n, groups);
    }
    bool pick(GroupPick& p) const override { return shell::ThePickers().pickFootingGroup(p); }
    // Only isolated, combined and pile-cap footings have a section drawing.
    int groupRefusal() override
    {
        foundations::FootingGroupRecord g;
        if (FindFootingGroup(index_, element_, g) == 0) return 0;
        return g.type() >= 1 && g.type() <= 3 ? 0 : MessageNoSection;
    }
    bool groupLocated() override
    {
        foundations::FootingGroupRecord g;
        return FindFootingGroup(index_, element_, g) != 0 && g.LocatedFlag != 0;
    }
    bool sameGroup(const sheets::records::SheetItemRecord& it) const override
    {
        return platform::EqualsNoCase(platform::Trim(it.name1), element_);
    }
    std::vector<std::string> unmarkedGroups() override
    {
        std::vector<std::string> out;
        foundations::FootingGroupRecord g;
        if (FindFootingGroup(index_, element_, g) == 0) return out;
        if (!FootingBarsMarked(g)) out.push_back(element_);
        for (int n : UnmarkedNecks(g)) {
            columns::ColumnGroupRecord neck;
            if (columns::GetGroup(NecksPath(), n, neck)) out.push_back(platform::Trim(neck.GroupName));
        }
        return out;
    }
    // The necks first, then the footing: its rows follow theirs, as its starters and ties stand on them.
    bool saveMarks() override
    {
        foundations::FootingGroupRecord g;
        const int r = FindFootingGroup(index_, element_, g);
        if (r == 0) return false;
        const std::vector<int> necks = UnmarkedNecks(g);
        if (!necks.empty()) {
            structure::FootingSettingsRecord settings;
            const float anchor = structure::ReadProgramFootingSettings(state::Program.GeneralPath(), settings)
                                     ? settings.AnchorLength[0]
                                     : 0.0f;
            for (int n : necks)
                if (columns::SaveColumnGroupsQuantities(state::Project.Path, 0, true, anchor, n, n).saved != 1) return false;
        }
        if (FootingBarsMarked(g)) return true;
        int16_t result = 1;
        foundations::SaveFootsGrpIronQnt(state::Project.Path, static_cast<int16_t>(r), result);
        return result == 0;
    }
    void holdBack() override
    {
        foundations::FootingGroupRecord g;
        const int r = FindFootingGroup(index_, element_, g);
        if (r == 0) return;
        held_.rows(quantities::ElementKey(3, -10, r));
        held_.record(foundations::FootingGroupsPath(state::Project.Path), r, foundations::FootingGroupLength);
        for (int n : LinkedNecks(g)) {
            held_.rows(quantities::ElementKey(2, -10, n));
            held_.record(NecksPath(), n, columns::ColumnGroupRecordLength);
        }
    }
    bool mark() override
    {
        foundations::FootingGroupRecord g;
        const int r = FindFootingGroup(index_, element_, g);
        if (r == 0) return true;
        g.LocatedFlag = 1;
        g.SheetNo = state::Project.SheetNo;
        g.SheetName = platform::Trim(state::Project.SheetName).substr(0, 20);
        g.SectionLabel = label_.substr(0, 30);
        if (!foundations::WriteFootingGroup(state::Project.Path, r, g)) return false;
        if (RowsNumberedElsewhere(3, -10, r)) {
            int16_t result = 1;
            foundations::SaveFootsGrpIronQnt(state::Project.Path, static_cast<int16_t>(r), result);
        }
        return true;
    }
    void follow(const std::string&, const std::string& group, int recordNo) override
    {
        FollowFootingGroup(group, recordNo);
    }
    void redrawOwn(int32_t pen) override { redraw::RedrawLocatedItems(sheets::Editor.picture, kind_, pen); }
};

} // namespace

// With bar marks numbered per sheet, a group's rows keep the numbers of the sheet that was current when they were
// saved. Placed on another sheet, those numbers may name other bars there: true when the rows of the element
// (kind, slab, group) are numbered on a sheet other than the current one, so they are numbered again here.
bool RowsNumberedElsewhere(int kind, int slab, int group)
{
    if (state::Project.BarMarkNumbering == 1) return false;   // one numbering over the project
    if (!platform::FileExists(platform::JoinPath(state::Project.Path, "Iron.MDB"))) return false;
    quantities::IronStore store(state::Project.Path);
    if (!store.ok()) return false;
    for (const quantities::SteelRow& r : store.rowsOfElement(quantities::ElementKey(kind, slab, group)))
        if (r.ShtIndx != state::Project.SheetNo) return true;
    return false;
}

void FollowColumnGroupMarks(const std::string& slab, const std::string& group, int recordNo)
{
    FollowColumnGroup(slab, group, recordNo);
}

void FollowFootingGroupMarks(const std::string& group, int recordNo) { FollowFootingGroup(group, recordNo); }

int SectionSizeRefusal(float width, float height)
{
    // Nothing drawable measures 0 x 0; a size that is not a number would give an endless rubber band.
    return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0 ? 0 : MessageNoSection;
}

void LocateColumnSectionCommand(InputMode& inputMode)
{
    if (!SheetNameFits()) return;
    ColumnSectionFlow flow;
    flow.run(inputMode);
}

void LocateFootingSectionCommand(InputMode& inputMode)
{
    if (!SheetNameFits()) return;
    FootingSectionFlow flow;
    flow.run(inputMode);
}

} // namespace sheets::locate
