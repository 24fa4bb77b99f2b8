#include "plot/PlotSheet.h"
#include "plot/PlotWriters.h"
#include "drawing/AttributeRows.h"
#include "drawing/DrawContext.h"

#include "details/LocatedDetailPlot.h"
#include "sheets/records/SheetFiles.h"
#include "drawing/DrawingHooks.h"
#include "sheets/redraw/Notes.h"
#include "drawing/Primitives.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/fonts/Symbols.h"
#include "drawing/fonts/VectorText.h"
#include "sheets/redraw/TitleBlocks.h"
#include "drawing/Transforms.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "sheets/DrawAttributes.h"
#include "sheets/SymbolGeometry.h"
#include "drawing/Pens.h"
#include "sheets/CurrentSheet.h"
#include "plot/PlotterFile.h"
#include "shell/DeviceConfig.h"
#include "shell/Host.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "shell/Prompts.h"
#include "sheets/EditorState.h"

#include <QDir>
#include <cstdio>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <filesystem>

using drawing::AttributeTable;
using drawing::PenRGB;
using drawing::WorldRect;
using shell::ReadPrompts;

namespace plot {


// --- items ---------------------------------------------------------------------------------------------------------

namespace {

sheets::ItemStyle StyleOf(const AttributeTable& table, int row, const sheets::records::SheetItemRecord& it)
{
    return sheets::ApplyItemAttributes(table, row, sheets::ItemStyle{it.pen, it.width, it.lineType});
}

std::vector<drawing::PointW> Points(const sheets::records::SheetItemRecord& it, int n)
{
    if (n > sheets::records::MaxItemPoints) n = sheets::records::MaxItemPoints;
    std::vector<drawing::PointW> pts;
    for (int i = 1; i <= n; ++i) pts.push_back({it.x[i], it.y[i]});
    return pts;
}

void PlotFrame(PlotDevice& d, const AttributeTable& table, const PlotSheetValues& sheet, const drawing::DrawContext& on)
{
    const drawing::SheetFrameRect& f = sheet.entry.frame;
    sheets::ItemStyle s = sheets::ApplyItemAttributes(table, 2, sheets::ItemStyle{1, 0, 0});
    d.context().PlotLineWidth = s.width;
    drawing::DrawPolylineW(on, {{f.left, f.bottom}, {f.right, f.bottom}, {f.right, f.top}, {f.left, f.top}, {f.left, f.bottom}},
                       0, s.pen, s.lineType, s.width);
    // The caption above the frame's top edge: row 4, its text pen, stroke width and sizes (column 8 the height,
    // column 9 the width).
    PlotContext& c = d.context();
    c.PlotAttributeRow = drawing::AttrRow::FrameText;
    if (table[drawing::AttrRow::FrameText][1] == 0 || table[drawing::AttrRow::FrameText][5] == 0) return;
    int32_t pen = platform::CLngClamped(table[drawing::AttrRow::FrameText][6]);
    if (pen < 1) pen = 1;
    c.PlotPen = pen;
    c.PlotLineWidth = table[drawing::AttrRow::FrameText][7];
    auto caption = [&](const std::string& text, float x, int16_t slot) {
        slot = std::clamp<int16_t>(slot, 1, 15);   // the slot table holds 1..15
        drawing::ShxTextRequest t;
        t.text = text;
        t.x = x;
        t.y = f.top;
        t.fontName = sheet.fonts.slotNames[static_cast<std::size_t>(slot)];
        t.height = on.textSizeFactor * table[drawing::AttrRow::FrameText][8];
        t.width = on.textSizeFactor * table[drawing::AttrRow::FrameText][9];
        t.pen = pen;
        t.fontSlot = slot;
        t.strokeWidth = table[drawing::AttrRow::FrameText][7] > 0 ? table[drawing::AttrRow::FrameText][7] : 0.254f;
        drawing::DrawKernelText(on, t);
    };
    if (sheet.fonts.defaultSlot == 1) {
        caption(" (" + state::Program.Title + ") " + state::Settings.CompanyName + " " + state::Project.FolderName, f.left, 1);
    } else {
        caption(" (" + state::Program.Title + ") " + state::Project.FolderName, f.left, 1);
        const std::string company = " " + state::Settings.CompanyName + " ";
        const float w = on.textSizeFactor * table[drawing::AttrRow::FrameText][9] * static_cast<float>(company.size());
        caption(company, f.right - w, static_cast<int16_t>(sheet.fonts.defaultSlot));
    }
}

void PlotImage(PlotDevice& d, const AttributeTable& table, const sheets::records::SheetItemRecord& it, const drawing::DrawContext& on)
{
    sheets::ItemStyle s = StyleOf(table, 9, it);
    d.context().PlotLineWidth = s.width;
    switch (it.subtype) {
    case 1:
    case 2:
        if (it.pointCount > 0) drawing::DrawPolylineW(on, Points(it, it.pointCount), 0, s.pen, s.lineType, s.width);
        break;
    case 3:
    case 4: drawing::DrawCircleW(on, 0, s.pen, s.lineType, it.x[2], it.y[2], it.x[1], s.width, 0); break;
    case 5:
        drawing::DrawArc3P(on, s.width, 0, s.pen, s.lineType, it.x[1], it.y[1], it.x[2], it.y[2], it.x[3], it.y[3]);
        break;
    case 6: drawing::DrawPointW(on, s.width, 0, s.pen, s.lineType, it.x[1], it.y[1]); break;
    default: break;
    }
}

void PlotTextItem(PlotDevice& d, const AttributeTable& table, const PlotSheetValues& sheet, const sheets::records::SheetItemRecord& it,
                  const drawing::DrawContext& on)
{
    sheets::ItemStyle s = StyleOf(table, 7, it);
    const int len = platform::CIntClamped(it.x[7]);
    int16_t slot = platform::CIntClamped(it.x[8]);
    if (slot < 1) slot = 1;
    if (slot > 15) slot = 15;
    // The outline (a leader or a box drawn with the text) in the row's pen and width, else the item's, as thin
    // as the screen draws it.
    int32_t outlinePen = platform::CLngClamped(table[drawing::AttrRow::Texts][2]);
    if (outlinePen <= 0) outlinePen = it.pen > 0 ? it.pen : 7;
    float outlineWidth = table[drawing::AttrRow::Texts][3];
    if (!(outlineWidth > 0)) outlineWidth = it.width > 0 ? it.width : 0.1f;
    if (it.pointCount > 0) {
        d.context().PlotLineWidth = outlineWidth;
        drawing::DrawPolylineW(on, Points(it, it.pointCount), 0, outlinePen, 0, 0.1f);
    }
    float height = it.value[2], charWidth = it.value[1], stroke = it.width > 0 ? it.width : s.width;
    int32_t pen = s.pen;
    if (table[drawing::AttrRow::Texts][5] == 1) {
        if (table[drawing::AttrRow::Texts][6] > 0) pen = platform::CLngClamped(table[drawing::AttrRow::Texts][6]);
        if (table[drawing::AttrRow::Texts][7] > 0) stroke = table[drawing::AttrRow::Texts][7];
        if (table[drawing::AttrRow::Texts][8] > 0) charWidth = table[drawing::AttrRow::Texts][8];
        if (table[drawing::AttrRow::Texts][9] > 0) height = table[drawing::AttrRow::Texts][9];
    }
    d.context().PlotLineWidth = stroke;
    d.context().PlotPen = pen;
    drawing::ShxTextRequest text;
    text.text = len > 0 ? platform::Left(it.name1, len) : std::string();
    text.x = it.x[6];
    text.y = it.y[6];
    text.fontName = sheet.fonts.slotNames[static_cast<std::size_t>(slot)];
    text.height = on.textSizeFactor * height * on.drawScaleFactor;
    text.width = on.textSizeFactor * charWidth * on.drawScaleFactor;
    text.rotation = it.value[4];
    text.oblique = it.value[3];
    text.pen = pen;
    text.fontSlot = slot;
    text.strokeWidth = stroke;
    drawing::DrawKernelText(on, text);

    if (it.lastValue > 0) {
        // The circle round the text, in the text's pen: its box widened by a tenth of a character, the radius the
        // whole diagonal.
        const double cw = charWidth * on.drawScaleFactor, ch = height * on.drawScaleFactor;
        const auto box = sheets::SymbolTextBox(it.x[6], it.y[6], cw, ch, std::max(len, 0), it.value[4],
                                               drawing::fonts::SlotRunsRightToLeft(slot));
        const sheets::PathPoint c1 = box[0], c3 = box[2];
        const drawing::PointW e1{c1.x - 0.1 * cw, c1.y - 0.1 * ch}, e3{c3.x + 0.1 * cw, c3.y + 0.1 * ch};
        d.context().PlotLineWidth = 0.254f;
        drawing::DrawCircleW(on, 0, pen, 0, static_cast<float>((e1.x + e3.x) / 2), static_cast<float>((e1.y + e3.y) / 2),
                             static_cast<float>(std::hypot(e3.x - e1.x, e3.y - e1.y)), 0.254f, 0);
    }
}

void PlotNote(PlotDevice& d, const AttributeTable& table, const PlotSheetValues& sheet, const sheets::records::SheetItemRecord& it,
              const drawing::DrawContext& on)
{
    int slot = platform::CIntClamped(it.x[8]);
    if (slot < 1) slot = 1;
    if (slot > 15) slot = 15;
    *on.fontName = sheet.fonts.slotNames[static_cast<std::size_t>(slot)];
    int32_t pen = platform::CLngClamped(table[drawing::AttrRow::Notes][6]);
    if (pen < 1) pen = it.pen > 0 ? it.pen : 1;
    d.context().PlotPen = pen;
    d.context().PlotLineWidth = table[drawing::AttrRow::Notes][7] > 0 ? table[drawing::AttrRow::Notes][7] : 0.254f;
    int16_t result = 0;
    float bw = 0, bh = 0;
    std::string name = it.name1;
    std::string font = platform::RTrim(*on.fontName);
    sheets::redraw::DrawNoteItem(on, result, it.x[6], it.y[6], it.value[1], it.value[2], it.lastValue, name, 0, font, bw, bh, pen);
}

void PlotSymbol(PlotDevice& d, const AttributeTable& table, const sheets::records::SheetItemRecord& it, bool northArrow,
                const drawing::DrawContext& on)
{
    drawing::fonts::SymbolPlacement s = sheets::redraw::PlacementOfItem(it);
    if (!drawing::fonts::CheckPlacedSymbol(state::Program.SymbolsPath, s)) return;
    const int row = northArrow ? drawing::AttrRow::NorthArrow : drawing::AttrRow::Symbols;
    s.pen = it.pen;
    if (table[row][2] != 0) {
        s.penFlag = 1;
        if (table[row][2] > 0) s.pen = platform::CLngClamped(table[row][2]);
    }
    if (s.pen < 1) s.pen = 1;
    d.context().PlotPen = s.pen;
    drawing::fonts::DrawPlacedSymbol(on, s);
}

void PlotTitleBlock(PlotDevice& d, const AttributeTable& table, const PlotSheetValues& sheet, const sheets::records::SheetItemRecord& it,
                    const drawing::DrawContext& on)
{
    if (it.pointCount <= 0) return;
    sheets::ItemStyle s = StyleOf(table, 3, it);
    d.context().PlotLineWidth = s.width;
    const std::vector<drawing::PointW> outline = Points(it, it.pointCount);
    drawing::DrawPolylineW(on, outline, 0, s.pen, s.lineType, s.width);
    sheets::redraw::TitleFields fields;
    sheets::redraw::FillTitleFields(fields, sheet.entry.titles);
    sheets::redraw::DrawTitleBlock(on, platform::Trim(it.name1), it.x[1], it.y[1], fields, &outline);
}

int RowOfKind(int kind)
{
    switch (kind) {
    case sheets::records::KindImage: return drawing::AttrRow::Images;
    case sheets::records::KindText: return drawing::AttrRow::Texts;
    case sheets::records::KindNote: return drawing::AttrRow::Notes;
    case sheets::records::KindSymbol: return drawing::AttrRow::Symbols;
    case sheets::records::KindNorthArrow: return drawing::AttrRow::NorthArrow;
    case sheets::records::KindTitleBlock: return drawing::AttrRow::TitleBlocks;
    case sheets::records::KindBeamElevation: return drawing::AttrRow::BeamElevations;
    case sheets::records::KindBeamSection:
    case sheets::records::KindMainRibSection: return drawing::AttrRow::SectionConcrete;
    case sheets::records::KindColumnSection:
    case sheets::records::KindNeckSection: return drawing::AttrRow::ColumnConcrete;
    case sheets::records::KindFootingSection: return drawing::AttrRow::FootingConcrete;
    default: return 0;
    }
}

// The surfaces of a pass and the context it draws in, made from the sheet the pass plots: the plot device's
// surface, the sheet's attribute set, why it draws (the plot), the sheet's default font slot, general text sizes
// and factors, extents not recorded, and a font of the context's own that starts as the sheet's current one, so
// a pass changes no value of the editor's. The detail surface sizes its marks by the sheet's text-size factor.
struct PassScope {
    PassScope(PlotDevice& device, const PlotSheetValues& sheet, const AttributeTable& table)
        : surface(device), details(device, surface)
    {
        kernel.surface = &surface;
        kernel.purpose = drawing::DetailPurpose::Plot;
        kernel.attributes = &table;
        kernel.fontSlot = sheet.fonts.defaultSlot;
        kernel.textWidth = sheet.fonts.generalTextSizes[1];
        kernel.textHeight = sheet.fonts.generalTextSizes[2];
        kernel.textSizeFactor = sheet.textSizeFactor;
        kernel.drawScaleFactor = sheet.drawScaleFactor;
        kernel.recordExtents = false;
        kernel.fontName = std::make_shared<std::string>(sheet.fonts.currentName);
        kernel.listed = false;
        kernel.sheet = sheet.name;
        surface.carryFont(kernel.fontName.get());
        details.setTickSizeFactor(sheet.textSizeFactor);
        // The located details draw in the same context on their own surface.
        draw = kernel.on(details);
    }
    PlotDeviceSurface surface;
    PlotDetailSurface details;   // the located details draw here
    drawing::DrawContext kernel;     // title blocks, notes, texts, symbols and the frame
    drawing::DrawContext draw;
};

// Draws nothing: the passes that only look at the texts drawn on it.
class TextsOnly : public drawing::DrawSurface {
public:
    void moveTo(drawing::PointW) override {}
    void lineTo(drawing::PointW) override {}
    void polyline(const std::vector<drawing::PointW>&) override {}
    void circle(drawing::PointW, double, bool) override {}
    void fillPolygon(const std::vector<drawing::PointW>&) override {}
    void pixel(drawing::PointW) override {}
    void text(drawing::PointW, std::string_view, const drawing::SurfaceFont&) override {}
    void clear() override {}
};

// Draws nothing; a text drawn on it widens drawing::Drawing.drawnExtents by its insertion point.
class TextOrigins : public TextsOnly {
public:
    void vectorText(drawing::ShxTextRequest& t) override { drawing::Drawing.drawnExtents.extend(t.x, t.y); }
};

// The box of the first title block on the sheet, in device units; false when there is none or it is empty.
bool MeasureTitleBlock(PlotDevice& d, const PlotSheetValues& sheet, const drawing::DrawContext& pass,
                       const sheets::records::PackedSheetItems& items, WorldRect& box)
{
    bool found = false;
    items.forEach(sheets::records::KindTitleBlock, [&](const sheets::records::SheetItemRecord& it) {
        if (!it.isLive()) return true;
        const drawing::Extents keepExt = drawing::Drawing.drawnExtents;
        drawing::Drawing.drawnExtents.reset();
        {
            // Its lines and the strokes of its symbols' texts count as drawn, its texts by their insertion points.
            TextOrigins origins;
            drawing::DrawContext measure = pass.on(origins);
            measure.recordExtents = true;
            try {
                if (it.pointCount > 0) {
                    int32_t pen = 1;
                    drawing::DrawPolylineW(measure, Points(it, it.pointCount), 0, pen, 0, 0.254f);
                }
                sheets::redraw::TitleFields fields;
                sheets::redraw::FillTitleFields(fields, sheet.entry.titles);
                sheets::redraw::DrawTitleBlock(measure, platform::Trim(it.name1), it.x[1], it.y[1], fields);
            } catch (...) {
                // Only the masking box is measured here: a title block that cannot be drawn measures as what it
                // drew so far, and its own plotting below meets the same failure.
            }
        }
        const drawing::Extents e = drawing::Drawing.drawnExtents;
        drawing::Drawing.drawnExtents = keepExt;
        if (!e.isEmpty()) {
            box = {d.WorldToDeviceX(e.xmin), d.WorldToDeviceY(e.ymin), d.WorldToDeviceX(e.xmax), d.WorldToDeviceY(e.ymax)};
            found = true;
        }
        return false;
    });
    return found;
}

// Draws nothing; takes the DXF style of every text drawn on it, in order, in the font the plot device hands its
// output (the text's own, else the one it carries, else the pass's).
class TextStyles : public TextsOnly {
public:
    TextStyles(const std::string* passFont, int textMode) : passFont_(passFont), textMode_(textMode) {}
    void vectorText(drawing::ShxTextRequest& t) override
    {
        if (t.text.empty()) return;
        const std::string* carried = t.currentFont ? t.currentFont : passFont_;
        add(t.fontSlot, !t.fontName.empty() ? t.fontName : carried ? *carried : drawing::Fonts.currentName);
    }
    void add(int slot, const std::string& font)
    {
        if (slot != -1) slot = std::clamp(slot, 1, 15);
        const std::string named = DxfNamedStyle(slot, font);
        if (!named.empty()) TakeDxfStyle(styles, slot, DxfStyleOf(named, textMode_));
    }
    std::array<std::string, 16> styles;

private:
    const std::string* passFont_;
    int textMode_;
};

// The text styles a DXF plot of these items is expected to take, in the order it takes them: the frame's captions,
// the texts, notes and title blocks as they draw (drawn on TextStyles, so their files are read as the plot reads
// them), and a located detail's in the two slots its drawings write in, the item's own (the sheet's default slot
// where it names none) and slot 1. An item whose texts do not keep to this (a detail that cannot be drawn, a
// symbol with texts) only costs the file's head being put right when the plot is done (PlotDevice::endFile).
std::array<std::string, 16> ExpectedTextStyles(PlotDevice& device, const PlotSheetValues& sheet, const AttributeTable& table,
                                               const sheets::records::PackedSheetItems& items,
                                               const drawing::DrawContext& kernel)
{
    PlotContext& c = device.context();
    const PlotContext keep = c;   // the items set the plot's state as they draw: the pass starts from it as it was
    TextStyles taken(kernel.fontName.get(), c.DxfTextMode);
    const drawing::DrawContext on = kernel.on(taken);
    const std::string passFont = *kernel.fontName;
    if (table[drawing::AttrRow::SheetFrame][1] > 0) PlotFrame(device, table, sheet, on);
    items.forEach([&](const sheets::records::SheetItemRecord& it) {
        const int row = RowOfKind(it.kind);
        if (!it.isLive() || row == 0 || !(table[row][1] > 0)) return true;
        try {
            switch (it.kind) {
            case sheets::records::KindText: PlotTextItem(device, table, sheet, it, on); break;
            case sheets::records::KindNote: PlotNote(device, table, sheet, it, on); break;
            case sheets::records::KindTitleBlock: PlotTitleBlock(device, table, sheet, it, on); break;
            default:
                if (sheets::records::IsLocatedDetailKind(it.kind)) {
                    taken.add(it.fontSlot != 0 ? it.fontSlot : sheet.fonts.defaultSlot, *kernel.fontName);
                    taken.add(1, *kernel.fontName);
                }
                break;
            }
        } catch (const platform::RuntimeError&) {
            // What cannot be read is left out by the plot too.
        }
        return true;
    });
    c = keep;
    *kernel.fontName = passFont;
    return taken.styles;
}

} // namespace

namespace {

// About the file text a plot of these items writes (the device's output says how much an item takes: a located
// detail's a few tens of kilobytes in DXF and a few in HP-GL, anything else far less); at most 64 MiB, a plot
// that writes more growing its text from there.
std::size_t PlotTextRoom(const PlotDevice& device, const sheets::records::PackedSheetItems& items)
{
    std::size_t located = 0;
    for (const int16_t kind : items.kinds()) located += sheets::records::IsLocatedDetailKind(kind) ? 1 : 0;
    return std::min(device.fileTextRoom(located, items.size() - located), std::size_t{64} << 20);
}

} // namespace

PlotSheetValues EditorSheetValues(const std::string& sheetName)
{
    PlotSheetValues v;
    v.name = sheetName;
    v.entry.number = state::Project.SheetNo;
    v.entry.size = drawing::SheetView.sheetSize;
    v.entry.frame = drawing::SheetView.frame;
    v.entry.window = drawing::SheetView.window;
    v.entry.titles = state::Project.SheetTitleTexts;
    v.entry.entry = sheets::records::CurrentSheetEntry;
    v.textSizeFactor = drawing::Drawing.textSizeFactor;
    v.drawScaleFactor = drawing::Drawing.drawScaleFactor;
    v.fonts = drawing::Fonts;
    return v;
}

void PlotSheetItems(PlotDevice& device, const std::string& sheetName, const AttributeTable& table,
                    std::vector<std::string>* leftOut)
{
    PlotSheetItems(device, EditorSheetValues(sheetName), table, leftOut);
}

void PlotSheetItems(PlotDevice& device, const PlotSheetValues& sheet, const AttributeTable& table,
                    std::vector<std::string>* leftOut)
{
    PlotContext& c = device.context();
    PassScope scope(device, sheet, table);
    sheets::records::KeptSheetItems kept;
    sheets::records::PackedSheetItems& items = kept.items();
    sheets::records::ReadSheetItems(sheet.name, items);   // images have no names
    // A sheet's file text runs to megabytes: room for about what its items write, asked for at once, spares the
    // copies of a text that grows by doubling without holding room the sheet never fills.
    device.reserveOutput(PlotTextRoom(device, items));
    // A DXF file's head, which names the styles of the texts, goes before what is plotted.
    device.expectTextStyles([&] { return ExpectedTextStyles(device, sheet, table, items, scope.kernel); });

    c.TitleBlockPresent = MeasureTitleBlock(device, sheet, scope.kernel, items, c.TitleBlockBox);
    c.MaskingWindowCount = c.TitleBlockPresent ? 1 : 0;

    auto reset = [&] {
        c.PlotLineWidth = 0;
        c.HpglCurrentPen = 0;
        c.PlotLineType = 0;
    };
    reset();
    c.PlotAttributeRow = drawing::AttrRow::SheetFrame;
    if (table[drawing::AttrRow::SheetFrame][1] > 0) {
        c.PlotFrameMode = 1;
        PlotFrame(device, table, sheet, scope.kernel);
        c.PlotFrameMode = 0;
        device.ItemSeparator();
    }
    std::size_t done = 0;
    items.forEach([&](const sheets::records::SheetItemRecord& it) {
        // Now and then the picture shows the simulation so far and the stop key is heard.
        if (++done % 200 == 0) {
            device.RefreshPlotSimulation();
            shell::TheSheetEditor().processEvents();
        }
        if (drawing::Redraw.stopRequest == 2) return false;
        if (!it.isLive()) return true;
        const int row = RowOfKind(it.kind);
        if (row == 0) return true;
        if (it.kind != sheets::records::KindTitleBlock) reset();
        c.PlotAttributeRow = row;
        if (!(table[row][1] > 0)) return true;
        const int keepMask = c.MaskingWindowCount;
        if (it.kind == sheets::records::KindNote) c.MaskingWindowCount = 0;
        if (it.kind == sheets::records::KindTitleBlock) c.PlotTextPreAligned = 1;
        try {
            switch (it.kind) {
            case sheets::records::KindImage: PlotImage(device, table, it, scope.kernel); break;
            case sheets::records::KindText: PlotTextItem(device, table, sheet, it, scope.kernel); break;
            case sheets::records::KindNote: PlotNote(device, table, sheet, it, scope.kernel); break;
            case sheets::records::KindSymbol: PlotSymbol(device, table, it, false, scope.kernel); break;
            case sheets::records::KindNorthArrow: PlotSymbol(device, table, it, true, scope.kernel); break;
            case sheets::records::KindTitleBlock: PlotTitleBlock(device, table, sheet, it, scope.kernel); break;
            default:
                // The detail drawings (kinds 10, 11, 14, 16, 17, 18) onto the pass's detail surface.
                details::PlotLocatedDetail(it, scope.draw);
                break;
            }
        } catch (const platform::RuntimeError&) {
            // A part of an item that cannot be read (a title or note file) is left out; the plot goes on, and the
            // item is named to the user afterwards.
            if (leftOut) {
                std::string name = platform::Trim(it.name1);
                if (name.empty()) name = "#" + std::to_string(done + 1);
                if (std::find(leftOut->begin(), leftOut->end(), name) == leftOut->end()) leftOut->push_back(name);
            }
        }
        c.PlotTextPreAligned = 0;
        c.MaskingWindowCount = keepMask;
        device.ItemSeparator();
        return true;
    });
}

// --- the command -------------------------------------------------------------------------------------------------

namespace {

std::vector<std::string> ListProjectFiles(const std::string& pattern)
{
    QDir dir(QString::fromStdString(state::Project.Path));
    QStringList names = dir.entryList({QString::fromStdString(pattern)}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    std::vector<std::string> out;
    for (const QString& n : names) out.push_back(platform::FromUnicode(QFileInfo(n).completeBaseName()));
    return out;
}

std::string Trimmed(const std::string& s) { return platform::Trim(s); }

// Prompt text of a GRPPLTR line (91..210), or of another block's line.
struct Prompts {
    state::PromptArray grp;
    std::string line(int n) const
    {
        const int i = n - 90;
        return i >= 1 && i < static_cast<int>(grp.size()) ? platform::RTrim(grp[static_cast<std::size_t>(i)]) : std::string();
    }
};

constexpr int NoAttributesLine = 1446, NothingToPlotLine = 1447, ReadOnlyFolderLine = 1498, LeftOutLine = 1510,
              ChooseOutputLine = 1511, SimulationNotKeptLine = 1512, ReducedPrintLine = 1531, StoppedPlotLine = 1655,
              UnreadableSimulationLine = 1656;   // GNRL

std::string OneLine(const std::string& block, int line)
{
    state::PromptArray p;
    int16_t n = 0;
    ReadPrompts(state::Settings.LanguageName, block, line, 1, p, n);
    return p.size() > 1 ? platform::RTrim(p[1]) : std::string();
}

int g_lastPick = 1;
int g_lastMode = 1;

// A reduced print's scale as the user reads it: "1:2.38 (42 %)".
std::string ReducedScaleText(double scale)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "1:%.2f (%.0f %%)", 1.0 / scale, scale * 100.0);
    return buf;
}

bool AnyKindSwitchedOn(const AttributeTable& t)
{
    for (int row : {2, 3, 7, 8, 9, 10, 11, 12, 26, 33, 40})
        if (t[row][1] > 0) return true;
    return false;
}

// The file a typed output name stands for, resolved once (its "\" read as "/", "." and ".." taken as the path
// reads, each part found as the files are spelled), in the project folder when it names no folder of its own: the
// file written is the file named to the user.
std::string OutputPath(const std::string& typed)
{
    // Byte for byte: a name in the project's code page is no UTF-8.
    const std::string native = platform::NativePath(typed);
    const std::string full = !native.empty() && native.front() == '/' ? native : state::Project.Path + "/" + native;
    return platform::ResolvePath(std::filesystem::path(full).lexically_normal().string());
}

void SendFiles(PlotUi& ui, const Prompts& pr)
{
    const std::vector<std::string> files = ListProjectFiles("*.PLT");
    if (files.empty()) return;
    const std::vector<std::string> ports = {"COM1:", "COM2:", "LPT1:", "LPT2:", "LPT3:", "LPT4:"};
    const int p = ui.pickFromList(pr.line(119), ports, 1);
    if (p <= 0 || p > static_cast<int>(ports.size())) return;
    for (;;) {
        const int f = ui.pickFromList(pr.line(120), files, g_lastPick);
        if (f <= 0 || f > static_cast<int>(files.size())) return;
        g_lastPick = f;
        ui.sendToPort(state::Project.Path + "/" + files[static_cast<std::size_t>(f - 1)] + ".PLT",
                      ports[static_cast<std::size_t>(p - 1)]);
    }
}

void DeleteFiles(PlotUi& ui, const Prompts& pr, int kind)
{
    const char* ext = kind == PlotSimulation ? ".PRP" : kind == PlotHpgl ? ".PLT" : kind == PlotDxf ? ".DXF" : nullptr;
    if (!ext) return;
    for (;;) {
        const std::vector<std::string> files = ListProjectFiles(std::string("*") + ext);
        if (files.empty()) return;
        std::vector<std::string> entries{OneLine("GRPUTIL", 46)};
        entries.insert(entries.end(), files.begin(), files.end());
        const int pick = ui.pickFromList(pr.line(121), entries, 1);
        if (pick <= 0 || pick > static_cast<int>(entries.size())) return;
        if (!ui.confirm(entries[static_cast<std::size_t>(pick - 1)])) continue;
        if (pick == 1) {
            for (const std::string& f : files) platform::RemoveFile(state::Project.Path + "/" + f + ext);
            return;
        }
        platform::RemoveFile(state::Project.Path + "/" + files[static_cast<std::size_t>(pick - 2)] + ext);
    }
}

// The items a plot left out, told once it is written.
void TellLeftOut(PlotUi& ui, const std::vector<std::string>& leftOut)
{
    if (leftOut.empty()) return;
    std::string names;
    for (const std::string& n : leftOut) names += (names.empty() ? "" : ", ") + n;
    ui.message(OneLine("GNRL", LeftOutLine) + " " + names);
}

// Why a folder cannot take the plot file: the read-only folder's text and the folder.
std::string ReadOnlyReason(const std::string& folder)
{
    return OneLine("GNRL", ReadOnlyFolderLine) + " " + platform::NativePath(folder);
}

// The sheet a plot draws: the editor's values as the plot starts, with the font slots a plot takes (the default
// slot kept within 1..15 and current), then the picked sheet's own entry read over them. Nothing of it is the
// editor's afterwards.
PlotSheetValues PlotStartValues()
{
    PlotSheetValues v = EditorSheetValues(state::Project.SheetName);
    v.fonts.defaultSlot = std::clamp<int16_t>(v.fonts.defaultSlot, 1, 15);
    v.fonts.currentSlot = v.fonts.defaultSlot;
    return v;
}

} // namespace

// A second number HP-GL is asked by: it plots as PlotHpgl, and the caller's variable says so afterwards.
constexpr int PlotHpglAlias = 2;

PlotResult PlotSheet(sheets::InputMode inputMode, int& plotKind, PlotUi& ui)
{
    PlotResult result;
    if (plotKind == PlotHpglAlias) plotKind = PlotHpgl;
    const int kind = plotKind;
    drawing::Redraw.stopRequest = 0;

    Prompts pr;
    int16_t nRead = 0;
    ReadPrompts(state::Settings.LanguageName, "GRPPLTR", 91, 120, pr.grp, nRead);

    if (inputMode == sheets::InputMode::ViewOnly && kind == PlotHpgl) {
        SendFiles(ui, pr);
        return result;
    }
    if (inputMode == sheets::InputMode::Delete) {
        DeleteFiles(ui, pr, kind);
        return result;
    }

    shell::PlotterConfig config;
    config.setDefaults();
    int16_t ok = 0;
    shell::ReadPlotterConfig(state::Program.GeneralDirName, config, ok);
    if (ok != 1) {
        ui.message(OneLine("GLBLPRM", 8));
        return result;
    }

    PlotContext c;
    c.PlotKind = kind;
    c.DeviceUnitsPerCm = config.UnitsPerCm() > 0 ? config.UnitsPerCm() : 400;
    c.HpglLevel = HpglLevelOf(config.HpglLevel());
    c.HpglPenCount = PlotterPenCount(config);
    FillDxfLineTypeNames(c);
    std::array<std::string, 51> layerPrompts;
    for (int r = 2; r <= 46; ++r) layerPrompts[r] = pr.line(r + 124);
    FillDxfLayerNames(c, layerPrompts);
    c.DxfTextMode = 1;
    const int codePage = platform::CurrentCodePage();
    c.DxfCodePage = codePage == 1255 || codePage == 1256 ? codePage : 0;

    for (;;) {
        // Sheet choice.
        const std::vector<std::string> sheets = ListProjectFiles("*.sht");
        if (sheets.empty()) {
            ui.message(pr.line(92));
            return result;
        }
        const int pick = ui.pickFromList(pr.line(94), sheets, std::min<int>(g_lastPick, static_cast<int>(sheets.size())));
        if (pick <= 0 || pick > static_cast<int>(sheets.size())) return result;
        g_lastPick = pick;
        std::string sheet = sheets[static_cast<std::size_t>(pick - 1)];
        // The sheet's own values, read for the plot alone (a plot only reads: no entry is added).
        PlotSheetValues values = PlotStartValues();
        values.name = sheet;
        sheets::ReadSheetEntry(sheet, values.entry);
        const drawing::SheetSizeData& size = values.entry.size;
        const drawing::SheetFrameRect& frame = values.entry.frame;
        int fileNo = 0, len = 0;
        std::string name = sheet, path;
        long count = 0;
        try {
            count = sheets::records::OpenSheetFile(fileNo, state::Project.Path, name, path, len);
        } catch (const platform::RuntimeError&) {
            count = 0;
        }
        platform::Close(fileNo);
        AttributeTable table{};
        sheets::GeneralValues general{};
        int16_t notFound = 1;
        sheets::ReadDrawAttributes(state::Project.Path, name, notFound, table, general);
        // Each refusal says which it is. A sheet without items still plots its frame when the frame is switched on.
        // Without attributes the message sends the user to save them first: the plot ends there.
        if (notFound != 0) {
            ui.message(OneLine("GNRL", NoAttributesLine));
            return result;
        }
        if (count < 2 && !(table[drawing::AttrRow::SheetFrame][1] > 0)) {
            ui.message(OneLine("GNRL", NothingToPlotLine));
            continue;
        }
        if (!AnyKindSwitchedOn(table)) {
            ui.message(OneLine("GRPPLTR", 531));
            continue;
        }

        // Device set-up and page geometry.
        if (kind == PlotDxf) {
            c.DeviceUnitsPerCm = 1;
            c.PlotScale = 1;
            c.DxfUnitDivisor = state::Project.UnitSystem == 2 ? 100.0f * 0.3048f : 1.0f;
        } else {
            c.PlotScale = c.DeviceUnitsPerCm;
            c.DxfUnitDivisor = 1;
        }
        const float L = size.length, W = size.width;
        if (L == 0 || W == 0) {
            ui.message(pr.line(97));
            continue;
        }
        const float u = c.DeviceUnitsPerCm;
        c.PlotP1 = {size.marginA * u, size.marginD * u};
        c.PlotP2 = {(L - size.marginB) * u, (W - size.marginC) * u};
        if (c.PlotP1.x == 0 && c.PlotP1.y == 0 && c.PlotP2.x == 0 && c.PlotP2.y == 0) {
            ui.message(pr.line(97));
            continue;
        }

        // Output choice.
        std::string outFile;
        if (kind == PlotHpgl || kind == PlotDxf) {
            std::string answer;
            const std::string fileName = sheet + (kind == PlotHpgl ? ".PLT" : ".DXF");
            const std::string def = state::Project.Path + "/" + fileName;
            // A project that cannot be written is plotted only to a place the user picks by hand; so is a typed
            // place that cannot be written.
            if (platform::CanWrite(def)) {
                if (!ui.inputText(pr.line(kind == PlotHpgl ? 122 : 108), def, answer)) return result;
                answer = Trimmed(answer);
                if (answer.empty()) return result;
                outFile = OutputPath(answer);
            }
            if (outFile.empty() || !platform::CanWrite(outFile)) {
                const std::string folder = outFile.empty() ? state::Project.Path : QFileInfo(QString::fromStdString(outFile)).path().toStdString();
                const std::string reason = ReadOnlyReason(folder) + " " + OneLine("GNRL", ChooseOutputLine);
                std::string chosen;
                if (!ui.chooseOutputFile(reason, fileName, chosen) || Trimmed(chosen).empty()) return result;
                outFile = OutputPath(Trimmed(chosen));
            }
            std::string port;
            if (kind == PlotHpgl) {
                const std::vector<std::string> ports = {"COM1:", "COM2:", "LPT1:", "LPT2:", pr.line(123)};
                const int p = ui.pickFromList(pr.line(119), ports, 1);
                if (p <= 0 || p > 5) return result;
                if (p != 5) port = ports[static_cast<std::size_t>(p - 1)];
            } else {
                const int m = ui.pickFromList(pr.line(194), {pr.line(195), pr.line(196)}, g_lastMode);
                if (m <= 0 || m > 2) return result;
                g_lastMode = m;
                c.DxfTextMode = m;
            }
            if (QFileInfo::exists(QString::fromStdString(outFile)) && !ui.confirm(outFile)) return result;
            result.file = outFile;
            (void)port;
            // Plot.
            PlotDevice device(c);
            c.PlotFrameOffset = {frame.left * c.PlotScale, frame.bottom * c.PlotScale};
            c.PlotRotation = table[drawing::AttrRow::General][1];
            // A plot file's texts and marks take a text-size factor of 1 where the editor holds none.
            values.textSizeFactor = values.textSizeFactor > 0 ? values.textSizeFactor : 1;
            c.PlotWindow = {device.WorldToDeviceX(frame.left), device.WorldToDeviceY(frame.bottom),
                            device.WorldToDeviceX(frame.right), device.WorldToDeviceY(frame.top)};
            ui.status(pr.line(109 + kind) + sheet + "--" + pr.line(114) + " " + outFile);
            const bool written = WritePlotFile(device, outFile, table, kind == PlotDxf ? ReadDxfDef() : std::vector<std::string>{},
                                               [&] { PlotSheetItems(device, values, table, &result.leftOut); });
            const bool stopped = drawing::Redraw.stopRequest == 2;
            if (!written) {
                ui.message(OneLine("GRPPLTR", 532) + " " + outFile);
                return result;
            }
            result.plotted = true;
            result.vertices = device.vertexCount();
            if (stopped) ui.message(OneLine("GNRL", StoppedPlotLine) + " " + outFile);
            TellLeftOut(ui, result.leftOut);
            if (device.hpglPensMapped())
                ui.message(OneLine("GRPPLTR", 536) + " " + std::to_string(c.HpglPenCount));
            if (kind == PlotHpgl && !port.empty() && !stopped) ui.sendToPort(outFile, port);
            return result;
        }

        PlotDevice device(c);
        c.PlotFrameOffset = {frame.left * c.PlotScale, frame.bottom * c.PlotScale};
        c.PlotRotation = table[drawing::AttrRow::General][1];
        c.PlotWindow = {device.WorldToDeviceX(frame.left), device.WorldToDeviceY(frame.bottom),
                        device.WorldToDeviceX(frame.right), device.WorldToDeviceY(frame.top)};
        if (kind == PlotPrinter) {
            platform::Printer* printer = ui.choosePrinter(L, W, sheet);
            if (!printer || !device.startPrinter(*printer, L, W)) continue;
            const double pageScale = device.printScale();
            ui.status(pr.line(109 + 4) + sheet);
            PlotSheetItems(device, values, table, &result.leftOut);
            if (!device.endPrinter()) {
                ui.message(OneLine("GRPPLTR", 533));
                return result;
            }
            result.plotted = true;
            result.vertices = device.vertexCount();
            result.printScale = pageScale;
            if (pageScale < 1) ui.message(OneLine("GNRL", ReducedPrintLine) + " " + ReducedScaleText(pageScale));
            TellLeftOut(ui, result.leftOut);
            return result;
        }
        // Simulation.
        const std::string prp = state::Project.Path + "/" + sheet + ".PRP";
        // The simulation is shown in any project; its file is kept only where the project can be written.
        const bool keep = platform::CanWrite(prp);
        if (keep) platform::RemoveFile(prp);
        ui.status(pr.line(110) + sheet);
        device.setSimulationPicture(ui.beginSimulation());
        PlotSheetItems(device, values, table, &result.leftOut);
        ui.refresh();
        if (!keep) {
            ui.message(OneLine("GNRL", SimulationNotKeptLine) + " " + ReadOnlyReason(state::Project.Path));
        } else {
            result.file = prp;
            if (!WriteWholeFile(prp, PrpFileText(c.PlotScale, L, W, device.prpBlocks()))) {
                ui.message(OneLine("GRPPLTR", 532) + " " + prp);
                return result;
            }
        }
        result.plotted = true;
        result.vertices = device.vertexCount();
        TellLeftOut(ui, result.leftOut);
        return result;
    }
}

// --- the simulation viewer ---------------------------------------------------------------------------------------

bool SimulationWindow(const std::string& bytes, WorldRect& window)
{
    const std::size_t n = (bytes.size() + PointBlockLength / 2) / PointBlockLength;
    if (bytes.empty() || n <= 1) return false;
    const PointBlock head = DecodePointBlock(bytes.substr(0, PointBlockLength));
    const float x1 = head.x[2], y1 = head.y[2], x2 = head.x[3], y2 = head.y[3];
    const float w = x2 - x1, h = y2 - y1;
    window = {x1 - 0.01f * w, y1 - 0.01f * h, x2 + 0.01f * w, y2 + 0.01f * h};
    return w != 0 && h != 0;
}

long ReplaySimulation(const std::string& bytes, drawing::DrawSurface& picture)
{
    long drawn = 0;
    for (std::size_t at = PointBlockLength; at + PointBlockLength <= bytes.size(); at += PointBlockLength) {
        const PointBlock b = DecodePointBlock(bytes.substr(at, PointBlockLength));
        const int count = b.count < 0 ? 0 : (b.count > 100 ? 100 : b.count);
        for (int i = 1; i <= count; ++i) {
            int32_t pen = b.pen[i];
            if (pen < 1) pen = 1;
            if (pen > 255) pen = 250;
            drawing::Pen p;
            p.number = pen;
            p.color = drawing::PenColors[pen];
            p.widthMm = b.width[i];
            p.lineType = b.lineType[i];
            picture.setPen(p);
            if (b.penDown[i] != 0)
                picture.lineTo({b.x[i], b.y[i]});
            else
                picture.moveTo({b.x[i], b.y[i]});
            ++drawn;
        }
    }
    picture.refresh();
    return drawn;
}

void ZoomPlotSimulation(sheets::InputMode inputMode, PlotUi& ui)
{
    drawing::Redraw.stopRequest = 0;
    Prompts pr;
    int16_t nRead = 0;
    ReadPrompts(state::Settings.LanguageName, "GRPPLTR", 91, 120, pr.grp, nRead);
    if (ListProjectFiles("*.PRP").empty()) {
        ui.message(pr.line(105));
        return;
    }
    if (inputMode == sheets::InputMode::Delete) {
        DeleteFiles(ui, pr, PlotSimulation);
        return;
    }
    // The editor's view comes back however the viewer ends: Escape at the list, or a stop request anywhere.
    struct ViewBack {
        drawing::ViewWindows keep = drawing::SheetView.window;
        ~ViewBack()
        {
            drawing::SheetView.window = keep;
            drawing::CalcViewScale();
        }
    } viewBack;
    int last = 1;
    for (;;) {
        const std::vector<std::string> files = ListProjectFiles("*.PRP");
        const int pick = files.empty() ? 0 : ui.pickFromList(pr.line(94), files, std::min<int>(last, static_cast<int>(files.size())));
        if (drawing::Redraw.stopRequest > 0) return;
        if (pick <= 0 || pick > static_cast<int>(files.size())) return;
        last = pick;
        const std::string path = state::Project.Path + "/" + files[static_cast<std::size_t>(pick - 1)] + ".PRP";
        QFile f(QString::fromStdString(path));
        std::string bytes;
        if (f.open(QIODevice::ReadOnly)) bytes = f.readAll().toStdString();
        WorldRect window;
        if (f.error() != QFileDevice::NoError || !SimulationWindow(bytes, window)) {
            ui.message(OneLine("GNRL", UnreadableSimulationLine) + " " + platform::NativePath(path));
            continue;
        }
        ui.status(OneLine("GLBLPRM", 28) + "  " + path);
        drawing::SheetView.window.sheet = window;
        drawing::SheetView.window.view = window;
        for (;;) {
            drawing::CalcViewScale();
            drawing::DrawSurface* picture = ui.beginSimulation();
            if (picture) ReplaySimulation(bytes, *picture);
            ui.refresh();
            int16_t key = 0;
            if (!ui.zoomWindow(key)) key = 27;
            if (drawing::Redraw.stopRequest > 0) return;
            if (key == 27) break;
        }
    }
}

} // namespace plot
