/*
 * Redraws the current sheet, one class of items after another, and carries out the pending refresh
 * request. Each class walks its items through ForEachSheetItem: inside RedrawAll the walks share
 * one reading of the sheet, held by RedrawGuard, while a class redrawn alone reads the items
 * afresh. RedrawAll records the display list as it draws, gives up the remaining classes when
 * stopRequest is found to be 2, and tells the user at the end which details LeftOutDetails
 * gathered. RefreshDrawing picks between that full redraw, a clear and a zoom.
 */
#include "sheets/redraw/SheetRedraw.h"

#include "details/UnreadableDetail.h"
#include "drawing/AttributeRows.h"
#include "drawing/DisplayList.h"
#include "sheets/records/SheetFiles.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "sheets/redraw/Notes.h"
#include "drawing/Primitives.h"
#include "sheets/redraw/TitleBlocks.h"
#include "drawing/Transforms.h"
#include "drawing/fonts/Symbols.h"
#include "drawing/fonts/VectorText.h"
#include "sheets/redraw/LocatedRedraw.h"
#include "details/LocatedItems.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Host.h"
#include "state/Program.h"
#include "state/Project.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sheets::redraw {

namespace {

// Every class ends with this, so a null picture is allowed here.
void RefreshPicture(drawing::DrawSurface* picture)
{
    if (picture) picture->refresh();
}

// The first n points of an item, in a buffer kept from item to item (a redraw draws thousands of them); valid
// until the next call.
const std::vector<drawing::PointW>& ItemPoints(const records::SheetItemRecord& item, int n)
{
    // One buffer for all callers: a second call made while the first result is still in use would
    // overwrite it.
    static std::vector<drawing::PointW> pts;
    if (n > records::MaxItemPoints) n = records::MaxItemPoints;
    pts.clear();
    // The record's points count from 1, the vector's from 0. A count of 0 or less gives an empty
    // list.
    for (int i = 1; i <= n; ++i) pts.push_back({item.x[i], item.y[i]});
    return pts;
}

// The live items of the sheet a full redraw draws: read at the redraw's first walk, so every class walks
// the same memory instead of reading the whole file again, and forgotten when the redraw ends (their memory kept
// for the next walk of a sheet).
struct RedrawItems {
    // Kept apart from the list itself, so that a sheet without items also counts as read and is
    // not read again by every class.
    bool read = false;
    records::KeptSheetItems items;
};
// Null outside a full redraw. Otherwise it points into the RedrawGuard on RedrawAll's stack, so it
// must not outlive that guard.
RedrawItems* g_redrawItems = nullptr;

// Ends a full redraw whichever way it leaves: the list closed, the recording off, the state idle.
struct RedrawGuard {
    RedrawItems items;
    // Takes the old pointer before the constructor's body replaces it, so a redraw begun inside
    // another gives the outer one its items back.
    RedrawItems* outer = g_redrawItems;
    RedrawGuard() { g_redrawItems = &items; }
    ~RedrawGuard()
    {
        g_redrawItems = outer;
        try {
            // On the normal way out RedrawAll has already ended the recording; this one is for
            // leaving by an exception.
            if (drawing::IsDisplayListRecording()) drawing::EndDisplayListRecording();
        } catch (...) {
            // A destructor must not raise; recording stops either way, and the next full redraw records anew.
        }
        drawing::Redraw.state = drawing::RedrawPhase::Idle;
    }
    // A copy would put the old pointer back a second time while g_redrawItems still named the
    // first guard's items.
    RedrawGuard(const RedrawGuard&) = delete;
    RedrawGuard& operator=(const RedrawGuard&) = delete;
};

} // namespace

// fn returns true to go on and false to end the walk. During a full redraw it sees the items as
// they were at the first walk; what is stored in the sheet file after that shows in the next
// redraw.
void ForEachSheetItem(records::ItemKind kind, const std::function<bool(const records::SheetItemRecord&)>& fn)
{
    records::PackedSheetItems own;
    const records::PackedSheetItems* items = &own;
    if (g_redrawItems) {
        if (!g_redrawItems->read) {
            records::ReadLiveSheetItems(state::Project.SheetName, g_redrawItems->items.items());
            // Set only after the reading, so if that throws, the next walk tries again.
            g_redrawItems->read = true;
        }
        items = &g_redrawItems->items.items();
    } else {
        records::ReadLiveSheetItems(state::Project.SheetName, own);
    }
    items->forEach(kind, [&fn](const records::SheetItemRecord& item) { return fn(item); });
}

// The subtype says how the points are read: a polyline for 1 and 2, a circle for 3 and 4, an arc
// through three points for 5, a point for 6. Other subtypes draw nothing.
void RedrawImageItems(drawing::DrawSurface* picture)
{
    ForEachSheetItem(records::KindImage, [picture](const records::SheetItemRecord& it) {
        const drawing::DrawContext on = drawing::EditorPictureContext(picture);
        int32_t pen = it.pen;
        switch (it.subtype) {
        case 1:
        case 2:
            if (it.pointCount > 0) drawing::DrawPolylineW(on, ItemPoints(it, it.pointCount), 0, pen, it.lineType, it.width);
            break;
        case 3:
        // The centre is the second point; x[1] holds the radius, not a coordinate.
        case 4: drawing::DrawCircleW(on, 0, pen, it.lineType, it.x[2], it.y[2], it.x[1], it.width, 0); break;
        case 5: drawing::DrawArc3P(on, it.width, 0, pen, it.lineType, it.x[1], it.y[1], it.x[2], it.y[2], it.x[3], it.y[3]); break;
        case 6: drawing::DrawPointW(on, it.width, 0, pen, it.lineType, it.x[1], it.y[1]); break;
        default: break;
        }
        return true;
    });
    RefreshPicture(picture);
}

void RedrawTextItems(drawing::DrawSurface* picture)
{
    const int16_t lineType = drawing::AttributeLineType(drawing::AttrRow::Texts);
    ForEachSheetItem(records::KindText, [lineType, picture](const records::SheetItemRecord& it) {
        // The count is limited here as well as in ItemPoints, because n also decides below whether
        // the circle is drawn.
        const int n = it.pointCount < 0 ? 0 : (it.pointCount > records::MaxItemPoints ? records::MaxItemPoints : it.pointCount);
        // Entries 6 to 8 are no outline points here: x[6] and y[6] place the text, x[7] is its
        // length in characters and x[8] its font slot.
        const int len = platform::CIntClamped(it.x[7]);
        const int16_t slot = platform::CIntClamped(it.x[8]);
        const float rotation = it.value[4], height = it.value[2], charWidth = it.value[1], oblique = it.value[3];
        int32_t pen = it.pen;
        drawing::DrawPolylineW(drawing::EditorPictureContext(picture), ItemPoints(it, n), 0, pen, lineType, 0.1f);

        drawing::ShxTextRequest text;
        // The stored length rules, not the name's own: a length of 0 or less draws an empty text.
        text.text = len > 0 ? platform::Left(it.name1, len) : std::string();
        text.x = it.x[6];
        text.y = it.y[6];
        text.fontName = drawing::Fonts.currentName;
        text.height = drawing::Drawing.textSizeFactor * height * drawing::Drawing.drawScaleFactor;
        text.width = drawing::Drawing.textSizeFactor * charWidth * drawing::Drawing.drawScaleFactor;
        text.rotation = rotation;
        text.oblique = oblique;
        text.pen = pen;
        text.fontSlot = slot;
        text.strokeWidth = it.width;
        drawing::DrawKernelText(drawing::EditorPictureContext(picture), text);

        // The circle around a text needs both its flag in lastValue and an outline with points.
        if (n != 0 && it.lastValue > 0) {
            // Ten characters of width 2 and height 3 at scale 1, placed at (0, 0), give L = 20 and
            // p3 = (20, 3).
            const double cw = charWidth * drawing::Drawing.drawScaleFactor, ch = height * drawing::Drawing.drawScaleFactor, L = len * cw;
            const drawing::PointW p1{it.x[6], it.y[6]};
            drawing::PointW p3{drawing::fonts::SlotRunsRightToLeft(slot) ? p1.x - L : p1.x + L, p1.y + ch};
            // The far corner is turned about the text's own point: at 90 degrees (20, 3) becomes
            // (-3, 20).
            if (rotation != 0) {
                const double a = rotation * 3.14159265358979 / 180.0;
                const double dx = p3.x - p1.x, dy = p3.y - p1.y;
                p3 = {p1.x + dx * std::cos(a) - dy * std::sin(a), p1.y + dx * std::sin(a) + dy * std::cos(a)};
            }
            // Half a character is added on each side after the turn, along the sheet's axes.
            // Unturned, the example runs from (-1, -1.5) to (21, 4.5): centre (10, 1.5), radius
            // about 22.8.
            const drawing::PointW a{p1.x - cw / 2, p1.y - ch / 2}, b{p3.x + cw / 2, p3.y + ch / 2};
            // The circle's radius is the whole diagonal, as the plotted sheets draw it too.
            const float radius = static_cast<float>(std::hypot(b.x - a.x, b.y - a.y));
            drawing::DrawCircleW(drawing::EditorPictureContext(picture), 0, pen, lineType, static_cast<float>((a.x + b.x) / 2),
                        static_cast<float>((a.y + b.y) / 2), radius, 0.1f, 0);
        }
        return true;
    });
    RefreshPicture(picture);
}

// Draws the first north arrow found and passes over any others.
void RedrawNorthArrow(drawing::DrawSurface* picture, int32_t pen)
{
    bool found = false;
    records::SheetItemRecord arrow;
    ForEachSheetItem(records::KindNorthArrow, [&](const records::SheetItemRecord& it) {
        // The record is copied, because it is used after the walk has ended and the list it came
        // from may be gone.
        arrow = it;
        found = true;
        return false;
    });
    if (!found) return;
    // Pending events are handled before the arrow is drawn, so a stop request among them still
    // takes effect on the next line.
    shell::TheSheetEditor().processEvents();
    if (drawing::Redraw.stopRequest == 2) return;
    drawing::fonts::SymbolPlacement s = sheets::redraw::PlacementOfItem(arrow);
    // A symbol that fails the check is passed over without a message.
    if (!drawing::fonts::CheckPlacedSymbol(state::Program.SymbolsPath, s)) return;
    // The arrow takes the pen it is given, not the one stored with the item.
    s.penFlag = 0;
    s.pen = pen;
    drawing::fonts::DrawPlacedSymbol(drawing::EditorPictureContext(picture), s);
    RefreshPicture(picture);
}

namespace {
std::string Joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}
} // namespace

// One message for each file, with its items joined as "B1, B2".
void LeftOutDetails::tell()
{
    // The list is taken out and emptied before the first message, so a second tell finds nothing
    // to repeat and a note made meanwhile does not disturb this loop.
    const auto files = std::move(files_);
    files_.clear();
    for (const auto& [file, items] : files)
        platform::TellUser(details::UnreadableDetailText() + " " + platform::NativePath(file) + " (" + Joined(items) + ")");
}

// Files stay in the order they were first met, and an item's trimmed name is kept once per file,
// however often it is placed on the sheet.
void LeftOutDetails::note(const std::string& file, const std::string& item)
{
    const std::string name = platform::Trim(item);
    auto it = std::find_if(files_.begin(), files_.end(), [&](const auto& f) { return f.first == file; });
    if (it == files_.end()) it = files_.insert(files_.end(), {file, {}});
    if (std::find(it->second.begin(), it->second.end(), name) == it->second.end()) it->second.push_back(name);
}

void RedrawAll(drawing::DrawSurface* picture)
{
    // Made first and so destroyed last: the shared items stay valid for every class below.
    RedrawGuard guard;
    LeftOutDetails leftOut;
    drawing::Redraw.state = drawing::RedrawPhase::FullRedraw;
    // A stop request left from before must not end this redraw, so it is cleared before any class
    // runs.
    drawing::Redraw.stopRequest = 0;
    drawing::CalcViewScale();
    drawing::StartDisplayListRecording(state::Project.Path);

    const drawing::WorldRect& w = drawing::SheetView.window.sheet;
    int32_t borderPen = 7;
    // The first corner is repeated as the fifth point to close the rectangle; the frame below does
    // the same.
    drawing::DrawPolylineW(drawing::EditorPictureContext(picture),
                  {{w.xmin, w.ymin}, {w.xmax, w.ymin}, {w.xmax, w.ymax}, {w.xmin, w.ymax}, {w.xmin, w.ymin}}, 0,
                  borderPen, 0, 0.254f);
    const drawing::SheetFrameRect& f = drawing::SheetView.frame;
    int32_t framePen = 1;
    drawing::DrawPolylineW(drawing::EditorPictureContext(picture),
                  {{f.left, f.bottom}, {f.right, f.bottom}, {f.right, f.top}, {f.left, f.top}, {f.left, f.bottom}}, 0,
                  framePen, 0, 0.254f);

    // The sheet in its fixed order, later ones over earlier ones: title blocks, the located details kind by kind in
    // the table's order (elevations, beam sections, every slab's main ribs, column sections, footing sections,
    // column necks; each in the redraw's own context, storing nothing, outlined in its outline row's pen when the
    // item has none), then images, symbols, texts, notes and the north arrow where their rows are on.
    RedrawTitleItems(picture, drawing::AttributePen(drawing::AttrRow::TitleBlocks, 2));
    // The kinds share one leftOut, so a file that fails under several of them gives a single
    // message. No stop request is looked at between the kinds.
    for (const details::LocatedKind& k : details::LocatedKinds())
        RedrawLocatedItems(picture, static_cast<records::ItemKind>(k.kind), drawing::AttributePen(k.outlineRow, 2),
                           std::nullopt, &leftOut);

    // Asked after a class has been drawn. Images, symbols and texts do not look at it themselves,
    // so they finish their whole class first.
    auto stopped = [] { return drawing::Redraw.stopRequest == 2; };
    bool stop = false;
    if (drawing::Drawing.attributes[drawing::AttrRow::Images][1] > 0) {
        RedrawImageItems(picture);
        stop = stopped();
    }
    if (!stop && drawing::Drawing.attributes[drawing::AttrRow::Symbols][1] > 0) {
        std::string lastSymbol;
        sheets::redraw::RedrawSymbolItems(picture, lastSymbol);
        stop = stopped();
    }
    if (!stop && drawing::Drawing.attributes[drawing::AttrRow::Texts][1] > 0) {
        RedrawTextItems(picture);
        stop = stopped();
    }
    if (!stop && drawing::Drawing.attributes[drawing::AttrRow::Notes][1] > 0) {
        RedrawNoteItems(picture);
        stop = stopped();
    }
    if (!stop && drawing::Drawing.attributes[drawing::AttrRow::NorthArrow][1] > 0) RedrawNorthArrow(picture, drawing::AttributePen(drawing::AttrRow::NorthArrow, 2));

    // Ended here so that the recording is closed before the messages come up; the guard then finds
    // nothing to end.
    drawing::EndDisplayListRecording();
    RefreshPicture(picture);
    // Told only once the sheet is complete and refreshed. When an exception ends the redraw, this
    // is not reached and nothing is told.
    leftOut.tell();
}

// Reads the request but does not reset it; an unlisted request does nothing.
void RefreshDrawing(drawing::DrawSurface* picture)
{
    int16_t key = 0;
    switch (drawing::Redraw.refresh) {
    case drawing::RefreshRequest::RedrawAll:
        // The area is cleared before drawing and the bitmap saved after it, so the bitmap holds
        // the finished sheet.
        drawing::ClearDrawingArea(picture);
        RedrawAll(picture);
        drawing::SaveScreenBitmap(picture);
        break;
    case drawing::RefreshRequest::Clear: drawing::ClearDrawingArea(picture); break;
    case drawing::RefreshRequest::ZoomWindow:
    case drawing::RefreshRequest::DynamicZoom:
        // Only the dynamic zoom works out the view scale first; the editor is then told which zoom
        // it is by 1 for the window and 2 for the dynamic one.
        if (drawing::Redraw.refresh == drawing::RefreshRequest::DynamicZoom) drawing::CalcViewScale();
        shell::TheSheetEditor().zoomAndRedraw(drawing::Redraw.refresh == drawing::RefreshRequest::ZoomWindow ? 1 : 2, key);
        drawing::RemoveScreenBitmap();
        break;
    default: break;
    }
}

} // namespace sheets::redraw

namespace sheets::redraw {

// Fills place, size and angle only. The pen and penFlag are left for the caller to set, which both
// callers do after the symbol has passed its check.
drawing::fonts::SymbolPlacement PlacementOfItem(const sheets::records::SheetItemRecord& item)
{
    drawing::fonts::SymbolPlacement s;
    s.name = platform::Trim(item.name1);
    s.x = item.x[1];
    s.y = item.y[1];
    s.sizeFactor = drawing::Drawing.drawScaleFactor;
    s.angle = item.value[4];
    s.scaleX = item.value[1];
    s.scaleY = item.value[2];
    return s;
}

void RedrawSymbolItems(drawing::DrawSurface* picture, std::string& lastName)
{
    const int32_t p0 = drawing::AttributePen(drawing::AttrRow::Symbols, 2);
    sheets::redraw::ForEachSheetItem(sheets::records::KindSymbol, [&](const sheets::records::SheetItemRecord& it) {
        int16_t onePen = 0;
        int32_t pen = it.pen;
        // With this column of the row on, every symbol is drawn in one pen, and an item without a
        // pen takes the row's: with a row pen of 3, pen 0 becomes 3 while pen 5 stays 5. With it
        // off, the item's pen is passed on unchanged, even 0.
        if (drawing::Drawing.attributes[drawing::AttrRow::Symbols][2] != 0) {
            onePen = 1;
            if (pen == 0) pen = p0;
        }
        drawing::fonts::SymbolPlacement s = PlacementOfItem(it);
        // Set before the check, so the caller gets the last symbol walked even when it could not
        // be drawn. Without symbols lastName stays as it was.
        lastName = s.name;
        if (drawing::fonts::CheckPlacedSymbol(state::Program.SymbolsPath, s)) {
            s.penFlag = onePen;
            s.pen = pen;
            drawing::fonts::DrawPlacedSymbol(drawing::EditorPictureContext(picture), s);
        }
        return true;
    });
    if (picture) picture->refresh();
}

} // namespace sheets::redraw
