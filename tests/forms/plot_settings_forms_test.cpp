// The plot settings forms from the main window: first-start files, the print styles form and the plotter form
// in its model choice and page-table modes, with the page-table report on paper (PDF) and in a file.
#include "platform/PainterPrinter.h"
#include "support/TestHost.h"
#include "platform/Text.h"
#include "plot/PlotterFile.h"
#include "shell/PrinterItemRecord.h"
#include "plot/forms/PlotForms.h"
#include "shell/Printing.h"
#include "shell/Prompts.h"
#include "app/forms/MdiQEZ.h"
#include "tables/forms/InputTableWidget.h"
#include "tables/forms/ReferenceTableForm.h"
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/walk_plot.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "tests/engine/outside_tools.h"

#include <QCheckBox>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using shell::PlotterConfig;

using namespace mwt;

namespace {

// Types through key events, because setText() would bypass a validator on the box. The Backspace
// removes the selected old text, so the box is emptied even when there are no keys to type.
void TypeInto(QLineEdit* box, const QString& keys)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, keys);
}

// The page-table report on a PDF file through the printing services.
class PdfTablePrinter : public tables::TablePrinter {
public:
    explicit PdfTablePrinter(const std::string& path) : pdf_(path) {}
    // The printing service fills in how many lines the header took, and that count is returned to
    // the table report.
    int PrintPageHeader(const std::string& title) override
    {
        int16_t lines = 0;
        shell::PrintPageHeader(pdf_, lines, 0, "Tower", "", "", "", title, 1);
        return lines;
    }
    void SetPrinterFontStyle(int style) override { shell::SetPrinterFontStyle(pdf_, static_cast<int16_t>(style)); }
    void PrintLine(const std::string& text) override { pdf_.printLine(text); }
    void StartPrinterPage() override { shell::StartPrinterPage(pdf_); }
    void EndPrinterDoc() override { shell::EndPrinterDoc(pdf_); }
    // Reads the program-wide setting at the time of the call, so a changed page length applies
    // without making a new printer.
    int LinesPerPage() const override { return shell::PrintLinesPerPage; }

private:
    platform::PdfPrinter pdf_;
};

// PrintServices() hands out one shared set of functions that tests overwrite. The copy taken here
// is put back on leaving the test, also when an ASSERT returns early, so later tests do not print
// through these replacements.
struct PrintServicesGuard {
    tables::forms::TablePrintServices keep = tables::forms::PrintServices();
    ~PrintServicesGuard() { tables::forms::PrintServices() = keep; }
};

} // namespace

TEST(PlotSettingsForms, FreshInstallationCanPlotAndTheWalkSavesBothForms)
{
    ProgramFolder program;
    app::forms::MdiQEZ main;
    // First start: a complete plotter file and the twelve default print styles.
    PlotterConfig c;
    int16_t ok = 0;
    // Nothing in the test has written these files, so finding them complete shows that starting
    // the main window made them.
    shell::ReadPlotterConfig("GENERAL", c, ok);
    EXPECT_EQ(ok, 1);
    // Twelve records of 63 bytes each, 756 in all; a missing or shortened record would change the
    // size.
    EXPECT_EQ(program.dir.read("GENERAL/PRINTER.DAT").size(), 12u * 63u);
    WalkPlot(main, QString());
}

TEST(PlotSettingsForms, PrintStylesFormRefusesAPageWithoutLinesAndSavesTheStyles)
{
    ProgramFolder program;
    fs::create_directories(program.path("GENERAL"));
    ASSERT_TRUE(shell::EnsurePrinterFile(shell::PrinterFilePath()));
    // The whole file as bytes, so the refused save below is shown to have changed nothing at all.
    const std::string before = program.dir.read("GENERAL/PRINTER.DAT");
    Messages messages;
    {
        plot::forms::Prntdata form;
        form.show();
        auto* lines = qft::Child<QLineEdit>(&form, "TXT1");
        EXPECT_EQ(lines->text(), "50");
        EXPECT_EQ(qft::Child<QLineEdit>(&form, "TxtSize")->text(), "12") << "style 1 shows first";
        // The number of lines starts at 0 here, which gives a page with no room to print. The save
        // must answer with one message, keep the form open and leave the file alone.
        TypeInto(lines, "0");
        QTest::mouseClick(qft::Child<QPushButton>(&form, "csave"), Qt::LeftButton);
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(messages.texts[0].contains("at least 1"));
        EXPECT_TRUE(form.isVisible()) << "the form stays open";
        EXPECT_EQ(program.dir.read("GENERAL/PRINTER.DAT"), before);

        // Style 3 (the date) made bold at size 10; a letter typed into the size box does nothing.
        qft::Child<QRadioButton>(&form, "tit3")->click();
        EXPECT_EQ(form.currentEntry(), 3);
        // A click toggles the box, so this makes style 3 bold only because its default is not
        // bold; the 1 read back below confirms it.
        qft::Child<QCheckBox>(&form, "CHK1_1")->click();
        auto* size = qft::Child<QLineEdit>(&form, "TxtSize");
        TypeInto(size, "1x0");
        EXPECT_EQ(size->text(), "10");
        TypeInto(lines, "60");
        qft::Shot(&form, "plot_printer_styles");
        QTest::mouseClick(qft::Child<QPushButton>(&form, "csave"), Qt::LeftButton);
        // Unlike the refused save, an accepted one closes the form.
        EXPECT_FALSE(form.isVisible());
    }
    const shell::PrinterItems items = shell::ReadPrinterItems(shell::PrinterFilePath());
    EXPECT_EQ(items[3].Bold, 1);
    EXPECT_FLOAT_EQ(items[3].FontSize, 10);
    // Entry 12 is no text style here: its Bold field carries the lines per page, so the 60 typed
    // into TXT1 comes back in it.
    EXPECT_EQ(items[12].Bold, 60);
    EXPECT_EQ(items[5].FontSize, 8) << "entries the form does not show are written back as read";
    EXPECT_EQ(shell::PrintStyleBold[3], 1) << "the program's styles are read again";
    // The value in memory must follow the file, since the reports take their page length from it.
    EXPECT_EQ(shell::PrintLinesPerPage, 60);
}

TEST(PlotSettingsForms, ModelChoicePreselectsTheStoredModelOrNothing)
{
    ProgramFolder program;
    fs::create_directories(program.path("GENERAL"));
    // A stored level and model, and the tab and list entry expected from them. Level 1 with no
    // model falls back to 7475, and names match without regard to case. Level 1.5 opens the first
    // tab but selects nothing, even though 7475 is in the list.
    struct Case {
        float level;
        const char* model;
        int tab;
        const char* selected;   // nullptr: nothing selected
    } cases[] = {{1, "", 0, "7475"},
                 {2, "hp designjet 750c", 1, "HP DesignJet 750C"},
                 {7, "HP DesignJet 330", 1, "HP DesignJet 330"},   // a level out of range is taken as 2
                 {1.5f, "7475", 0, nullptr},
                 {1, "Unknown plotter", 0, nullptr}};
    for (const Case& k : cases) {
        PlotterConfig c;
        c.setDefaults();
        // The level is kept in a cell of page table A, row 12, column 1, and so has to be set
        // after the defaults and before the file is written.
        c.PageTableA[12][1] = k.level;
        c.PlotterOutputDevice = k.model;
        ASSERT_TRUE(plot::WritePlotterConfig(program.path("GENERAL"), c));
        const std::string before = program.dir.read("GENERAL/Plotter.DAT");
        plot::forms::Plotdata form;
        // Mode 3 opens the form as the model choice; the page-table test below uses mode 2.
        int16_t mode = 3;
        form.START(mode);
        form.show();
        EXPECT_EQ(form.tabs()->currentIndex(), k.tab) << k.level;
        // Tabs count from 0 and the model lists from 1, so tab 0 goes with models(1).
        QListWidget* list = form.models(k.tab + 1);
        QListWidgetItem* item = list->currentItem();
        if (k.selected) {
            ASSERT_TRUE(item && item->isSelected()) << k.model;
            EXPECT_EQ(item->text(), k.selected);
        } else {
            // A list can have a current item that is not selected, so both states count as nothing
            // chosen.
            EXPECT_TRUE(!item || !item->isSelected()) << k.model;
            QTest::mouseClick(qft::Child<QPushButton>(&form, "CmdOk"), Qt::LeftButton);
            EXPECT_TRUE(form.isVisible()) << "OK does nothing until a model is chosen";
            EXPECT_EQ(program.dir.read("GENERAL/Plotter.DAT"), before);
        }
        if (k.level == 2) qft::Shot(&form, "plot_plotter_models");
    }
    // The model lists are shipped data: without them the choice says which file it could not read and offers none.
    fs::remove(program.path("DRIVERS/PLOTTERS.DAT"));
    Messages messages;
    plot::forms::Plotdata form;
    int16_t mode = 3;
    form.START(mode);
    // The message comes from START itself; the form has not been shown yet.
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(QString::fromStdString(platform::Trim(shell::PromptLine("GNRL", 1587)))));
    EXPECT_TRUE(messages.texts[0].endsWith(QString::fromStdString(program.path("DRIVERS/PLOTTERS.DAT"))));
    EXPECT_EQ(form.models(1)->count(), 0);
    EXPECT_EQ(form.models(2)->count(), 0);
}

TEST(PlotSettingsForms, PageTableEditSavePrintAndDelete)
{
    ProgramFolder program;
    fs::create_directories(program.path("GENERAL"));
    testsupport::TempFolder project;
    // The report is given a bare file name and is later read from this folder, so the project path
    // has to be set before printing.
    state::Project.Path = project.path();
    state::Prompts.Global = shell::LoadFormPrompts("GLBLPRM", 49, 120);
    PlotterConfig c;
    c.setDefaults();
    c.PlotterValues[4] = 2;        // table B is the selected one
    // Row 5, column 2 is the A4 value followed through the whole test: 21.587 shows as 21.59 on
    // the screen and in both reports, and is stored as 21.59 by the save.
    c.PageTableB[5][2] = 21.587f;  // shown and saved as 21.59
    ASSERT_TRUE(plot::WritePlotterConfig(program.path("GENERAL"), c));
    // Taken before the print services are replaced below, so the originals are what it restores.
    PrintServicesGuard guard;
    Messages messages;
    // Delete asks before it removes the file; this answer lets it go ahead.
    messages.answer = platform::ui::AnsYes;
    {
        plot::forms::Plotdata form;
        int16_t mode = 2;
        form.START(mode);
        form.show();
        // Keyboard focus needs an active window, and the keys below go to the grid's editor.
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(form.state().TableTitle.find("table B") != std::string::npos);
        EXPECT_FLOAT_EQ(static_cast<float>(form.state().cell(5, 2).toNumber()), 21.59f);
        // Row 1, column 1 (paper length of row 1): 30.5.
        tables::forms::InputTableWidget& grid = form.grid();
        QLineEdit* editor = grid.editor();
        ASSERT_TRUE(editor->isVisible());
        editor->selectAll();
        QTest::keyClicks(editor, "30.5");
        // Return enters the typed text into the table; the save below then takes it from there.
        QTest::keyClick(editor, Qt::Key_Return);
        qft::Shot(&form, "plot_page_table");
        ASSERT_TRUE(form.Save());

        // The report of the saved table into a file, then on paper.
        tables::forms::PrintServices().chooseOutput = [](tables::forms::PrintChoice& ch) {
            ch = {2, 2, "PAGES.TXT"};
            return true;
        };
        std::string shown;
        TestHost host;
        // Catches the request to show the finished report, so the test learns its path and the 6
        // passed with it without opening a viewer.
        host.onShowPrintFile = [&](const std::string& path, int head) {
            shown = path;
            EXPECT_EQ(head, 6);
        };
        form.Print();
        ASSERT_FALSE(shown.empty());
        const std::string report = project.read("PAGES.TXT");
        EXPECT_NE(report.find("@0:   A4     @1:  21.00  @2:  21.59  @3:   2.90  @4:   0.50  @5:   1.50  @6:"),
                  std::string::npos)
            << report;
        EXPECT_NE(report.find("@1:  30.50  "), std::string::npos);

        const std::string pdf = project.file("pages.pdf");
        tables::forms::PrintServices().chooseOutput = [](tables::forms::PrintChoice& ch) {
            ch.target = 1;
            return true;
        };
        // The path is captured by value because the function is kept in the shared services. A new
        // printer is made for each request and handed over to the caller.
        tables::forms::PrintServices().openPrinter = [pdf]() -> std::unique_ptr<tables::TablePrinter> {
            return std::make_unique<PdfTablePrinter>(pdf);
        };
        form.Print();
        // The -layout option keeps the columns of a row on one line, which the patterns below rely
        // on, and the final dash sends the text to standard output.
        const QString text = outside::OutputOf("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
        // Labels are cut to their 7-character field.
        EXPECT_TRUE(text.contains(QRegularExpression("ANSI A +30\\.50 +21\\.59"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression("A4 +21\\.00 +21\\.59 +2\\.90 +0\\.50 +1\\.50")));
        EXPECT_TRUE(text.contains("30.50"));
        EXPECT_TRUE(text.contains("118.90"));

        // Delete asks, removes the file and keeps the values on the screen.
        form.Delete();
        EXPECT_FALSE(platform::FileExists(program.general("Plotter.DAT")));
        EXPECT_FLOAT_EQ(static_cast<float>(form.state().cell(1, 1).toNumber()), 30.5f);
        // The file was just deleted, so this save has to write it anew from the values still in
        // the form. The checks after the block read that new file.
        ASSERT_TRUE(form.Save());
    }
    PlotterConfig back;
    int16_t ok = 0;
    shell::ReadPlotterConfig("GENERAL", back, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_FLOAT_EQ(back.PageTableB[1][1], 30.5f);
    EXPECT_FLOAT_EQ(back.PageTableB[5][2], 21.59f);
    // Table B now has 30.5 in the same cell, so 27.95 here shows that the edit went to the
    // selected table only.
    EXPECT_FLOAT_EQ(back.PageTableA[1][1], 27.95f) << "the other table is written back as it was";
    EXPECT_FLOAT_EQ(back.HpglLevel(), 1);
}
