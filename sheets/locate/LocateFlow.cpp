#include "sheets/locate/LocateFlow.h"

#include "beams/SteelCollectors.h"
#include "details/SectionBarFiles.h"
#include "drawing/AttributeRows.h"
#include "quantities/SteelQuantities.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/MeasuringSurface.h"
#include "drawing/Primitives.h"
#include "drawing/SheetPictureSurface.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Prompts.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/SheetOperations.h"
#include "sheets/locate/LocateServices.h"
#include "sheets/locate/PlacedMarks.h"
#include "state/Project.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

using state::PromptArray;

namespace sheets::locate {

void TellMarksNotFollowed()
{
    const PromptArray p = shell::LoadFormPrompts("GNRL", 1514, 1);
    ShowMessage(p.size() > 1 ? p[1] : std::string());
}

std::vector<drawing::PointW> OutlineOfSize(float w, float h)
{
    // (0,h) (w,h) (w,0) (0,0) (0,h), moved so that point 1 is the origin.
    return {{0, 0}, {w, 0}, {w, -h}, {0, -h}, {0, 0}};
}

namespace {

// Draws a detail on a measuring surface and gives the outline round what it drew, relative to (x0, y0). An item
// keeps five outline points (its fields from the sixth on hold the detail's own values), the first the placing
// point: the frame starts at that point unless the drawing reaches past it, and then it runs the margin past
// the drawing; a frame that holds the point on an edge leaves the short stretch of that edge from the last
// point back to the first open, and one round the point keeps its box (left and top edges in part).
template <class Draw>
std::vector<drawing::PointW> MeasuredOutline(double x0, double y0, drawing::DetailPurpose purpose, Draw draw)
{
    drawing::Extents box;
    drawing::MeasuringSurface measure(&box);
    drawing::DrawContext context = drawing::MeasuringContext(measure);
    context.purpose = purpose;
    draw(context);
    if (box.isEmpty()) return {};
    const double l = box.xmin - x0, t = box.ymax - y0;
    const double left = l < 0 ? l - FrameMargin : 0, top = t > 0 ? t + FrameMargin : 0;
    const double right = std::max(box.xmax - x0 + FrameMargin, 0.0), bottom = std::min(box.ymin - y0 - FrameMargin, 0.0);
    if (left == 0 && top == 0) return {{0, 0}, {right, 0}, {right, bottom}, {0, bottom}, {0, 0}};
    if (top == 0) return {{0, 0}, {right, 0}, {right, bottom}, {left, bottom}, {left, 0}};
    if (left == 0) return {{0, 0}, {0, top}, {right, top}, {right, bottom}, {0, bottom}};
    return {{0, 0}, {0, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// The width and height of an outline.
std::pair<float, float> SizeOf(const std::vector<drawing::PointW>& outline)
{
    double left = 0, right = 0, bottom = 0, top = 0;
    for (const drawing::PointW& p : outline) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    return {static_cast<float>(right - left), static_cast<float>(top - bottom)};
}

} // namespace

std::pair<float, float> MeasuringPoint(float x, float y)
{
    if (x > 0 && y > 0 && std::isfinite(x) && std::isfinite(y)) return {x, y};
    return {100.0f, 100.0f};
}

std::vector<drawing::PointW> MeasuredElevationOutline(const details::ElevationCall& call, drawing::DetailPurpose purpose)
{
    details::ElevationCall c = call;
    const auto [x0, y0] = MeasuringPoint(c.x, c.y + details::ElevationOffsetY);
    c.x = x0;
    c.y = y0 - details::ElevationOffsetY;
    details::LocatedCall located;
    located.kind = sheets::records::KindBeamElevation;
    located.elevation = c;
    const details::LocatedKind* kind = details::LocatedKindOf(located.kind);
    return MeasuredOutline(x0, y0, purpose, [&](const drawing::DrawContext& s) { kind->draw(s, located); });
}

std::vector<drawing::PointW> MeasuredSectionOutline(details::LocatedCall& call, drawing::DetailPurpose purpose)
{
    const details::LocatedKind* kind = details::LocatedKindOf(call.kind);
    details::SectionArgs* section = details::SectionOf(call);
    if (!kind || !section) return {};
    const float x = section->originX, y = section->originY;
    std::tie(section->originX, section->originY) = MeasuringPoint(x, y);
    std::vector<drawing::PointW> outline = MeasuredOutline(section->originX, section->originY, purpose,
                                                           [&](const drawing::DrawContext& s) { kind->draw(s, call); });
    section->originX = x;
    section->originY = y;
    // A detail that measures nothing keeps the size it reported.
    if (outline.empty() || !(section->outWidth > 0) || !(section->outHeight > 0)) return {};
    std::tie(section->outWidth, section->outHeight) = SizeOf(outline);
    return outline;
}

std::vector<drawing::PointW> MeasuredMainRibOutline(details::MainRibCall& call, drawing::DetailPurpose purpose)
{
    details::LocatedCall located;
    located.kind = sheets::records::KindMainRibSection;
    located.mainRib = call;
    details::MainRibCall& c = located.mainRib;
    std::tie(c.x, c.y) = MeasuringPoint(call.x, call.y);
    const details::LocatedKind* kind = details::LocatedKindOf(located.kind);
    std::vector<drawing::PointW> outline =
        MeasuredOutline(c.x, c.y, purpose, [&](const drawing::DrawContext& s) { kind->draw(s, located); });
    c.x = call.x;
    c.y = call.y;
    call = c;
    if (outline.empty() || !(call.height > 0) || !(call.width > 0)) return {};
    std::tie(call.width, call.height) = SizeOf(outline);
    return outline;
}

namespace {

constexpr int MessageNotPlaced = 1508, MessageNotCleared = 1509, MessagePartlyCleared = 1657;   // GNRL
constexpr int MessageRowsNotTaken = 1317;                            // GNRL
constexpr int MessagePastEdge = 1560;                                // GNRL
constexpr int MessageStoreUnreadable = 1629;                         // GNRL

std::string Gnrl(int line)
{
    const PromptArray p = shell::LoadFormPrompts("GNRL", line, 1);
    return p.size() > 1 ? p[1] : std::string();
}

void RefreshPicture()
{
    if (drawing::DrawSurface* s = sheets::Editor.picture) s->refresh();
}

} // namespace

std::string Field80(const std::string& s)
{
    std::string out = s.substr(0, 80);
    out.resize(80, ' ');
    return out;
}

details::LocatedCall SectionFlow::call(float x, float y) const
{
    details::LocatedCall c;
    c.kind = kind_;
    details::SectionArgs* s = details::SectionOf(c);
    if (!s) return c;
    s->originX = x;
    s->originY = y;
    s->slabName = slab_;
    s->elementName = element_;
    s->index = index_;
    s->label = label_;
    s->cutPosition = cut_;
    s->outHeight = sizeH_;
    s->outWidth = sizeW_;
    s->scale = scale_;
    s->fontSlot = fontSlot_;
    return c;
}

void SectionFlow::storePlacement(const details::LocatedCall& c) const
{
    const details::LocatedKind* kind = details::LocatedKindOf(c.kind);
    if (kind && kind->store) kind->store(c);
}

std::vector<drawing::PointW> SectionFlow::measure(details::LocatedCall& c) const
{
    // What the placement stores is stored before the detail is measured, so that the frame holds the detail as
    // it will show (a stored mark or length is drawn): at the point where it is measured, and again where it is
    // placed (drawSection).
    details::LocatedCall stored = c;
    if (details::SectionArgs* s = details::SectionOf(stored))
        std::tie(s->originX, s->originY) = MeasuringPoint(s->originX, s->originY);
    storePlacement(stored);
    return MeasuredSectionOutline(c, purpose_);
}

void SectionFlow::drawSection(float x, float y) const
{
    drawing::SheetPictureSurface picture(sheets::Editor.picture);
    drawing::DrawContext placing = drawing::EditorContextOn(picture);
    placing.purpose = purpose_;
    details::LocatedCall c = call(x, y);
    storePlacement(c);
    if (const details::LocatedKind* kind = details::LocatedKindOf(c.kind)) kind->draw(placing, c);
}

void SectionFlow::takeEarlierItem(long r, bool takeFields)
{
    cmd_.file().read(r);
    const sheets::records::SheetItemRecord item = records::SheetItem;
    const auto keepOutline = outline_;
    if (takeFields) takeItem(item);
    takeOutlineAndErase(item);
    outline_ = keepOutline;
}

void SectionFlow::fillItem(sheets::records::SheetItemRecord& it)
{
    it.name3 = Field80(label_);
    const sheets::records::SectionView placed(it);
    placed.setIndex(static_cast<float>(index_));
    placed.setLocation(cut_);
    placed.setOutHeight(sizeH_);
    placed.setOutWidth(sizeW_);
    placed.setScale(scale_);
}

void SectionFlow::takeItem(const sheets::records::SheetItemRecord& item)
{
    const details::SectionArgs c = details::SectionCallOf(item);
    slab_ = c.slabName;
    element_ = c.elementName;
    label_ = c.label;
    index_ = c.index;
    cut_ = c.cutPosition;
    sizeH_ = c.outHeight;
    sizeW_ = c.outWidth;
    scale_ = c.scale;
}

void HeldBack::rows(const std::string& elementKey)
{
    if (elementKey.empty()) return;
    for (const Rows& r : rows_)
        if (r.element == elementKey) return;
    Rows r{elementKey, {}};
    // A project without a store has no rows; none is made to look. A store that cannot be read now holds rows
    // nobody knows: they are not held (putting back would delete them), and the placement stops (readable()).
    if (platform::FileExists(platform::JoinPath(state::Project.Path, "Iron.MDB"))) {
        quantities::IronStore store(state::Project.Path);
        if (!store.ok()) {
            unreadable_ = true;
            return;
        }
        r.before = store.rowsOfElement(elementKey);
    }
    rows_.push_back(std::move(r));
}

void HeldBack::record(const std::string& path, long n, int length)
{
    if (n < 1 || length < 1) return;
    for (const Bytes& b : records_)
        if (b.path == path && b.n == n) return;
    Bytes b{path, n, length, -1, platform::Record(static_cast<std::size_t>(length))};
    if (platform::FileExists(path)) {
        platform::ScopedFile f(platform::FreeFile());
        platform::OpenRandom(f.no(), path, length);
        b.records = platform::WholeRecordCount(f.no());
        if (b.records >= n) b.before = platform::GetRecord(f.no(), n);
    }
    records_.push_back(std::move(b));
}

void HeldBack::putBack()
{
    unreadable_ = false;
    std::vector<Rows> rows = std::exchange(rows_, {});
    std::vector<Bytes> records = std::exchange(records_, {});
    bool whole = true;
    if (!rows.empty() && platform::FileExists(platform::JoinPath(state::Project.Path, "Iron.MDB"))) {
        quantities::IronStore store(state::Project.Path);
        bool done = store.ok() && store.begin();
        for (const Rows& r : rows) {
            done = done && store.deleteElement(r.element);
            for (const quantities::SteelRow& row : r.before) done = done && store.upsert(row);
        }
        if (done) done = store.commit();
        else if (store.ok()) store.rollback();
        whole = done;
    }
    for (const Bytes& b : records) {
        try {
            if (b.records < 0) {
                if (platform::FileExists(b.path)) platform::RemoveFile(b.path);
                continue;
            }
            platform::ScopedFile f(platform::FreeFile());
            platform::OpenRandom(f.no(), b.path, b.length);
            if (b.records >= b.n) platform::PutRecord(f.no(), b.n, b.before);
            else if (platform::WholeRecordCount(f.no()) > b.records) platform::TruncateRecords(f.no(), b.records);
            f.close();
        } catch (const platform::RuntimeError&) {
            whole = false;
        }
    }
    if (!whole) TellMarksNotFollowed();
}

void HeldBack::keep()
{
    rows_.clear();
    records_.clear();
    unreadable_ = false;
}

bool PlacementFlow::storeReadable()
{
    if (held_.readable()) return true;
    ShowMessage(Gnrl(MessageStoreUnreadable));
    held_.putBack();
    return false;
}

PlacementFlow::PlacementFlow(sheets::records::ItemKind kind, int stateIndex, drawing::AttrRow::Row attributeRow, float defaultScale)
    : cmd_(2, 55, "GRPLOC"), kind_(kind), state_(stateIndex), scale_(defaultScale)
{
    slab_ = platform::Trim(state::Project.SlabName);
    fontSlot_ = drawing::Fonts.defaultSlot;
    pen_ = platform::CLngClamped(drawing::Drawing.attributes[attributeRow][2]);
    width_ = drawing::Drawing.attributes[attributeRow][3];
    if (width_ == 0) width_ = 0.1f;
}

void PlacementFlow::run(InputMode& mode)
{
    mode_ = mode == InputMode::Delete || mode == InputMode::Change ? mode : InputMode::Draw;
    if (!prepare()) return;
    if (needsSheetRecords() && cmd_.file().recordCount() < 1) return;
    if (mode_ == InputMode::Draw) {
        redrawOwn(pen_);
        if (drawing::Redraw.stopRequest == 2) return;
    }
    mode = mode_;
    for (;;) {
        const bool go = mode_ == InputMode::Draw ? placeOne() : pickLoop(mode_ == InputMode::Change);
        if (!go) return;
    }
}

void PlacementFlow::centre()
{
    const auto& v = drawing::SheetView.window.view;
    curX_ = v.xmin + (v.xmax - v.xmin) / 2;
    curY_ = v.ymin + (v.ymax - v.ymin) / 2;
    lastX_ = curX_;
    lastY_ = curY_;
}

bool PlacementFlow::placeOne()
{
    held_.keep();
    const Choice c = choose();
    if (c != Choice::Chosen) {
        // A choice that places nothing leaves the store as it was.
        held_.putBack();
        return c == Choice::Again;
    }
    centre();
    if (dragInside(std::string()) != Drag::Placed) {
        held_.putBack();
        return false;   // Esc while placing ends the command
    }
    place();
    return true;
}

bool PlacementFlow::pastSheetEdge(float x, float y) const
{
    const drawing::SheetFrameRect& f = drawing::SheetView.frame;
    if (!(f.right > f.left) || !(f.top > f.bottom)) return false;   // a sheet without a size has no edge yet
    constexpr float tolerance = 1e-3f;
    for (const drawing::PointW& p : outline_) {
        const double px = p.x + x, py = p.y + y;
        if (px < f.left - tolerance || px > f.right + tolerance || py < f.bottom - tolerance || py > f.top + tolerance)
            return true;
    }
    return false;
}

PlacementFlow::Drag PlacementFlow::dragInside(const std::string& tools)
{
    for (;;) {
        const Drag d = drag(tools);
        if (d != Drag::Placed || !pastSheetEdge(lastX_, lastY_)) return d;
        // The plot would cut the detail at the sheet's frame: it stays in hand to be placed again.
        ShowMessage(Gnrl(MessagePastEdge));
    }
}

void PlacementFlow::drawOutline(float x, float y, int32_t pen, int16_t rasterMode, int16_t lineType, float width)
{
    std::vector<drawing::PointW> pts;
    pts.reserve(outline_.size());
    for (const drawing::PointW& p : outline_) pts.push_back({p.x + x, p.y + y});
    drawing::DrawPolylineW(sheets::Editor.pictureContext(), pts, rasterMode, pen, lineType, width);
    RefreshPicture();
}

PlacementFlow::Drag PlacementFlow::drag(const std::string& tools)
{
    lineType_ = 1;
    LocateInputState[static_cast<std::size_t>(state_)] = 1;
    for (;;) {
        drawOutline(lastX_, lastY_, sheets::Editor.cursorPen, 1, lineType_, width_);
        auto q = PointRequest::at(curX_, curY_).snaps(1, PointSnaps).followMoves().state(
            LocateInputState[static_cast<std::size_t>(state_)]);
        const float beforeX = curX_, beforeY = curY_;
        const bool go = cmd_.ask(q, tools, cmd_.prompt(6));
        drawOutline(lastX_, lastY_, sheets::Editor.cursorPen, 1, lineType_, width_);   // the band drawn again is gone
        curX_ = lastX_ = q.pointX;
        curY_ = lastY_ = q.pointY;
        if (!go) return Drag::End;
        if (q.keyCode == 27) return Drag::Esc;
        if (q.toolCode == 0 && q.result == 0) continue;   // the pointer moved
        if (q.toolCode == 0) return Drag::Placed;
        if (q.toolCode == 20) {
            curX_ = lastX_ = beforeX;
            curY_ = lastY_ = beforeY;
            dialogs();
            continue;
        }
        if (!cmd_.viewRequest([this] { redrawOwn(pen_); })) return Drag::End;
        if (drawing::Redraw.stopRequest == 2) return Drag::End;
    }
}

long PlacementFlow::findItem(const std::function<bool(const sheets::records::SheetItemRecord&)>& match)
{
    records::SheetItemFile& f = cmd_.file();
    const long count = f.recordCount();
    for (long i = 2; i <= count; ++i) {
        if (i == moving_) continue;   // the item being moved is replaced by its copy, never rewritten
        f.read(i);
        const sheets::records::SheetItemRecord item = records::SheetItem;
        if (item.isLive() && item.kind == kind_ && match(item)) return i;
    }
    return 0;
}

void PlacementFlow::takeOutlineAndErase(const sheets::records::SheetItemRecord& item)
{
    const int n = std::clamp<int>(item.pointCount, 0, sheets::records::MaxItemPoints);
    std::vector<drawing::PointW> pts;
    for (int i = 1; i <= n; ++i) pts.push_back({item.x[i], item.y[i]});
    if (!pts.empty()) {
        int32_t back = drawing::SheetView.backPen;
        drawing::DrawPolylineW(sheets::Editor.pictureContext(), pts, 0, back, item.lineType, item.width);
        RefreshPicture();
    }
}

void PlacementFlow::place()
{
    const long earlier = recordToWrite();
    if (earlier > 0) cmd_.file().read(earlier);
    else records::NewSheetItem();
    sheets::records::SheetItemRecord& it = records::SheetItem;
    it.flag = '1';
    it.kind = kind_;
    it.subtype = 0;
    it.pointCount = static_cast<int16_t>(outline_.size());
    it.fontSlot = fontSlot_;
    it.pen = pen_;
    it.width = width_;
    it.lineType = lineType_;
    for (int i = 1; i <= 3; ++i) it.value[static_cast<std::size_t>(i)] = values_[static_cast<std::size_t>(i + 1)];
    for (std::size_t i = 0; i < outline_.size() && i < sheets::records::MaxItemPoints; ++i) {
        it.x[i + 1] = outline_[i].x + lastX_;
        it.y[i + 1] = outline_[i].y + lastY_;
    }
    it.name1 = Field80(element_);
    it.name2 = Field80(slab_);
    fillItem(it);
    const sheets::records::SheetItemRecord item = records::SheetItem;
    // The mark and the rows first, the item last (see the header): a placement cut short leaves no item without
    // its mark. What was stored for a placement that does not reach the sheet goes back.
    if (!markFirst()) {
        held_.putBack();
        return;
    }
    records::SheetItem = item;
    long rec = earlier;
    if (!writeItem(rec)) {
        held_.putBack();
        return;
    }
    held_.keep();
    if (moved_) {
        movedCopy_ = rec;
        // The moved item goes only now that its copy is on the sheet: a kill in between leaves both, never none.
        if (moving_ > 0) cmd_.file().setLive(moving_, false);
        moving_ = 0;
    }
    drawOutline(lastX_, lastY_, pen_, 0, lineType_, width_);
    drawDetail(lastX_, lastY_);
    curX_ += 0.01f * (drawing::SheetView.window.view.xmax - drawing::SheetView.window.view.xmin);
    curY_ += 0.01f * (drawing::SheetView.window.view.ymax - drawing::SheetView.window.view.ymin);
}

void PlacementFlow::unmark()
{
    try {
        followMarks();
    } catch (const platform::RuntimeError&) {
        // What cannot be unmarked now is mended when the project is opened next (RepairPlacedMarks).
    }
}

bool PlacementFlow::markFirst()
{
    bool marked = false;
    markTold_ = false;
    try {
        marked = markPlaced();
    } catch (const platform::RuntimeError&) {
        unmark();
        throw;
    }
    if (marked) return true;
    if (std::exchange(markTold_, false)) return false;
    unmark();
    ShowMessage(Gnrl(MessageNotPlaced));
    return false;
}

bool PlacementFlow::writeItem(long& n)
{
    try {
        if (n > 0) cmd_.file().write(n);
        else n = cmd_.file().append(fontSlot_);
        return true;
    } catch (const platform::RuntimeError&) {
        // The mark was written for an item the sheet does not hold: it follows the sheet as it stayed.
        unmark();
        ShowMessage(Gnrl(MessageNotPlaced));
        return false;
    }
}

long PlacementFlow::nearest(float x, float y)
{
    return cmd_.file().nearestItem(kind_, 1, x, y);
}

bool PlacementFlow::pickLoop(bool move)
{
    for (;;) {
        moved_ = false;
        LocateInputState[static_cast<std::size_t>(state_)] = 2;
        auto q = PointRequest::at(curX_, curY_).snaps(1, PointSnaps).state(2);
        const bool go = cmd_.ask(q, move ? "07,69," : "07,45,", cmd_.prompt(move ? 8 : 7));
        if (!go || q.keyCode == 27) return false;
        if (q.toolCode == 7) {
            undo();
            continue;
        }
        if (q.toolCode == 45) {
            bool ended = false;
            if (!deleteAll(ended)) return false;
            if (ended) return false;
            continue;
        }
        if (q.toolCode == 20) {
            dialogs();
            continue;
        }
        if (q.toolCode != 0) {
            if (!cmd_.viewRequest([this] { redrawOwn(pen_); })) return false;
            if (drawing::Redraw.stopRequest == 2) return false;
            continue;
        }
        const long n = nearest(q.pointX, q.pointY);
        if (n == 0) continue;
        cmd_.file().read(n);
        const sheets::records::SheetItemRecord item = records::SheetItem;
        picked_ = n;
        movedCopy_ = 0;
        pickedX_ = curX_ = lastX_ = item.x[1];
        pickedY_ = curY_ = lastY_ = item.y[1];
        outline_.clear();
        for (int i = 1; i <= std::clamp<int>(item.pointCount, 0, sheets::records::MaxItemPoints); ++i)
            outline_.push_back({item.x[i] - item.x[1], item.y[i] - item.y[1]});
        takeItem(item);
        takeOutlineAndErase(item);
        if (!move) {
            // Off the sheet with the rows only it keeps, then the marks follow; kept, it is drawn again.
            if (!takeOff({n})) {
                redrawOwn(pen_);
                continue;
            }
            afterDelete(item);
            continue;
        }
        moving_ = n;
        values_[1] = static_cast<float>(item.pen);
        for (int i = 1; i <= 3; ++i) values_[static_cast<std::size_t>(i + 1)] = item.value[static_cast<std::size_t>(i)];
        values_[6] = item.width;
        width_ = item.width;
        moved_ = true;
        const Drag d = dragInside("20,25,");
        if (d == Drag::Placed) {
            place();
            moving_ = 0;
            continue;
        }
        moving_ = 0;
        if (d == Drag::Esc) {
            restore();
            continue;
        }
        return false;
    }
}

bool PlacementFlow::restore()
{
    if (picked_ <= 0) return false;
    records::SheetItemFile& f = cmd_.file();
    f.read(picked_);
    sheets::records::SheetItemRecord& it = records::SheetItem;
    it.kind = kind_;
    it.subtype = 0;
    it.flag = '1';
    if (moved_) {
        it.pen = platform::CLngClamped(values_[1]);
        it.lineType = lineType_;
        it.width = values_[6];
        for (int i = 1; i <= 3; ++i) it.value[static_cast<std::size_t>(i)] = values_[static_cast<std::size_t>(i + 1)];
    }
    const sheets::records::SheetItemRecord item = records::SheetItem;
    takeItem(item);
    outline_.clear();
    for (int i = 1; i <= std::clamp<int>(item.pointCount, 0, sheets::records::MaxItemPoints); ++i)
        outline_.push_back({item.x[i] - item.x[1], item.y[i] - item.y[1]});
    // The mark before the item, as a placement.
    if (!markFirst()) return false;
    records::SheetItem = item;
    long rec = picked_;
    if (!writeItem(rec)) return false;
    if (!moved_) lineType_ = item.lineType;
    drawOutline(pickedX_, pickedY_, pen_, 0, lineType_, width_);
    return true;
}

void PlacementFlow::undo()
{
    if (picked_ <= 0) return;
    const long copyRecord = std::exchange(movedCopy_, 0);
    // The picked item comes back before its copy goes: the element is never left without an item.
    if (!restore()) return;
    if (copyRecord > 0) {
        records::SheetItemFile& f = cmd_.file();
        f.read(copyRecord);
        const sheets::records::SheetItemRecord copy = records::SheetItem;
        takeOutlineAndErase(copy);
        f.setLive(copyRecord, false);
        // The erased copy may have covered the restored outline.
        drawOutline(pickedX_, pickedY_, pen_, 0, lineType_, width_);
    }
}

bool PlacementFlow::deleteAll(bool& ended)
{
    int16_t answer = 0;
    ConfirmYesNo(answer);
    if (drawing::Redraw.stopRequest > 0) return false;
    if (answer != 1) return true;
    ended = true;
    std::vector<sheets::records::SheetItemRecord> removed;
    std::vector<long> recordNos;
    const std::vector<int16_t> kinds = deleteAllKinds();
    records::SheetItemFile& f = cmd_.file();
    const long count = f.recordCount();
    for (long i = 2; i <= count; ++i) {
        f.read(i);
        if (!records::SheetItem.isLive() || std::find(kinds.begin(), kinds.end(), records::SheetItem.kind) == kinds.end()) continue;
        removed.push_back(records::SheetItem);
        recordNos.push_back(i);
    }
    // The items leave with the rows only they keep, both or neither, and then the marks follow what left. A sheet
    // or a store that cannot take the change keeps the items, their marks and their rows.
    redrawOwn(drawing::SheetView.backPen);   // items without a pen of their own are drawn over with the background
    if (!takeOff(recordNos)) {
        redrawOwn(pen_);   // what stayed is drawn again
        return true;
    }
    afterDeleteAll(removed);
    return true;
}

bool PlacementFlow::takeOff(const std::vector<long>& recordNos)
{
    records::SheetItemFile& f = cmd_.file();
    std::string sheet = platform::Trim(state::Project.SheetName);
    if (sheet.empty()) sheet = "Sheet1";
    std::vector<LeavingItem> leaving;
    for (long n : recordNos) {
        f.read(n);
        leaving.push_back({sheet, n, records::SheetItem});
    }
    std::vector<quantities::SteelRow> taken;
    if (!TakeRowsOfLeavingItems(leaving, taken)) {
        ShowMessage(Gnrl(MessageRowsNotTaken));
        return false;
    }
    std::size_t off = 0;
    try {
        for (; off < recordNos.size(); ++off) f.setLive(recordNos[off], false);
    } catch (const platform::RuntimeError&) {
        // The flags written go back, and so do the rows; what cannot go back now the next opening mends.
        bool back = true;
        try {
            while (off > 0) f.setLive(recordNos[--off], true);
        } catch (const platform::RuntimeError&) {
            // Items whose flag stays off have left the sheet after all: the rows put back for them and their marks
            // are cleared at the next opening (RepairPlacedMarks), and the user is told the sheet is not as it was.
            back = false;
        }
        PutRowsBack(taken);
        ShowMessage(Gnrl(back ? MessageNotCleared : MessagePartlyCleared));
        return false;
    }
    return true;
}

void PlacementFlow::dialogs()
{
    float width = width_;
    int32_t pen = pen_;
    if (PickPenColor(3, width, pen)) {
        pen_ = pen;
        width_ = width;
        values_[1] = static_cast<float>(pen);
        values_[6] = width;
    }
    int16_t accepted = 0, count = 3;
    PromptArray labels{"", cmd_.prompt(48), cmd_.prompt(49), cmd_.prompt(51)};
    std::vector<float> values{0, values_[2], values_[3], values_[4]};
    PromptArray texts(4), templates{"", "1,03.3,@1:.001,@2:999.999", "1,03.3,@1:.001,@2:999.999", "1,02.2,@1:0,@2:99.99"};
    PromptArray extra(4);
    FieldInput(accepted, count, labels, values, texts, templates, extra);
    if (accepted == 1 && values.size() >= 4)
        for (int i = 1; i <= 3; ++i) values_[static_cast<std::size_t>(i + 1)] = values[static_cast<std::size_t>(i)];
}

} // namespace sheets::locate
