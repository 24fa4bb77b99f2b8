/*
 * Converts a parsed RTF document to a Qt text document for editing and back again. Both directions
 * walk paragraph by paragraph and run by run, and small ToQt and FromQt pairs translate the
 * formats. The pairs must stay mirror images: a property added to one and not to the other is lost
 * on the way through the editor. Pictures carry their source bytes along as custom properties of
 * the image format, so they return as they came instead of being encoded again.
 */
#include "shell/forms/RtfTextDocument.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <cmath>

namespace shell::forms {

namespace {

// Properties of an image format that keep the picture as the file held it.
enum PictureProperty {
    // Qt leaves property ids from UserProperty upwards to applications. ToTextDocument writes
    // these and FromTextDocument reads them, with PicData serving as the sign that the others are
    // there too.
    PicData = QTextFormat::UserProperty + 101,
    PicKind,
    PicSourceWords,
    PicWidthPx,
    PicHeightPx,
};

// An inch is 1440 twips, and 1440 / 96 = 15; an indent of 720 twips becomes 48 pixels.
constexpr double TwipsPerPixel = 15.0;  // the text box measures in pixels of a 96-dpi screen

// The automatic colour sets no foreground at all. FromQt takes the missing brush as automatic, so
// writing black here would turn it into a fixed colour on the way back.
QTextCharFormat ToQt(const rtf::CharFormat& f)
{
    QTextCharFormat c;
    c.setFontFamilies(QStringList{f.fontName});
    c.setFontPointSize(f.pointSize);
    c.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    c.setFontItalic(f.italic);
    c.setFontUnderline(f.underline);
    c.setFontStrikeOut(f.strike);
    if (f.color != rtf::AutoColor) c.setForeground(QColor(platform::ColorRed(f.color), platform::ColorGreen(f.color), platform::ColorBlue(f.color)));
    return c;
}

// Properties the Qt format does not set are taken from base, normally the document's default
// format. Colour is the exception: without a brush it becomes automatic, whatever base holds.
rtf::CharFormat FromQt(const QTextCharFormat& c, const rtf::CharFormat& base)
{
    rtf::CharFormat f = base;
    const QStringList families = c.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.front().isEmpty()) f.fontName = families.front();
    // RTF stores font sizes in half points, so the size is rounded to that step: 11.3 gives 22.6,
    // then 23, then 11.5. A size of 0 means that none was set, and base's size stays.
    if (c.fontPointSize() > 0) f.pointSize = std::round(c.fontPointSize() * 2) / 2;
    // Weights above Medium count as bold, so a semi-bold font comes back as plain bold.
    if (c.hasProperty(QTextFormat::FontWeight)) f.bold = c.fontWeight() > QFont::Medium;
    if (c.hasProperty(QTextFormat::FontItalic)) f.italic = c.fontItalic();
    if (c.hasProperty(QTextFormat::TextUnderlineStyle) || c.hasProperty(QTextFormat::FontUnderline))
        f.underline = c.fontUnderline();
    if (c.hasProperty(QTextFormat::FontStrikeOut)) f.strike = c.fontStrikeOut();
    if (c.hasProperty(QTextFormat::ForegroundBrush)) {
        QColor q = c.foreground().color();
        f.color = platform::RGB(q.red(), q.green(), q.blue());
    } else {
        f.color = rtf::AutoColor;
    }
    return f;
}

QTextBlockFormat ToQt(const rtf::ParagraphFormat& p)
{
    QTextBlockFormat b;
    // RTF paragraphs run left to right unless they say otherwise; a line that starts in Hebrew keeps its place.
    b.setLayoutDirection(Qt::LeftToRight);
    b.setLeftMargin(p.leftIndent / TwipsPerPixel);
    b.setTextIndent(p.firstLineIndent / TwipsPerPixel);
    b.setRightMargin(p.rightIndent / TwipsPerPixel);
    switch (p.align) {
    // AlignAbsolute ties the alignment to the physical side; without it Qt swaps left and right in
    // a right-to-left paragraph.
    case rtf::Align::Left: b.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); break;
    case rtf::Align::Center: b.setAlignment(Qt::AlignHCenter); break;
    case rtf::Align::Right: b.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); break;
    case rtf::Align::Justify: b.setAlignment(Qt::AlignJustify); break;
    }
    QList<QTextOption::Tab> tabs;
    for (const rtf::TabStop& t : p.tabs) {
        QTextOption::TabType type = t.kind == rtf::TabKind::Right    ? QTextOption::RightTab
                                    : t.kind == rtf::TabKind::Center ? QTextOption::CenterTab
                                    : t.kind == rtf::TabKind::Decimal ? QTextOption::DelimiterTab
                                                                 : QTextOption::LeftTab;
        // Just the decimal kind has a delimiter: its text lines up on the point, so a comma as
        // decimal sign does not align.
        tabs << QTextOption::Tab(t.position / TwipsPerPixel, type, t.kind == rtf::TabKind::Decimal ? QChar('.') : QChar());
    }
    if (!tabs.isEmpty()) b.setTabPositions(tabs);
    if (p.pageBreakBefore) b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return b;
}

// Reverses the paragraph ToQt. Indents are rounded to half a twip, which removes the noise of
// dividing and multiplying by 15: 719.98 gives 1439.96, then 1440, then 720. An alignment that
// matches none of the tests keeps the value a new ParagraphFormat has.
rtf::ParagraphFormat FromQt(const QTextBlockFormat& b)
{
    rtf::ParagraphFormat p;
    p.leftIndent = std::round(b.leftMargin() * TwipsPerPixel * 2) / 2;
    p.firstLineIndent = std::round(b.textIndent() * TwipsPerPixel * 2) / 2;
    p.rightIndent = std::round(b.rightMargin() * TwipsPerPixel * 2) / 2;
    Qt::Alignment a = b.alignment();
    if (a & Qt::AlignHCenter) p.align = rtf::Align::Center;
    else if (a & Qt::AlignJustify) p.align = rtf::Align::Justify;
    else if ((a & Qt::AlignRight) && (a & Qt::AlignAbsolute)) p.align = rtf::Align::Right;
    else if (a & Qt::AlignRight) p.align = rtf::Align::Right;
    for (const QTextOption::Tab& t : b.tabPositions()) {
        rtf::TabKind k = t.type == QTextOption::RightTab    ? rtf::TabKind::Right
                    : t.type == QTextOption::CenterTab ? rtf::TabKind::Center
                    : t.type == QTextOption::DelimiterTab ? rtf::TabKind::Decimal
                                                          : rtf::TabKind::Left;
        p.tabs.push_back(rtf::TabStop{static_cast<int>(std::lround(t.position * TwipsPerPixel)), k});
    }
    // The policy is a set of flags, so the one bit is tested; a break after the block may be set
    // as well.
    p.pageBreakBefore = (b.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0;
    return p;
}

// At least 1 by 1, because a QImage with a zero side is null and would show nothing.
QImage Placeholder(int w, int h)
{
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    img.fill(QColor(220, 220, 220));
    return img;
}

} // namespace

// Replaces everything in out. The default font is set after clear and before any text. Each
// picture gets its own numbered resource name, since two pictures under one name would both show
// the image stored last.
void ToTextDocument(const rtf::Document& doc, QTextDocument& out)
{
    out.clear();
    QFont font(doc.defaultFormat.fontName);
    font.setPointSizeF(doc.defaultFormat.pointSize);
    font.setBold(doc.defaultFormat.bold);
    out.setDefaultFont(font);
    QTextCursor c(&out);
    int pictureNo = 0;
    bool first = true;
    auto writeParagraph = [&](const rtf::ParagraphFormat& pf, const rtf::CharFormat& mark) {
        // A cleared QTextDocument still holds one empty block. The first paragraph formats that
        // block and later ones insert new blocks, so 3 paragraphs give 3 blocks; inserting for the
        // first as well would leave an empty line at the top.
        if (first) {
            c.setBlockFormat(ToQt(pf));
            c.setBlockCharFormat(ToQt(mark));
            first = false;
        } else {
            c.insertBlock(ToQt(pf), ToQt(mark));
        }
    };
    // A document without paragraphs still gives its default format to the one empty block, so
    // typing starts in the right font.
    if (doc.paragraphs.empty()) writeParagraph(rtf::ParagraphFormat(), doc.defaultFormat);
    for (const rtf::Paragraph& p : doc.paragraphs) {
        writeParagraph(p.format, p.markFormat);
        for (const rtf::Run& r : p.runs) {
            if (!r.isPicture()) {
                c.insertText(r.text, ToQt(r.format));
                continue;
            }
            const rtf::Picture& pic = *r.picture;
            const double w = pic.shownWidth() / TwipsPerPixel, h = pic.shownHeight() / TwipsPerPixel;
            QImage img = pic.toImage();
            // A picture that cannot be decoded shows as a grey box of its display size. Its source
            // bytes are still stored below, so saving does not lose it.
            if (img.isNull()) img = Placeholder(static_cast<int>(w), static_cast<int>(h));
            const QString name = QStringLiteral("rtfpicture:%1").arg(++pictureNo);
            out.addResource(QTextDocument::ImageResource, QUrl(name), img);
            QTextImageFormat f;
            f.merge(ToQt(r.format));
            f.setName(name);
            f.setWidth(w);
            f.setHeight(h);
            // This QByteArray constructor copies the bytes, so the text document stays valid after
            // doc is gone.
            f.setProperty(PicData, QByteArray(pic.data.data(), static_cast<qsizetype>(pic.data.size())));
            f.setProperty(PicKind, static_cast<int>(pic.kind));
            f.setProperty(PicSourceWords, QString::fromStdString(pic.sourceWords));
            f.setProperty(PicWidthPx, pic.widthPx);
            f.setProperty(PicHeightPx, pic.heightPx);
            c.insertImage(f);
        }
    }
    // Filling the document marks it as modified; the reset lets the flag stand for later edits
    // alone.
    out.setModified(false);
}

// Each block becomes one paragraph, empty blocks included, so blank lines survive. codePage is
// just recorded in the result; no text is converted with it here.
rtf::Document FromTextDocument(const QTextDocument& doc, int codePage)
{
    rtf::Document d;
    d.codePage = codePage;
    QFont font = doc.defaultFont();
    d.defaultFormat.fontName = font.family();
    // Qt returns -1 for a font sized in pixels; the size a new document starts with is then kept.
    if (font.pointSizeF() > 0) d.defaultFormat.pointSize = std::round(font.pointSizeF() * 2) / 2;
    d.defaultFormat.bold = font.bold();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        rtf::Paragraph p;
        p.format = FromQt(b.blockFormat());
        p.markFormat = FromQt(b.charFormat(), d.defaultFormat);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid()) continue;
            const QTextCharFormat cf = frag.charFormat();
            const rtf::CharFormat f = FromQt(cf, d.defaultFormat);
            if (cf.isImageFormat()) {
                const QTextImageFormat imf = cf.toImageFormat();
                rtf::Picture pic;
                if (imf.hasProperty(PicData)) {
                    const QByteArray data = imf.property(PicData).toByteArray();
                    pic.data.assign(data.constData(), static_cast<size_t>(data.size()));
                    pic.kind = static_cast<rtf::Picture::Kind>(imf.property(PicKind).toInt());
                    pic.sourceWords = imf.property(PicSourceWords).toString().toStdString();
                    pic.widthPx = imf.property(PicWidthPx).toInt();
                    pic.heightPx = imf.property(PicHeightPx).toInt();
                } else {
                    // A picture that came in some other way: take the image the document shows.
                    QVariant v = doc.resource(QTextDocument::ImageResource, QUrl(imf.name()));
                    QImage img = v.value<QImage>();
                    if (img.isNull()) continue;
                    pic = rtf::Picture::FromImage(img);
                }
                // The size comes from the image format and not from the stored data, so a picture
                // resized in the editor keeps its new size: 100 pixels wide becomes 1500 twips.
                if (imf.width() > 0) pic.goalWidth = static_cast<int>(std::lround(imf.width() * TwipsPerPixel));
                if (imf.height() > 0) pic.goalHeight = static_cast<int>(std::lround(imf.height() * TwipsPerPixel));
                // Qt joins neighbouring images of identical format into one fragment, with one
                // character for each. A run is written for every character, otherwise repeated
                // copies would shrink to one.
                for (int i = 0; i < frag.length(); ++i) {
                    rtf::Run r;
                    r.format = f;
                    r.picture = pic;
                    p.runs.push_back(r);
                }
                continue;
            }
            const QString text = frag.text();
            // Fragments that differ in Qt can be equal in RTF terms: sizes 11.9 and 12 both round
            // to 12. Such neighbours join into one run, while a picture between them keeps them
            // apart.
            if (!p.runs.empty() && !p.runs.back().isPicture() && p.runs.back().format == f)
                p.runs.back().text += text;
            else
                p.runs.push_back(rtf::Run{text, f, std::nullopt});
        }
        d.paragraphs.push_back(std::move(p));
    }
    return d;
}

} // namespace shell::forms
