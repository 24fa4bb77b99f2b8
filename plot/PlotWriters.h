#pragma once
// The four outputs of a plot, one writer each behind one interface: the printed page and the screen simulation
// (a surface each, the simulation also recorded in <sheet>.PRP), an HP-GL file and a DXF file. The plot device
// maps, clips and rotates; a writer gets, in order, the vertices of the visible segments in device units, and
// whatever else its format has (HP-GL pen commands and separators, DXF circles and texts). What a format does
// not have, its writer leaves out.
#include "plot/PlotDevice.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace plot {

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

    // The picture or page the vertices are drawn on (the simulation and the printer).
    virtual void setSurface(drawing::DrawSurface* s) { (void)s; }
    virtual void refresh() {}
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
    void setSurface(drawing::DrawSurface* s) override { surface_ = s; }
    void placedText(float x, float y, std::string_view text, float height, float angleDeg) override;

protected:
    // Device units in one world unit of the surface.
    virtual float unitsPerWorld() const { return c_.DeviceUnitsPerCm != 0 ? c_.DeviceUnitsPerCm : 1; }
    drawing::DrawSurface* surface_ = nullptr;
};

// The screen simulation: the page's drawing on the editor's picture in sheet centimetres (device units divided
// by PlotScale), and every vertex kept for the .PRP file.
class SimulationWriter : public SurfaceWriter {
public:
    using SurfaceWriter::SurfaceWriter;
    void vertex(int16_t penDown, int32_t pen, int16_t& lineType, float width, float x, float y) override;
    // The simulation shows the strokes alone, as the plotter draws them.
    void placedText(float, float, std::string_view, float, float) override {}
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
    const std::string& entities() const { return out_.text(); }
    const std::array<std::string, 16>& styles() const { return styles_; }

private:
    const std::string& layerName() const;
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

} // namespace plot
