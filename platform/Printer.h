#pragma once
// The printer object every printed report draws on: a page with a current position, a font whose name, size,
// bold, italic and underline may change anywhere on a line, text printed in print zones (";" continues the
// line, "," moves to the next print zone of 14 columns, Tab(n) to column n, both measured in the average
// character width of the current font), lines, boxes and pictures, and the page and document calls.
//
// Positions are kept in twips (1/1440 inch) from the top left corner of the printable area; the scale mode
// lets a report work in points, inches, millimetres, centimetres, device dots or a scale of its own.
// A document starts with the first output; NewPage ends the page (a page that stays empty at EndDoc is not
// printed); EndDoc sends the document; KillDoc abandons it.
//
// The back ends: RecordingPrinter (here; keeps every run and line with its position and font), PdfPrinter
// (platform/PainterPrinter.h) and the system printer (platform/ui/SystemPrinter.h).
#include "platform/Units.h"

#include <QImage>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The scale modes by their stored numbers; User is a scale set with Printer::setScale.
enum class PrinterScale { User = 0, Twips = 1, Points = 2, Pixels = 3, Inches = 5, Millimeters = 6, Centimeters = 7 };

struct PrinterFont {
    std::string name = "Courier New";   // as the program names it; mapped to an installed font when drawn
    double size = 10.0;                 // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const PrinterFont&) const = default;
};

class Printer {
public:
    Printer() = default;
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;
    virtual ~Printer() = default;

    // --- Font (applies to what is printed from now on, also in the middle of a line).
    const PrinterFont& font() const { return font_; }
    void setFont(const PrinterFont& f);
    void setFontName(std::string_view name);
    void setFontSize(double points);     // kept within 1..1638; a value that is not a number is ignored
    void setFontBold(bool on) { font_.bold = on; }
    void setFontItalic(bool on) { font_.italic = on; }
    void setFontUnderline(bool on) { font_.underline = on; }
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c) { foreColor_ = c; }

    // --- Scale and position (in the current scale).
    PrinterScale scaleMode() const { return scaleMode_; }
    void setScaleMode(PrinterScale mode);
    // A scale of the report's own: the printable area runs from (left, top) to (right, bottom).
    void setScale(double left, double top, double right, double bottom);
    double scaleLeft() const { return scaleLeft_; }
    double scaleTop() const { return scaleTop_; }
    double scaleWidth() const;
    double scaleHeight() const;
    double currentX() const;
    double currentY() const;
    void setCurrentX(double x);
    void setCurrentY(double y);

    // --- Text. Texts are single-byte text in the current code page (or the code page given).
    void print(std::string_view text, int codePage = 0); // at the current position; the line continues
    void printNumber(double v);                          // platform::Str's text of the number
    void printNumber(float v);
    void tab(int column);  // Tab(n): to column n (from 1); on the next line when the line is past it already
    void zone();           // the "," separator: to the next print zone (14 columns)
    void spc(int count);   // Spc(n): n blanks of the current font
    void endLine();        // line end: back to the left edge, down by the current font's line height
    void printLine(std::string_view text = {}, int codePage = 0) { print(text, codePage); endLine(); }
    double textWidth(std::string_view text, int codePage = 0);
    double textHeight(std::string_view text = {});      // line height of the current font times the lines
    double averageCharWidth();                          // one tab column, in the current scale

    // --- Graphics (current scale). Line width in millimetres (0 = the thinnest line the device draws);
    // draw style 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
    void setLineWidthMm(double mm) { lineWidthMm_ = mm < 0 ? 0 : mm; }
    double lineWidthMm() const { return lineWidthMm_; }
    void setDrawStyle(int style) { drawStyle_ = (style >= 0 && style <= 4) ? style : 0; }
    int drawStyle() const { return drawStyle_; }
    void line(double x1, double y1, double x2, double y2);
    void box(double x1, double y1, double x2, double y2, bool filled = false);
    // A text placed as a drawing places it: its baseline starts at (x, y), it is `height` high (current scale)
    // and turned `angleDeg` counter-clockwise. A text that is not visible is still in the document (a PDF can
    // be searched and copied from) where strokes of its own already show it.
    void placeText(double x, double y, std::string_view text, double height, double angleDeg, bool visible = true,
                   int codePage = 0);
    // A picture with its top left corner at (x, y); a width or height below 0 takes the picture's own size
    // (from its dots per metre, 96 dots per inch when it has none).
    void paintPicture(const QImage& picture, double x, double y, double width = -1, double height = -1);

    // --- Pages and documents.
    int page() const { return page_; }   // number of the current page of the document, from 1
    bool documentStarted() const { return docStarted_; }
    void newPage();
    void endDoc();
    void killDoc();
    // 1 upright, 2 lying; applies to the next document.
    int orientation() const { return orientation_; }
    void setOrientation(int o) { orientation_ = (o == 2) ? 2 : 1; }
    int copies() const { return copies_; }
    void setCopies(int n) { copies_ = n < 1 ? 1 : n; }

    // Size of the printable area in twips.
    virtual double pageWidthTwips() const = 0;
    virtual double pageHeightTwips() const = 0;
    virtual double dotsPerInch() const = 0;
    // The fonts the printer offers (font lists of the settings forms).
    virtual std::vector<std::string> fontNames() const = 0;
    // What the user sees as the target: printer name or file path.
    virtual std::string deviceName() const = 0;

    // Position in twips from the top left corner of the printable area.
    double xTwips() const { return x_; }
    double yTwips() const { return y_; }

protected:
    // Back end. Positions and sizes in twips; y of a text is the top of its line.
    virtual void deviceBeginDocument() = 0;
    virtual void deviceNewPage() = 0;
    virtual void deviceEndDocument() = 0;
    virtual void deviceAbortDocument() = 0;
    virtual void deviceText(double x, double y, std::string_view text, int codePage, const PrinterFont& font,
                            Color color) = 0;
    virtual void deviceLine(double x1, double y1, double x2, double y2, Color color, double widthMm, int style) = 0;
    virtual void deviceRect(double x1, double y1, double x2, double y2, Color color, double widthMm, int style,
                            bool filled) = 0;
    virtual void deviceImage(const QImage& picture, double x, double y, double width, double height) = 0;
    // A placed text, twips: baseline start, height; the angle in degrees, counter-clockwise.
    virtual void devicePlacedText(double x, double y, std::string_view text, int codePage, double height,
                                  double angleDeg, Color color, bool visible) = 0;
    virtual double measureText(std::string_view text, int codePage, const PrinterFont& font) = 0;
    virtual double measureLineHeight(const PrinterFont& font) = 0;
    virtual double measureAverageCharWidth(const PrinterFont& font) = 0;

private:
    int effectiveCodePage(int codePage) const;
    void beginOutput();       // starts the document and any pages asked for since the last output
    void resetDocument();
    void printSegment(std::string_view text, int codePage);
    double toTwipsX(double x) const;
    double toTwipsY(double y) const;
    double fromTwipsX(double tw) const;
    double fromTwipsY(double tw) const;
    double widthToTwips(double w) const;
    double heightToTwips(double h) const;
    double twipsPerUnitX() const;
    double twipsPerUnitY() const;

    PrinterFont font_;
    Color foreColor_ = 0;
    double lineWidthMm_ = 0;
    int drawStyle_ = 0;
    PrinterScale scaleMode_ = PrinterScale::Twips;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidthUser_ = 0, scaleHeightUser_ = 0;
    double x_ = 0, y_ = 0;
    bool docStarted_ = false;
    int pendingPages_ = 0;    // NewPage calls whose page has had no output yet
    int page_ = 1;
    int orientation_ = 1;
    int copies_ = 1;
};

// What a RecordingPrinter keeps.
struct PrintedItem {
    enum Kind { Text, Line, Rect, Picture, NewPage, EndDoc, KillDoc, PlacedText } kind = Text;
    int document = 1;         // documents counted from 1
    int page = 1;
    double x = 0, y = 0;      // twips; a text's y is the top of its line
    double x2 = 0, y2 = 0;    // the other end of a line or box, the far corner of a picture
    std::string text;         // bytes as printed
    int codePage = 0;
    PrinterFont font;
    double width = 0;         // of a text, twips
    Color color = 0;
    double height = 0, angle = 0;   // of a placed text: twips, degrees
    bool visible = true;
};

// Keeps everything printed, with positions and fonts, for tests and previews. It measures every font as a
// fixed-pitch font: each character 0.6 of the size wide, a line 1.2 times the size high (so a column of a
// 10-point font is 120 twips and its line 240 twips).
class RecordingPrinter : public Printer {
public:
    // The printable area of A4 paper less the usual quarter-inch margins.
    explicit RecordingPrinter(double pageWidthTw = 11186, double pageHeightTw = 16118)
        : width_(pageWidthTw), height_(pageHeightTw) {}

    const std::vector<PrintedItem>& items() const { return items_; }
    std::vector<PrintedItem> texts() const;          // the text runs alone
    std::vector<PrintedItem> textsOnPage(int page, int document = 1) const;
    int documentsEnded() const { return ended_; }
    int documentsAbandoned() const { return abandoned_; }
    int pagesInDocument(int document = 1) const;     // pages that reached the device
    void clear() { items_.clear(); }
    void setFontList(std::vector<std::string> names) { fonts_ = std::move(names); }

    double pageWidthTwips() const override { return width_; }
    double pageHeightTwips() const override { return height_; }
    double dotsPerInch() const override { return 600; }
    std::vector<std::string> fontNames() const override { return fonts_; }
    std::string deviceName() const override { return "Recording"; }

protected:
    void deviceBeginDocument() override;
    void deviceNewPage() override;
    void deviceEndDocument() override;
    void deviceAbortDocument() override;
    void deviceText(double x, double y, std::string_view text, int codePage, const PrinterFont& font,
                    Color color) override;
    void deviceLine(double x1, double y1, double x2, double y2, Color color, double widthMm, int style) override;
    void deviceRect(double x1, double y1, double x2, double y2, Color color, double widthMm, int style,
                    bool filled) override;
    void deviceImage(const QImage& picture, double x, double y, double width, double height) override;
    void devicePlacedText(double x, double y, std::string_view text, int codePage, double height, double angleDeg,
                          Color color, bool visible) override;
    double measureText(std::string_view text, int codePage, const PrinterFont& font) override;
    double measureLineHeight(const PrinterFont& font) override { return 24.0 * font.size; }
    double measureAverageCharWidth(const PrinterFont& font) override { return 12.0 * font.size; }

private:
    PrintedItem make(PrintedItem::Kind kind) const;
    void recordShape(PrintedItem::Kind kind, double x1, double y1, double x2, double y2, Color color);
    double width_, height_;
    std::vector<PrintedItem> items_;
    std::vector<std::string> fonts_{"Courier New", "Times New Roman", "Arial"};
    int document_ = 0;
    int page_ = 0;
    int ended_ = 0;
    int abandoned_ = 0;
};

} // namespace platform
