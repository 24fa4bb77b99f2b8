#pragma once
// Printer back ends that paint with Qt: a base over any paged paint device, the PDF file printer, and the
// mapping of the font names the program uses ("Courier New", "Times New Roman", "Ms Sans Serif", "FIXEDSYS" ...)
// to the fonts installed here, fixed-pitch names staying fixed-pitch.
// Qt needs a running QGuiApplication (or QApplication) to measure and draw text.
#include "platform/Printer.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <memory>

class QPagedPaintDevice;
class QPdfWriter;

namespace platform {

struct MappedPrinterFont {
    QStringList families;   // the first installed one is used
    bool fixedPitch = false;
    bool serif = false;
};
// Names are matched trimmed and without regard to letter case; an unknown name is tried as it stands, then
// falls back by its look (a name with "mono", "courier" or "fixed" in it stays fixed-pitch).
MappedPrinterFont MapPrinterFontName(std::string_view name);
QFont PrinterQFont(const PrinterFont& font);

class PainterPrinter : public Printer {
public:
    ~PainterPrinter() override;

    double pageWidthTwips() const override;
    double pageHeightTwips() const override;
    double dotsPerInch() const override;
    std::vector<std::string> fontNames() const override;

protected:
    // The device that is measured and painted on; it must live as long as the printer object.
    virtual QPagedPaintDevice* device() const = 0;
    // The page layout to use for the next document (orientation already applied by the base).
    virtual void applyLayout() {}
    // Abandoning a document: first while the painter is still active, then after it has ended.
    virtual void abortActive() {}
    virtual void discardOutput() {}
    // Finish any open document; derived destructors call it while their device still exists.
    void finishOnDestruction();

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
    double measureLineHeight(const PrinterFont& font) override;
    double measureAverageCharWidth(const PrinterFont& font) override;

private:
    double dev(double twips) const { return twips * dotsPerInch() / 1440.0; }
    QRectF paintRect() const; // of the device's page with the printer's orientation, in device dots
    QPen pen(Color color, double widthMm, int style) const;
    QPainter painter_;
};

// Prints into a PDF file. The file is written when the document ends; an abandoned document leaves no file.
// Each document replaces the file.
class PdfPrinter : public PainterPrinter {
public:
    explicit PdfPrinter(std::string path, QPageSize pageSize = QPageSize(QPageSize::A4),
                        QMarginsF marginsMm = QMarginsF(6.35, 6.35, 6.35, 6.35));
    ~PdfPrinter() override;
    const std::string& path() const { return path_; }
    std::string deviceName() const override { return path_; }
    void setDocumentTitle(const QString& title) { title_ = title; }

protected:
    QPagedPaintDevice* device() const override;
    void applyLayout() override;
    void discardOutput() override;
    void deviceEndDocument() override;

private:
    std::string path_;
    QPageSize pageSize_;
    QMarginsF margins_;
    QString title_;
    mutable std::unique_ptr<QPdfWriter> writer_; // made on first use; a new one for each document
};

} // namespace platform
