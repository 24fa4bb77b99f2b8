// The font database: built from the listed shape files, rebuilt when it falls behind them, opened and closed by
// count, and never drawing a text with a font it does not know.
#include "fonts_test_support.h"
#include "shipped_prompts.h"

#include "platform/Text.h"
#include "state/Program.h"
#include "state/Settings.h"
#include "support/TestHost.h"

#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <filesystem>
#include <thread>

using drawing::fonts::VectorFontsOpen;

using namespace drawing::fonts;

namespace {

int Count(const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database("velqo_vector_fonts", false));
    if (!q.exec(sql) || !q.next()) return -1;
    return q.value(0).toInt();
}

void MakeNewer(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
}

} // namespace

TEST_F(FontTest, TheDatabaseHoldsEveryListedFontUnderItsListPosition)
{
    ASSERT_TRUE(LoadVectorFonts());
    EXPECT_EQ(VectorFontsOpen, 1);
    EXPECT_TRUE(platform::FileExists(state::Program.DriversPath() + "/FONTS.MDB"));
    const struct {
        std::string file;
        int fidx, above;
    } fonts[] = {{"QEZFONT.SHX", 1, 21}, {"NASEK1.SHX", 2, 27}, {"complex.shx", 3, 21}};
    for (const auto& f : fonts) {
        std::string name = f.file;
        FontRecord rec;
        ASSERT_TRUE(FindVectorFont(name, rec)) << f.file;
        EXPECT_EQ(name, platform::UCase(f.file));
        EXPECT_EQ(rec.fidx, f.fidx);
        EXPECT_EQ(rec.above, f.above);
        EXPECT_EQ(rec.fmin, 0);
        EXPECT_EQ(rec.content.size(), 1600u);
        std::array<int, 256> lengths{};
        std::array<std::string, 256> programs;
        ASSERT_TRUE(LoadFontPrograms(rec.fidx, lengths, programs));
        EXPECT_GT(lengths['A'], 0);
        EXPECT_EQ(static_cast<int>(programs['A'].size()), lengths['A']);
    }
    // Keys are the font number in two digits and the code in three.
    EXPECT_EQ(ProgramKey(3, 65), "03065");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PROGS WHERE FIDXASC = '03065' AND FIDX = 3 AND CHRASC = 65"), 1);
    // Every index has a name of its own in the database.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                    "('FIDX_INDEX', 'FNAME_INDEX', 'FIDXASC_INDEX', 'PROGS_FIDX_INDEX')"),
              4);
    std::string unknown = "NONE.SHX";
    FontRecord rec;
    EXPECT_FALSE(FindVectorFont(unknown, rec));
}

TEST_F(FontTest, AMissingShapeFileLeavesAGapAndAnEmptyListBuildsTheShippedFonts)
{
    WriteFontList({"QEZFONT", "", "MISSING", "COMPLEX"});
    ASSERT_TRUE(LoadVectorFonts());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM FONTS"), 2);
    EXPECT_EQ(Count("SELECT FIDX FROM FONTS WHERE FNAME = 'COMPLEX.SHX'"), 3);
    ShutDownVectorFonts();

    platform::RemoveFile(state::Program.DriversPath() + "/FONTS.MDB");
    platform::RemoveFile(state::Program.DriversPath() + "/FontList.DAT");
    ASSERT_TRUE(LoadVectorFonts());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM FONTS"), 3);
    EXPECT_EQ(drawing::Fonts.slotNames[2], "NASEK1");
}

TEST_F(FontTest, TheDatabaseIsRebuiltWhenItFallsBehindTheShapeFiles)
{
    WriteFontList({"QEZFONT"});
    ASSERT_TRUE(LoadVectorFonts());
    CloseVectorFonts();
    // A font added to the list later is compiled at the next opening.
    WriteFontList({"QEZFONT", "NASEK1"});
    ASSERT_TRUE(LoadVectorFonts());
    EXPECT_EQ(Count("SELECT FIDX FROM FONTS WHERE FNAME = 'NASEK1.SHX'"), 2);
    CloseVectorFonts();
    // A shape file newer than the database replaces its rows.
    fonttest::WriteBytes(state::Program.DriversPath() + "/QEZFONT.SHX", CompileShx(fonttest::Design("COMPLEX")));
    MakeNewer(state::Program.DriversPath() + "/QEZFONT.SHX");
    ASSERT_TRUE(LoadVectorFonts());
    ShxFileData complex;
    ReadShxFile(state::Program.DriversPath() + "/COMPLEX.SHX", complex);
    std::string name = "QEZFONT.SHX";
    FontRecord rec;
    ASSERT_TRUE(FindVectorFont(name, rec));
    EXPECT_EQ(rec.content, complex.content.substr(0, 1600));
    CloseVectorFonts();
    // A file that is no database at all is built anew.
    std::ofstream(state::Program.DriversPath() + "/FONTS.MDB", std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    ASSERT_TRUE(LoadVectorFonts());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM FONTS"), 2);
}

TEST_F(FontTest, ADatabaseThatRefusesItsRebuildIsToldInThePromptFilesWords)
{
    std::filesystem::create_directories(state::Program.Path + "/ENGLISH");
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT",
                               state::Program.Path + "/ENGLISH/EGNRL.TXT");
    // Both tables stand, with no font, so the database is taken as a font database that fell behind; a trigger
    // refuses the rebuild's first statement as a damaged or locked one would.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "refusing_fonts");
        db.setDatabaseName(QString::fromStdString(state::Program.DriversPath() + "/FONTS.MDB"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE FONTS (FIDX INTEGER, FNAME VARCHAR(12))"));
        ASSERT_TRUE(q.exec("CREATE TABLE PROGS (FIDX INTEGER)"));
        ASSERT_TRUE(q.exec("INSERT INTO PROGS VALUES (1)"));
        ASSERT_TRUE(q.exec("CREATE TRIGGER NO_DELETE BEFORE DELETE ON PROGS BEGIN SELECT RAISE(ABORT, 'kept'); END"));
        db.close();
    }
    QSqlDatabase::removeDatabase("refusing_fonts");
    TestHost host;
    const std::string keptLanguage = state::Settings.LanguageName;
    state::Settings.LanguageName = "English";
    EXPECT_TRUE(LoadVectorFonts());
    state::Settings.LanguageName = keptLanguage;

    ASSERT_EQ(host.told.size(), 1u);
    const std::string line = testsupport::ShippedPromptLine("EGNRL.TXT", 1635);
    const std::size_t marker = line.find("%1");
    ASSERT_NE(marker, std::string::npos);
    // The shipped words before and after the error, and SQLite's own text of it in between.
    EXPECT_EQ(host.told[0].substr(0, marker), line.substr(0, marker));
    EXPECT_NE(host.told[0].find("kept", marker), std::string::npos);
    EXPECT_EQ(host.told[0].find('%'), std::string::npos);
}

TEST_F(FontTest, ClosingOneUserKeepsTheDatabaseOpenForTheOthers)
{
    ASSERT_TRUE(LoadVectorFonts());   // the sheet editor
    ASSERT_TRUE(LoadVectorFonts());   // the bar editor
    CloseVectorFonts();               // the bar editor closes
    EXPECT_EQ(VectorFontsOpen, 1);
    std::string name = "COMPLEX.SHX";
    FontRecord rec;
    EXPECT_TRUE(FindVectorFont(name, rec));
    CloseVectorFonts();
    EXPECT_EQ(VectorFontsOpen, 0);
    EXPECT_FALSE(FindVectorFont(name, rec));
    CloseVectorFonts();               // one close too many changes nothing
    EXPECT_EQ(VectorFontsOpen, 0);
}

TEST_F(FontTest, AFontTheDatabaseDoesNotKnowDrawsNothingAndIsNotRemembered)
{
    ASSERT_TRUE(LoadVectorFonts());
    float x = 0, y = 0;
    // The previous text's font must not stand in for an unknown one.
    EXPECT_EQ(DrawVectorText(0.2f, "AB", FontPath("QEZFONT"), 2, 1, 0, 0, 0, x, y, 1, 0, sheets::Editor.picture, true), 2);
    fonttest::WriteBytes(state::Program.DriversPath() + "/EXTRA.SHX", CompileShx(fonttest::Design("COMPLEX")));
    recorder.reset();
    x = y = 0;
    EXPECT_EQ(DrawVectorText(0.2f, "AB", FontPath("EXTRA"), 2, 1, 0, 0, 0, x, y, 1, 0, sheets::Editor.picture, true), 0);
    EXPECT_TRUE(fonttest::Strokes(recorder).empty());
    CloseVectorFonts();
    // Once listed, the same path draws: the failure was not kept.
    WriteFontList({"QEZFONT", "NASEK1", "COMPLEX", "EXTRA"});
    ASSERT_TRUE(LoadVectorFonts());
    EXPECT_EQ(DrawVectorText(0.2f, "AB", FontPath("EXTRA"), 2, 1, 0, 0, 0, x, y, 1, 0, sheets::Editor.picture, true), 2);
    // With the database closed, a font already selected still draws from memory.
    CloseVectorFonts();
    EXPECT_EQ(DrawVectorText(0.2f, "AB", FontPath("EXTRA"), 2, 1, 0, 0, 0, x, y, 1, 0, sheets::Editor.picture, true), 2);
    EXPECT_EQ(DrawVectorText(0.2f, "AB", FontPath("COMPLEX"), 2, 1, 0, 0, 0, x, y, 1, 0, sheets::Editor.picture, true), 0);
    // So does one whose file went away since; a font never selected needs its file.
    platform::RemoveFile(state::Program.DriversPath() + "/EXTRA.SHX");
    platform::RemoveFile(state::Program.DriversPath() + "/NASEK1.SHX");
    EXPECT_EQ(DrawVectorText(0.2f, "AB", FontPath("EXTRA"), 2, 1, 0, 0, 0, x, y, 1, 0, sheets::Editor.picture, true), 2);
    EXPECT_EQ(DrawVectorText(0.2f, "AB", FontPath("NASEK1"), 2, 1, 0, 0, 0, x, y, 1, 0, sheets::Editor.picture, true), -1);
}

TEST_F(FontTest, FontListReadsTrimmedNamesIntoFifteenSlots)
{
    std::vector<std::string> names{"  QEZFONT  ", ""};
    for (int i = 0; i < 20; ++i) names.push_back("F" + std::to_string(i));
    WriteFontList(names);
    std::array<std::string, 16> fontSlots;
    int16_t count = 0;
    ReadFontList(fontSlots, count);
    EXPECT_EQ(count, 15);
    EXPECT_EQ(fontSlots[1], "QEZFONT");
    EXPECT_EQ(fontSlots[2], "F0");
    EXPECT_EQ(fontSlots[15], "F13");
    platform::RemoveFile(state::Program.DriversPath() + "/FontList.DAT");
    ReadFontList(fontSlots, count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(fontSlots[1].empty());
}
