/*
 * Turns a document into RTF in two passes over the same formats. The first gathers every font and
 * colour into shared tables, and the second writes the paragraphs as text that refers to those
 * tables by index. The body is built in its own string and joined on after the header tables,
 * because a reader must know a font or colour number before it is used. Text goes through one
 * escaping routine, which also serves font names, so the output stays 7-bit.
 */
#include "shell/rtf/RtfWriter.h"

#include "shell/rtf/CodePageTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace shell::rtf {

namespace {

// Font and colour tables of a document, in the order the writer meets them; font 0 is the base font.
struct Tables {
    std::vector<QString> fonts;
    std::vector<platform::Color> colors;  // index i is \cf(i + 1); \cf0 is the automatic colour

    int font(const QString& name)
    {
        // Names differing only in case share one entry, and the spelling met first is the one
        // written. Indexes stay valid because entries are only ever appended.
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i].compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
        fonts.push_back(name);
        return static_cast<int>(fonts.size() - 1);
    }
    int color(platform::Color c)
    {
        if (c == AutoColor) return 0;
        auto it = std::find(colors.begin(), colors.end(), c);
        if (it != colors.end()) return static_cast<int>(it - colors.begin()) + 1;
        colors.push_back(c);
        // The size after the push is already the 1-based number: the first colour stored returns
        // 1, matching \cf1.
        return static_cast<int>(colors.size());
    }
    void collect(const CharFormat& f)
    {
        font(f.fontName);
        color(f.color);
    }
    void collect(const std::vector<Paragraph>& ps)
    {
        for (const Paragraph& p : ps) {
            // Formats of runs that later produce no output are gathered too, so the tables may
            // list a font that no text uses.
            for (const Run& r : p.runs) collect(r.format);
            collect(p.markFormat);
        }
    }
};

std::string Num(long long v) { return std::to_string(v); }
long long Twips(double v) { return std::llround(v); }

// The order of the tests decides names that match several: "DejaVu Sans Mono" contains both MONO
// and SANS and becomes \fmodern, because the fixed-width test comes first.
std::string FontFamily(const QString& name)
{
    QString u = name.trimmed().toUpper();
    if (u.startsWith("COURIER") || u.contains("MONO") || u == "LUCIDA CONSOLE" || u == "CONSOLAS") return "\\fmodern";
    if (u.contains("TIMES") || u.contains("SERIF") || u == "GEORGIA") return "\\froman";
    if (u == "ARIAL" || u.contains("SANS") || u == "TAHOMA" || u == "VERDANA") return "\\fswiss";
    return "\\fnil";
}

std::string CharFormatWords(const CharFormat& f, Tables& t)
{
    // \plain resets the character properties, so only those that are switched on need a word and
    // nothing leaks in from the text before.
    std::string s = "\\plain\\f" + Num(t.font(f.fontName));
    // \fs counts half-points: 10.5 points gives \fs21. The floor of 1 keeps a zero or negative
    // size from being written.
    s += "\\fs" + Num(std::max(1LL, std::llround(f.pointSize * 2)));
    if (f.bold) s += "\\b";
    if (f.italic) s += "\\i";
    if (f.underline) s += "\\ul";
    if (f.strike) s += "\\strike";
    int cf = t.color(f.color);
    if (cf != 0) s += "\\cf" + Num(cf);
    return s;
}

std::string ParagraphWords(const ParagraphFormat& f)
{
    // \pard clears the indents and tab stops of the previous paragraph, which is why an indent
    // that rounds to zero can be left out.
    std::string s = "\\pard";
    if (Twips(f.leftIndent) != 0) s += "\\li" + Num(Twips(f.leftIndent));
    if (Twips(f.firstLineIndent) != 0) s += "\\fi" + Num(Twips(f.firstLineIndent));
    if (Twips(f.rightIndent) != 0) s += "\\ri" + Num(Twips(f.rightIndent));
    switch (f.align) {
    case Align::Left: s += "\\ql"; break;
    case Align::Center: s += "\\qc"; break;
    case Align::Right: s += "\\qr"; break;
    case Align::Justify: s += "\\qj"; break;
    }
    for (const TabStop& t : f.tabs) {
        // The kind word must come before the \tx it qualifies. A stop with none of these words is
        // left-aligned.
        if (t.kind == TabKind::Center) s += "\\tqc";
        if (t.kind == TabKind::Right) s += "\\tqr";
        if (t.kind == TabKind::Decimal) s += "\\tqdec";
        s += "\\tx" + Num(t.position);
    }
    return s;
}

// Hex lines of picture bytes, 128 digits a line.
void AppendHex(std::string& out, const std::string& data)
{
    static const char* digits = "0123456789abcdef";
    for (size_t i = 0; i < data.size(); ++i) {
        // True at i = 0 as well, so a break precedes the first digit. Without it the data would
        // run on into the number of \pichgoal.
        if (i % 64 == 0) out += "\r\n";
        // Through a signed char a byte such as 0xE9 would be negative and index outside digits;
        // unsigned, it gives "e9".
        unsigned char b = static_cast<unsigned char>(data[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    out += "\r\n";
}

std::string PictureGroup(const Picture& p)
{
    std::string s = "{\\pict";
    switch (p.kind) {
    case Picture::Kind::Png: s += "\\pngblip"; break;
    case Picture::Kind::Jpeg: s += "\\jpegblip"; break;
    case Picture::Kind::Dib: s += "\\dibitmap0"; break;
    case Picture::Kind::Other:
        // An empty result makes WriteParagraphs drop the run, since the data cannot be labelled
        // without its format words.
        if (p.sourceWords.empty()) return {};
        s += p.sourceWords;
        break;
    }
    s += "\\picw" + Num(p.widthPx) + "\\pich" + Num(p.heightPx);
    s += "\\picwgoal" + Num(p.shownWidth()) + "\\pichgoal" + Num(p.shownHeight());
    AppendHex(s, p.data);
    s += "}";
    return s;
}

void WriteParagraphs(std::string& out, const std::vector<Paragraph>& ps, Tables& t, int codePage)
{
    for (const Paragraph& p : ps) {
        out += ParagraphWords(p.format);
        if (p.format.pageBreakBefore) out += "\\page";
        for (const Run& r : p.runs) {
            std::string body = r.isPicture() ? PictureGroup(*r.picture) : EscapeText(r.text, codePage);
            if (body.empty()) continue;
            // The braces confine the format to this run. The blank ends the last control word and
            // is swallowed by the reader, so text starting with a digit is not taken as part of
            // \fs; a picture opens with a brace and needs none.
            out += "{" + CharFormatWords(r.format, t) + (r.isPicture() ? "" : " ") + body + "}";
        }
        // Written outside any run group so that it formats the paragraph mark itself. A paragraph
        // without runs still gets its \par and so remains as an empty line.
        out += CharFormatWords(p.markFormat, t) + "\\par\r\n";
    }
}

} // namespace

std::string EscapeText(const QString& text, int codePage)
{
    const CodePageTable& table = CodePageTable::For(codePage);
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    char hex[16];
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == 0x2028 || u == '\n' || u == '\r' || u == 0x0B) {
            // In a CR LF pair the CR is skipped and the LF writes the break, giving one \line
            // instead of two.
            if (u == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            out += "\\line ";
        } else if (u == 0xA0) {
            out += "\\~";
        } else if (u >= 0x20 && u < 0x7F) {
            out += static_cast<char>(u);
        } else if (u < 0x20 || u == 0x7F) {
            // Other control characters have no meaning in a document.
        } else if (int b = table.toByte(c); b >= 0) {
            std::snprintf(hex, sizeof hex, "\\'%02x", b);
            out += hex;
        } else {
            // \uN takes a signed 16-bit number; '?' is what a reader without Unicode shows (\uc1).
            out += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?";
        }
    }
    return out;
}

std::string Write(const Document& doc)
{
    Tables t;
    // The default format goes first so that its font gets index 0, the one \deff0 names.
    t.collect(doc.defaultFormat);
    t.collect(doc.header);
    t.collect(doc.paragraphs);

    // Takes the code page the table reports, not the one asked for, so that \ansicpg, the font
    // charset and the \'hh bytes all agree.
    const int cp = CodePageTable::For(doc.codePage).codePage();
    const int charset = CharsetOfCodePage(cp);

    std::string body;
    if (!doc.header.empty()) {
        body += "{\\header ";
        WriteParagraphs(body, doc.header, t, cp);
        body += "}\r\n";
    }
    WriteParagraphs(body, doc.paragraphs, t, cp);

    std::string out = "{\\rtf1\\ansi\\ansicpg" + Num(cp) + "\\deff0\\uc1";
    out += "{\\fonttbl";
    for (size_t i = 0; i < t.fonts.size(); ++i) {
        out += "{\\f" + Num(static_cast<long long>(i)) + FontFamily(t.fonts[i]) + "\\fcharset" + Num(charset) + " " +
               EscapeText(t.fonts[i], cp) + ";}";
    }
    out += "}\r\n";
    // The lone semicolon is the empty entry 0, the automatic colour, and shifts the stored colours
    // to start at 1.
    out += "{\\colortbl;";
    for (platform::Color c : t.colors)
        out += "\\red" + Num(platform::ColorRed(c)) + "\\green" + Num(platform::ColorGreen(c)) + "\\blue" + Num(platform::ColorBlue(c)) + ";";
    out += "}\r\n";
    if (doc.page) {
        const PageSetup& p = *doc.page;
        out += "\\paperw" + Num(p.paperWidth) + "\\paperh" + Num(p.paperHeight) + "\\margl" + Num(p.marginLeft) +
               "\\margr" + Num(p.marginRight) + "\\margt" + Num(p.marginTop) + "\\margb" + Num(p.marginBottom) + "\r\n";
    }
    // The tables are already written here, so this call must not add to them; it finds its entries
    // because the default format was gathered at the start.
    out += "\\viewkind4" + CharFormatWords(doc.defaultFormat, t) + "\r\n";
    out += body;
    out += "}\r\n";
    return out;
}

} // namespace shell::rtf
