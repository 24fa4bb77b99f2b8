// Our RTF opened by readers that are not ours: unrtf (converting to HTML) and, when it is installed,
// LibreOffice converting to PDF and to text. Each check is skipped when its program is missing.
#include "shell/rtf/RtfDocument.h"
#include "shell/rtf/RtfWriter.h"

#include "tests/engine/TestSupport.h"
#include "tests/engine/outside_tools.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell::rtf;

namespace {

// A report-like document: base font, indented bold lines, styles, a tabbed table, Hebrew, a picture and a
// page break.
Document ReportDocument()
{
    Document d;
    Builder b(d);
    b.reset("Courier New", 11, true);
    d.codePage = 1255;
    b.append("Report of beam B1", 850.5, 15, true, true);
    CharFormat f = b.baseFormat();
    f.bold = false;
    f.italic = true;
    b.appendRun("slanted words", f);
    f.italic = false;
    f.underline = true;
    b.appendRun(" underlined words", f);
    b.endParagraph();
    b.appendTabbedRow({"Bar", "Count", "Length"}, {{2000, TabKind::Left}, {4000, TabKind::Right}}, 850.5, 11, false);
    b.append(QString::fromUtf8("שלום."), 850.5, 11, false, true);
    QImage img(30, 12, QImage::Format_RGB32);
    img.fill(Qt::red);
    b.appendImage(img);
    b.endParagraph();
    b.endParagraph();
    b.pageBreak();
    b.append("Second page {braces} \\ backslash", 0, 11, true, true);
    return d;
}

// The program runs in a temporary folder of its own, which is its home too: unrtf writes the pictures it meets
// into its working folder, LibreOffice its settings into the home folder.
QString RunProgram(const QString& program, const QStringList& args, int timeoutMs = 120000)
{
    return outside::OutputOf(program, args, {}, timeoutMs);
}

} // namespace

TEST(RtfExternalReaders, UnrtfFindsTheRunsAndTheirStyles)
{
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    if (unrtf.isEmpty()) GTEST_SKIP() << "unrtf is not installed";
    testsupport::TempFolder tmp;
    ASSERT_TRUE(SaveFile(tmp.file("report.rtf"), ReportDocument()));

    const QString html = RunProgram(unrtf, {"--html", QString::fromStdString(tmp.file("report.rtf"))});
    ASSERT_FALSE(html.isEmpty());
    EXPECT_TRUE(html.contains("<b>Report of beam B1</b>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<i>slanted words</i>"));
    EXPECT_TRUE(html.contains("<u> underlined words</u>"));
    EXPECT_TRUE(html.contains("Courier New"));
    EXPECT_TRUE(html.contains("font-size:15pt"));
    EXPECT_TRUE(html.contains("Second page {braces} \\ backslash"));
    // Hebrew decoded from code page 1255: shin and lamed.
    EXPECT_TRUE(html.contains("&#1513;") && html.contains("&#1500;"));

    const QString text = RunProgram(unrtf, {"--text", QString::fromStdString(tmp.file("report.rtf"))});
    EXPECT_TRUE(text.contains("Bar") && text.contains("Count") && text.contains("Length"));
}

TEST(RtfExternalReaders, LibreOfficeConvertsTheReport)
{
    QString office = QStandardPaths::findExecutable("libreoffice");
    if (office.isEmpty()) office = QStandardPaths::findExecutable("soffice");
    if (office.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    testsupport::TempFolder tmp;
    ASSERT_TRUE(SaveFile(tmp.file("report.rtf"), ReportDocument()));
    const QString in = QString::fromStdString(tmp.file("report.rtf"));
    const QString outDir = QString::fromStdString(tmp.path());
    const QString profile = "-env:UserInstallation=file://" + outDir + "/profile";
    RunProgram(office, {profile, "--headless", "--convert-to", "pdf", "--outdir", outDir, in});
    const std::string pdf = tmp.read("report.pdf");
    ASSERT_GT(pdf.size(), 100u);
    EXPECT_EQ(pdf.substr(0, 4), "%PDF");

    RunProgram(office, {profile, "--headless", "--convert-to", "txt:Text (encoded):UTF8", "--outdir", outDir, in});
    const QString text = QString::fromUtf8(QByteArray::fromStdString(tmp.read("report.txt")));
    EXPECT_TRUE(text.contains("Report of beam B1"));
    EXPECT_TRUE(text.contains("Bar\tCount\tLength"));
    EXPECT_TRUE(text.contains(QString::fromUtf8("שלום")));
    EXPECT_TRUE(text.contains("Second page {braces} \\ backslash"));
}
