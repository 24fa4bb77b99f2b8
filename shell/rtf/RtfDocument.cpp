/*
 * Builds rich-text documents piece by piece, converts their pictures to and from images, and loads
 * and saves whole files through the RTF reader and writer. Builder works directly on the caller's
 * document: body text goes through open(), which returns the last paragraph or starts a new one,
 * and hasOpen_ tells whether the next piece continues that paragraph. Settings such as alignment
 * therefore have to come before the piece that ends the line. Pictures keep their encoded bytes
 * and are decoded on demand by toImage.
 */
#include "shell/rtf/RtfDocument.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/rtf/RtfReader.h"
#include "shell/rtf/RtfWriter.h"

#include <QBuffer>
#include <QByteArray>
#include <algorithm>
#include <cmath>

namespace shell::rtf {

namespace {

uint32_t Le32(const std::string& d, size_t at)
{
    // Reading past the end gives 0, so a truncated header yields an info size of 0, which
    // BmpFromDib rejects.
    if (at + 4 > d.size()) return 0;
    return static_cast<uint32_t>(static_cast<unsigned char>(d[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(d[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(d[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(d[at + 3])) << 24;
}
uint16_t Le16(const std::string& d, size_t at)
{
    if (at + 2 > d.size()) return 0;
    return static_cast<uint16_t>(static_cast<unsigned char>(d[at]) | static_cast<unsigned char>(d[at + 1]) << 8);
}
void PutLe32(std::string& d, uint32_t v)
{
    for (int i = 0; i < 4; ++i) d += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A device-independent bitmap is a BMP file without its 14-byte file header; the header's only real field is
// where the bits start, after the info header, the colour masks and the palette.
std::string BmpFromDib(const std::string& dib)
{
    uint32_t infoSize = Le32(dib, 0);
    if (infoSize < 12 || infoSize > dib.size()) return {};
    uint32_t paletteEntries = 0, maskBytes = 0;
    if (infoSize == 12) {  // the old core header: 3-byte palette entries
        uint16_t bits = Le16(dib, 10);
        // The variable counts entries first and bytes after the multiplication: 4 bits give 16
        // entries, 48 bytes, and the bits start at 14 + 12 + 48 = 74.
        if (bits <= 8) paletteEntries = 1u << bits;
        paletteEntries *= 3;
    } else {
        uint16_t bits = Le16(dib, 14);
        uint32_t compression = Le32(dib, 16);
        uint32_t used = Le32(dib, 32);
        // A zero count means the full palette of the depth: 8 bits under a 40-byte header give 256
        // entries of 4 bytes, so the bits start at 14 + 40 + 1024 = 1078. With 24 bits and no
        // count the offset is 54.
        paletteEntries = used != 0 ? used : (bits <= 8 ? 1u << bits : 0);
        if (paletteEntries > 256) paletteEntries = 256;
        paletteEntries *= 4;
        // A 40-byte header is followed by separate colour masks, three or four of 4 bytes; longer
        // headers hold the masks inside infoSize, so adding them again would shift the bits.
        if (infoSize == 40 && (compression == 3 || compression == 6)) maskBytes = compression == 3 ? 12 : 16;
    }
    std::string bmp = "BM";
    PutLe32(bmp, static_cast<uint32_t>(14 + dib.size()));
    PutLe32(bmp, 0);
    PutLe32(bmp, 14 + infoSize + maskBytes + paletteEntries);
    bmp += dib;
    return bmp;
}

} // namespace

Picture Picture::FromImage(const QImage& image, Kind kind)
{
    Picture p;
    p.kind = kind == Kind::Dib ? Kind::Dib : Kind::Png;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (p.kind == Kind::Dib) {
        image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP");
        // The 14-byte file header is cut off here; BmpFromDib builds a new one when the picture is
        // decoded.
        p.data = bytes.size() > 14 ? std::string(bytes.constData() + 14, static_cast<size_t>(bytes.size() - 14))
                                   : std::string();
    } else {
        image.save(&buffer, "PNG");
        p.data.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    p.widthPx = image.width();
    p.heightPx = image.height();
    p.goalWidth = static_cast<int>(std::lround(platform::PixelsToTwipsX(image.width())));
    p.goalHeight = static_cast<int>(std::lround(platform::PixelsToTwipsY(image.height())));
    return p;
}

QImage Picture::toImage() const
{
    QImage img;
    switch (kind) {
    case Kind::Png:
        img.loadFromData(reinterpret_cast<const uchar*>(data.data()), static_cast<int>(data.size()), "PNG");
        break;
    case Kind::Jpeg:
        img.loadFromData(reinterpret_cast<const uchar*>(data.data()), static_cast<int>(data.size()), "JPEG");
        break;
    case Kind::Dib: {
        std::string bmp = BmpFromDib(data);
        if (!bmp.empty())
            img.loadFromData(reinterpret_cast<const uchar*>(bmp.data()), static_cast<int>(bmp.size()), "BMP");
        break;
    }
    case Kind::Other:
        break;
    }
    return img;
}

int Picture::shownWidth() const
{
    return goalWidth > 0 ? goalWidth : static_cast<int>(std::lround(platform::PixelsToTwipsX(widthPx)));
}
int Picture::shownHeight() const
{
    return goalHeight > 0 ? goalHeight : static_cast<int>(std::lround(platform::PixelsToTwipsY(heightPx)));
}

QString Paragraph::plainText() const
{
    QString s;
    for (const Run& r : runs) s += r.isPicture() ? QString(QChar(QChar::ObjectReplacementCharacter)) : r.text;
    return s;
}

QString Document::plainText() const
{
    QStringList lines;
    for (const Paragraph& p : paragraphs) lines << p.plainText();
    return lines.join('\n');
}

// ---- Builder ----

void Builder::reset(const QString& fontName, double pointSize, bool bold)
{
    Document fresh;
    fresh.codePage = platform::CurrentCodePage();
    fresh.defaultFormat.fontName = fontName;
    fresh.defaultFormat.pointSize = pointSize;
    fresh.defaultFormat.bold = bold;
    doc_ = fresh;
    hasOpen_ = false;
}

Paragraph& Builder::open()
{
    // A new builder has nothing open, so on a document that already has text the first piece
    // begins a new paragraph. The returned reference holds until another paragraph is added to the
    // list.
    if (!hasOpen_ || doc_.paragraphs.empty()) {
        Paragraph p;
        p.markFormat = doc_.defaultFormat;
        doc_.paragraphs.push_back(p);
        hasOpen_ = true;
    }
    return doc_.paragraphs.back();
}

void Builder::append(const QString& text, double indentTwips, double pointSize, bool bold, bool newLine)
{
    Paragraph& p = open();
    // Each call sets the indent of the whole paragraph, so the last piece on a line decides it.
    p.format.leftIndent = indentTwips;
    CharFormat f = doc_.defaultFormat;
    f.pointSize = pointSize;
    f.bold = bold;
    if (!text.isEmpty()) {
        if (!p.runs.empty() && !p.runs.back().isPicture() && p.runs.back().format == f)
            p.runs.back().text += text;
        else
            p.runs.push_back(Run{text, f, std::nullopt});
    }
    // Set for an empty text too, so a blank line takes the height of the size asked for.
    p.markFormat = f;
    if (newLine) hasOpen_ = false;
}

void Builder::appendBytes(std::string_view text, double indentTwips, double pointSize, bool bold, bool newLine)
{
    append(platform::ToUnicode(text), indentTwips, pointSize, bold, newLine);
}

int PictureWidthLimit(const Document& doc)
{
    constexpr int A4Width = 11906, LetterWidth = 12240, DefaultMargin = 1800;
    int paper = std::min(A4Width, LetterWidth);
    int margins = 2 * DefaultMargin;
    if (doc.page) {
        paper = std::min(paper, doc.page->paperWidth);
        margins = std::max(0, doc.page->marginLeft) + std::max(0, doc.page->marginRight);
    }
    // Without a page setup this is 11906 - 3600 = 8306 twips, with a default PageSetup 11906 -
    // 2268 = 9638. The floor of one centimetre keeps the result positive when the margins exceed
    // the paper.
    return std::max(TwipsPerCm, paper - margins);
}

void Builder::appendPicture(const Picture& picture)
{
    Paragraph& p = open();
    Run r;
    r.format = p.runs.empty() ? p.markFormat : p.runs.back().format;
    r.picture = picture;
    // Room left on the line; a word processor would cut a wider picture at the page edge.
    double used = std::max(0.0, p.format.leftIndent + p.format.firstLineIndent);
    for (const Run& before : p.runs)
        if (before.isPicture()) used += before.picture->shownWidth();
    // With a limit of 8306 and an indent of 850.5 the room is 7455, the fraction cut; a 9000 by
    // 3000 picture is then shown at 7455 by 2485.
    const int room = std::max(TwipsPerCm, static_cast<int>(PictureWidthLimit(doc_) - used));
    const int w = picture.shownWidth(), h = picture.shownHeight();
    if (w > room) {
        r.picture->goalWidth = room;
        r.picture->goalHeight = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * room / w)));
    }
    p.runs.push_back(r);
}

void Builder::appendRun(const QString& text, const CharFormat& format)
{
    Paragraph& p = open();
    // Unlike append, this neither joins runs of equal format nor touches the paragraph's indent.
    p.runs.push_back(Run{text, format, std::nullopt});
    p.markFormat = format;
}

void Builder::endParagraph()
{
    // Opening first is what makes a call with nothing open add an empty paragraph.
    open();
    hasOpen_ = false;
}

void Builder::pageBreak()
{
    // The break belongs to the paragraph that follows it; a paragraph still open is ended first.
    if (hasOpen_) hasOpen_ = false;
    // Two calls in a row leave an empty paragraph that holds the first break.
    open().format.pageBreakBefore = true;
}

void Builder::setAlignment(Align align) { open().format.align = align; }

void Builder::setTabStops(std::vector<TabStop> tabs) { open().format.tabs = std::move(tabs); }

void Builder::appendTabbedRow(const std::vector<QString>& cells, const std::vector<TabStop>& stops,
                              double indentTwips, double pointSize, bool bold)
{
    // Opens the line that append then fills and ends. Three cells get two tabs, so the first cell
    // starts at the indent and uses no stop.
    setTabStops(stops);
    QStringList parts;
    for (const QString& c : cells) parts << c;
    append(parts.join('\t'), indentTwips, pointSize, bold, true);
}

void Builder::addHeaderLine(const QString& text, const CharFormat& format, Align align)
{
    Paragraph p;
    p.format.align = align;
    if (!text.isEmpty()) p.runs.push_back(Run{text, format, std::nullopt});
    p.markFormat = format;
    // Goes straight into the header list, so an open body paragraph stays open.
    doc_.header.push_back(p);
}

// ---- Files ----

bool LoadFile(const std::string& path, Document& doc, std::string* error)
{
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        if (error) *error = "the file cannot be read";
        return false;
    }
    ReadResult r = Read(bytes, doc);
    if (!r.ok && error) *error = r.error;
    return r.ok;
}

bool SaveFile(const std::string& path, const Document& doc) { return platform::WriteFileAtomic(path, Write(doc)); }

} // namespace shell::rtf
