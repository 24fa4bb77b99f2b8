#pragma once
// The plot device layer: sheet centimetres to device units, clipping to the plotted window, the plot rotation,
// and the four outputs of a plot (the simulation recorded in <sheet>.PRP and drawn on the editor's picture, an
// HP-GL file, a DXF file, a printed page), each one writer (plot/PlotWriters.h) the device hands the visible
// vertices to. Everything a plot draws reaches the device through PlotPolyline and DxfText; the sheet items,
// title blocks, notes and symbols draw through the kernel primitives onto a PlotDeviceSurface (target 2), the
// detail drawings onto a PlotDetailSurface, which both hand their strokes on here.
//
// Device units: plotter units at PlotScale units per sheet centimetre for the simulation, HP-GL and the
// printer; centimetres (PlotScale 1) for DXF, divided by DxfUnitDivisor (0.3048 x 100 in foot projects).
//
// Text output: the HP-GL and DXF writers hold their text whole, or hand it on in blocks as they make it (the plot
// command writes it so into a temporary file beside the plot file, which replaces the file once whole). Numbers are print-style numbers (PrintNumber) and the HP-GL file counts its print zones
// from its start, since it never ends a line.
#include "drawing/DrawSurface.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Printer;
}

namespace platform {
class FileBeingWritten;
}

namespace plot {

// Devices of a plot.
constexpr int PlotSimulation = 1, PlotHpgl = 3, PlotDxf = 4, PlotPrinter = 5;

// A number as the plot files print it: a blank for a positive value or "-", the digits in general form (7
// significant digits for single precision, 15 for double) without a zero before the point, exponent form
// ("1.5E+07", "5E-04") outside 0.001 .. 10^7 (10^15 double), then one blank. 0.5 gives " .5 ".
std::string PrintNumber(double value, bool doublePrecision = false);
// The same text into out, which has room for PrintNumberRoom characters; returns its length. The writers print
// every coordinate so, without a string of its own.
constexpr std::size_t PrintNumberRoom = 32;
std::size_t PrintNumberTo(char* out, double value, bool doublePrecision = false);

// Text of a plot file with BASIC print zones: the column counts from the last line end (or the file start). It is
// held whole, or handed on in blocks as it is made (sendTo), so that a plot of any size holds one block of it.
class ZoneText {
public:
    // The size of a block handed on.
    static constexpr std::size_t Block = 256 << 10;
    // From now on the text goes to sink in blocks as it is made, what is held so far with the first. A sink
    // answers false when it could not take a block: nothing more is handed to it, and the text made after it is
    // dropped (failed() says so).
    void sendTo(std::function<bool(std::string_view)> sink);
    // What is held goes to the sink now; false when a block could not be written, now or before.
    bool flush();
    bool failed() const { return failed_; }
    // A full block goes to the sink (the writers that compose text in place call it after each entity).
    void handOn()
    {
        if (sink_ && text_.size() >= Block) flush();
    }

    // How many bytes were handed on to the sink so far.
    std::size_t handedOn() const { return handed_; }

    void put(std::string_view s);
    void number(double v, bool doublePrecision = false)
    {
        char s[PrintNumberRoom];
        const std::size_t n = PrintNumberTo(s, v, doublePrecision);
        text_.append(s, n);
        column_ += n;   // a number holds no line end
    }
    void zone();                 // blanks up to the next 14-column print zone
    void line(std::string_view s = {})
    {
        text_ += s;
        text_ += "\r\n";
        column_ = 0;
        handOn();
    }
    // Whole lines given in pieces (the last piece ends with the line break).
    void lines(std::initializer_list<std::string_view> pieces)
    {
        for (std::string_view s : pieces) text_ += s;
        column_ = 0;
        handOn();
    }
    // Room for this many more bytes, so a long run of output held whole is not copied again at every doubling.
    void reserveMore(std::size_t n)
    {
        if (!sink_) text_.reserve(text_.size() + n);
    }
    // The text held: all of it, or what is not yet handed on.
    const std::string& text() const { return text_; }
    std::string& text() { return text_; }
    std::size_t column() const { return column_; }

private:
    std::string text_;
    std::size_t column_ = 0;
    std::function<bool(std::string_view)> sink_;
    bool failed_ = false;
    std::size_t handed_ = 0;
};

// The 2002-byte block of a .PRP simulation file (and SYM.INT): up to 100 vertices.
struct PointBlock {
    int16_t count = 0;
    std::array<int16_t, 101> penDown{};
    std::array<float, 101> width{};
    std::array<int32_t, 101> pen{};
    std::array<int16_t, 101> lineType{};
    std::array<float, 101> x{}, y{};
};
constexpr int PointBlockLength = 2002;
std::string EncodePointBlock(const PointBlock& b);
PointBlock DecodePointBlock(const std::string& bytes);   // a short record reads as far as it goes

struct PointD {
    float x = 0, y = 0;
};

// One vertex as it reached the device (the recording device of the tests and the .PRP blocks).
struct DeviceVertex {
    int16_t penDown = 0;
    float x = 0, y = 0;   // device units
    int32_t pen = 1;
    int16_t lineType = 0;
    float width = 0;
};

// A text as the DXF writer places it.
struct PlotTextRequest {
    std::string text;            // code-page bytes
    float x = 0, y = 0;          // insertion point, device units (lower left)
    float height = 0, width = 0; // character height and width, sheet cm
    float slant = 0, angle = 0;
    int16_t fontSlot = 1;        // 1..15, or -1: by fontName
    std::string fontName;
};

// The plot state of a running plot. Names are those the detail drawings read.
struct PlotContext {
    int PlotKind = 0;
    float DeviceUnitsPerCm = 400;
    float PlotScale = 400;              // device units per sheet cm
    float DxfUnitDivisor = 1;
    PointD PlotP1, PlotP2;              // paper corners inside the margins, device units
    PointD PlotFrameOffset;             // frame left and bottom times PlotScale
    drawing::WorldRect PlotWindow;               // the clip rectangle, device units
    float PlotRotation = 0;             // degrees, counter-clockwise about the window centre
    int PlotFrameMode = 0;              // 1 while the sheet frame is plotted: rotated, not clipped
    int PlotAttributeRow = 0;
    int HpglLevel = 1;
    int HpglPenCount = 0;               // pens the plotter holds; higher pens are mapped onto them (0: any pen)
    int PlotDrawMode = 0;
    int PlotTextPreAligned = 0;
    float PlotLineWidth = 0;            // mm
    int32_t PlotPen = 1;
    int16_t PlotLineType = 0;
    int32_t HpglCurrentPen = 0;
    int DxfTextMode = 1;
    int DxfCodePage = 0;                // 1255 or 1256 declares $DWGCODEPAGE
    std::array<std::string, 51> DxfLayerNames;   // rows 2..46
    std::array<std::string, 11> DxfLineTypeNames;
    // The title block's box (device units) hides the other items' texts in DXF.
    bool TitleBlockPresent = false;
    drawing::WorldRect TitleBlockBox;
    int MaskingWindowCount = 0;
};

// DXF text conversions. Mode 2: every run of Hebrew letters (codes 224..250, with the spaces and other marks
// inside it; digits, Latin letters, "+".."?" and the signs 181, 182 end a run) is mirrored and its letters take
// the code 96 lower (the fonts' own codes). Mode 1 keeps the codes and only mirrors the runs.
void ReverseHebrewRunsDos(std::string& text);
// The signs a CAD reader shows only through DXF's own codes: the two bar-diameter signs (181, 182) become
// "%%c", the degree sign (176) "%%d" and plus-minus (177) "%%p"; in a text that holds "%%" of its own, every "%"
// becomes "%%%" so it is not read as such a code.
void WriteDxfSpecialSigns(std::string& text);
// Mode 1: the program's font QEZFONT (with or without ".SHX", after the last backslash) is named "QEZFONTW".
void SelectDxfFontName(std::string& fontName);

// The line-type names of DXF line types 1..7.
void FillDxfLineTypeNames(PlotContext& c);
// Layer names from the prompt texts of rows 2..46 (index = row): upper case, ASCII letters, digits, "_", "-"
// and "$" kept, others made "_", empty ones "ROW<r>", each one unique.
void FillDxfLayerNames(PlotContext& c, const std::array<std::string, 51>& prompts);

class PlotWriter;

class PlotDevice {
public:
    // The writer of the context's PlotKind: the simulation, HP-GL (kinds 2 and 3), DXF or the printer.
    explicit PlotDevice(PlotContext& context);
    ~PlotDevice();
    PlotDevice(const PlotDevice&) = delete;
    PlotDevice& operator=(const PlotDevice&) = delete;
    PlotContext& context() { return c_; }
    const PlotContext& context() const { return c_; }

    // Outputs. The simulation draws on a picture (world = device / PlotScale, the sheet's centimetres) and
    // records its vertices; the printer page is a surface in centimetres, y up.
    void setSimulationPicture(drawing::DrawSurface* s);
    void setPrinterPage(drawing::DrawSurface* s);
    // The printer's framing, held by the printer's writer (plot/PlotWriters.h).
    bool startPrinter(platform::Printer& printer, float lengthCm, float widthCm);
    double printScale() const;
    bool endPrinter();
    // Every vertex that reaches the device (tests).
    std::function<void(const DeviceVertex&)> recorder;

    // --- mapping ---------------------------------------------------------------------------------------------
    float WorldToDeviceX(float x) const;
    float WorldToDeviceY(float y) const;
    void RotatePlotPoint(float x, float y, float& rx, float& ry) const;
    // The visible part of a segment in PlotWindow (boundaries inside); false when nothing of it is in.
    bool ClipSegment(float& x1, float& y1, float& x2, float& y2) const;

    // --- primitives (device units) ----------------------------------------------------------------------------
    void PlotPolyline(float width, const std::vector<PointD>& points, int32_t pen, int16_t lineType);
    void ClipPolyline(float width, float x, float y, int penState, int16_t lineType, int32_t pen);
    void DevicePolyline(float width, int penState, int32_t& pen, int16_t& lineType, float x, float y);
    void DxfEndPolyline();
    // A circle on the DXF output as one closed polyline of two half-circle arcs (bulge 1) in the given width,
    // and, filled, a second one of the radius's width about half the radius, which covers the disc. False (and
    // nothing written) on another device, or when the circle does not lie wholly inside the plotted window: the
    // caller then draws its polygon, which is clipped.
    bool DxfCircle(float cx, float cy, float radius, float width, int32_t pen, int16_t lineType, bool filled);
    static int16_t MapHpglLineType(int16_t lineType);
    // The plotter's pen, line type and width commands (HP-GL only).
    void SetPenAndLineType(int16_t lineType, int32_t pen, float width);
    // True once a pen above HpglPenCount was mapped onto the plotter's pens.
    bool hpglPensMapped() const;
    void WriteHpgl(const std::string& s);
    // The item separator "LO;LT;DI;PU;" (and "PW;" at level 2 or more); HP-GL only.
    void ItemSeparator(bool endOfPass = false);
    // A text on the DXF output (other devices stroke their texts through the vector font).
    void DxfText(const PlotTextRequest& t);
    // The printer page: a text laid under its strokes so the printed document can be searched; device units,
    // baseline start and height, the angle in degrees.
    void PrinterText(float x, float y, std::string_view text, float height, float angleDeg);
    // Shows the simulation drawn so far on its picture.
    void RefreshPlotSimulation();

    // --- the file ---------------------------------------------------------------------------------------------
    // The framing of a plot file, by the writer of its format (plot/PlotWriters.h): its start before the items,
    // the text styles the items are expected to use (told before they are plotted: a DXF head names them), and
    // its end into the file after them; false when the file could not take it. fileStartKept: the file's start
    // stood as first written.
    void startFile(const drawing::AttributeTable& table, const std::vector<std::string>& dxfDef);
    // (The styles are asked for only by an output that needs them.)
    void expectTextStyles(const std::function<std::array<std::string, 16>()>& styles);
    bool endFile(platform::FileBeingWritten& file);
    bool fileStartKept() const;
    // About the file text the frame and the file's start, and each item, write on this output (0 without a file).
    std::size_t fileTextRoom(std::size_t locatedItems, std::size_t otherItems) const;
    // What a detail's mark sizes are divided by on this output (plot::MarkUnit).
    float markUnitDivisor() const;
    // A kernel's vector text as the output takes it; false when it takes the place of the text's strokes.
    bool kernelText(const drawing::ShxTextRequest& t);

    // --- outputs ----------------------------------------------------------------------------------------------
    // Room for this many more bytes of HP-GL or DXF file text held whole, taken before a long run of output.
    void reserveOutput(std::size_t bytes);
    // The HP-GL or DXF file text goes to sink in blocks as it is made (ZoneText::sendTo); no other output has any.
    void sendOutputTo(std::function<bool(std::string_view)> sink);
    // What the writer still holds goes to the sink; false when a block could not be written, now or before.
    bool flushOutput();
    // The HP-GL file text (empty and unused on another device).
    ZoneText& hpgl();
    // DXF entities written so far and held (the ENTITIES section's body, or what is not yet handed on).
    const std::string& dxfEntities() const;
    // Style names of the font slots used by DXF texts (index 1..15; empty when unused).
    const std::array<std::string, 16>& dxfStyles() const;
    // The .PRP blocks after the header block, the last one partly filled.
    std::vector<PointBlock> prpBlocks() const;
    long vertexCount() const { return vertices_; }

private:
    friend class PlotWriter;
    // Counts a vertex that reached the output and shows it to the recorder.
    void note(const DeviceVertex& v, bool counted = true)
    {
        if (counted) ++vertices_;
        if (recorder) recorder(v);
    }
    PlotContext& c_;
    std::unique_ptr<PlotWriter> writer_;
    PointD start_;
    long vertices_ = 0;
};

// The kernel's primitives onto a plot: world (cm) calls become device polylines in the surface's pen
// (number, width, line type), which the surface commands of a plotter when it changed since it last did.
// Circles are drawn as polygons of 5-degree steps; text() strokes nothing. vectorText() has the vector font
// stroke onto it; on a DXF plot it writes a text entity instead, and on the printer it also prints the text
// under its strokes. The kernel's own texts in the plot pass's context come here too. Its texts widen
// none of the editor's drawn extents unless they say so.
class PlotDeviceSurface : public drawing::DrawSurface {
public:
    explicit PlotDeviceSurface(PlotDevice& device) : d_(device) {}
    void moveTo(drawing::PointW p) override { cur_ = p; }
    void lineTo(drawing::PointW p) override;
    void polyline(const std::vector<drawing::PointW>& points) override;
    void circle(drawing::PointW centre, double radius, bool filled) override;
    void fillPolygon(const std::vector<drawing::PointW>& points) override;
    void pixel(drawing::PointW p) override;
    void text(drawing::PointW, std::string_view, const drawing::SurfaceFont&) override {}
    void vectorText(drawing::ShxTextRequest& request) override;
    void clear() override {}
    PlotDevice& device() const { return d_; }
    // The font name the texts drawn here carry (a text in a slot makes its font current): the pass's own, so a plot
    // leaves the editor's drawing::Fonts.currentName alone. Null: the editor's.
    void carryFont(std::string* name) { font_ = name; }

private:
    PlotDevice& d_;
    std::string* font_ = nullptr;
    drawing::PointW cur_;
    int32_t lastPen_ = -1;
    int16_t lastType_ = -1;
    float lastWidth_ = -1;
};

// A vector text on a DXF plot: a text entity in the request's pen at its mapped insertion point (a DXF pass's
// text step).
void PlotDxfKernelText(PlotDevice& device, const drawing::ShxTextRequest& t);
// The same text, on the printer, as searchable text under its strokes.
void PlotPrinterKernelText(PlotDevice& device, const drawing::ShxTextRequest& t);

// The detail drawings onto a plot (details/DetailContext.h). A detail commands the pen of each attribute row
// itself (commandPen), keeps the pen and line type its marks and mark circles are stroked in (setPlotterState,
// setPlotterPen) and names the row whose layer its entities go on; its lines go to the device in their own pen
// with no command of their own. Ticks are stroked in the marks' pen sized by drawing::Drawing.textSizeFactor; mark circles are
// the plotter's 40-chord circles (filled by spokes; DXF circle entities inside the window); break lines are
// plain polylines. Texts go to the kernel surface the pass shares (it commands their pen as it does for the
// kernel's own texts) and are never hidden by the title block's box.
class PlotDetailSurface : public drawing::DrawSurface {
public:
    PlotDetailSurface(PlotDevice& device, PlotDeviceSurface& kernel) : d_(device), kernel_(kernel) {}
    void moveTo(drawing::PointW p) override { cur_ = p; }
    void lineTo(drawing::PointW p) override;
    void polyline(const std::vector<drawing::PointW>& points) override;
    void circle(drawing::PointW centre, double radius, bool filled) override { markCircle(centre, radius, filled); }
    void fillPolygon(const std::vector<drawing::PointW>& points) override;
    void pixel(drawing::PointW p) override { polyline({p, p}); }
    void text(drawing::PointW, std::string_view, const drawing::SurfaceFont&) override {}
    void clear() override {}
    void tick(drawing::PointW at, drawing::Tick kind) override;
    void markCircle(drawing::PointW centre, double radius, bool filled) override;
    void breakLine(const std::vector<drawing::PointW>& points) override;
    void vectorText(drawing::ShxTextRequest& request) override;
    void setAttributeRow(int16_t row) override;
    void setPlotterState(int32_t pen, int16_t lineType, int16_t row) override;
    void setPlotterPen(int32_t pen) override;
    void commandPen(int16_t plotterLineType, int32_t pen, float width) override;
    int16_t plotterLineType(int16_t lineType) const override { return PlotDevice::MapHpglLineType(lineType); }

private:
    std::vector<PointD> toDevice(const std::vector<drawing::PointW>& points) const;
    PlotDevice& d_;
    PlotDeviceSurface& kernel_;
    drawing::PointW cur_;
};

} // namespace plot
