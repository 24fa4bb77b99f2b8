#include "plot/PlotWriters.h"
#include "plot/PrinterPageSurface.h"

#include "drawing/MeasuringSurface.h"
#include "drawing/Pens.h"
#include "drawing/fonts/VectorText.h"
#include "plot/PlotFiles.h"

#include <cmath>
#include <cstring>
#include <string_view>

using drawing::WorldRect;

namespace plot {

bool PlotWriter::circle(float cx, float cy, float radius, float width, int32_t pen, int16_t lineType, bool filled)
{
    (void)cx;
    (void)cy;
    (void)radius;
    (void)width;
    (void)pen;
    (void)lineType;
    (void)filled;
    return false;
}

namespace {

constexpr double Pi = 3.14159265358979;

// A filled disc in DXF is a polygon inside its ring, in SOLID strips: its n corners (n a multiple of 4) stand at
// the angles (2j + 1) pi / n, so that each corner and its mirror image across the vertical diameter make a level
// chord, and the n/2 - 1 strips between successive chords are quadrilaterals. The polygon's sides come within
// r (1 - cos(pi / n)) of the circle.
constexpr std::array<int, 4> DiscCornerCounts = {8, 12, 16, 24};

// The chords of the polygon of n corners from the top down: the half chord (cos) and the height (sin) of each,
// n/2 of them; the lower half mirrors the upper one exactly.
const std::vector<std::pair<double, double>>& DiscChords(int n)
{
    static const auto tables = [] {
        std::array<std::vector<std::pair<double, double>>, DiscCornerCounts.size()> t;
        for (std::size_t i = 0; i < DiscCornerCounts.size(); ++i) {
            const int m = DiscCornerCounts[i];
            std::vector<std::pair<double, double>>& chords = t[i];
            chords.resize(static_cast<std::size_t>(m / 2));
            for (int k = 0; k < m / 4; ++k) {
                const double a = Pi / 2 - Pi / m - 2 * Pi * k / m;
                chords[static_cast<std::size_t>(k)] = {std::cos(a), std::sin(a)};
                chords[static_cast<std::size_t>(m / 2 - 1 - k)] = {std::cos(a), -std::sin(a)};
            }
        }
        return t;
    }();
    for (std::size_t i = 0; i < DiscCornerCounts.size(); ++i)
        if (DiscCornerCounts[i] == n) return tables[i];
    return tables.back();
}

// The fewest corners whose polygon leaves no gap that shows: the ring covers half its width (mm) inwards, and
// what it leaves, under 0.05 mm, does not show on a drawing. The radius is in cm.
int DiscCorners(double radius, double widthMm)
{
    const double allowed = widthMm / 20.0 + 0.005;
    for (int n : DiscCornerCounts)
        if (radius * (1 - std::cos(Pi / n)) <= allowed) return n;
    return DiscCornerCounts.back();
}

// How far our own font carries a text along its baseline (sheet cm): where its next character would start, as
// the drawing strokes it. 0 when the font cannot say (no such font, a right-to-left font, no size).
float OwnTextAdvance(const std::string& text, const std::string& fontName, float height, float width, float slant)
{
    if (text.empty() || !(height > 0) || !(width > 0)) return 0;
    const std::string path = drawing::fonts::FontPath(fontName);
    if (path.empty()) return 0;
    drawing::Extents ink;
    drawing::MeasuringSurface nowhere(&ink);
    float x = 0, y = 0;
    const int drawn = drawing::fonts::DrawVectorText(0, text, path, height, width / height, slant, 0, 0, x, y, 1, 0, &nowhere,
                                            false, false);
    return drawn > 0 && std::isfinite(x) && x > 0 ? x : 0;
}

} // namespace

float DxfWriter::TextAdvances::operator()(const std::string& text, const std::string& fontName, float height, float width,
                                          float slant)
{
    // The same text in the same font and sizes advances alike wherever it stands: a sheet's details repeat their
    // texts many times over.
    std::string key;
    key.reserve(fontName.size() + text.size() + 3 * sizeof(float) + 1);
    for (float v : {height, width, slant}) key.append(reinterpret_cast<const char*>(&v), sizeof v);
    key.append(fontName).push_back('\0');
    key.append(text);
    const auto known = known_.find(key);
    if (known != known_.end()) return known->second;
    if (known_.size() >= 65536) known_.clear();
    const float advance = OwnTextAdvance(text, fontName, height, width, slant);
    known_.emplace(std::move(key), advance);
    return advance;
}

namespace {

// A number's print text on the stack (the DXF writer prints every coordinate).
class NumberText {
public:
    NumberText() = default;
    explicit NumberText(double v) : n_(PrintNumberTo(s_, v)) {}
    NumberText(const NumberText&) = delete;
    NumberText& operator=(const NumberText&) = delete;
    void set(double v) { n_ = PrintNumberTo(s_, v); }
    operator std::string_view() const { return {s_, n_}; }
    // All the room, the text and what follows it (copied whole, in one piece of known length).
    const char* room() const { return s_; }
    std::size_t size() const { return n_; }

private:
    char s_[PrintNumberRoom];   // the first n_ bytes hold the text
    std::size_t n_ = 0;
};

void AddNumber(std::string& s, double v)
{
    char b[PrintNumberRoom];
    s.append(b, PrintNumberTo(b, v));
}

// Text composed in a scratch room, without a length check a piece, and added to the end of a string in one
// piece when the span ends. The room is grown to the span's most bytes when it is smaller and is never cleared:
// it is not filled anew for every span, as room made at the end of the string itself would be.
class TextSpan {
public:
    TextSpan(std::string& s, std::vector<char>& room, std::size_t most) : s_(s), room_(room)
    {
        if (room_.size() < most) room_.resize(most);
        p_ = room_.data();
    }
    ~TextSpan() { s_.append(room_.data(), static_cast<std::size_t>(p_ - room_.data())); }
    TextSpan(const TextSpan&) = delete;
    TextSpan& operator=(const TextSpan&) = delete;
    TextSpan& operator<<(std::string_view v)
    {
        std::memcpy(p_, v.data(), v.size());
        p_ += v.size();
        return *this;
    }
    // A number's text: its whole room is copied, and the span goes on after the text (the room is counted in
    // the span's most).
    TextSpan& operator<<(const NumberText& v)
    {
        std::memcpy(p_, v.room(), PrintNumberRoom);
        p_ += v.size();
        return *this;
    }
    TextSpan& number(double v)
    {
        p_ += PrintNumberTo(p_, v);
        return *this;
    }

private:
    std::string& s_;
    std::vector<char>& room_;
    char* p_;
};

// A kind of plot this program does not know: its vertices are counted and shown to a recorder, nothing written.
class NoWriter : public PlotWriter {
public:
    using PlotWriter::PlotWriter;
    void vertex(int16_t, int32_t, int16_t&, float, float, float) override {}
};

} // namespace

std::unique_ptr<PlotWriter> MakePlotWriter(PlotDevice& device)
{
    switch (device.context().PlotKind) {
    case PlotSimulation: return std::make_unique<SimulationWriter>(device);
    case 2:
    case PlotHpgl: return std::make_unique<HpglWriter>(device);
    case PlotDxf: return std::make_unique<DxfWriter>(device);
    case PlotPrinter: return std::make_unique<PrinterWriter>(device);
    default: return std::make_unique<NoWriter>(device);
    }
}

// --- the printer page and the simulation ---------------------------------------------------------------------

void SurfaceWriter::vertex(int16_t penDown, int32_t pen, int16_t& lineType, float width, float x, float y)
{
    if (!surface_) return;
    const float u = unitsPerWorld();
    drawing::Pen p;
    p.number = pen;
    p.color = drawing::PenColors[pen];
    p.widthMm = width;
    p.lineType = lineType;
    surface_->setPen(p);
    if (penDown == 0)
        surface_->moveTo({x / u, y / u});
    else
        surface_->lineTo({x / u, y / u});
}

bool SurfaceWriter::kernelText(const drawing::ShxTextRequest& t)
{
    PlotPrinterKernelText(device_, t);
    return true;
}

PrinterWriter::~PrinterWriter() = default;

bool PrinterWriter::startPrinter(platform::Printer& printer, float lengthCm, float widthCm)
{
    printer_ = &printer;
    // A lying sheet is printed on a lying page; the first line starts the document.
    printer.setOrientation(lengthCm > widthCm ? 2 : 1);
    printer.printLine(" ");
    page_ = std::make_unique<PrinterPageSurface>(printer, lengthCm, widthCm);
    surface_ = page_.get();
    return true;
}

double PrinterWriter::printScale() const
{
    return page_ ? page_->scale() : 1.0;
}

bool PrinterWriter::endPrinter()
{
    if (!printer_) return false;
    try {
        printer_->endDoc();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void SurfaceWriter::placedText(float x, float y, std::string_view text, float height, float angleDeg)
{
    if (!surface_ || text.empty() || !(height > 0)) return;
    const double u = unitsPerWorld(), h = height / u, a = angleDeg * 3.14159265358979 / 180.0;
    drawing::SurfaceFont f;
    f.sizePoints = h * 72.0 / 2.54;
    f.angleDegrees = angleDeg;
    // The surface takes the top-left corner: up from the baseline's start, turned with the text.
    surface_->text({x / u - h * std::sin(a), y / u + h * std::cos(a)}, text, f);
}

void SimulationWriter::vertex(int16_t penDown, int32_t pen, int16_t& lineType, float width, float x, float y)
{
    PointBlock* b = &prp_.back();
    if (b->count + 1 > 100) {
        prp_.push_back(PointBlock{});
        b = &prp_.back();
    }
    const int i = ++b->count;
    b->penDown[i] = penDown;
    b->width[i] = width;
    b->pen[i] = pen;
    b->lineType[i] = lineType;
    b->x[i] = x;
    b->y[i] = y;
    SurfaceWriter::vertex(penDown, pen, lineType, width, x, y);
}

// --- HP-GL -------------------------------------------------------------------------------------------------------

void HpglWriter::startPolyline(std::size_t points)
{
    open_ = false;
    // Every segment writes two vertices, about 20 bytes each.
    if (points > 1000) out_.reserveMore(points * 40);
}

void HpglWriter::vertex(int16_t penDown, int32_t pen, int16_t& lineType, float width, float x, float y)
{
    (void)pen;
    (void)lineType;
    (void)width;
    const bool same = x == last_.x && y == last_.y;
    if (penDown == 0) {
        if (!open_ || !same) {
            open_ = true;
            out_.put("PU;PA");
            out_.number(x);
            out_.number(y);
            out_.put("PD;");
        }
    } else {
        out_.put("PA");
        out_.number(x);
        out_.number(y);
    }
    last_ = {x, y};
}

void HpglWriter::startFile(const drawing::AttributeTable&, const std::vector<std::string>&)
{
    WriteHpglStart(out_, c_.HpglLevel);
    device_.ItemSeparator();
}

bool HpglWriter::endFile(platform::FileBeingWritten&)
{
    // A stopped plot ends as a whole one does: the plotter puts its pen away and ends the page.
    device_.ItemSeparator(true);
    WriteHpglTrailer(out_, c_.HpglLevel);
    return out_.flush();
}

void HpglWriter::commandPen(int16_t lineType, int32_t pen, float width)
{
    const double dx = c_.PlotP2.x - c_.PlotP1.x + 1, dy = c_.PlotP2.y - c_.PlotP1.y + 1;
    double length = 2.0 * 5656.0 / std::sqrt(dx * dx + dy * dy);
    if (lineType >= 4) length *= 4.5;
    if (lineType == 0) {
        out_.put("LT;");
    } else {
        out_.put("LT");
        out_.number(lineType);
        out_.zone();
        out_.number(length);
    }
    if (pen < 1) pen = 1;
    if (pen > 255) pen = 250;
    // A plotter with fewer pens takes the higher numbers in turn on the pens it holds.
    if (c_.HpglPenCount > 0 && pen > c_.HpglPenCount) {
        pen = (pen - 1) % c_.HpglPenCount + 1;
        pensMapped_ = true;
    }
    if (pen != c_.HpglCurrentPen) {
        out_.put("SP");
        out_.number(pen);
    }
    c_.HpglCurrentPen = pen;
    if (c_.HpglLevel >= 2) {
        if (width != 0) {
            out_.put("PW");
            out_.number(width);
        } else {
            out_.put("PW;");
        }
    }
}

// --- DXF ---------------------------------------------------------------------------------------------------------

void DxfWriter::startFile(const drawing::AttributeTable& table, const std::vector<std::string>& dxfDef)
{
    fileTable_ = &table;
    dxfDef_ = dxfDef;
    head_.clear();
    startKept_ = true;
}

void DxfWriter::expectTextStyles(const std::function<std::array<std::string, 16>()>& styles)
{
    // Only a file's head, and only before the first entity: what is written stays where it is.
    if (!fileTable_ || !head_.empty() || out_.handedOn() > 0 || !out_.text().empty()) return;
    head_ = DxfFileHead(c_, *fileTable_, dxfDef_, styles());
    out_.put(head_);
}

bool DxfWriter::endFile(platform::FileBeingWritten& file)
{
    bool done = out_.flush();
    if (fileTable_) {
        // The head as the entities need it: the one written first when they kept to its styles.
        const std::string head = DxfFileHead(c_, *fileTable_, dxfDef_, styles_);
        if (head != head_) {
            startKept_ = false;
            done = done && file.replaceStart(head_.size(), head);
        }
    }
    fileTable_ = nullptr;
    return done && file.write(DxfFileEnd);
}

bool DxfWriter::kernelText(const drawing::ShxTextRequest& t)
{
    PlotDxfKernelText(device_, t);
    return false;
}

const std::string& DxfWriter::layerName() const
{
    static const std::string none;
    return c_.PlotAttributeRow >= 0 && c_.PlotAttributeRow <= 50
               ? c_.DxfLayerNames[static_cast<std::size_t>(c_.PlotAttributeRow)]
               : none;
}

void DxfWriter::startPolyline(std::size_t points)
{
    open_ = false;
    // Every segment writes two vertices, about 80 bytes each.
    if (points > 1000) out_.reserveMore(points * 160);
}

void DxfWriter::vertex(int16_t penDown, int32_t pen, int16_t& lineType, float width, float x, float y)
{
    static const std::string none;
    const std::string& layer = layerName();
    if (lineType < 1) lineType = 1;
    const std::string& ltName = lineType <= 10 ? c_.DxfLineTypeNames[static_cast<std::size_t>(lineType)] : none;
    const bool same = x == last_.x && y == last_.y;
    if (open_ && penDown == 0 && !same) endOpenPolyline();
    // The open polyline already ends at this point: a second vertex there would be a zero-length segment.
    if (open_ && same) return;
    std::string& s = out_.text();
    if (!open_) {
        // A polyline's lines before its vertices are the same for the layer, line type, pen and width, which
        // change far less often than a polyline starts: they are composed when one of them changed.
        if (polylineHead_.empty() || pen != polylineHeadPen_ || width != polylineHeadWidth_ ||
            c_.DxfUnitDivisor != polylineHeadDivisor_ || layer != polylineHeadLayer_ ||
            ltName != polylineHeadLineType_) {
            // Widths in drawing units: mm to cm, then the foot divisor.
            const NumberText wText(width / 10.0 / c_.DxfUnitDivisor);
            std::string& h = polylineHead_;
            h.assign("  0\r\nPOLYLINE\r\n  8\r\n").append(layer).append("\r\n");
            if (!ltName.empty()) h.append("  6\r\n").append(ltName).append("\r\n");
            h.append(" 62\r\n").append(NumberText(pen)).append("\r\n 66\r\n  1\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 40\r\n");
            h.append(wText).append("\r\n 41\r\n").append(wText).append("\r\n");
            polylineHeadPen_ = pen;
            polylineHeadWidth_ = width;
            polylineHeadDivisor_ = c_.DxfUnitDivisor;
            polylineHeadLayer_ = layer;
            polylineHeadLineType_ = ltName;
        }
        s.append(polylineHead_);
        open_ = true;
        openLayer_ = layer;
    }
    // The vertex is the bulk of a DXF file: its lines up to the X value are the same for the layer and pen,
    // and are composed once.
    if (pen != vertexHeadPen_ || layer != vertexHeadLayer_) {
        vertexHead_.assign("  0\r\nVERTEX\r\n  8\r\n").append(layer).append("\r\n 62\r\n");
        vertexHead_.append(NumberText(pen)).append("\r\n 10\r\n");
        vertexHeadPen_ = pen;
        vertexHeadLayer_ = layer;
    }
    {
        using namespace std::string_view_literals;
        TextSpan t(s, room_, vertexHead_.size() + 2 * PrintNumberRoom + 16);
        t << vertexHead_;
        t.number(x / c_.DxfUnitDivisor) << "\r\n 20\r\n"sv;
        t.number(y / c_.DxfUnitDivisor) << "\r\n"sv;
    }
    last_ = {x, y};
    out_.handOn();
}

void DxfWriter::endOpenPolyline()
{
    out_.lines({"  0\r\nSEQEND\r\n  8\r\n", openLayer_, "\r\n"});
    open_ = false;
}

bool DxfWriter::circle(float cx, float cy, float radius, float width, int32_t pen, int16_t lineType, bool filled)
{
    if (!(radius > 0)) return false;
    if (c_.PlotFrameMode != 1) {
        const WorldRect& w = c_.PlotWindow;
        if (cx - radius < w.xmin || cx + radius > w.xmax || cy - radius < w.ymin || cy + radius > w.ymax) return false;
    }
    if (open_) endOpenPolyline();
    device_.RotatePlotPoint(cx, cy, cx, cy);
    if (pen < 1) pen = 1;
    if (pen > 255) pen = 250;
    if (lineType < 1) lineType = 1;
    static const std::string none;
    const std::string& layer = layerName();
    const std::string& ltName = lineType <= 10 ? c_.DxfLineTypeNames[static_cast<std::size_t>(lineType)] : none;
    const NumberText penText(pen);
    const float div = c_.DxfUnitDivisor;
    std::string& s = out_.text();
    // The ring at the radius in the line's width (mm to cm, then the foot divisor); the disc inside it.
    {
        const NumberText wText(width / 10.0 / div);
        s.append("  0\r\nPOLYLINE\r\n  8\r\n").append(layer).append("\r\n");
        if (!ltName.empty()) s.append("  6\r\n").append(ltName).append("\r\n");
        s.append(" 62\r\n").append(penText);
        s.append("\r\n 66\r\n  1\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 70\r\n     1\r\n 40\r\n");
        s.append(wText).append("\r\n 41\r\n").append(wText).append("\r\n");
        const NumberText yText(cy / div);
        for (int16_t down = 0; down <= 1; ++down) {
            const float x = down ? cx + radius : cx - radius;
            note(DeviceVertex{down, x, cy, pen, lineType, width});
            s.append("  0\r\nVERTEX\r\n  8\r\n").append(layer).append("\r\n 62\r\n").append(penText);
            s.append("\r\n 10\r\n");
            AddNumber(s, x / div);
            s.append("\r\n 20\r\n").append(yText).append("\r\n 42\r\n1.0\r\n");
        }
        s.append("  0\r\nSEQEND\r\n  8\r\n").append(layer).append("\r\n");
    }
    // The disc: a polygon of filled SOLID strips inside the ring. A wide polyline would fill it in some readers
    // and show a hollow ring in others; every reader fills a SOLID.
    if (filled) {
        const double x0 = cx / div, y0 = cy / div, rho = radius / div;
        const std::vector<std::pair<double, double>>& chords = DiscChords(DiscCorners(radius, width));
        const std::size_t levels = chords.size();
        // Each chord's ends are printed once: a chord and its mirror image across the centre share their x.
        std::array<NumberText, 12> left, right, level;
        for (std::size_t k = 0; k < levels; ++k) {
            if (k < levels / 2) {
                left[k].set(static_cast<float>(x0 - rho * chords[k].first));
                right[k].set(static_cast<float>(x0 + rho * chords[k].first));
            }
            level[k].set(static_cast<float>(y0 + rho * chords[k].second));
        }
        auto ends = [levels](std::size_t k) { return k < levels / 2 ? k : levels - 1 - k; };
        // Every strip starts alike: its entity, layer and pen.
        std::string& head = discHead_;
        head.assign("  0\r\nSOLID\r\n  8\r\n").append(layer).append("\r\n 62\r\n").append(penText).append("\r\n 10\r\n");
        using namespace std::string_view_literals;
        TextSpan t(s, room_, (levels - 1) * (head.size() + 8 * PrintNumberRoom + 100));
        for (std::size_t k = 0; k + 1 < levels; ++k) {
            // The corners in a SOLID's order: the third and the fourth across from the first and the second.
            const std::size_t a = ends(k), b = ends(k + 1);
            t << head << left[a] << "\r\n 20\r\n"sv << level[k] << "\r\n 30\r\n0.0\r\n"sv;
            t << " 11\r\n"sv << right[a] << "\r\n 21\r\n"sv << level[k] << "\r\n 31\r\n0.0\r\n"sv;
            t << " 12\r\n"sv << left[b] << "\r\n 22\r\n"sv << level[k + 1] << "\r\n 32\r\n0.0\r\n"sv;
            t << " 13\r\n"sv << right[b] << "\r\n 23\r\n"sv << level[k + 1] << "\r\n 33\r\n0.0\r\n"sv;
        }
    }
    last_ = {-1.7e30f, -1.7e30f};
    out_.handOn();
    return true;
}

std::string DxfNamedStyle(int slot, const std::string& fontName)
{
    auto upper = [](std::string s) {
        while (!s.empty() && s.front() == ' ') s.erase(s.begin());
        while (!s.empty() && s.back() == ' ') s.pop_back();
        for (char& ch : s)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
        return s;
    };
    const std::string& named = slot >= 1 && slot <= 15 ? drawing::Fonts.slotNames[static_cast<std::size_t>(slot)] : fontName;
    return upper(named.empty() ? fontName : named);
}

std::string DxfStyleOf(const std::string& named, int textMode)
{
    std::string style = named;
    if (textMode != 2 && style != "NASEK1") SelectDxfFontName(style);
    return style;
}

std::string TakeDxfStyle(std::array<std::string, 16>& styles, int& slot, const std::string& style)
{
    if (slot == -1) {
        // A font named by the text itself: the slot that holds it, among all 15.
        for (int s = 1; s <= 15; ++s) {
            std::string f = drawing::Fonts.slotNames[static_cast<std::size_t>(s)];
            while (!f.empty() && f.front() == ' ') f.erase(f.begin());
            while (!f.empty() && f.back() == ' ') f.pop_back();
            for (char& ch : f)
                if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
            if (!f.empty() && (f == style || f == style.substr(0, style.size() - 1))) {
                slot = s;
                break;
            }
        }
        if (slot == -1) {
            for (int s = 15; s >= 1; --s)
                if (styles[static_cast<std::size_t>(s)].empty() || styles[static_cast<std::size_t>(s)] == style) slot = s;
            if (slot == -1) slot = 15;
        }
    }
    std::string& taken = styles[static_cast<std::size_t>(slot)];
    if (taken.empty()) taken = style;
    return taken;
}

void DxfWriter::text(const PlotTextRequest& t)
{
    if (t.text.empty()) return;
    int slot = t.fontSlot;
    if (slot != -1) {
        if (slot < 1) slot = 1;
        if (slot > 15) slot = 15;
    }
    const std::string named = DxfNamedStyle(slot, t.fontName);
    if (named.empty()) return;
    std::string text = t.text;
    // Measured before the text becomes the file's: our font's own glyphs, in the order it draws them.
    const std::string measuredFont = slot == -1 || drawing::Fonts.slotNames[slot].empty() ? t.fontName : drawing::Fonts.slotNames[slot];
    const bool rightToLeft = named == "NASEK1";
    if (c_.DxfTextMode == 2) {
        ReverseHebrewRunsDos(text);
    } else if (named != "NASEK1") {
        drawing::fonts::ReverseHebrewRuns(text);
    } else {
        drawing::fonts::ReverseDigitRuns(text);
    }
    // The right-to-left font's texts now hold its own glyph codes (its bar signs among them); the others hold
    // code-page signs that a CAD reader only knows by DXF's codes.
    if (c_.DxfTextMode == 2 || named != "NASEK1") WriteDxfSpecialSigns(text);
    const std::string style = TakeDxfStyle(styles_, slot, DxfStyleOf(named, c_.DxfTextMode));

    float x = t.x, y = t.y;
    if (c_.PlotFrameMode != 1) {
        const WorldRect& w = c_.PlotWindow;
        if (x < w.xmin || x > w.xmax || y < w.ymin || y > w.ymax) return;
    }
    device_.RotatePlotPoint(x, y, x, y);
    if (c_.TitleBlockPresent && c_.PlotTextPreAligned == 0) {
        const WorldRect& b = c_.TitleBlockBox;
        if (x >= b.xmin && x <= b.xmax && y >= b.ymin && y <= b.ymax) return;
    }
    if (open_) endOpenPolyline();
    int32_t pen = c_.PlotPen < 1 ? 1 : (c_.PlotPen > 255 ? 250 : c_.PlotPen);
    const float hD = t.height * c_.PlotScale;
    const float r = t.angle + (c_.PlotFrameMode == 1 ? 0.0f : c_.PlotRotation);
    for (char& ch : text)
        if (ch == '\r' || ch == '\n') ch = ' ';
    // The texts go on the layer of their row with "_T" after its name.
    std::string& s = out_.text();
    s.append("  0\r\nTEXT\r\n  8\r\n").append(layerName()).append("_T\r\n");
    s.append(" 10\r\n").append(NumberText(x / c_.DxfUnitDivisor)).append("\r\n");
    s.append(" 20\r\n").append(NumberText(y / c_.DxfUnitDivisor)).append("\r\n");
    s.append(" 40\r\n").append(NumberText(hD / c_.DxfUnitDivisor)).append("\r\n");
    s.append("  1\r\n").append(text).append("\r\n 41\r\n.7\r\n");
    if (t.slant != 0) s.append(" 51\r\n").append(NumberText(t.slant)).append("\r\n");
    if (r != 0) s.append(" 50\r\n").append(NumberText(r)).append("\r\n");
    s.append("  7\r\n").append(style).append("\r\n 62\r\n").append(NumberText(pen)).append("\r\n");
    // A reader seldom holds our font and draws the text in one of its own, often wider, so that it runs into
    // what stands after it. A fitted text (72 = 5) keeps its height and is stretched or pressed to end where
    // ours ends: the second alignment point, our own advance along the text's angle. A reader that does not
    // know fitting still starts it at the first point.
    const float advance = rightToLeft ? 0.0f : advance_(t.text, measuredFont, t.height, t.width, t.slant);
    if (advance > 0) {
        const double a = r * Pi / 180.0, d = static_cast<double>(advance) * c_.PlotScale;
        const float ex = static_cast<float>(x + d * std::cos(a)), ey = static_cast<float>(y + d * std::sin(a));
        s.append(" 72\r\n     5\r\n 11\r\n").append(NumberText(ex / c_.DxfUnitDivisor)).append("\r\n");
        s.append(" 21\r\n").append(NumberText(ey / c_.DxfUnitDivisor)).append("\r\n");
    }
    note(DeviceVertex{2, x, y, pen, 0, 0}, false);
    out_.handOn();
}

} // namespace plot
