#pragma once
// A rich-text document as the reports build it and the rich-text editor reads and saves it: paragraphs
// of formatted text runs and pictures, a page header, page setup and the code page its text is stored in.
// The model holds Unicode text; the code page only matters when the document is written as RTF
// (RtfWriter.h) or read from it (RtfReader.h).
#include "platform/Units.h"

#include <QImage>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell::rtf {

constexpr int TwipsPerPoint = 20;
constexpr int TwipsPerCm = 567;

// Colour of a run: automatic (the reader's default, normally black) or an RGB value.
constexpr platform::Color AutoColor = -1;

struct CharFormat {
    QString fontName = QStringLiteral("Courier New");
    double pointSize = 11.0;   // RTF keeps half points: 10.5 is the finest step
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    platform::Color color = AutoColor;

    bool operator==(const CharFormat&) const = default;
};

enum class Align { Left, Center, Right, Justify };

enum class TabKind { Left, Center, Right, Decimal };
struct TabStop {
    int position = 0;   // twips from the paragraph's left edge of the page text
    TabKind kind = TabKind::Left;
    bool operator==(const TabStop&) const = default;
};

struct ParagraphFormat {
    double leftIndent = 0;      // twips; the reports pass fractions (850.5), RTF keeps whole twips
    double firstLineIndent = 0; // twips, relative to leftIndent
    double rightIndent = 0;     // twips
    Align align = Align::Left;
    std::vector<TabStop> tabs;
    bool pageBreakBefore = false;
    bool operator==(const ParagraphFormat&) const = default;
};

// An embedded picture. The bytes are kept as the document holds them, so a picture read and written
// again is not recoded.
struct Picture {
    enum class Kind { Png, Jpeg, Dib, Other };
    Kind kind = Kind::Png;
    std::string data;        // PNG or JPEG file bytes, or a device-independent bitmap (header + bits)
    int widthPx = 0;         // the picture's own size in pixels
    int heightPx = 0;
    int goalWidth = 0;       // shown size in twips (0: its own size at 15 twips a pixel)
    int goalHeight = 0;
    std::string sourceWords; // for Other: the control words that name its format (\wmetafile8 ...), kept to write it back

    // A picture of an image, PNG (lossless) or DIB, shown at its pixel size on a normal screen.
    static Picture FromImage(const QImage& image, Kind kind = Kind::Png);
    // The image, or a null image when the bytes cannot be decoded.
    QImage toImage() const;
    int shownWidth() const;  // twips
    int shownHeight() const;
    bool operator==(const Picture&) const = default;
};

// A run of text in one format, or a picture. A text may hold '\t' (a tab) and U+2028 (a line break that
// does not end the paragraph).
struct Run {
    QString text;
    CharFormat format;
    std::optional<Picture> picture;
    bool isPicture() const { return picture.has_value(); }
    bool operator==(const Run&) const = default;
};

struct Paragraph {
    ParagraphFormat format;
    std::vector<Run> runs;
    CharFormat markFormat;  // format of the paragraph end: gives an empty paragraph its height
    QString plainText() const;  // the texts of the runs; a picture counts as U+FFFC
    bool operator==(const Paragraph&) const = default;
};

struct PageSetup {
    int paperWidth = 11906;  // A4, twips
    int paperHeight = 16838;
    int marginLeft = 1134, marginRight = 1134, marginTop = 1134, marginBottom = 1134;
    bool operator==(const PageSetup&) const = default;
};

struct Document {
    int codePage = 1252;            // code page of the text in the file: 1252, 1255 Hebrew, 1256 Arabic ...
    CharFormat defaultFormat;       // the base font of the document
    std::vector<Paragraph> paragraphs;
    std::vector<Paragraph> header;  // printed at the top of every page; empty for none
    std::optional<PageSetup> page;

    QString plainText() const;      // paragraphs joined by '\n'
    bool operator==(const Document&) const = default;
};

// Builds a document line by line the way the report writers append their text: each piece goes at the
// end of the document with a paragraph indent, size and bold, and either ends its paragraph or lets the
// next piece continue the same line.
class Builder {
public:
    explicit Builder(Document& doc) : doc_(doc) {}

    // Empties the document and gives it its base font (name, size, bold) and left alignment.
    void reset(const QString& fontName, double pointSize, bool bold);

    // Appends a text. The indent (twips) is the indent of the paragraph the text lands in; size and bold are
    // its format (font and the other styles are the base format's). newLine ends the paragraph.
    void append(const QString& text, double indentTwips, double pointSize, bool bold, bool newLine);
    // The same for a text in the current code page (the bytes the records and prompt files hold).
    void appendBytes(std::string_view text, double indentTwips, double pointSize, bool bold, bool newLine);

    // A picture at the end of the current paragraph (the paragraph stays open). A picture that would pass the
    // right margin (PictureWidthLimit, less the paragraph's indent and the pictures before it on the line) is
    // shown smaller, its proportions kept; its pixels stay as they are.
    void appendPicture(const Picture& picture);
    void appendImage(const QImage& image) { appendPicture(Picture::FromImage(image)); }
    // Ends the current paragraph (an empty one when nothing was appended to it).
    void endParagraph();
    // The next paragraph starts on a new page.
    void pageBreak();

    // Settings of the current (open) paragraph.
    void setAlignment(Align align);
    void setTabStops(std::vector<TabStop> tabs);
    // One line of a table of tabbed text: the cells joined by tabs, over the given stops, ended.
    void appendTabbedRow(const std::vector<QString>& cells, const std::vector<TabStop>& stops, double indentTwips,
                         double pointSize, bool bold);

    // A run appended with a format of the caller's own.
    void appendRun(const QString& text, const CharFormat& format);

    // Adds a paragraph to the page header.
    void addHeaderLine(const QString& text, const CharFormat& format, Align align = Align::Left);

    CharFormat baseFormat() const { return doc_.defaultFormat; }

private:
    Paragraph& open();
    Document& doc_;
    bool hasOpen_ = false;    // the last paragraph of doc_ is still being written
};

// The widest a line's pictures may be shown (twips) and still fit between the margins on A4 and on Letter paper,
// and on the document's own paper when it sets one: its margins, or those a word processor assumes when it sets
// none (1800 twips a side, the widest default).
int PictureWidthLimit(const Document& doc);

// Whole-file helpers: read an RTF file into a document, write one atomically. Return false on failure
// (the document is left untouched by a failed read; a failed write leaves the old file whole).
bool LoadFile(const std::string& path, Document& doc, std::string* error = nullptr);
bool SaveFile(const std::string& path, const Document& doc);

} // namespace shell::rtf
