/*
 * Draws and measures printed pages with one QPainter on the paged device a derived class supplies,
 * and writes PDF files through such a class. A document starts by fixing orientation and layout
 * before the painter begins, goes on with drawing calls and new pages on that same painter, and
 * ends either by finishing it or by aborting and discarding the output. Drawing and measuring
 * build their fonts by the same route, from a requested name to installed families, so measured
 * widths fit the drawn text. PDF output goes to a partial file that takes the target's name only
 * after the painter has finished.
 */
#include "platform/PainterPrinter.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <array>

namespace platform {

// ---------------------------------------------------------------- fonts

namespace {

// The last entry of each of these three lists is a generic name. PrinterQFont falls back on it
// when no family of the list is installed, so it must stay last.
const QStringList MonoFamilies{"Liberation Mono", "DejaVu Sans Mono", "Noto Mono", "Nimbus Mono PS", "monospace"};
const QStringList SerifFamilies{"Liberation Serif", "DejaVu Serif", "Nimbus Roman", "serif"};
const QStringList SansFamilies{"Liberation Sans", "DejaVu Sans", "Nimbus Sans", "sans-serif"};

struct NamedFont {
    const char* name;
    char kind; // 'm' fixed-pitch, 'r' serif, 's' sans serif
};

// The font names of the program's settings and reports and of the fonts people pick on the other system.
constexpr std::array<NamedFont, 30> KnownFonts{{
    {"courier", 'm'},           {"courier new", 'm'},      {"fixedsys", 'm'},        {"terminal", 'm'},
    {"lucida console", 'm'},    {"consolas", 'm'},         {"lucida sans typewriter", 'm'},
    {"ms linedraw", 'm'},       {"system", 'm'},           {"monospace", 'm'},
    {"times", 'r'},             {"times new roman", 'r'},  {"tms rmn", 'r'},         {"ms serif", 'r'},
    {"roman", 'r'},             {"serif", 'r'},            {"georgia", 'r'},         {"book antiqua", 'r'},
    {"david", 'r'},             {"narkisim", 'r'},
    {"arial", 's'},             {"helvetica", 's'},        {"ms sans serif", 's'},   {"microsoft sans serif", 's'},
    {"tahoma", 's'},            {"verdana", 's'},          {"sans serif", 's'},      {"segoe ui", 's'},
    {"miriam", 's'},            {"arial narrow", 's'},
}};

bool Installed(const QString& family)
{
    // The list is read once, at the first call; a font installed while the program runs is not
    // seen until the next start.
    static const QStringList families = QFontDatabase::families();
    return families.contains(family, Qt::CaseInsensitive);
}

} // namespace

MappedPrinterFont MapPrinterFontName(std::string_view name)
{
    const std::string key = LCase(Trim(name));
    MappedPrinterFont m;
    char kind = 0;
    for (const auto& f : KnownFonts)
        if (key == f.name) kind = f.kind;
    // A name outside the table is kept as first choice and its kind is guessed from its words:
    // "Noto Sans Mono" counts as fixed-pitch because "mono" is tested first, "Noto Serif" as
    // serif, and a name with both "sans" and "serif" as sans serif. An empty name adds no family
    // of its own and becomes fixed-pitch. A name in the table is replaced by its list, even when
    // that very font is installed.
    if (kind == 0) {
        const QString asGiven = ToUnicode(Trim(name));
        if (!asGiven.isEmpty()) m.families << asGiven;
        if (key.empty() || key.find("mono") != std::string::npos || key.find("courier") != std::string::npos ||
            key.find("fixed") != std::string::npos || key.find("typewriter") != std::string::npos)
            kind = 'm';
        else if (key.find("serif") != std::string::npos && key.find("sans") == std::string::npos)
            kind = 'r';
        else
            kind = 's';
    }
    m.fixedPitch = kind == 'm';
    m.serif = kind == 'r';
    m.families << (kind == 'm' ? MonoFamilies : kind == 'r' ? SerifFamilies : SansFamilies);
    return m;
}

QFont PrinterQFont(const PrinterFont& f)
{
    const MappedPrinterFont m = MapPrinterFontName(f.name);
    QStringList families;
    for (const QString& fam : m.families)
        if (Installed(fam)) families << fam;
    if (families.isEmpty()) families << m.families.last();
    QFont q;
    q.setFamilies(families);
    q.setStyleHint(m.fixedPitch ? QFont::TypeWriter : m.serif ? QFont::Serif : QFont::SansSerif);
    q.setFixedPitch(m.fixedPitch);
    q.setPointSizeF(f.size);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    // Positions come from the layout in twips: glyph advances must not be rounded to whole device dots.
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setKerning(false);
    return q;
}

// ---------------------------------------------------------------- painter back end

PainterPrinter::~PainterPrinter() = default;

// A derived class calls this from its own destructor. By the time the base destructor runs, the
// derived overrides and members that ending a document needs are already gone.
void PainterPrinter::finishOnDestruction()
{
    if (painter_.isActive()) {
        try {
            endDoc();
        } catch (...) {
            // A destructor must not throw; the document is as complete as it got.
        }
    }
}

double PainterPrinter::dotsPerInch() const { return device()->logicalDpiX(); }

QRectF PainterPrinter::paintRect() const
{
    QPagedPaintDevice* d = device();
    QPageLayout layout = d->pageLayout();
    // Only this copy of the layout is turned, not the device. The page size therefore follows the
    // chosen orientation even before a document has begun.
    layout.setOrientation(orientation() == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    return layout.paintRectPixels(d->logicalDpiX());
}

// Dots become twips, 1440 to the inch: at 1200 dots per inch a printable width of 9600 dots is 8
// inches, or 11520 twips.
double PainterPrinter::pageWidthTwips() const { return paintRect().width() * 1440.0 / dotsPerInch(); }
double PainterPrinter::pageHeightTwips() const { return paintRect().height() * 1440.0 / dotsPerInch(); }

std::vector<std::string> PainterPrinter::fontNames() const
{
    std::vector<std::string> names;
    for (const QString& f : QFontDatabase::families()) names.push_back(FromUnicode(f));
    return names;
}

void PainterPrinter::deviceBeginDocument()
{
    // Fetching the device comes first because it may create it: PdfPrinter::applyLayout uses its
    // writer without a check. Orientation and layout must be set before begin(), which opens the
    // first page with them.
    QPagedPaintDevice* d = device();
    d->setPageOrientation(orientation() == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    applyLayout();
    if (!painter_.begin(d)) throw RuntimeError(ErrPrinter, "The printer cannot start the document: " + deviceName());
}

void PainterPrinter::deviceNewPage()
{
    if (!device()->newPage()) throw RuntimeError(ErrPrinter, "The printer cannot start a new page: " + deviceName());
}

void PainterPrinter::deviceEndDocument()
{
    if (!painter_.end()) throw RuntimeError(ErrPrinter, "The printer cannot finish the document: " + deviceName());
}

void PainterPrinter::deviceAbortDocument()
{
    // The abort has to reach the device while the painter is still active, so it precedes end().
    // The output is discarded even when no painter was active.
    if (painter_.isActive()) {
        abortActive();
        painter_.end();
    }
    discardOutput();
}

QPen PainterPrinter::pen(Color color, double widthMm, int style) const
{
    QPen p(QColor(ColorRed(color), ColorGreen(color), ColorBlue(color)));
    // Millimetres become dots: 0.254 mm at 1200 dots per inch gives 12. A width of zero or less
    // gives Qt's zero-width pen, which draws a line one dot wide.
    p.setWidthF(widthMm > 0 ? widthMm / 25.4 * dotsPerInch() : 0.0);
    static constexpr std::array<Qt::PenStyle, 5> styles{Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                        Qt::DashDotDotLine};
    // Out-of-range styles are clamped, not refused: -1 draws solid and 9 draws dash-dot-dot.
    p.setStyle(styles[static_cast<std::size_t>(std::clamp(style, 0, 4))]);
    return p;
}

void PainterPrinter::deviceText(double x, double y, std::string_view text, int codePage, const PrinterFont& font,
                                Color color)
{
    const QFont q = PrinterQFont(font);
    painter_.setFont(q);
    painter_.setPen(QColor(ColorRed(color), ColorGreen(color), ColorBlue(color)));
    const QFontMetricsF fm(q, device());
    // The given y is the top of the text while drawText wants the baseline, hence the added
    // ascent. The metrics are taken for this device, so the ascent is in its dots.
    painter_.drawText(QPointF(dev(x), dev(y) + fm.ascent()), ToUnicode(text, codePage));
}

void PainterPrinter::devicePlacedText(double x, double y, std::string_view text, int codePage, double height,
                                      double angleDeg, Color color, bool visible)
{
    // Written this way round, the test also turns away a height that is not a number.
    if (!(height > 0)) return;
    QFont q = PrinterQFont(PrinterFont{"Arial", 10.0, false, false, false});
    // The pixel size replaces the 10 points set above. Qt takes only whole sizes above zero, so a
    // height of 0.3 dots is raised to 1.
    q.setPixelSize(std::max(1, static_cast<int>(std::lround(dev(height)))));
    painter_.save();
    painter_.setFont(q);
    // Not shown, the text still lies in the document: a searchable layer over strokes that show it already.
    painter_.setPen(visible ? QColor(ColorRed(color), ColorGreen(color), ColorBlue(color)) : QColor(0, 0, 0, 0));
    // Moving the origin before turning makes the text rotate about its own starting point, which
    // here lies on the baseline, unlike in deviceText. restore() then undoes both for later
    // drawing.
    painter_.translate(dev(x), dev(y));
    // Qt turns clockwise for positive angles, so the sign change makes angleDeg count
    // counter-clockwise.
    painter_.rotate(-angleDeg);
    painter_.drawText(QPointF(0, 0), ToUnicode(text, codePage));
    painter_.restore();
}

void PainterPrinter::deviceLine(double x1, double y1, double x2, double y2, Color color, double widthMm, int style)
{
    painter_.setPen(pen(color, widthMm, style));
    painter_.drawLine(QPointF(dev(x1), dev(y1)), QPointF(dev(x2), dev(y2)));
}

void PainterPrinter::deviceRect(double x1, double y1, double x2, double y2, Color color, double widthMm, int style,
                                bool filled)
{
    painter_.setPen(pen(color, widthMm, style));
    // The corners may come in any order. A filled rectangle gets no outline, so line width and
    // style matter only for an unfilled one.
    const QRectF r = QRectF(QPointF(dev(x1), dev(y1)), QPointF(dev(x2), dev(y2))).normalized();
    if (filled) painter_.fillRect(r, QColor(ColorRed(color), ColorGreen(color), ColorBlue(color)));
    else painter_.drawRect(r);
}

void PainterPrinter::deviceImage(const QImage& picture, double x, double y, double width, double height)
{
    painter_.drawImage(QRectF(dev(x), dev(y), dev(width), dev(height)), picture);
}

double PainterPrinter::measureText(std::string_view text, int codePage, const PrinterFont& font)
{
    if (text.empty()) return 0;
    // Measuring needs the device but no open document; for a PDF this call may be what creates the
    // writer.
    const QFontMetricsF fm(PrinterQFont(font), device());
    return fm.horizontalAdvance(ToUnicode(text, codePage)) * 1440.0 / dotsPerInch();
}

double PainterPrinter::measureLineHeight(const PrinterFont& font)
{
    const QFontMetricsF fm(PrinterQFont(font), device());
    return fm.lineSpacing() * 1440.0 / dotsPerInch();
}

double PainterPrinter::measureAverageCharWidth(const PrinterFont& font)
{
    const QFontMetricsF fm(PrinterQFont(font), device());
    return fm.averageCharWidth() * 1440.0 / dotsPerInch();
}

// ---------------------------------------------------------------- PDF file

namespace {
std::string PartialPath(const std::string& path) { return path + ".part"; }
} // namespace

PdfPrinter::PdfPrinter(std::string path, QPageSize pageSize, QMarginsF marginsMm)
    : path_(std::move(path)), pageSize_(std::move(pageSize)), margins_(marginsMm)
{
}

PdfPrinter::~PdfPrinter() { finishOnDestruction(); }

QPagedPaintDevice* PdfPrinter::device() const
{
    // Created on first need, whether for measuring or for printing. The pointer handed out is
    // valid only until the document ends or is discarded; the next call then builds a fresh writer
    // with the same page size and margins.
    if (!writer_) {
        // Written beside the target and renamed when complete, so a failed or abandoned document never
        // leaves a broken file in place of a good one.
        writer_ = std::make_unique<QPdfWriter>(QString::fromStdString(NativePath(PartialPath(path_))));
        writer_->setResolution(1200);
        writer_->setPageLayout(QPageLayout(pageSize_, QPageLayout::Portrait, margins_, QPageLayout::Millimeter));
    }
    return writer_.get();
}

void PdfPrinter::applyLayout()
{
    writer_->setTitle(title_);
    writer_->setCreator("VELQO");
}

void PdfPrinter::deviceEndDocument()
{
    PainterPrinter::deviceEndDocument();
    // The writer is destroyed before the rename so that it no longer holds the partial file. If
    // the rename fails, the partial file is removed and the caller gets ErrPrinter.
    writer_.reset();
    if (!RenameFile(PartialPath(path_), path_)) {
        RemoveFile(PartialPath(path_));
        throw RuntimeError(ErrPrinter, "The PDF file cannot be written: " + path_);
    }
}

void PdfPrinter::discardOutput()
{
    // The painter has been ended by now, as it must be before its device is destroyed.
    writer_.reset();
    RemoveFile(PartialPath(path_));
}

} // namespace platform
