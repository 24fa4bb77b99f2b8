#include "sheets/locate/LocateGroupCommands.h"

#include "beams/BarRecord.h"
#include "beams/SteelCollectors.h"
#include "details/SectionBarFiles.h"
#include "drawing/AttributeRows.h"
#include "drawing/MeasuringSurface.h"
#include "drawing/SheetPictureSurface.h"
#include "sheets/records/SheetFiles.h"
#include "drawing/DrawingGlobals.h"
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
#include "state/Project.h"
#include "structure/PlacedItems.h"

#include <array>
#include <cmath>
#include <tuple>
#include <utility>

using state::PromptArray;

namespace sheets::locate {

namespace {

constexpr int MessageRibNotSaved = 1374, MessageMeshNotSaved = 1375, CodedMainRibLabel = 1378;
constexpr int MessageRowsNotStored = 1590;
// What a save of the quantities answers when the store could not take rows the slab has.
constexpr int16_t StoreFailed = 2;

std::string Gnrl(int line)
{
    const PromptArray p = shell::LoadFormPrompts("GNRL", line, 1);
    return p.size() > 1 ? p[1] : std::string();
}

// The main rib of the current slab (kind 14): no picker, one action per call, at most one item per slab on a
// sheet. Placing again moves that item and keeps its stored fields.
class MainRibFlow : public PlacementFlow {
public:
    MainRibFlow() : PlacementFlow(sheets::records::KindMainRibSection, 5, drawing::AttrRow::SectionConcrete, 20) { element_ = MainRibName; }

    void once(InputMode& mode)
    {
        mode_ = mode == InputMode::Delete || mode == InputMode::Change ? mode : InputMode::Draw;
        mode = mode_;
        // Every slab's main ribs on the sheet are drawn once more, in every mode.
        redraw::RedrawLocatedItems(sheets::Editor.picture, kind_, pen_);
        redrawnAll_ = true;
        label_ = fontSlot_ == 1 ? platform::Trim(cmd_.prompt(2)) : fontSlot_ == 2 ? platform::Trim(Gnrl(CodedMainRibLabel)) : "";
        existing_ = findItem([this](const sheets::records::SheetItemRecord& it) { return platform::EqualsNoCase(platform::Trim(it.name2), slab_); });
        if (existing_ > 0) {
            cmd_.file().read(existing_);
            takeItem(records::SheetItem);
        }
        if ((mode_ == InputMode::Delete || mode_ == InputMode::Change) && existing_ == 0) return;
        if (mode_ == InputMode::Delete) {
            erase();
            return;
        }
        InputMode place = InputMode::Draw;
        run(place);
    }

private:
    long existing_ = 0;
    bool asked_ = false;
    bool redrawnAll_ = false;   // the placement's first redraw is the one just made
    std::string label_;
    float sizeH_ = 10, sizeW_ = 10;
    std::array<int32_t, 3> ribs_{};
    int32_t mesh_ = 0;
    bool rowsNotStored_ = false;   // this placement's rows could not be stored: it places nothing

    bool prepare() override { return true; }
    bool needsSheetRecords() const override { return false; }

    Choice choose() override
    {
        if (asked_) return Choice::End;   // one placement per call
        asked_ = true;
        int16_t accepted = 0, count = 2;
        PromptArray labels{"", cmd_.prompt(3), cmd_.prompt(4)};
        std::vector<float> values{0, 0, scale_};
        PromptArray texts{"", label_, ""};
        PromptArray templates{"", "0,30.0,@1:0,@2:0", "1,04.1,@1:0,@2:9999.9"};
        PromptArray extra(3);
        FieldInput(accepted, count, labels, values, texts, templates, extra);
        if (accepted != 1 || values.size() < 3 || texts.size() < 2) return Choice::End;
        label_ = platform::Trim(texts[1]);
        scale_ = values[2] <= 0 ? 20 : values[2];
        // The stirrup the measure stores in the slab's rib bar file goes again when nothing is placed.
        std::string slab = slab_;
        if (const int16_t slabNo = shell::FindSlabNo(slab); slabNo > 0)
            held_.record(platform::JoinPath(state::Project.Path, beams::RibBarFileName(slabNo)), 1, beams::BarRecordLength);
        // The frame dragged is the detail's measured one, so that it holds what is drawn.
        measure(curX_, curY_);
        return Choice::Chosen;
    }

    // Stores the placement's stirrup where the detail is measured and measures it for its frame at (x, y): the
    // sizes kept and the outline round them (10 x 10 when the detail cannot be measured).
    void measure(float x, float y)
    {
        std::vector<drawing::PointW> outline;
        {
            details::MainRibCall c = call(x, y);
            details::LocatedCall stored;
            stored.kind = kind_;
            stored.mainRib = c;
            std::tie(stored.mainRib.x, stored.mainRib.y) = MeasuringPoint(x, y);
            details::LocatedKindOf(kind_)->store(stored);   // the stirrup, in the slab's rib bar file
            outline = MeasuredMainRibOutline(c, drawing::DetailPurpose::Place);
            sizeH_ = c.height;
            sizeW_ = c.width;
        }
        if (!outline.empty()) outline_ = outline;
        else outline_ = sizeH_ > 0 && sizeW_ > 0 ? OutlineOfSize(sizeW_, sizeH_) : OutlineOfSize(10, 10);
    }

    details::MainRibCall call(float x, float y) const
    {
        details::MainRibCall c;
        c.x = x;
        c.y = y;
        c.slab = slab_;
        c.label = label_;
        c.height = sizeH_;
        c.width = sizeW_;
        c.scale = scale_;
        c.fontSlot = fontSlot_;
        c.topBarMark = ribs_[0];
        c.bottomBarMark = ribs_[1];
        c.stirrupMark = ribs_[2];
        c.meshMark = mesh_;
        return c;
    }


    long recordToWrite() override
    {
        measure(lastX_, lastY_);
        std::string slab = slab_;
        long r = 0;
        if (existing_ > 0) {
            cmd_.file().read(existing_);
            if (records::SheetItem.isLive() && records::SheetItem.kind == kind_) r = existing_;
        }
        if (r > 0) {
            const sheets::records::SheetItemRecord item = records::SheetItem;
            takeItem(item);
            takeOutlineAndErase(item);
            // The item keeps its scale: its frame and sizes are measured again at that scale.
            measure(lastX_, lastY_);
        }
        // The slab's rib rows exist once while its main rib is on any sheet: a first item on this sheet takes the
        // numbers of one on another sheet; an item whose rib rows were never saved tries again.
        if (r == 0) RibNumbersElsewhere();
        rowsNotStored_ = false;
        if (ribs_[0] == 0 && ribs_[1] == 0 && ribs_[2] == 0) {
            int16_t result = 1;
            int32_t top = 0, bottom = 0, stirrup = 0;
            beams::SaveRipIronQnt(state::Project.Path, slab, top, bottom, stirrup, result);
            if (result == 0) ribs_ = {top, bottom, stirrup};
            else if (result == StoreFailed) rowsNotStored_ = true;
            else {
                ribs_ = {0, 0, 0};   // nothing to count: placed without rib marks, the next placement tries again
                ShowMessage(Gnrl(MessageRibNotSaved));
            }
        }
        if (rowsNotStored_) return r;
        int16_t result = 1;
        int32_t mesh = 0;
        float quantity = 0, diameter = 0, length = 0;
        int16_t sheet = 0;
        std::string description;
        slab = slab_;
        beams::SaveCielBarQnt(state::Project.Path, slab, mesh, quantity, diameter, length, sheet, description,
                                   result);
        if (result == 0) mesh_ = mesh;
        else if (result == StoreFailed) rowsNotStored_ = true;
        else {
            mesh_ = 0;   // no row: no mark, not even the one an earlier item of the slab kept
            ShowMessage(Gnrl(MessageMeshNotSaved));
        }
        return r;
    }

    // The rib numbers of the slab's main rib on another sheet (zeros when none holds saved ones).
    void RibNumbersElsewhere()
    {
        ribs_ = {0, 0, 0};
        for (const auto& ref : structure::FindPlacedItems(state::Project.Path, slab_, MainRibName, {kind_})) {
            const auto items = sheets::records::ReadSheetItems(ref.sheet);
            if (ref.record < 2 || static_cast<std::size_t>(ref.record - 2) >= items.size()) continue;
            const sheets::records::SheetItemRecord& it = items[static_cast<std::size_t>(ref.record - 2)];
            const sheets::records::MainRibView placed(it);
            const std::array<int32_t, 3> found{details::ItemWholeNumber(placed.ribBar(1)), details::ItemWholeNumber(placed.ribBar(2)),
                                               details::ItemWholeNumber(placed.ribBar(3))};
            if (found[0] != 0 || found[1] != 0 || found[2] != 0) {
                ribs_ = found;
                return;
            }
        }
    }

    void fillItem(sheets::records::SheetItemRecord& it) override
    {
        it.name1 = Field80(MainRibName);
        it.name3 = Field80(label_);
        const sheets::records::MainRibView placed(it);
        placed.setOutHeight(sizeH_);
        placed.setOutWidth(sizeW_);
        placed.setScale(scale_);
        for (int i = 1; i <= placed.RibBars; ++i)
            placed.setRibBar(i, static_cast<float>(ribs_[static_cast<std::size_t>(i - 1)]));
        placed.setMesh(static_cast<float>(mesh_));
    }

    // The rib and mesh rows were stored before the item (recordToWrite): the item keeps their numbers. Rows the
    // store could not take place nothing: a drawn main rib is always in the quantities. Rib rows stored by this
    // placement before its mesh row failed go again with it (unless the rib is placed on another sheet).
    bool markPlaced() override
    {
        if (!std::exchange(rowsNotStored_, false)) return true;
        unmark();
        ShowMessage(Gnrl(MessageRowsNotStored));
        markTold_ = true;
        return false;
    }
    void followMarks() override { afterDelete(sheets::records::SheetItemRecord{}); }

    void drawDetail(float x, float y) override
    {
        drawing::SheetPictureSurface picture(sheets::Editor.picture);
        drawing::DrawContext placing = drawing::EditorContextOn(picture);
        placing.purpose = drawing::DetailPurpose::Place;
        details::LocatedCall c;
        c.kind = kind_;
        c.mainRib = call(x, y);
        // Placing stores the stirrup as drawn here, then draws the detail.
        const details::LocatedKind& entry = *details::LocatedKindOf(kind_);
        entry.store(c);
        entry.draw(placing, c);
    }

    void takeItem(const sheets::records::SheetItemRecord& item) override
    {
        slab_ = platform::Trim(item.name2);
        label_ = platform::Trim(item.name3);
        const sheets::records::MainRibView placed(item);
        sizeH_ = placed.outHeight();
        sizeW_ = placed.outWidth();
        scale_ = placed.scale() <= 0 ? 20 : placed.scale();
        for (int i = 1; i <= placed.RibBars; ++i)
            ribs_[static_cast<std::size_t>(i - 1)] = details::ItemWholeNumber(placed.ribBar(i));
        mesh_ = details::ItemWholeNumber(placed.mesh());
    }

    // Deleting the slab's last item frees its drawn rib bars and its rib rows; the mesh row stays.
    void erase()
    {
        cmd_.file().read(existing_);
        const sheets::records::SheetItemRecord item = records::SheetItem;
        takeOutlineAndErase(item);
        // Off the sheet with the rows only it keeps (both or neither); kept, it is drawn again.
        if (!takeOff({existing_})) {
            redrawOwn(pen_);
            return;
        }
        afterDelete(item);
    }

    void afterDelete(const sheets::records::SheetItemRecord&) override { FollowMainRibRows(slab_); }

    void afterDeleteAll(const std::vector<sheets::records::SheetItemRecord>&) override {}

    void redrawOwn(int32_t pen) override
    {
        if (std::exchange(redrawnAll_, false)) return;
        redraw::RedrawLocatedItems(sheets::Editor.picture, kind_, pen, state::Project.SlabName);
    }
};

} // namespace

void FollowMainRibRows(const std::string& slab)
{
    // Still placed on another sheet: its bars and rows stay for that one.
    if (!structure::FindPlacedItems(state::Project.Path, slab, MainRibName, {sheets::records::KindMainRibSection}).empty()) return;
    int16_t record = 1;
    details::ClearMainRipSectionBars(state::Project.Path, slab, record);
    std::string name = slab;
    quantities::DelCielRipsIronQnt(state::Project.Path, name);
}

void LocateMainRipSectionCommand(InputMode& inputMode)
{
    const std::string sheet = platform::Trim(state::Project.SheetName);
    if (!sheet.empty() && !records::SheetNameUsable(sheet)) return;
    MainRibFlow flow;
    flow.once(inputMode);
}

} // namespace sheets::locate
