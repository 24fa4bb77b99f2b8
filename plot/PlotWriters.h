#pragma once
// The four outputs of a plot, one writer each behind one interface: the printed page and the screen simulation
// (a surface each, the simulation also recorded in <sheet>.PRP), an HP-GL file and a DXF file. The plot device
// maps, clips and rotates; a writer gets, in order, the vertices of the visible segments in device units, and
// whatever else its format has (HP-GL pen commands and separators, DXF circles and texts). What a format does
// not have, its writer leaves out. Each writer holds its framing: what goes before the items (the HP-GL start,
// the DXF head, the printer's page) and after them (the HP-GL trailer, the DXF end, the printed document); the
// plot device hands everything on to its writer and never asks which output it drives.
#include "plot/PlotDevice.h"
#include "platform/Paths.h"
#include "platform/Printer.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace plot {

class PrinterPageSurface;

class PlotWriter {
public:
    explicit PlotWriter(PlotDevice& device) : device_(device), c_(device.context()) {}
    virtual ~PlotWriter() = default;
    PlotWriter(const PlotWriter&) = delete;
    PlotWriter& operator=(const PlotWriter&) = delete;

    // A polyline of n points starts: its first segment begins a line of its own, joined to nothing before.
    virtual void startPolyline(std::size_t points) { (void)points; }
    // One vertex of a visible segment: penDown 0 its start, 1 its end, in a pen of 1..255. A writer may bring
    // the line type into its own range; the segment's end then comes with the line type so brought.
    virtual void vertex(int16_t penDown, int32_t pen, int16_t& lineType, float width, float x, float y) = 0;
    // The polyline's points are done.
    virtual void endPolyline() {}

    // The picture the simulation draws on, and the printer's page (each ignored by the other writers).
    virtual void setSimulationPicture(drawing::DrawSurface* s) { (void)s; }
    virtual void setPrinterPage(drawing::DrawSurface* s) { (void)s; }
    virtual void refresh() {}

    // A plot file's framing (plot/PlotFiles.h, WritePlotFile): what goes before the items, the text styles the
    // items are expected to use, told before they are plotted (a DXF head names them), and what goes after them
    // into the file, whose start the writer may still put right; false when the file could not take it. The
    // writers of no file write nothing.
    virtual void startFile(const drawing::AttributeTable& table, const std::vector<std::string>& dxfDef)
    {
        (void)table;
        (void)dxfDef;
    }
    virtual void expectTextStyles(const std::function<std::array<std::string, 16>()>& styles) { (void)styles; }
    virtual bool endFile(platform::FileBeingWritten& file)
    {
        (void)file;
        ZoneText* t = fileText();
        return !t || t->flush();
    }
    // The printer's framing: the page started on the printer the user chose, for a sheet of length x width cm
    // (false: this output prints nothing, or the page could not be started); the page's scale (1 at full size,
    // less when the sheet was reduced to fit); the document ended and printed (false when that failed). The
    // writers of no printer have none.
    virtual bool startPrinter(platform::Printer& printer, float lengthCm, float widthCm)
    {
        (void)printer;
        (void)lengthCm;
        (void)widthCm;
        return false;
    }
    virtual double printScale() const { return 1; }
    virtual bool endPrinter() { return true; }
    // True when the file's start stood as it was first written (no part of the file was moved).
    virtual bool fileStartKept() const { return true; }
    // About how much file text the frame and the file's start, a located detail and any other item write.
    struct TextRoom {
        std::size_t start = 0, located = 0, other = 0;
    };
    virtual TextRoom textRoom() const { return {}; }

    // A vector text of the kernel's (plot/PlotDevice.h, PlotDeviceSurface): what the output makes of it besides
    // its strokes; false when the text takes the place of its strokes (a DXF text entity).
    virtual bool kernelText(const drawing::ShxTextRequest& t)
    {
        (void)t;
        return true;
    }
    // What a detail's mark sizes are divided by on this output (plot::MarkUnit): 1 but for DXF.
    virtual float markUnitDivisor() const { return 1; }
    // HP-GL: the pen, line type (the plotter's own number) and width commands, and commands as they stand.
    virtual void commandPen(int16_t lineType, int32_t pen, float width)
    {
        (void)lineType;
        (void)pen;
        (void)width;
    }
    virtual void write(const std::string& commands) { (void)commands; }
    // DXF: a whole circle (false: not written, the caller draws its polygon), a text entity, the end of the
    // polyline written last.
    virtual bool circle(float cx, float cy, float radius, float width, int32_t pen, int16_t lineType, bool filled);
    virtual void text(const PlotTextRequest& t) { (void)t; }
    // The printer page: a text under its strokes, device units (baseline start, height), degrees.
    virtual void placedText(float x, float y, std::string_view text, float height, float angleDeg)
    {
        (void)x;
        (void)y;
        (void)text;
        (void)height;
        (void)angleDeg;
    }
    virtual void endOpenPolyline() {}
    // Room for this many more bytes of file text (the writers that compose one).
    virtual void reserveText(std::size_t bytes) { (void)bytes; }
    // The file text of a writer that composes one (HP-GL, DXF); null for the others.
    virtual ZoneText* fileText() { return nullptr; }

protected:
    void note(const DeviceVertex& v, bool counted = true) { device_.note(v, counted); }
    PlotDevice& device_;
    PlotContext& c_;
};

// The printed page: every vertex a move or a line on the page surface in centimetres (device units divided by
// DeviceUnitsPerCm), in the vertex's pen.
class SurfaceWriter : public PlotWriter {
public:
    using PlotWriter::PlotWriter;
    void vertex(int16_t penDown, int32_t pen, int16_t& lineType, float width, float x, float y) override;
    void setPrinterPage(drawing::DrawSurface* s) override { surface_ = s; }
    void placedText(float x, float y, std::string_view text, float height, float angleDeg) override;
    // The strokes show the text; the page also gets it as text, so a printed PDF can be searched.
    bool kernelText(const drawing::ShxTextRequest& t) override;

protected:
    // Device units in one world unit of the surface.
    virtual float unitsPerWorld() const { return c_.DeviceUnitsPerCm != 0 ? c_.DeviceUnitsPerCm : 1; }
    drawing::DrawSurface* surface_ = nullptr;
};

// The printed page on the printer the user chose: the writer starts the document with the page turned as the
// sheet lies and ends it.
class PrinterWriter : public SurfaceWriter {
public:
    using SurfaceWriter::SurfaceWriter;
    ~PrinterWriter() override;
    bool startPrinter(platform::Printer& printer, float lengthCm, float widthCm) override;
    double printScale() const override;
    bool endPrinter() override;

private:
    platform::Printer* printer_ = nullptr;
    std::unique_ptr<PrinterPageSurface> page_;
};

// The screen simulation: the page's drawing on the editor's picture in sheet centimetres (device units divided
// by PlotScale), and every vertex kept for the .PRP file.
class SimulationWriter : public SurfaceWriter {
public:
    using SurfaceWriter::SurfaceWriter;
    void vertex(int16_t penDown, int32_t pen, int16_t& lineType, float width, float x, float y) override;
    void setSimulationPicture(drawing::DrawSurface* s) override { surface_ = s; }
    void setPrinterPage(drawing::DrawSurface*) override {}
    // The simulation shows the strokes alone, as the plotter draws them.
    void placedText(float, float, std::string_view, float, float) override {}
    bool kernelText(const drawing::ShxTextRequest&) override { return true; }
    void refresh() override
    {
        if (surface_) surface_->refresh();
    }
    const std::vector<PointBlock>& blocks() const { return prp_; }

protected:
    float unitsPerWorld() const override { return c_.PlotScale != 0 ? c_.PlotScale : 1; }

private:
    std::vector<PointBlock> prp_{PointBlock{}};
};

// HP-GL: "PU;PA x y PD;" where a segment starts away from the pen, "PA x y" to its end; LT, SP and PW when a
// pen is commanded.
class HpglWriter : public PlotWriter {
public:
    using PlotWriter::PlotWriter;
    void startPolyline(std::size_t points) override;
    void vertex(int16_t penDown, int32_t pen, int16_t& lineType, float width, float x, float y) override;
    void commandPen(int16_t lineType, int32_t pen, float width) override;
    void write(const std::string& commands) override { out_.put(commands); }
    void reserveText(std::size_t bytes) override { out_.reserveMore(bytes); }
    ZoneText* fileText() override { return &out_; }
    // The start (WriteHpglStart) and an item separator; after the items, a last separator that puts the pen
    // away and the trailer (WriteHpglTrailer), at the device's HP-GL level.
    void startFile(const drawing::AttributeTable& table, const std::vector<std::string>& dxfDef) override;
    bool endFile(platform::FileBeingWritten& file) override;
    TextRoom textRoom() const override { return {8 << 10, 12 << 10, 1 << 10}; }
    ZoneText& out() { return out_; }
    bool pensMapped() const { return pensMapped_; }

private:
    ZoneText out_;
    bool open_ = false;
    bool pensMapped_ = false;
    PointD last_{-1.7e30f, -1.7e30f};
};

// DXF: POLYLINE entities of VERTEX entities on the layer of the attribute row, in the line type's name and the
// pen's colour; a run of segments that join is one polyline. Circles as two half-circle arcs, texts as TEXT.
class DxfWriter : public PlotWriter {
public:
    using PlotWriter::PlotWriter;
    void startPolyline(std::size_t points) override;
    void vertex(int16_t penDown, int32_t pen, int16_t& lineType, float width, float x, float y) override;
    void endPolyline() override
    {
        if (open_) endOpenPolyline();
    }
    bool circle(float cx, float cy, float radius, float width, int32_t pen, int16_t lineType, bool filled) override;
    void text(const PlotTextRequest& t) override;
    void endOpenPolyline() override;
    void reserveText(std::size_t bytes) override { out_.reserveMore(bytes); }
    ZoneText* fileText() override { return &out_; }
    // The head (DxfFileHead) goes first, naming the styles the items are expected to use, as soon as they are
    // told and before any entity; the end (DxfFileEnd) last. A head that was never told, or whose styles the
    // entities did not keep to, is put right in the file at the end (FileBeingWritten::replaceStart).
    void startFile(const drawing::AttributeTable& table, const std::vector<std::string>& dxfDef) override;
    void expectTextStyles(const std::function<std::array<std::string, 16>()>& styles) override;
    bool endFile(platform::FileBeingWritten& file) override;
    bool fileStartKept() const override { return startKept_; }
    TextRoom textRoom() const override { return {64 << 10, 40 << 10, 4 << 10}; }
    // A text entity in place of the strokes (PlotDxfKernelText).
    bool kernelText(const drawing::ShxTextRequest& t) override;
    float markUnitDivisor() const override { return c_.DeviceUnitsPerCm * 400.0f; }
    const std::string& entities() const { return out_.text(); }
    const std::array<std::string, 16>& styles() const { return styles_; }

private:
    const std::string& layerName() const;
    // The file's framing: the attribute table and DXF.DEF of its head while the file is written, the head as it
    // was written (empty until then).
    const drawing::AttributeTable* fileTable_ = nullptr;
    std::vector<std::string> dxfDef_;
    std::string head_;
    bool startKept_ = true;
    ZoneText out_;
    std::array<std::string, 16> styles_;
    bool open_ = false;
    std::string openLayer_;
    std::vector<char> room_;                     // where entities are composed before they are added
    std::string discHead_;                       // the lines a filled dot's strips start with
    std::string polylineHead_;                   // a polyline's lines before its first vertex
    int32_t polylineHeadPen_ = -1;
    float polylineHeadWidth_ = -1, polylineHeadDivisor_ = 0;
    std::string polylineHeadLayer_, polylineHeadLineType_;
    std::string vertexHead_;                     // a vertex's lines before its X value
    int32_t vertexHeadPen_ = -1;
    std::string vertexHeadLayer_;
    PointD last_{-1.7e30f, -1.7e30f};
    // How far our own font carries each text written so far (sheet cm), measured once.
    class TextAdvances {
    public:
        float operator()(const std::string& text, const std::string& fontName, float height, float width, float slant);

    private:
        std::unordered_map<std::string, float> known_;
    } advance_;
};

// The writer of a device's PlotKind (kind 2 is HP-GL too; an unknown kind gets a writer that writes nothing).
std::unique_ptr<PlotWriter> MakePlotWriter(PlotDevice& device);

// The style a DXF text takes (the text styles of the head's STYLE table): the slot's font (the text's own where
// the slot names none, or the slot is -1), trimmed and in capitals, our QEZFONT given its DXF name (unless the
// text mode is 2 or the font is the right-to-left NASEK1); empty for a text without a font, which is left out.
std::string DxfNamedStyle(int slot, const std::string& fontName);
std::string DxfStyleOf(const std::string& named, int textMode);
// Takes that style into the styles of the slots: a slot of -1 becomes the slot that holds the font, or the first
// slot free or holding the style (15 when none is); the first style a slot takes stays its style, which the text
// is written in.
std::string TakeDxfStyle(std::array<std::string, 16>& styles, int& slot, const std::string& style);

} // namespace plot
