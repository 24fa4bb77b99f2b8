#pragma once
// Whether a report's pictures fit on the page: read back from its RTF file by our own reader, and as LibreOffice
// placed them in its PDF. A picture wider than the text width is cut at the page edge by a word processor.
#include "shell/rtf/RtfDocument.h"
#include "tests/engine/outside_tools.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace picturefit {

// Text width of the narrower of A4 (21 cm) and Letter (8.5 in) paper, in cm, less the margins a word
// processor uses: the file's own, or 1.25 in a side (the RTF default) when it sets none.
inline double TextWidthCm(const shell::rtf::Document& doc)
{
    double paper = std::min(21.0, 8.5 * 2.54);
    double margins = 2 * 1.25 * 2.54;
    if (doc.page) {
        paper = std::min(paper, doc.page->paperWidth / 567.0);
        margins = (doc.page->marginLeft + doc.page->marginRight) / 567.0;
    }
    return paper - margins;
}

// Every picture of the RTF file ends before the right margin: its paragraph's indent, the pictures before it on
// the line and its own shown width. Returns the number of pictures seen.
inline int ExpectRtfPicturesFit(const std::string& rtfPath)
{
    shell::rtf::Document doc;
    EXPECT_TRUE(shell::rtf::LoadFile(rtfPath, doc)) << rtfPath;
    const double limit = TextWidthCm(doc);
    int n = 0;
    for (const shell::rtf::Paragraph& p : doc.paragraphs) {
        double right = (p.format.leftIndent + p.format.firstLineIndent) / 567.0;
        for (const shell::rtf::Run& r : p.runs) {
            if (!r.isPicture()) continue;
            ++n;
            right += r.picture->shownWidth() / 567.0;
            EXPECT_LE(right, limit + 0.01) << rtfPath << ": picture " << n << " of " << r.picture->widthPx << " x "
                                           << r.picture->heightPx << " px ends at " << right << " cm";
            // Shown in its own proportions.
            if (r.picture->widthPx > 0 && r.picture->heightPx > 0) {
                EXPECT_NEAR(double(r.picture->shownHeight()) / r.picture->shownWidth(),
                            double(r.picture->heightPx) / r.picture->widthPx, 0.02)
                    << rtfPath << ": picture " << n;
            }
        }
    }
    return n;
}

// Every image of a PDF that LibreOffice made from an RTF file without page settings lies within its page's text
// width (LibreOffice sets such a page 1 in from each side), as pdftohtml places them. Returns the images seen.
inline int ExpectPdfImagesFit(const QString& pdfPath, const QString& workFolder)
{
    const QString tool = QStandardPaths::findExecutable("pdftohtml");
    EXPECT_FALSE(tool.isEmpty()) << "pdftohtml is not installed";
    if (tool.isEmpty()) return 0;
    QDir().mkpath(workFolder);
    // It writes the images it lists in the work folder.
    const QString xml = outside::OutputOf(tool, {"-xml", "-zoom", "1", "-stdout", pdfPath, workFolder + "/fit"}, workFolder);
    const QRegularExpression pageRe(R"re(<page number="(\d+)"[^>]* width="([\d.]+)")re");
    const QRegularExpression imageRe(
        R"re(<image top="([-\d.]+)" left="([-\d.]+)" width="([\d.]+)" height="([\d.]+)")re");
    int n = 0;
    double pageWidth = 0;
    QString page;
    for (const QString& line : xml.split('\n')) {
        const QRegularExpressionMatch pm = pageRe.match(line);
        if (pm.hasMatch()) {
            page = pm.captured(1);
            pageWidth = pm.captured(2).toDouble();
            continue;
        }
        const QRegularExpressionMatch im = imageRe.match(line);
        if (!im.hasMatch()) continue;
        ++n;
        const double left = im.captured(2).toDouble(), width = im.captured(3).toDouble();
        EXPECT_GE(left, 0) << pdfPath.toStdString() << " page " << page.toStdString();
        EXPECT_LE(left + width, pageWidth - 72 + 1)
            << pdfPath.toStdString() << " page " << page.toStdString() << ": an image " << width
            << " pt wide ends at " << left + width << " of " << pageWidth;
    }
    EXPECT_GT(pageWidth, 0) << xml.left(300).toStdString();
    return n;
}

} // namespace picturefit
