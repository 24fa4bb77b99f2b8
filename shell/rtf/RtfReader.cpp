/*
 * Parses RTF bytes into a Document in one pass. Read checks the signature and hands the content
 * after the first brace to a Parser, whose run loop splits it into groups, control words and plain
 * bytes. A stack of State holds the formatting and the destination of each open group, and the
 * destination decides whether a byte becomes text, a colour, a font name, picture data or nothing.
 * Text gathers in pending_ until its format, group or paragraph changes, then becomes a run of the
 * open body or header paragraph, and a paragraph end moves that paragraph into the document.
 */
#include "shell/rtf/RtfReader.h"

#include "shell/rtf/CodePageTable.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace shell::rtf {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the content of a group goes. An inner group starts with its parent's destination, so
// groups nested in a skipped one start out skipped too.
enum class Dest { Body, Header, FontTable, ColorTable, Picture, Skip };

struct PictState {
    Picture pic;
    // Hex digits as read, turned into bytes when the picture group closes; \bin data goes straight
    // into pic.data.
    std::string hex;
    long long picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
};

// Formatting state saved and restored with each group.
struct State {
    Dest dest = Dest::Body;
    CharFormat fmt;
    ParagraphFormat para;
    int font = -1;          // font number, for the code page of its text
    int ucSkip = 1;
    // Kind given to the next \tx, which then sets it back to Left.
    TabKind nextTab = TabKind::Left;
};

struct FontEntry {
    std::string nameBytes;
    int charset = -1;
    QString name;
};

// Destinations whose content is no text of the document.
const std::set<std::string>& SkippedDestinations()
{
    // The header words are here because word_ takes the first header before it looks in this set;
    // later ones are then skipped. nonshppict repeats a shppict picture for older readers, so
    // reading both would show it twice, and fldinst is a field's instruction, not its shown
    // result.
    static const std::set<std::string> s = {
        "stylesheet", "info", "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "atnid",
        "atnauthor", "comment", "xe", "tc", "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator",
        "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "mmathPr", "fldinst",
        "nonshppict", "objdata", "objclass", "filetbl", "pgdsctbl", "userprops", "docvar", "bkmkstart", "bkmkend",
        "pnseclvl", "picprop", "blipuid", "template", "expandedcolortbl", "listpicture", "header", "headerl",
        "headerr", "headerf", "txe", "rxe", "private", "fchars", "lchars", "aftncn", "aftnsep", "aftnsepc",
        "ftncn", "ftnsep", "ftnsepc", "passwordhash", "wgrffmtfilter", "shpinst", "sp", "sn", "sv"};
    return s;
}

class Parser {
public:
    explicit Parser(std::string_view in) : in_(in) {}

    void run(Document& out)
    {
        // A document that declares no default size is 12 points (the RTF default).
        State root;
        root.fmt.pointSize = 12;
        // An empty name marks text for which no font was chosen; it is replaced at the end, when
        // the font table is known.
        root.fmt.fontName = QString();
        stack_.push_back(root);
        doc_.defaultFormat = root.fmt;
        while (pos_ < in_.size()) {
            char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                flushText();
                // The inner group starts with a full copy of the state, so format changes made in
                // it vanish when closeGroup pops it.
                stack_.push_back(stack_.back());
                groupStart_ = true;
                continue;
            }
            if (c == '}') {
                ++pos_;
                // The opening brace was cut off by Read, so the document's group is the bottom
                // entry and whatever follows its closing brace is ignored.
                if (stack_.size() <= 1) break;  // the document's own group has ended
                closeGroup();
                continue;
            }
            if (c == '\\') {
                ++pos_;
                // A control ends the start of the group, except \*, which keeps it alive so that
                // the word after it is still seen as the destination.
                keepGroupStart_ = false;
                control();
                groupStart_ = keepGroupStart_;
                continue;
            }
            ++pos_;
            groupStart_ = false;
            if (c == '\r' || c == '\n') continue;
            byte(static_cast<unsigned char>(c));
        }
        // A file cut short: close what is open.
        while (stack_.size() > 1) closeGroup();
        flushText();
        captureDefault();
        if (!body_.runs.empty()) {
            body_.format = stack_[0].para;
            body_.markFormat = stack_[0].fmt;
        }
        // Not forced, so a text ending in \par does not gain an empty paragraph at the end.
        finishParagraph(body_, doc_.paragraphs, false);
        finishParagraph(header_, doc_.header, false);
        // The document gets a page setup when at least one page word was read; values the file
        // left out keep PageSetup's defaults.
        if (!page_.has_value() && pageSeen_) page_ = pageSetup_;
        doc_.page = page_;
        if (doc_.defaultFormat.fontName.isEmpty()) doc_.defaultFormat.fontName = defaultFontName();
        fillEmptyFontNames(doc_.paragraphs);
        fillEmptyFontNames(doc_.header);
        out = std::move(doc_);
    }

private:
    State& st() { return stack_.back(); }

    // ---- Tokens ----

    void control()
    {
        if (pos_ >= in_.size()) return;
        char c = in_[pos_];
        if (!IsLetter(c)) {
            ++pos_;
            symbol(c);
            return;
        }
        size_t start = pos_;
        while (pos_ < in_.size() && IsLetter(in_[pos_]) && pos_ - start < 32) ++pos_;
        std::string word(in_.substr(start, pos_ - start));
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        // A minus belongs to the parameter just when a digit follows; otherwise it is left for the
        // loop to read as text.
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
            IsDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        size_t digits = 0;
        while (pos_ < in_.size() && IsDigit(in_[pos_])) {
            // Digits past the tenth are read but not counted in, which keeps param far from
            // overflow.
            if (digits < 10) param = param * 10 + (in_[pos_] - '0');
            ++digits;
            ++pos_;
            hasParam = true;
        }
        if (negative) param = -param;
        // One space ends the word and is part of it; a second space is text.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        word_(word, hasParam, param);
    }

    void symbol(char c)
    {
        switch (c) {
        case '\\': case '{': case '}': text(QChar(c)); break;
        case '\'': {
            if (pos_ + 2 > in_.size()) { pos_ = in_.size(); return; }
            int hi = HexValue(in_[pos_]), lo = HexValue(in_[pos_ + 1]);
            pos_ += 2;
            if (hi < 0 || lo < 0) return;
            // Marked as escaped, so that inside picture data a byte such as \'41 is not mistaken
            // for the hex digit A.
            byte(static_cast<unsigned char>(hi * 16 + lo), true);
            break;
        }
        case '*':
            ignorable_ = groupStart_;
            keepGroupStart_ = groupStart_;
            break;
        case '~': text(QChar(0xA0)); break;
        case '_': text(QChar(0x2011)); break;
        case '-': skipOne(); break;
        case '\r': case '\n': word_("par", false, 0); break;
        case '\t': text(QChar('\t')); break;
        default: skipOne(); break;
        }
    }

    static int HexValue(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // A character that stands in for a preceding \u is dropped.
    bool skipOne()
    {
        if (skipChars_ > 0) {
            --skipChars_;
            return true;
        }
        return false;
    }

    void byte(unsigned char b, bool escaped = false)
    {
        switch (st().dest) {
        case Dest::Skip: return;
        case Dest::Picture:
            if (!escaped && HexValue(static_cast<char>(b)) >= 0) pict_.hex += static_cast<char>(b);
            return;
        case Dest::ColorTable:
            if (b == ';') {
                // An entry with no colour words is automatic: ;\red255\green0\blue0; gives entry 0
                // automatic and entry 1 red.
                colors_.push_back(colorSet_ ? platform::RGB(red_, green_, blue_) : AutoColor);
                red_ = green_ = blue_ = 0;
                colorSet_ = false;
            }
            return;
        case Dest::FontTable:
            if (b == ';') {
                commitFont();
            } else if (fontNo_ >= 0) {
                fontBytes_ += static_cast<char>(b);
            }
            return;
        case Dest::Body:
        case Dest::Header:
            text(CodePageTable::For(textCodePage()).toChar(b));
            return;
        }
    }

    int textCodePage() const
    {
        // The charset of the font wins: text in a font of charset 177 is decoded as 1255 even in a
        // 1252 document. A font that is not in the table, or whose charset names no code page,
        // uses the document's.
        auto it = fonts_.find(stack_.back().font);
        if (it != fonts_.end()) {
            int cp = CodePageOfCharset(it->second.charset);
            if (cp != 0) return cp;
        }
        return doc_.codePage;
    }

    void text(QChar c)
    {
        Dest d = st().dest;
        if (d != Dest::Body && d != Dest::Header) return;
        if (skipOne()) return;
        if (d == Dest::Body) captureDefault();
        // textDest_ and textFormat_ describe the text already in pending_, so it is flushed before
        // they change.
        if (d != textDest_ || !(st().fmt == textFormat_)) {
            flushText();
            textDest_ = d;
            textFormat_ = st().fmt;
        }
        pending_ += c;
    }

    void flushText()
    {
        if (pending_.isEmpty()) return;
        Paragraph& p = textDest_ == Dest::Header ? header_ : body_;
        // Groups and control words can split text without changing its format; joining here keeps
        // it as one run.
        if (!p.runs.empty() && !p.runs.back().isPicture() && p.runs.back().format == textFormat_)
            p.runs.back().text += pending_;
        else
            p.runs.push_back(Run{pending_, textFormat_, std::nullopt});
        pending_.clear();
    }

    Paragraph& current() { return st().dest == Dest::Header ? header_ : body_; }
    std::vector<Paragraph>& target() { return st().dest == Dest::Header ? doc_.header : doc_.paragraphs; }

    // Ends the paragraph being read. An empty paragraph at the very end counts only when forced (\par).
    void finishParagraph(Paragraph& p, std::vector<Paragraph>& list, bool forced)
    {
        if (!forced && p.runs.empty()) return;
        list.push_back(p);
        // A fresh paragraph carries over no runs and no page break; the formats in force live in
        // the State stack.
        p = Paragraph();
    }

    void endParagraph()
    {
        flushText();
        Dest d = st().dest;
        if (d != Dest::Body && d != Dest::Header) return;
        if (d == Dest::Body) captureDefault();
        Paragraph& p = current();
        // \page marks the open paragraph itself, so the mark is saved before the group's format
        // replaces it. The paragraph takes the format in force at its end, so \qc written after
        // the text still centres it.
        bool pageBreak = p.format.pageBreakBefore;
        p.format = st().para;
        p.format.pageBreakBefore = p.format.pageBreakBefore || pageBreak;
        p.markFormat = st().fmt;
        finishParagraph(p, target(), true);
    }

    void closeGroup()
    {
        flushText();
        // Kept for the checks below, which compare the closed group's destination with its
        // parent's: a group nested inside a picture or font table ends neither.
        State closing = stack_.back();
        if (stack_.size() > 1) stack_.pop_back();
        ignorable_ = false;
        if (closing.dest == Dest::Picture && st().dest != Dest::Picture) finishPicture(closing);
        if (closing.dest == Dest::FontTable && st().dest != Dest::FontTable) {
            // Takes in a last entry that lacks its closing semicolon.
            if (fontNo_ >= 0 && !fontBytes_.empty()) commitFont();
            fontNo_ = -1;
        }
        if (closing.dest == Dest::Header && st().dest != Dest::Header) {
            if (!header_.runs.empty()) {
                header_.format = closing.para;
                header_.markFormat = closing.fmt;
                finishParagraph(header_, doc_.header, false);
            }
            header_ = Paragraph();
        }
    }

    void commitFont()
    {
        if (fontNo_ < 0) return;
        FontEntry& f = fonts_[fontNo_];
        f.charset = fontCharset_;
        int cp = CodePageOfCharset(fontCharset_);
        std::string name = fontBytes_;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        while (!name.empty() && name.front() == ' ') name.erase(name.begin());
        // Decoded with the font's own code page or else the document's, so \ansicpg has to come
        // before the font table.
        f.name = CodePageTable::For(cp != 0 ? cp : doc_.codePage).decode(name);
        fontBytes_.clear();
        // No entry is open until the next \f, so byte() drops what stands between.
        fontNo_ = -1;
        fontCharset_ = -1;
    }

    void finishPicture(const State& s)
    {
        PictState& ps = pict_;
        // Pairs of digits make bytes, 4 and D giving 0x4D; an odd digit at the end is dropped.
        for (size_t i = 0; i + 1 < ps.hex.size(); i += 2)
            ps.pic.data += static_cast<char>(HexValue(ps.hex[i]) * 16 + HexValue(ps.hex[i + 1]));
        Picture pic = ps.pic;
        pic.widthPx = static_cast<int>(ps.picw);
        pic.heightPx = static_cast<int>(ps.pich);
        if (pic.kind != Picture::Kind::Other) {
            // The pixel size is the picture's own; some writers give \picw in other units.
            QImage img = pic.toImage();
            if (!img.isNull()) {
                pic.widthPx = img.width();
                pic.heightPx = img.height();
            }
        }
        // A goal of 3000 at \picscalex50 is shown 1500 wide. The limits on digits and scale keep
        // the product within long long, and the clamp makes it fit an int.
        long long gw = ps.goalw > 0 ? ps.goalw : std::llround(platform::PixelsToTwipsX(pic.widthPx));
        long long gh = ps.goalh > 0 ? ps.goalh : std::llround(platform::PixelsToTwipsY(pic.heightPx));
        pic.goalWidth = static_cast<int>(std::clamp(gw * ps.scalex / 100, 0LL, 1000000LL));
        pic.goalHeight = static_cast<int>(std::clamp(gh * ps.scaley / 100, 0LL, 1000000LL));
        pict_ = PictState();
        if (pic.data.empty()) return;
        // The parent group decides where the picture goes. closeGroup has already flushed the text
        // before it, so text and picture keep their order.
        if (s.dest == Dest::Picture && (st().dest == Dest::Body || st().dest == Dest::Header)) {
            Paragraph& p = current();
            Run r;
            r.format = st().fmt;
            r.picture = std::move(pic);
            p.runs.push_back(std::move(r));
        }
    }

    // ---- Control words ----

    void word_(const std::string& w, bool hasParam, long long n)
    {
        State& s = st();
        const bool starting = groupStart_;
        const bool ignorable = ignorable_;
        // \* applies to the next word alone, so the flag is used up whatever that word is.
        ignorable_ = false;

        // Destinations.
        if (starting) {
            if (w == "fonttbl") { s.dest = Dest::FontTable; return; }
            if (w == "colortbl") { s.dest = Dest::ColorTable; colors_.clear(); return; }
            if (w == "pict") {
                // A picture inside a skipped group, such as nonshppict, stays skipped.
                if (s.dest == Dest::Skip) return;
                s.dest = Dest::Picture;
                pict_ = PictState();
                // Other until a word such as \pngblip names the format.
                pict_.pic.kind = Picture::Kind::Other;
                return;
            }
            if ((w == "header" || w == "headerl" || w == "headerr" || w == "headerf") && s.dest == Dest::Body &&
                !headerRead_) {
                flushText();
                headerRead_ = true;
                s.dest = Dest::Header;
                s.para = ParagraphFormat();
                return;
            }
            // The content of these groups is read like that of the group around them. shppict
            // usually comes with \*, so it has to be let through before the ignorable test.
            if (w == "shppict" || w == "fldrslt") return;
            if (SkippedDestinations().count(w) || ignorable) {
                s.dest = Dest::Skip;
                return;
            }
        } else if (ignorable && !starting) {
            // "\*" not at a group start: treat like any unknown word.
        }
        if (s.dest == Dest::Skip) {
            // Raw bytes may contain braces or backslashes, so they are jumped over even in skipped
            // groups; read as RTF they would upset the group count.
            if (w == "bin" && hasParam) skipBinary(n);
            return;
        }
        if (s.dest == Dest::FontTable) { fontWord(w, hasParam, n); return; }
        if (s.dest == Dest::ColorTable) {
            if (w == "red") red_ = static_cast<int>(n), colorSet_ = true;
            if (w == "green") green_ = static_cast<int>(n), colorSet_ = true;
            if (w == "blue") blue_ = static_cast<int>(n), colorSet_ = true;
            return;
        }
        if (s.dest == Dest::Picture) { pictWord(w, hasParam, n); return; }

        // Document.
        if (w == "ansicpg" && hasParam) { doc_.codePage = CodePageTable::For(static_cast<int>(n)).codePage(); return; }
        if (w == "deff" && hasParam) { defaultFont_ = static_cast<int>(n); return; }
        if (w == "paperw") { pageSetup_.paperWidth = static_cast<int>(n); pageSeen_ = true; return; }
        if (w == "paperh") { pageSetup_.paperHeight = static_cast<int>(n); pageSeen_ = true; return; }
        if (w == "margl") { pageSetup_.marginLeft = static_cast<int>(n); pageSeen_ = true; return; }
        if (w == "margr") { pageSetup_.marginRight = static_cast<int>(n); pageSeen_ = true; return; }
        if (w == "margt") { pageSetup_.marginTop = static_cast<int>(n); pageSeen_ = true; return; }
        if (w == "margb") { pageSetup_.marginBottom = static_cast<int>(n); pageSeen_ = true; return; }

        // Characters and breaks.
        if (w == "par" || w == "sect") { endParagraph(); return; }
        if (w == "row") {
            flushText();
            Paragraph& p = current();
            // Each cell ends in a tab, so two cells read a, tab, b, tab; the last tab is cut and
            // the row becomes one paragraph of tabbed text.
            if (!p.runs.empty() && !p.runs.back().isPicture() && p.runs.back().text.endsWith('\t'))
                p.runs.back().text.chop(1);
            endParagraph();
            return;
        }
        if (w == "cell" || w == "nestcell") { text(QChar('\t')); return; }
        if (w == "tab") { text(QChar('\t')); return; }
        if (w == "line") { text(QChar(0x2028)); return; }
        if (w == "page") {
            flushText();
            Paragraph& p = current();
            if (!p.runs.empty()) {
                endParagraph();
            }
            // Set on the paragraph, not in the group's state, so a single paragraph gets the
            // break; \pagebb goes into the state and can reach several.
            current().format.pageBreakBefore = true;
            return;
        }
        if (w == "u" && hasParam) {
            // The parameter is a signed 16-bit number: -3913 stands for 61623, which is U+F0B7.
            long long v = n < 0 ? n + 65536 : n;
            if (v >= 0 && v <= 0xFFFF) {
                skipChars_ = 0;
                text(QChar(static_cast<char16_t>(v)));
            }
            skipChars_ = s.ucSkip;
            return;
        }
        if (w == "uc" && hasParam) { s.ucSkip = static_cast<int>(std::clamp(n, 0LL, 10LL)); return; }
        static const std::map<std::string, char16_t> specials = {
            {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022}, {"lquote", 0x2018}, {"rquote", 0x2019},
            {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002},
            {"qmspace", 0x2005}, {"zwj", 0x200D}, {"zwnj", 0x200C}, {"ltrmark", 0x200E}, {"rtlmark", 0x200F}};
        if (auto it = specials.find(w); it != specials.end()) { text(QChar(it->second)); return; }
        if (w == "bin" && hasParam) { skipBinary(n); return; }

        // Character format.
        const bool on = !hasParam || n != 0;
        if (w == "plain") {
            CharFormat f;
            f.pointSize = 12;
            f.fontName = fontName(defaultFont_);
            s.fmt = f;
            // The number goes with the name: textCodePage looks the font up by it, so a stale one
            // would decode text in the previous font's code page.
            s.font = defaultFont_;
            return;
        }
        if (w == "f" && hasParam) {
            s.font = static_cast<int>(n);
            QString name = fontName(s.font);
            if (!name.isEmpty()) s.fmt.fontName = name;
            return;
        }
        // The parameter counts half points, so \fs21 is 10.5 points.
        if (w == "fs" && hasParam) { s.fmt.pointSize = std::clamp(n, 1LL, 3276LL) / 2.0; return; }
        if (w == "b") { s.fmt.bold = on; return; }
        if (w == "i") { s.fmt.italic = on; return; }
        if (w == "ul" || w == "uld" || w == "uldb" || w == "uldash" || w == "ulw" || w == "ulth" || w == "ulwave") {
            s.fmt.underline = on;
            return;
        }
        if (w == "ulnone") { s.fmt.underline = false; return; }
        if (w == "strike" || w == "striked") { s.fmt.strike = on; return; }
        if (w == "cf") {
            long long i = hasParam ? n : 0;
            // Entry 0 of a colour table is normally the automatic colour (an empty entry).
            s.fmt.color = i >= 0 && i < static_cast<long long>(colors_.size()) ? colors_[static_cast<size_t>(i)]
                                                                               : AutoColor;
            return;
        }

        // Paragraph format.
        if (w == "pard") {
            // What is set before the first top-level \pard is the base format: \f0\fs22\pard\fs28
            // gives 11 points, not 14.
            if (stack_.size() == 1) captureDefault();
            s.para = ParagraphFormat();
            s.nextTab = TabKind::Left;
            return;
        }
        if (w == "li") { s.para.leftIndent = static_cast<double>(n); return; }
        if (w == "fi") { s.para.firstLineIndent = static_cast<double>(n); return; }
        if (w == "ri") { s.para.rightIndent = static_cast<double>(n); return; }
        if (w == "ql") { s.para.align = Align::Left; return; }
        if (w == "qc") { s.para.align = Align::Center; return; }
        if (w == "qr") { s.para.align = Align::Right; return; }
        if (w == "qj") { s.para.align = Align::Justify; return; }
        if (w == "tqr") { s.nextTab = TabKind::Right; return; }
        if (w == "tqc") { s.nextTab = TabKind::Center; return; }
        if (w == "tqdec") { s.nextTab = TabKind::Decimal; return; }
        if ((w == "tx" || w == "tb") && hasParam) {
            s.para.tabs.push_back(TabStop{static_cast<int>(n), s.nextTab});
            s.nextTab = TabKind::Left;
            return;
        }
        if (w == "pagebb") { s.para.pageBreakBefore = on; return; }
    }

    // The base format of the document is the top level's format where the first paragraph starts.
    void captureDefault()
    {
        // The first caller fixes the base format; body text, a body paragraph end, a top-level
        // \pard and the end of input call this.
        if (defaultCaptured_) return;
        defaultCaptured_ = true;
        doc_.defaultFormat = stack_[0].fmt;
    }

    void fontWord(const std::string& w, bool hasParam, long long n)
    {
        if (w == "f" && hasParam) {
            // An entry that had no semicolon is stored before the next one takes over its fields.
            if (fontNo_ >= 0 && !fontBytes_.empty()) commitFont();
            fontNo_ = static_cast<int>(n);
            fontBytes_.clear();
            fontCharset_ = -1;
        } else if (w == "fcharset" && hasParam) {
            fontCharset_ = static_cast<int>(n);
        }
    }

    void pictWord(const std::string& w, bool hasParam, long long n)
    {
        Picture& p = pict_.pic;
        if (w == "pngblip") p.kind = Picture::Kind::Png;
        else if (w == "jpegblip") p.kind = Picture::Kind::Jpeg;
        else if (w == "dibitmap") p.kind = Picture::Kind::Dib;
        else if (w == "wmetafile" || w == "emfblip" || w == "macpict" || w == "wbitmap" || w == "pmmetafile") {
            p.kind = Picture::Kind::Other;
            // Gives for example \wmetafile8, so the format can be written back with the untouched
            // bytes.
            p.sourceWords = "\\" + w + (hasParam ? std::to_string(n) : std::string());
        }
        else if (w == "picw") pict_.picw = n;
        else if (w == "pich") pict_.pich = n;
        else if (w == "picwgoal") pict_.goalw = n;
        else if (w == "pichgoal") pict_.goalh = n;
        else if (w == "picscalex" && n > 0) pict_.scalex = std::min(n, 10000LL);
        else if (w == "picscaley" && n > 0) pict_.scaley = std::min(n, 10000LL);
        else if (w == "bin" && hasParam) {
            // The length is cut to what is left of the input. pos_ moves past the bytes so that
            // run() does not read them as braces or control words.
            size_t count = static_cast<size_t>(std::clamp<long long>(n, 0, static_cast<long long>(in_.size() - pos_)));
            pict_.pic.data.append(in_.substr(pos_, count));
            pos_ += count;
        }
    }

    void skipBinary(long long n)
    {
        size_t count = static_cast<size_t>(std::clamp<long long>(n, 0, static_cast<long long>(in_.size() - pos_)));
        pos_ += count;
    }

    QString fontName(int no) const
    {
        auto it = fonts_.find(no);
        return it != fonts_.end() ? it->second.name : QString();
    }
    QString defaultFontName() const
    {
        QString n = fontName(defaultFont_);
        return n.isEmpty() ? QStringLiteral("Times New Roman") : n;
    }
    void fillEmptyFontNames(std::vector<Paragraph>& ps) const
    {
        const QString d = defaultFontName();
        for (Paragraph& p : ps) {
            for (Run& r : p.runs)
                if (r.format.fontName.isEmpty()) r.format.fontName = d;
            if (p.markFormat.fontName.isEmpty()) p.markFormat.fontName = d;
        }
    }

    // A view of the caller's bytes, which must outlive the parser.
    std::string_view in_;
    size_t pos_ = 0;
    std::vector<State> stack_;
    Document doc_;
    // The body and header paragraphs still being read; they are kept apart, so a header in the
    // middle of a body paragraph does not break it.
    Paragraph body_, header_;
    QString pending_;
    CharFormat textFormat_;
    Dest textDest_ = Dest::Body;
    int skipChars_ = 0;
    bool groupStart_ = false;
    bool ignorable_ = false;
    bool headerRead_ = false;
    bool keepGroupStart_ = false;
    bool defaultCaptured_ = false;

    std::map<int, FontEntry> fonts_;
    int defaultFont_ = 0;
    int fontNo_ = -1;
    int fontCharset_ = -1;
    std::string fontBytes_;

    std::vector<platform::Color> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;

    PictState pict_;
    PageSetup pageSetup_;
    bool pageSeen_ = false;
    std::optional<PageSetup> page_;
};

} // namespace

bool LooksLikeRtf(std::string_view bytes)
{
    size_t i = 0;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == '\t')) ++i;
    return bytes.substr(i, 5) == "{\\rtf";
}

ReadResult Read(std::string_view rtfBytes, Document& doc)
{
    ReadResult r;
    if (!LooksLikeRtf(rtfBytes)) {
        r.error = "not an RTF document";
        return r;
    }
    // This is the brace LooksLikeRtf matched, since nothing but a byte order mark and white space
    // can precede it.
    size_t start = rtfBytes.find('{');
    Parser p(rtfBytes.substr(start + 1));
    // Parsed into a separate document that replaces the caller's at the end. Once the signature
    // matches, the read succeeds: damaged or cut-off content gives what could be read.
    Document out;
    p.run(out);
    doc = std::move(out);
    r.ok = true;
    return r;
}

} // namespace shell::rtf
