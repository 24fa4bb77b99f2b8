/*
 * Turns the report-level calls, made in the current scale, into twips and hands them to the device
 * functions a back end supplies. The base part keeps the font, scale, page number and current
 * position; the position stays in twips, so a change of scale never moves it. Starting a document
 * and moving to a new page are put off: newPage only counts, and beginOutput passes the start and
 * the counted pages to the device just before the next output. The recording back end at the end
 * of the code stores nearly each device call as an item stamped with its document and page.
 */
#include "platform/Printer.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <cmath>

namespace platform {

namespace {
constexpr int ZoneColumns = 14;
constexpr double MinFontSize = 1.0;
constexpr double MaxFontSize = 1638.0;
} // namespace

// ---------------------------------------------------------------- font

void Printer::setFont(const PrinterFont& f)
{
    // The old size is put back before setFontSize runs, so a font whose size is not finite brings
    // its name and styles but leaves the size as it was.
    const double size = font_.size;
    font_ = f;
    font_.size = size;
    setFontSize(f.size);
}

void Printer::setFontName(std::string_view name) { font_.name = std::string(name); }

void Printer::setFontSize(double points)
{
    if (!std::isfinite(points)) return;
    font_.size = points < MinFontSize ? MinFontSize : (points > MaxFontSize ? MaxFontSize : points);
}

// ---------------------------------------------------------------- scale

double Printer::twipsPerUnitX() const
{
    switch (scaleMode_) {
    // The divisor is never zero here: setScale refuses a zero extent, and setScaleMode fills both
    // extents before it enters the User mode. It may be negative, and then so is the factor.
    case PrinterScale::User: return pageWidthTwips() / scaleWidthUser_;
    case PrinterScale::Twips: return 1.0;
    case PrinterScale::Points: return 20.0;
    case PrinterScale::Pixels: return 1440.0 / dotsPerInch();
    case PrinterScale::Inches: return 1440.0;
    case PrinterScale::Millimeters: return 1440.0 / 25.4;
    case PrinterScale::Centimeters: return 1440.0 / 2.54;
    }
    return 1.0;
}

// Only a User scale can have different units across and down; each other mode shares the factor of
// the x axis.
double Printer::twipsPerUnitY() const
{
    if (scaleMode_ == PrinterScale::User) return pageHeightTwips() / scaleHeightUser_;
    return twipsPerUnitX();
}

void Printer::setScaleMode(PrinterScale mode)
{
    if (mode == PrinterScale::User) {
        // Switching to a scale of one's own without giving one keeps the present units.
        if (scaleMode_ != PrinterScale::User) {
            // Both factors must be read while scaleMode_ still holds the old mode. Coming from
            // inches on an area 11186 twips wide, kx is 1440 and the width becomes about 7.77
            // units, so one unit is still an inch.
            const double kx = twipsPerUnitX(), ky = twipsPerUnitY();
            scaleLeft_ = 0;
            scaleTop_ = 0;
            scaleWidthUser_ = pageWidthTwips() / kx;
            scaleHeightUser_ = pageHeightTwips() / ky;
        }
    } else {
        // Only a User scale can have a shifted origin; without this reset the fixed units would go
        // on counting from the old left and top.
        scaleLeft_ = 0;
        scaleTop_ = 0;
    }
    scaleMode_ = mode;
}

void Printer::setScale(double left, double top, double right, double bottom)
{
    // An extent may be negative, which turns the axis round. With top 100 and bottom 0 on a page
    // 16118 twips high, h is -100 and the factor -161.18, so y = 100 maps to 0 twips and y = 0 to
    // 16118.
    const double w = right - left, h = bottom - top;
    if (!std::isfinite(w) || !std::isfinite(h) || w == 0 || h == 0) return; // no usable scale: keep the old one
    scaleMode_ = PrinterScale::User;
    scaleLeft_ = left;
    scaleTop_ = top;
    scaleWidthUser_ = w;
    scaleHeightUser_ = h;
}

double Printer::scaleWidth() const { return pageWidthTwips() / twipsPerUnitX(); }
double Printer::scaleHeight() const { return pageHeightTwips() / twipsPerUnitY(); }
double Printer::toTwipsX(double x) const { return (x - scaleLeft_) * twipsPerUnitX(); }
double Printer::toTwipsY(double y) const { return (y - scaleTop_) * twipsPerUnitY(); }
double Printer::fromTwipsX(double tw) const { return tw / twipsPerUnitX() + scaleLeft_; }
double Printer::fromTwipsY(double tw) const { return tw / twipsPerUnitY() + scaleTop_; }
// Sizes ignore the origin and drop the sign, so they stay positive on an axis that runs backwards.
double Printer::widthToTwips(double w) const { return std::fabs(w * twipsPerUnitX()); }
double Printer::heightToTwips(double h) const { return std::fabs(h * twipsPerUnitY()); }
double Printer::currentX() const { return fromTwipsX(x_); }
double Printer::currentY() const { return fromTwipsY(y_); }

void Printer::setCurrentX(double x)
{
    if (std::isfinite(x)) x_ = toTwipsX(x);
}

void Printer::setCurrentY(double y)
{
    if (std::isfinite(y)) y_ = toTwipsY(y);
}

// ---------------------------------------------------------------- text

int Printer::effectiveCodePage(int codePage) const { return codePage > 0 ? codePage : CurrentCodePage(); }

void Printer::beginOutput()
{
    // The document must be open before the counted pages are passed on. Two newPage calls before
    // the first output thus give two blank pages, and the output lands on page 3.
    if (!docStarted_) {
        deviceBeginDocument();
        docStarted_ = true;
    }
    for (; pendingPages_ > 0; --pendingPages_) deviceNewPage();
}

void Printer::printSegment(std::string_view text, int codePage)
{
    // With a 240-twip line on a page of 16118, the 67th line ends at 16080 and fits; the 68th
    // would end at 16320 and moves on. At y 0 no break is made, since a line taller than the paper
    // would fit no better on the next page.
    if (!text.empty()) {
        // A line that would pass the foot of the paper goes on a new page, as the printer itself would do; it
        // keeps its place across the line.
        if (y_ > 0 && y_ + measureLineHeight(font_) > pageHeightTwips()) {
            const double x = x_;
            newPage();
            x_ = x;
        }
    }
    // Runs after the check above so that a page just asked for reaches the device before the text
    // does. An empty text also gets this far, so printing nothing still starts the document.
    beginOutput();
    if (text.empty()) return;
    const int cp = effectiveCodePage(codePage);
    deviceText(x_, y_, text, cp, font_, foreColor_);
    x_ += measureText(text, cp, font_);
}

// Cuts the text at CR, LF or CR LF, the pair counting as one line end. "a\r\nb" prints "a", ends
// the line, skips the LF and prints "b"; the last piece leaves its line open.
void Printer::print(std::string_view text, int codePage)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        printSegment(text.substr(start, i - start), codePage);
        endLine();
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    printSegment(text.substr(start), codePage);
}

void Printer::printNumber(double v) { print(Str(v) + " "); }
void Printer::printNumber(float v) { print(Str(v) + " "); }

// Columns are counted in the current font, so a font change shifts them. At 120 twips a column,
// Tab(3) means 240: from 200 it moves right, from 300 it goes to 240 on the next line.
void Printer::tab(int column)
{
    if (column < 1) column = 1;
    const double target = (column - 1) * measureAverageCharWidth(font_);
    // Half a twip of slack: a line that ends exactly on the column stays on it.
    if (x_ > target + 0.5) endLine();
    x_ = target;
}

void Printer::zone()
{
    // Always moves on, even from the start of a zone: with zones of 1680 twips, 0 goes to 1680 and
    // 1680 to 3360. The tiny addend makes a position that rounding left just short of a boundary
    // count as being on it.
    const double zoneWidth = ZoneColumns * measureAverageCharWidth(font_);
    x_ = (std::floor(x_ / zoneWidth + 1e-9) + 1) * zoneWidth;
}

// Moves the position without any device call, so blanks alone do not start a document.
void Printer::spc(int count)
{
    if (count > 0) x_ += count * measureText(" ", 1252, font_);
}

void Printer::endLine()
{
    // A bare line end counts as output: it starts the document and brings out counted pages. The
    // foot of the page is not checked here but when the next text is printed.
    beginOutput();
    x_ = 0;
    y_ += measureLineHeight(font_);
}

double Printer::textWidth(std::string_view text, int codePage)
{
    // The widest line of a text that holds line ends.
    double widest = 0;
    std::size_t start = 0;
    const int cp = effectiveCodePage(codePage);
    // Runs one step past the last character so that the final line, which has no line end, is
    // measured too.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        widest = std::max(widest, measureText(text.substr(start, i - start), cp, font_));
        if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return widest / std::fabs(twipsPerUnitX());
}

double Printer::textHeight(std::string_view text)
{
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR followed by LF is left for the LF to count, so "a\r\nb" gives 2 lines. An empty
        // text counts as one line, and a line end at the close of a text adds one.
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++lines;
    }
    return lines * measureLineHeight(font_) / std::fabs(twipsPerUnitY());
}

double Printer::averageCharWidth() { return measureAverageCharWidth(font_) / std::fabs(twipsPerUnitX()); }

// ---------------------------------------------------------------- graphics

void Printer::line(double x1, double y1, double x2, double y2)
{
    beginOutput();
    deviceLine(toTwipsX(x1), toTwipsY(y1), toTwipsX(x2), toTwipsY(y2), foreColor_, lineWidthMm_, drawStyle_);
    // The end point becomes the current position, so text printed next starts there.
    x_ = toTwipsX(x2);
    y_ = toTwipsY(y2);
}

void Printer::placeText(double x, double y, std::string_view text, double height, double angleDeg, bool visible,
                        int codePage)
{
    // Refused values return before beginOutput, so they start no document. Unlike line and box,
    // this call leaves the current position alone.
    if (text.empty() || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(height) || !std::isfinite(angleDeg))
        return;
    beginOutput();
    devicePlacedText(toTwipsX(x), toTwipsY(y), text, effectiveCodePage(codePage), heightToTwips(height), angleDeg,
                     foreColor_, visible);
}

void Printer::box(double x1, double y1, double x2, double y2, bool filled)
{
    beginOutput();
    deviceRect(toTwipsX(x1), toTwipsY(y1), toTwipsX(x2), toTwipsY(y2), foreColor_, lineWidthMm_, drawStyle_, filled);
    x_ = toTwipsX(x2);
    y_ = toTwipsY(y2);
}

void Printer::paintPicture(const QImage& picture, double x, double y, double width, double height)
{
    if (picture.isNull()) return;
    double w = 0, h = 0;
    // Width and height are settled separately, so giving only one does not keep the proportions. A
    // picture 192 pixels wide without a resolution takes 192 * 1440 / 96 = 2880 twips, two inches.
    if (width >= 0) {
        w = widthToTwips(width);
    } else {
        const double dpi = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() * 0.0254 : 96.0;
        w = picture.width() * 1440.0 / dpi;
    }
    if (height >= 0) {
        h = heightToTwips(height);
    } else {
        const double dpi = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() * 0.0254 : 96.0;
        h = picture.height() * 1440.0 / dpi;
    }
    beginOutput();
    deviceImage(picture, toTwipsX(x), toTwipsY(y), w, h);
}

// ---------------------------------------------------------------- pages and documents

void Printer::newPage()
{
    // The page number rises at once, so page() is right before the device has heard of the page. A
    // count never followed by output is dropped by resetDocument, which is why a blank last page
    // is not printed.
    ++pendingPages_;
    ++page_;
    x_ = 0;
    y_ = 0;
}

void Printer::endDoc()
{
    // Saved first because resetDocument clears the flag; without the copy the device would never
    // be told to end. When nothing was output, the device is not called.
    const bool started = docStarted_;
    resetDocument(); // also when the device fails: the next output starts a new document
    if (started) deviceEndDocument();
}

void Printer::killDoc()
{
    const bool started = docStarted_;
    resetDocument();
    if (started) deviceAbortDocument();
}

void Printer::resetDocument()
{
    // Font, colour, line settings and scale are left alone and carry over into the next document.
    docStarted_ = false;
    pendingPages_ = 0;
    page_ = 1;
    x_ = 0;
    y_ = 0;
}

// ---------------------------------------------------------------- recording back end

PrintedItem RecordingPrinter::make(PrintedItem::Kind kind) const
{
    PrintedItem it;
    it.kind = kind;
    it.document = document_;
    // This is the recorder's own page_, which counts pages that reached the device; the base class
    // has a separate one that also counts pages still waiting.
    it.page = page_;
    return it;
}

std::vector<PrintedItem> RecordingPrinter::texts() const
{
    std::vector<PrintedItem> r;
    for (const auto& it : items_)
        if (it.kind == PrintedItem::Text) r.push_back(it);
    return r;
}

std::vector<PrintedItem> RecordingPrinter::textsOnPage(int page, int document) const
{
    std::vector<PrintedItem> r;
    for (const auto& it : items_)
        if (it.kind == PrintedItem::Text && it.page == page && it.document == document) r.push_back(it);
    return r;
}

int RecordingPrinter::pagesInDocument(int document) const
{
    if (document < 1 || document > document_) return 0;
    // The first page has no NewPage item, so the count starts at 1. As it reads the stored items,
    // it falls back to 1 after clear().
    int pages = 1;
    for (const auto& it : items_)
        if (it.kind == PrintedItem::NewPage && it.document == document) ++pages;
    return pages;
}

void RecordingPrinter::deviceBeginDocument()
{
    ++document_;
    page_ = 1;
}

void RecordingPrinter::deviceNewPage()
{
    // Raised before the item is made, so a NewPage item carries the number of the page it opens.
    ++page_;
    items_.push_back(make(PrintedItem::NewPage));
}

void RecordingPrinter::deviceEndDocument()
{
    ++ended_;
    items_.push_back(make(PrintedItem::EndDoc));
}

void RecordingPrinter::deviceAbortDocument()
{
    ++abandoned_;
    items_.push_back(make(PrintedItem::KillDoc));
}

void RecordingPrinter::deviceText(double x, double y, std::string_view text, int codePage, const PrinterFont& font,
                                  Color color)
{
    PrintedItem it = make(PrintedItem::Text);
    it.x = x;
    it.y = y;
    it.text = std::string(text);
    it.codePage = codePage;
    it.font = font;
    // Measured just as printSegment measures it to move on, so x plus width is where a run printed
    // straight after it begins.
    it.width = measureText(text, codePage, font);
    it.color = color;
    items_.push_back(std::move(it));
}

void RecordingPrinter::devicePlacedText(double x, double y, std::string_view text, int codePage, double height,
                                        double angleDeg, Color color, bool visible)
{
    // The font and width of the item keep their defaults, as a placed text is described by its
    // height and angle.
    PrintedItem it = make(PrintedItem::PlacedText);
    it.x = x;
    it.y = y;
    it.text = std::string(text);
    it.codePage = codePage;
    it.height = height;
    it.angle = angleDeg;
    it.color = color;
    it.visible = visible;
    items_.push_back(std::move(it));
}

void RecordingPrinter::recordShape(PrintedItem::Kind kind, double x1, double y1, double x2, double y2, Color color)
{
    PrintedItem it = make(kind);
    it.x = x1;
    it.y = y1;
    it.x2 = x2;
    it.y2 = y2;
    it.color = color;
    items_.push_back(std::move(it));
}

void RecordingPrinter::deviceLine(double x1, double y1, double x2, double y2, Color color, double, int)
{
    recordShape(PrintedItem::Line, x1, y1, x2, y2, color);
}

// Line width, style and fill are not recorded, so a filled box and an outlined one give equal
// items.
void RecordingPrinter::deviceRect(double x1, double y1, double x2, double y2, Color color, double, int, bool)
{
    recordShape(PrintedItem::Rect, x1, y1, x2, y2, color);
}

void RecordingPrinter::deviceImage(const QImage&, double x, double y, double width, double height)
{
    // The size is turned into the far corner, and the pixels are not kept.
    recordShape(PrintedItem::Picture, x, y, x + width, y + height, 0);
}

double RecordingPrinter::measureText(std::string_view text, int, const PrinterFont& font)
{
    // Each byte counts as one character: 5 bytes at 10 points give 5 * 120 = 600 twips. Font name
    // and bold make no difference.
    return static_cast<double>(text.size()) * measureAverageCharWidth(font);
}

} // namespace platform
