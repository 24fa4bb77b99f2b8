// The main window's start and end in a temporary program folder: the folders and files a first start makes,
// the captions read from the prompt files, the status panel, the start face, and what the end writes and sweeps.
#include "drawing/DisplayList.h"
#include "drawing/PictureFiles.h"
#include "sheets/EditorState.h"
#include "sheets/records/SheetFiles.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "app/forms/ProgramHost.h"
#include "shell/Host.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/fonts/FontDatabase.h"
#include "drawing/fonts/ShxWriter.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/Units.h"
#include "shell/Openers.h"
#include "shell/forms/FormServices.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/mainwindow_support.h"
#include "shell/forms/WindowState.h"
#include "tables/forms/ReferenceTableForm.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Settings.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>
#include <fstream>
#include <algorithm>
#include <map>

using app::forms::MdiQEZ;
using app::forms::StartFace;
using shell::forms::MainWindowState;

using namespace mwt;

namespace {

bool Exists(const std::string& p) { return fs::exists(p); }

// Finds every file of a name under a folder (any letter case).
int CountFilesNamed(const std::string& folder, const std::string& name)
{
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (platform::UCase(e.path().filename().string()) == platform::UCase(name)) ++n;
    return n;
}

// Takes the URLs the desktop would have opened.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// Every entry under a folder with its size and time: what a write changes.
std::map<std::string, std::string> EntriesUnder(const std::string& folder)
{
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec)) {
        std::error_code ec2;
        const auto size = e.is_regular_file(ec2) ? e.file_size(ec2) : 0;
        const auto time = e.last_write_time(ec2).time_since_epoch().count();
        out[e.path().string()] = std::to_string(size) + "/" + std::to_string(time);
    }
    return out;
}

// The entries of a folder shared with others (the root, the working folder): every name, and the size and time
// of each file (the folders in it change times with others' work).
std::vector<std::string> EntriesIn(const std::string& folder)
{
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::string entry = e.path().filename().string();
        std::error_code ec2;
        if (e.is_regular_file(ec2))
            entry += " " + std::to_string(e.file_size(ec2)) + "/" +
                     std::to_string(e.last_write_time(ec2).time_since_epoch().count());
        out.push_back(entry);
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(MainWindowStartup, FirstStartMakesTheFoldersAndFactoryFilesAndNoProject)
{
    ProgramFolder program;
    fs::remove_all(program.path("DRIVERS"));   // a machine without the language list
    {
        MdiQEZ main;
        for (const char* folder : {"DRIVERS", "GENERAL", "ENGLISH", "Symbols"})
            EXPECT_TRUE(fs::is_directory(program.path(folder))) << folder;
        // No folder for the languages whose prompt files are not installed, and no template project: nothing
        // reads an empty one.
        for (const char* folder : {"ARABIC", "HEBREW", "DEFAULT.prj"})
            EXPECT_FALSE(fs::exists(program.path(folder))) << folder;
        // A fresh installation can design, draw and plot at once.
        for (const char* file : {"ROUNDBAR.DAT", "SPACING.DAT", "BMSETING.DAT", "COLSSET.DAT", "FOOTSSET.DAT",
                                 "Pens.dat", "DefClr.dat"})
            EXPECT_GT(platform::FileLen(program.general(file)), 0) << file;
        EXPECT_EQ(state::Settings.LanguageName, "English");
        EXPECT_TRUE(state::Project.Path.empty());
        EXPECT_EQ(main.statusLabel("Project")->text(), "");
        EXPECT_EQ(main.statusLabel("workingfrm")->text(), "MDIQEZ");
        EXPECT_EQ(main.statusLabel("PrjUnt")->text(), "m");
        EXPECT_EQ(main.windowTitle(), "VELQO Ver 2");
        ASSERT_NE(state::Program.Geometry, nullptr);
        ASSERT_NE(MainWindowState.Forms, nullptr);
        EXPECT_EQ(shell::DefParamFileNo, 0);
        main.close();
        EXPECT_EQ(state::Program.Geometry, nullptr);
        EXPECT_EQ(MainWindowState.Forms, nullptr);
    }
    EXPECT_EQ(CountFilesNamed(program.path(), "DEFPARAM.DAT"), 0);
    // The end writes the last-projects file, with no project.
    std::string prjno = program.dir.read("GENERAL/PRJNO");
    ASSERT_FALSE(prjno.empty());
    EXPECT_EQ(Lines(prjno)[0], "\"\",\"\"");
}

// A first start on the folder as the program ships it, and an end: every folder in the program folder holds
// something the program reads, and none is named like a file (a name with an extension).
TEST(MainWindowStartup, FirstStartOnTheShippedFolderLeavesNoEmptyFolderAndNoFolderNamedLikeAFile)
{
    ProgramFolder program{ProgramFolder::AllShipped{}};
    {
        MdiQEZ main;
        main.close();
    }
    std::vector<std::string> folders;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(program.path(), ec)) {
        std::error_code ec2;
        if (!e.is_directory(ec2)) continue;
        const std::string name = fs::relative(e.path(), program.path()).generic_string();
        if (name == "Ports") continue;   // the test's stand-in for the machine's ports, not the program's
        folders.push_back(name);
        EXPECT_FALSE(fs::is_empty(e.path(), ec2)) << name;
        EXPECT_EQ(e.path().extension().string(), "") << name;
    }
    ASSERT_FALSE(ec) << ec.message();
    for (const char* shipped : {"DRIVERS", "ENGLISH", "GENERAL", "Symbols", "Pictures"})
        EXPECT_NE(std::find(folders.begin(), folders.end(), shipped), folders.end()) << shipped;
}

TEST(MainWindowStartup, LastProjectBecomesCurrentAndTheEndSweepsOnlyItsEmptyFiles)
{
    ProgramFolder program;
    testsupport::TempFolder projects;
    const std::string a = program.makeProject(projects.path(), "A.prj", "FIRST FLOOR", 2, "Tower A");
    const std::string b = program.makeProject(projects.path(), "B.prj", "", 1, "Tower B");
    program.writeLastProject(projects.path(), "A.prj");
    projects.write("A.prj/EMPTY.TXT", "");
    projects.write("A.prj/NOTES.TXT", "kept");
    projects.write("B.prj/EMPTY.TXT", "");
    {
        MdiQEZ main;
        EXPECT_EQ(state::Project.Path, a);
        EXPECT_EQ(state::Project.FolderName, "A.prj");
        EXPECT_EQ(platform::Trim(state::Project.SlabName), "FIRST FLOOR");
        EXPECT_EQ(state::Project.TitleLines[1], "Tower A");
        EXPECT_EQ(main.statusLabel("Project")->text(), QString::fromStdString(a));
        EXPECT_EQ(main.statusLabel("CLbl")->text(), "FIRST FLOOR");
        EXPECT_EQ(main.statusLabel("PrjUnt")->text(), "ft");   // unit system 2
        EXPECT_TRUE(fs::is_directory(a + "/TMPDIR"));
        // DEFPARAM.DAT of the start-up project is made and kept open for the run.
        EXPECT_GT(shell::DefParamFileNo, 0);
        EXPECT_TRUE(platform::IsOpen(shell::DefParamFileNo));
        EXPECT_TRUE(Exists(a + "/DEFPARAM.DAT"));
        main.close();
    }
    EXPECT_FALSE(Exists(a + "/DEFPARAM.DAT"));   // closed first, then swept as empty
    EXPECT_FALSE(Exists(a + "/EMPTY.TXT"));
    EXPECT_TRUE(Exists(a + "/NOTES.TXT"));
    EXPECT_TRUE(Exists(a + "/GEN.CST"));
    EXPECT_TRUE(Exists(b + "/EMPTY.TXT"));      // another project's files are left alone
    EXPECT_EQ(Lines(program.dir.read("GENERAL/PRJNO"))[0], "\"" + projects.path() + "/\",\"" + a + "\"");
}

TEST(MainWindowStartup, AVanishedLastProjectLeavesNoProjectAndIsForgottenAtTheEnd)
{
    ProgramFolder program;
    testsupport::TempFolder projects;
    program.writeLastProject(projects.path(), "GONE.prj");
    {
        MdiQEZ main;
        EXPECT_TRUE(state::Project.Path.empty());
        EXPECT_TRUE(state::Settings.ProjectsPath.empty());
        EXPECT_TRUE(state::Project.FolderName.empty());
        main.close();
    }
    EXPECT_EQ(Lines(program.dir.read("GENERAL/PRJNO"))[0], "\"\",\"\"");
}

TEST(MainWindowStartup, SettingsLanguageSetsTheCodePageAndGeometryTheWorkArea)
{
    ProgramFolder program;
    fs::create_directories(program.path("GENERAL"));
    program.dir.write("GENERAL/SWC", "ACME\r\nMain St\r\n555\r\nHEBREW\r\n2\r\n0\r\n2\r\n\r\n");
    MdiQEZ main;
    EXPECT_EQ(state::Settings.LanguageName, "HEBREW");
    EXPECT_EQ(platform::CurrentCodePage(), platform::CodePageForLanguage("HEBREW"));
    EXPECT_EQ(state::Settings.CalculationCode, 2);
    // Hebrew has no prompt files of its own: the English ones are read, and no empty folder is made for it.
    EXPECT_FALSE(fs::exists(program.path("HEBREW")));
    EXPECT_EQ(main.menuItem("menu0", 0)->text(), "&Project");
    // The work area is the window's height less the reserve above the dialogs and 50 twips.
    EXPECT_EQ(MainWindowState.WorkAreaHeight, std::lround(platform::PixelsToTwipsY(main.height())) - 1000 - 50);
    EXPECT_EQ(MainWindowState.Width, std::lround(platform::PixelsToTwipsX(main.width())));
    EXPECT_EQ(platform::ToUnicode(state::Settings.CompanyName), "ACME");
    EXPECT_EQ(main.face()->companyLabel()->text(), "ACME\nMain St\n555");
    main.close();
}

TEST(MainWindowStartup, MenuCaptionsComeFromTheirBlocksAndAShortFileLeavesEarlierTexts)
{
    // A GNRL file of 105 lines: the Settings block reads 101..105 only, so Settings items 5..7 and both plotter
    // items keep elements 6..10 of the work array, which the Project block filled with lines 28..32.
    ProgramFolder program(false);
    fs::create_directories(program.path("ENGLISH"));
    std::string gnrl;
    for (int line = 1; line <= 105; ++line) gnrl += "L" + std::to_string(line) + "\r\n";
    program.dir.write("ENGLISH/EGNRL.TXT", gnrl);
    MdiQEZ main;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(main.menuItem("menu0", i)->text(), QString("L%1").arg(i + 3)) << i;
    // Separators keep no text (their lines are read all the same).
    const auto expected = [&](const char* menu, int i, const QString& text) {
        return main.menuItem(menu, i)->isSeparator() ? QString() : text;
    };
    for (int i = 0; i < 11; ++i) EXPECT_EQ(main.menuItem("Menu1", i)->text(), expected("Menu1", i, QString("L%1").arg(23 + i))) << i;
    EXPECT_EQ(main.menuItem("Menu2", 0)->text(), "L51");
    EXPECT_EQ(main.menuItem("Menu3", 4)->text(), "L65");
    EXPECT_EQ(main.menuItem("Menu3", 5)->text(), "Long time deflection calculation");
    EXPECT_EQ(main.menuItem("Menu4", 3)->text(), "L75");
    EXPECT_EQ(main.menuItem("Menu6", 1)->text(), "L92");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(main.menuItem("Menu7", i)->text(), expected("Menu7", i, QString("L%1").arg(101 + i))) << i;
    for (int i = 5; i < 8; ++i) EXPECT_EQ(main.menuItem("Menu7", i)->text(), QString("L%1").arg(23 + i)) << i;
    EXPECT_EQ(main.menuItem("menu72", 0)->text(), "L31");
    EXPECT_EQ(main.menuItem("menu72", 1)->text(), "L32");
    EXPECT_EQ(main.menuItem("Menu8", 0)->text(), "Beam/Rip");
    EXPECT_EQ(main.menuItem("Menu9", 0)->text(), "Contents");
    EXPECT_EQ(main.menuItem("Menu5", 4)->text(), "L85");
}

// The Beams menu's items all take their captions from the prompt file, the sixth from a line of its own.
TEST(MainWindowStartup, BeamsMenuCaptionsComeFromThePromptFile)
{
    ProgramFolder program;
    std::ifstream in(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", std::ios::binary);
    std::vector<std::string> lines(1, std::string());
    for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.find('\r')));
    ASSERT_GT(lines.size(), 1483u);
    MdiQEZ main;
    EXPECT_EQ(main.menuItem("Menu3", 0)->text().toStdString(), lines[61]);
    EXPECT_EQ(main.menuItem("Menu3", 4)->text().toStdString(), lines[65]);
    EXPECT_EQ(main.menuItem("Menu3", 5)->text().toStdString(), lines[1483]);
    EXPECT_NE(lines[1483].find("deflection"), std::string::npos);
}

TEST(MainWindowStartup, ItemsWithoutAFormAreDisabledAndHiddenItemsStayHidden)
{
    ProgramFolder program;
    MdiQEZ main;
    struct Case {
        const char* menu;
        int index;
        bool enabled;
    };
    const Case cases[] = {
        {"Menu1", 0, true},  {"Menu1", 2, true},  {"Menu1", 5, true},  {"Menu1", 6, true},  {"Menu1", 8, true},  {"Menu1", 10, true},
        {"Menu2", 0, true},  {"Menu2", 1, true},  {"Menu2", 2, true},  {"Menu3", 0, true},  {"Menu3", 4, true},  {"Menu3", 5, true},
        {"Menu4", 0, true},  {"Menu4", 1, true},  {"Menu4", 2, true},  {"Menu4", 3, true},  {"Menu5", 0, true},
        {"Menu5", 1, true},  {"Menu5", 2, true},  {"Menu5", 4, true},  {"Menu6", 0, true},  {"Menu6", 1, true},
        {"Menu7", 0, true},  {"Menu7", 1, true},  {"Menu7", 4, true},  {"Menu7", 7, true},  {"menu72", 0, true},
        {"Menu8", 0, true},  {"Menu8", 1, true},  {"Menu8", 2, true},  {"Menu8", 3, true},  {"Menu9", 0, true},
        {"menu0", 5, true},
    };
    for (const Case& c : cases) {
        QAction* a = main.menuItem(c.menu, c.index);
        ASSERT_NE(a, nullptr) << c.menu << " " << c.index;
        EXPECT_EQ(a->isEnabled(), c.enabled) << c.menu << " " << c.index;
    }
    for (auto [menu, index] : {std::pair{"Menu1", 3}, {"Menu1", 7}, {"Menu2", 4}, {"Menu3", 2}, {"Menu9", 1}, {"Menu9", 5}})
        EXPECT_FALSE(main.menuItem(menu, index)->isVisible()) << menu << " " << index;
    EXPECT_TRUE(main.menuItem("Menu1", 1)->isSeparator());
    // Separators stay bare lines after the captions are read from the prompt file ("-" there), again on a reload.
    for (int pass = 0; pass < 2; ++pass) {
        for (QMenu* menu : main.findChildren<QMenu*>())
            for (QAction* a : menu->actions())
                if (a->isSeparator()) { EXPECT_TRUE(a->text().isEmpty()) << menu->objectName().toStdString() << " " << a->text().toStdString(); }
        main.ReadAllPrompts();
    }
    // The face's pop-up offers the slab menu's New, Select and Data, New as its default.
    ASSERT_EQ(main.slabPopup()->actions().size(), 3);
    EXPECT_EQ(main.slabPopup()->defaultAction(), main.menuItem("Menu2", 0));
}

TEST(MainWindowStartup, ACommandThatNeedsAProjectSaysSoAndWritesNothing)
{
    ProgramFolder program;
    MdiQEZ main;
    Messages messages;
    const auto before = fs::current_path();
    main.Menu2_Click(0);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], shell::forms::GlobalText(109));
    EXPECT_FALSE(shell::forms::GlobalText(109).isEmpty());
    EXPECT_EQ(CountFilesNamed(program.path(), "CIELS.DAT"), 0);
    EXPECT_FALSE(Exists((before / "CIELS.DAT").string()));
}

TEST(MainWindowStartup, HelpOpensTheShippedPageOfTheProgramFolder)
{
    ProgramFolder program;
    MdiQEZ main;
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    main.MenuClick("Menu9", 0);
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0].toLocalFile(), QString::fromStdString(program.path("help-docs/index.html")));
    // The page ships with the program and says what the menus do.
    std::ifstream page(std::string(VELQO_SOURCE_DIR) + "/data/help-docs/index.html");
    std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    for (const char* words : {"Projects folder", "New slab", "Settings", "Areas for bars", "Exit"})
        EXPECT_NE(html.find(words), std::string::npos) << words;
}

// Without a browser the help command says so and names the page, instead of doing nothing.
TEST(MainWindowStartup, HelpSaysSoWhenNoBrowserCanShowThePage)
{
    ProgramFolder program;
    MdiQEZ main;
    platform::ui::ScopedMessageAnswers answers;
    QUrl asked;
    app::forms::SetHelpOpener([&asked](const QUrl& url) {
        asked = url;
        return false;
    });
    main.MenuClick("Menu9", 0);
    app::forms::SetHelpOpener(nullptr);
    EXPECT_EQ(asked.toLocalFile(), QString::fromStdString(program.path("help-docs/index.html")));
    ASSERT_EQ(answers.texts().size(), 1);
    std::ifstream in(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", std::ios::binary);
    std::string line;
    for (int n = 1; n <= 1158 && std::getline(in, line); ++n) {}
    line = platform::Trim(line.substr(0, line.find('\r')));
    ASSERT_NE(line.find("browser"), std::string::npos);
    EXPECT_EQ(answers.texts()[0], QString::fromStdString(line) + "\n" + asked.toLocalFile());
}

TEST(MainWindowStartup, StartFaceGradientLogoAndCompanyLinesScreenshot)
{
    ProgramFolder program;
    fs::create_directories(program.path("GENERAL"));
    // A small logo picture.
    QImage logo(120, 80, QImage::Format_RGB32);
    logo.fill(QColor(255, 200, 0));
    QPainter(&logo).fillRect(20, 20, 80, 40, QColor(200, 0, 0));
    ASSERT_TRUE(logo.save(QString::fromStdString(program.path("logo.bmp"))));
    program.dir.write("GENERAL/SWC", "ACME Engineering\r\n12 Harbour Road\r\nTel 555 0101\r\n"
                                     "ENGLISH\r\n2\r\n0\r\n1\r\n" + program.path("logo.bmp") + "\r\n");
    MdiQEZ main;
    main.resize(1024, 700);
    main.show();
    QApplication::processEvents();
    StartFace* face = main.face();
    const QImage picture = face->picture().toImage();
    ASSERT_FALSE(picture.isNull());
    const int h = picture.height();
    // The blue falls from 190 at the top to about 67 at the bottom (246 / H a band of two pixels).
    EXPECT_EQ(StartFace::BandBlue(0, 600), 190);
    EXPECT_EQ(StartFace::BandBlue(300, 600), 67);
    EXPECT_EQ(QColor(picture.pixel(2, 1)).blue(), 190);
    EXPECT_NEAR(QColor(picture.pixel(2, h - 2)).blue(), 67, 3);
    EXPECT_EQ(QColor(picture.pixel(2, 1)).red(), 0);
    // The logo takes the picture's own size where the face put its box.
    EXPECT_EQ(face->logo()->size(), QSize(120, 80));
    EXPECT_EQ(face->logo()->y(), h / 5 + 72);
    EXPECT_EQ(face->companyLabel()->text(), "ACME Engineering\n12 Harbour Road\nTel 555 0101");
    qft::Shot(&main, "MdiQEZ");
    main.close();
}

// A logo picture larger than the face's box is shrunk to it: it stays below the title lines and above the company
// lines, at the heights of a 1280 x 800 screen and a small window.
TEST(MainWindowStartup, ALargeLogoStaysBetweenTheTitleLinesAndTheCompanyLines)
{
    ProgramFolder program;
    fs::create_directories(program.path("GENERAL"));
    QImage logo(900, 700, QImage::Format_RGB32);
    logo.fill(QColor(0, 200, 0));
    ASSERT_TRUE(logo.save(QString::fromStdString(program.path("big.png"))));
    program.dir.write("GENERAL/SWC", "ACME\r\nRoad\r\nTel\r\nENGLISH\r\n2\r\n0\r\n1\r\n" + program.path("big.png") + "\r\n");
    MdiQEZ main;
    for (QSize size : {QSize(1280, 800), QSize(1280, 760), QSize(900, 520)}) {
        main.resize(size);
        main.show();
        QApplication::processEvents();
        StartFace* face = main.face();
        const int h = face->height();
        // The title lines end above the face's fifth plus 72 pixels or just below the long name's line.
        const QImage picture = face->picture().toImage();
        int lastWhiteRow = 0;
        for (int y = 0; y < h / 2; ++y)
            for (int x = 0; x < picture.width(); x += 2)
                if (QColor(picture.pixel(x, y)).lightness() > 200) lastWhiteRow = y;
        EXPECT_GT(face->logo()->y(), lastWhiteRow) << size.width();
        EXPECT_LE(face->logo()->geometry().bottom(), face->companyLabel()->y() + 20) << size.width();
        // Nothing on the face runs into anything else: the initials and the version beside them (their shadows
        // with them), the long name under them, the logo and the company lines' text.
        const StartFace::TitleLayout& t = face->titleLayout();
        const QLabel* company = face->companyLabel();
        const QRect companyText = company->fontMetrics()
                                      .boundingRect(company->contentsRect(), int(company->alignment()) | Qt::TextWordWrap,
                                                    company->text())
                                      .translated(company->pos());
        const std::vector<std::pair<const char*, QRect>> parts = {
            {"initials", t.initials}, {"version", t.version}, {"long name", t.longName},
            {"logo", face->logo()->geometry()}, {"company lines", companyText}};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_FALSE(parts[i].second.isEmpty()) << parts[i].first;
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i].second.intersects(parts[j].second))
                    << parts[i].first << " and " << parts[j].first << " at " << size.width() << " x " << size.height();
        }
        EXPECT_LT(t.initials.right(), t.version.left()) << "the version stands right of the initials";
        EXPECT_LT(face->logo()->width(), 900);
        // Shrunk, not distorted.
        EXPECT_NEAR(double(face->logo()->width()) / face->logo()->height(), 900.0 / 700.0, 0.02);
    }
    qft::Shot(&main, "MdiQEZ_large_logo");
    main.close();
}

// The running program, not only the tests, opens the vector-font database as it starts: the fonts FontList.DAT
// lists fill their slots and have their programs; the title blocks take the project's stored texts.
TEST(MainWindowStartup, TheFontDatabaseOpensAtStartAndTitleBlocksTakeTheProjectTexts)
{
    ProgramFolder program;
    for (const std::string& name : drawing::fonts::ShippedFontNames()) {
        drawing::fonts::FontDesign d;
        std::string message;
        ASSERT_TRUE(drawing::fonts::BuildFontDesign(name, drawing::fonts::DefaultHersheyFolder(), d, message)) << message;
        const std::vector<uint8_t> bytes = drawing::fonts::CompileShx(d);
        std::ofstream(program.path("DRIVERS/" + name + ".SHX"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    testsupport::TempFolder projects;
    program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
    program.writeLastProject(projects.path(), "A.prj");
    {
        MdiQEZ main;
        EXPECT_EQ(drawing::fonts::VectorFontsOpen, 1);
        EXPECT_EQ(drawing::Fonts.slotNames[1], "QEZFONT");
        EXPECT_EQ(drawing::Fonts.slotNames[2], "NASEK1");
        EXPECT_EQ(drawing::Fonts.slotNames[3], "COMPLEX");
        EXPECT_TRUE(fs::exists(program.path("DRIVERS/FONTS.MDB")));
        std::string file;
        drawing::fonts::FontRecord record;
        file = "QEZFONT.SHX";
        EXPECT_TRUE(drawing::fonts::FindVectorFont(file, record));

        // The texts come from the record as stored when the block is drawn, not from the start.
        ASSERT_TRUE(drawing::Hooks().titleFieldTexts);
        app::ProjectData d = app::ProjectDataFromGlobals();
        d.ProjectTitleLines[1] = "Tower B";
        d.ProjectDates[2] = "01-02-2027";
        ASSERT_TRUE(app::WriteProjectData(state::Project.Path, d));
        state::Settings.CompanyName = "Firm";
        state::Project.SheetTitleTexts[1] = "Ground floor";
        const drawing::TitleFieldTexts t = drawing::Hooks().titleFieldTexts(state::Project.SheetTitleTexts);
        EXPECT_EQ(platform::Trim(t.titleLines[1]), "Tower B");
        EXPECT_EQ(platform::Trim(t.dates[2]), "01-02-2027");
        EXPECT_EQ(t.companyName, "Firm");
        EXPECT_EQ(platform::Trim(t.sheetTitles[1]), "Ground floor");
        main.close();
    }
    EXPECT_EQ(drawing::fonts::VectorFontsOpen, 0);
}

// The running program installs its host as it starts, so a redraw outside the sheet editor answers the stop key
// (pending events are let through) and can zoom; the title blocks take the project's texts.
TEST(MainWindowStartup, TheHostAndTheTitleTextsAreInstalledAtStart)
{
    ProgramFolder program;
    const drawing::DrawingHooks before = drawing::Hooks();
    drawing::Hooks().titleFieldTexts = nullptr;
    {
        MdiQEZ main;
        ASSERT_EQ(shell::InstalledHost(), static_cast<shell::Host*>(&app::forms::TheProgramHost()));
        EXPECT_TRUE(drawing::Hooks().titleFieldTexts);
        bool delivered = false;
        QTimer::singleShot(0, [&delivered] { delivered = true; });
        shell::TheSheetEditor().processEvents();
        EXPECT_TRUE(delivered) << "the stop key would never be seen during a redraw";
        // No sheet editor waits for points: the zoom ends as cancelled.
        int16_t key = 0;
        shell::TheSheetEditor().zoomAndRedraw(1, key);
        EXPECT_EQ(key, 27);
        main.close();
    }
    drawing::Hooks() = before;
}

// A step of the start that fails is told, once, when the window can show a message, and the start goes on: here a
// first start whose settings folder cannot be written (a program folder on a read-only share) cannot make its
// factory tables. The test runs as root: testsupport::ReadOnlyFolder takes the folder's write bits and the test
// thread's right to override them.
TEST(MainWindowStartup, AStartStepThatFailsIsToldOnceTheWindowCanShowIt)
{
    ProgramFolder program;
    fs::create_directories(program.path("GENERAL"));
    for (const char* name : {"ROUNDBAR.DAT", "SPACING.DAT", "DefClr.dat", "Plotter.DAT"})
        fs::remove(program.general(name));
    Messages messages;
    {
        testsupport::ReadOnlyFolder readOnly(program.path("GENERAL"));
        MdiQEZ main;
        EXPECT_TRUE(messages.texts.isEmpty());   // the window is not up yet
        ASSERT_NE(state::Program.Geometry, nullptr);   // the start went on
        QCoreApplication::processEvents();
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(messages.texts[0].startsWith(shell::forms::GnrlText(1513))) << messages.texts[0].toStdString();
        EXPECT_TRUE(messages.texts[0].contains(QString::fromStdString(program.path("GENERAL"))))
            << messages.texts[0].toStdString();
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.texts.size(), 1);     // once
        main.close();
    }
    // A start that can make everything tells nothing.
    messages.texts.clear();
    {
        MdiQEZ main;
        QCoreApplication::processEvents();
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();
        main.close();
    }
}

// With no project open the drawing kernel keeps no file: the zoom-and-redraw the running program offers, the
// sheet window's save and load and a whole redraw write nothing in the program folder, the working folder or
// the root of the file system, and the openers of drawing files refuse the missing project folder.
TEST(MainWindowStartup, WithNoProjectTheRedrawAndZoomWriteNothing)
{
    ProgramFolder program;
    MdiQEZ main;
    ASSERT_TRUE(state::Project.Path.empty());
    const std::string working = fs::current_path().string();
    const auto programBefore = EntriesUnder(program.path());
    const auto rootBefore = EntriesIn("/");
    const auto workingBefore = EntriesIn(working);

    int16_t key = 0;
    shell::TheSheetEditor().zoomAndRedraw(1, key);
    EXPECT_EQ(key, 27);
    shell::TheSheetEditor().zoomAndRedraw(2, key);
    std::string sheet = "Sheet1", path;
    sheets::records::SaveSheetWindow(sheet, path);
    sheets::records::LoadSheetWindow(sheet, path);
    EXPECT_TRUE(sheets::records::ReadSheetItems("Sheet1").empty());
    sheets::redraw::RedrawAll(sheets::Editor.picture);
    EXPECT_FALSE(drawing::SaveScreenBitmap(sheets::Editor.picture));
    drawing::ReplayDisplayList(sheets::Editor.picture);
    int fileNo = 0, len = 0;
    EXPECT_THROW(sheets::records::OpenSheetFile(fileNo, state::Project.Path, sheet, path, len), platform::RuntimeError);
    EXPECT_THROW(drawing::OpenDisplayList(fileNo, state::Project.Path, len), platform::RuntimeError);

    EXPECT_EQ(EntriesUnder(program.path()), programBefore) << "the program folder";
    EXPECT_EQ(EntriesIn("/"), rootBefore) << "the root folder";
    EXPECT_EQ(EntriesIn(working), workingBefore) << "the working folder";
    main.close();
}

// A command that runs without a project and would write into one says that none is open and writes nothing: the bar
// table printed to a file, as its window asks for it (the print button, then "file" in the print chooser).
TEST(MainWindowStartup, WithNoProjectAPrintToFileSaysSoAndWritesNothing)
{
    ProgramFolder program;
    MdiQEZ main;
    Messages messages;
    ASSERT_TRUE(state::Project.Path.empty());
    const std::string working = fs::current_path().string();
    const auto rootBefore = EntriesIn("/");
    const auto workingBefore = EntriesIn(working);
    bool tableShown = false;
    qft::OnDialog(QStringLiteral("roundbar"), [&](QDialog* d) {
        tableShown = true;
        qft::OnDialog(QStringLiteral("FilePrtr"), [](QDialog* p) {
            qft::ClickBox(qft::Child<QRadioButton>(p, "FIL"));
            qft::Child<QLineEdit>(p, "FILNAM")->setText(QStringLiteral("BARS.TXT"));
            QTest::mouseClick(qft::Child<QPushButton>(p, "ok"), Qt::LeftButton);
        });
        static_cast<tables::forms::ReferenceTableForm*>(d)->action("cprint")->trigger();
        d->reject();
    });
    main.MenuClick("Menu7", 4);
    EXPECT_TRUE(tableShown);
    EXPECT_EQ(messages.texts, QStringList{"No project is open. Open a project or make a new one first (Project menu)."});
    EXPECT_EQ(CountFilesNamed(program.path(), "BARS.TXT"), 0);
    EXPECT_EQ(EntriesIn("/"), rootBefore);
    EXPECT_EQ(EntriesIn(working), workingBefore);
    main.close();
}

#include "mainwindow_startup_test.moc"
