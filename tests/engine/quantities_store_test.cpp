// The steel quantities store: keys, bar numbering, the file and its schema, add-or-update, refusal of files
// that are not a store, and the eight deleters.
#include "quantities_fixture.h"
#include "beams/SteelCollectors.h"
#include "state/Project.h"
#include "structure/QuantityRows.h"
#include "TestSupport.h"
#include "platform/Files.h"
#include "quantities/report/SteelReport.h"

#include <sqlite3.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>

using namespace quantities;
using namespace beams;

TEST(QuantitiesKeys, BuildsEachPartOrRefusesOneThatDoesNotFit)
{
    struct Case {
        int kind, slab, element;
        long long bar;
        int sheet;
        const char* key; // empty: refused
    } cases[] = {
        {1, 3, 12, 7, 2, "01.003.012.0007.002"},
        {4, 12, 0, 135, 1, "04.012.000.0135.001"},
        {3, -10, 5, 0, 0, "03.-10.005.0000.000"},
        {0, 0, 0, 0, 0, "00.000.000.0000.000"},
        {6, 999, 999, 9999, 999, "06.999.999.9999.999"},
        {1, 1, 1, 10000, 1, ""},   // bar 10000 would become 0000
        {1, 1000, 1, 1, 1, ""},    // slab
        {1, 1, 1000, 1, 1, ""},    // element
        {1, 1, 1, 1, 1000, ""},    // sheet
        {100, 1, 1, 1, 1, ""},     // kind
        {2, -100, 1, 1, 1, ""},    // a minus sign counts in the width
    };
    for (const Case& c : cases) {
        std::string key = "stale";
        const bool fits = MakeIronMainKey(key, c.kind, c.slab, c.element, c.bar, c.sheet);
        EXPECT_EQ(key, c.key) << c.kind << "/" << c.slab << "/" << c.element << "/" << c.bar << "/" << c.sheet;
        EXPECT_EQ(fits, std::string(c.key).size() == 19u);
    }
    EXPECT_EQ(ElementKey(3, -10, 5), "03.-10.005");
    EXPECT_EQ(ElementKey(1, 3, 12), "01.003.012");
    EXPECT_EQ(ElementKey(1, 3, 1000), "");
}

TEST(QuantitiesKeys, SteelKindSplitsAt3500)
{
    for (auto [stress, kind] : {std::pair{0, 1}, {2400, 1}, {3499, 1}, {3500, 2}, {4200, 2}})
        EXPECT_EQ(GetSteelKind(stress), kind) << stress;
}

TEST_F(QuantitiesStore, FirstOpenMakesTheTableAndItsEightIndexesOnce)
{
    ASSERT_TRUE(IronStore(state::Project.Path).ok());
    ASSERT_TRUE(std::filesystem::exists(project("Iron.MDB")));
    {
        IronStore s(state::Project.Path);
        QSqlQuery q(s.database());
        ASSERT_TRUE(q.exec("PRAGMA table_info(SteelQntTable)"));
        std::vector<std::string> fields;
        while (q.next()) fields.push_back(q.value(1).toString().toStdString());
        EXPECT_EQ(fields, (std::vector<std::string>{"MAINKEY", "BLDCLBEAM", "SUBBUILDNO", "CIELINDEX", "BEAMINDEX",
                                                     "IRONINDEX", "GENERAL", "QUANTITY", "IRONTYPE", "DIAMETER",
                                                     "LENGTH", "SHAPE", "SHTINDX", "DESCRIPTION"}));
        ASSERT_TRUE(q.exec("SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY rowid"));
        std::vector<std::string> indexes;
        std::string mainSql;
        while (q.next()) {
            indexes.push_back(q.value(0).toString().toStdString());
            if (indexes.back() == "MAINKEY_INDEX") mainSql = q.value(1).toString().toStdString();
        }
        EXPECT_EQ(indexes, (std::vector<std::string>{"MAINKEY_INDEX", "BLDCLBEAM_INDEX", "SUBBUILDNO_INDEX",
                                                      "CIELINDEX_INDEX", "BEAMINDEX_INDEX", "IRONINDEX_INDEX",
                                                      "GENERAL_INDEX", "SHEET_INDEX"}));
        EXPECT_NE(mainSql.find("UNIQUE"), std::string::npos);
        ASSERT_TRUE(q.exec("PRAGMA user_version") && q.next());
        EXPECT_EQ(q.value(0).toInt(), SchemaVersion);
        ASSERT_TRUE(s.upsert(row(1, 3, 1, 7, 2)));
    }
    // A second open (also after the program let go of every connection) finds the row and makes nothing anew.
    CloseIronMdb();
    IronStore again(state::Project.Path);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.rowCount(), 1);
    EXPECT_TRUE(told.empty());
}

TEST_F(QuantitiesStore, HighestBarNumberFollowsTheNumberingScheme)
{
    IronStore s(state::Project.Path);
    ASSERT_TRUE(s.ok());
    state::Project.SheetNo = 1;
    state::Project.BarMarkNumbering = 2;
    EXPECT_EQ(s.maxIronIndex(), 0); // empty table: the first bar gets 1
    ASSERT_TRUE(s.upsert(row(1, 1, 1, 4, 1)));
    ASSERT_TRUE(s.upsert(row(1, 1, 1, 9, 2)));
    ASSERT_TRUE(s.upsert(row(1, 2, 1, 6, 1)));
    struct Case {
        int16_t numbering;
        int16_t sheet;
        int32_t max;
        int16_t numberingAfter;
    } cases[] = {
        {1, 1, 9, 1}, {1, 3, 9, 1},   // whole project
        {2, 1, 6, 2}, {2, 2, 9, 2}, {2, 3, 0, 2},
        {0, 1, 6, 2}, {-3, 2, 9, 2},  // below 1: per sheet, and 2 written back
    };
    for (const Case& c : cases) {
        state::Project.BarMarkNumbering = c.numbering;
        state::Project.SheetNo = c.sheet;
        EXPECT_EQ(s.maxIronIndex(), c.max) << c.numbering << " sheet " << c.sheet;
        EXPECT_EQ(state::Project.BarMarkNumbering, c.numberingAfter);
    }
}

// A placement after a placement numbers on from the highest bar number the store last answered while nothing but
// its own rows changed since; every other change must show at the next question: a lower number written over the
// highest row, rows taken back, a row deleted, a change made through the store's connection by a statement of
// its own, and a row another connection commits. The driver's statements answer alike.
TEST_F(QuantitiesStore, TheHighestBarNumberFollowsEveryChange)
{
    for (const bool driverOnly : {false, true}) {
        SCOPED_TRACE(driverOnly ? "driver statements" : "engine statements");
        UseDriverStatementsOnlyForTest(driverOnly);
        for (const char* f : {"Iron.MDB", "Iron.MDB-wal", "Iron.MDB-shm"}) std::filesystem::remove(project(f));
        state::Project.BarMarkNumbering = 2;
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.ok());
        EXPECT_EQ(s.maxIronIndex(2), 0);
        ASSERT_TRUE(s.upsert(row(1, 1, 1, 7, 2)));
        EXPECT_EQ(s.maxIronIndex(2), 7);
        ASSERT_TRUE(s.upsert(row(1, 1, 1, 9, 1)));   // another sheet
        EXPECT_EQ(s.maxIronIndex(2), 7);
        EXPECT_EQ(s.maxIronIndex(1), 9);
        EXPECT_EQ(s.maxIronIndex(2), 7);

        SteelRow lower = row(1, 1, 1, 7, 2);
        lower.IronIndex = 3;
        ASSERT_TRUE(s.upsert(lower));
        EXPECT_EQ(s.maxIronIndex(2), 3);

        ASSERT_TRUE(s.begin());
        ASSERT_TRUE(s.upsert(row(1, 1, 1, 40, 2)));
        EXPECT_EQ(s.maxIronIndex(2), 40);
        s.rollback();
        EXPECT_EQ(s.maxIronIndex(2), 3);

        ASSERT_TRUE(s.upsert(row(1, 1, 2, 12, 2)));
        EXPECT_EQ(s.maxIronIndex(2), 12);
        ASSERT_TRUE(s.deleteByKey(IronMainKey(1, 1, 2, 12, 2)));
        EXPECT_EQ(s.maxIronIndex(2), 3);

        {
            QSqlQuery q(s.database());
            ASSERT_TRUE(q.exec("UPDATE SteelQntTable SET IRONINDEX = 21 WHERE IRONINDEX = 3"));
        }
        EXPECT_EQ(s.maxIronIndex(2), 21);

        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other_writer");
            db.setDatabaseName(QString::fromStdString(project("Iron.MDB")));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec("INSERT INTO SteelQntTable (MAINKEY, BLDCLBEAM, SUBBUILDNO, CIELINDEX, BEAMINDEX, "
                               "IRONINDEX, GENERAL, QUANTITY, IRONTYPE, DIAMETER, LENGTH, SHAPE, SHTINDX, DESCRIPTION) "
                               "VALUES ('01.001.003.0030.002', '01.001.003', 1, 1, 3, 30, 2, 1, 2, 12, 300, 1, 2, 'X'), "
                               "('01.001.003.0050.003', '01.001.003', 1, 1, 3, 50, 2, 1, 2, 12, 300, 1, 3, 'X')"))
                << q.lastError().text().toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase("other_writer");
        EXPECT_EQ(s.maxIronIndex(2), 30);
        state::Project.BarMarkNumbering = 1;
        EXPECT_EQ(s.maxIronIndex(2), 50);
    }
}

TEST_F(QuantitiesStore, StoringAKeyAgainReplacesItsRowInPlace)
{
    IronStore s(state::Project.Path);
    ASSERT_TRUE(s.ok());
    SteelRow a = row(1, 3, 12, 7, 2);
    SteelRow b = row(1, 3, 12, 8, 2);
    ASSERT_TRUE(s.upsert(a));
    ASSERT_TRUE(s.upsert(b));
    QSqlQuery q(s.database());
    ASSERT_TRUE(q.exec("SELECT rowid FROM SteelQntTable WHERE MAINKEY = '01.003.012.0007.002'") && q.next());
    const qlonglong rowid = q.value(0).toLongLong();

    a.Quantity = 2.0f * (1000.0f / 600.0f + 1.0f);
    a.Diameter = 12.345f;
    a.Length = 1234.567f;
    a.Description = "A description longer than twenty-five characters";
    ASSERT_TRUE(s.upsert(a));
    EXPECT_EQ(s.rowCount(), 2);
    ASSERT_TRUE(q.exec("SELECT rowid, QUANTITY, DIAMETER, LENGTH, DESCRIPTION, BLDCLBEAM FROM SteelQntTable "
                       "WHERE MAINKEY = '01.003.012.0007.002'") && q.next());
    EXPECT_EQ(q.value(0).toLongLong(), rowid); // updated, not deleted and inserted again
    // The reals are stored as single-precision values.
    EXPECT_EQ(q.value(1).toDouble(), static_cast<double>(2.0f * (1000.0f / 600.0f + 1.0f)));
    EXPECT_EQ(q.value(2).toDouble(), static_cast<double>(12.345f));
    EXPECT_EQ(q.value(3).toDouble(), static_cast<double>(1234.567f));
    EXPECT_EQ(q.value(4).toString().toStdString(), "A description longer than");
    EXPECT_EQ(q.value(5).toString().toStdString(), "01.003.012");

    a.Description = "";
    ASSERT_TRUE(s.upsert(a));
    EXPECT_EQ(s.rowByKey(a.MainKey)->Description, " ");
    // Equal element keys come back in key order.
    std::vector<SteelRow> rows = s.rowsOfElement("01.003.012");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].IronIndex, 7);
    EXPECT_EQ(rows[1].IronIndex, 8);
}

TEST_F(QuantitiesStore, AFileThatIsNotAStoreIsToldAndLeftUntouched)
{
    // A real store, cut short.
    {
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(s.begin());
        for (int i = 1; i <= 300; ++i) ASSERT_TRUE(s.upsert(row(1, 1, 1 + i / 100, i, 1)));
        ASSERT_TRUE(s.commit());
    }
    CloseIronMdb();
    const std::string whole = readFile(project("Iron.MDB"));
    ASSERT_GT(whole.size(), 8192u);

    std::string foreign;
    {
        const std::string path = project("foreign.db");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign_maker");
            db.setDatabaseName(QString::fromStdString(path));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec("CREATE TABLE Other (A TEXT)"));
            db.close();
        }
        QSqlDatabase::removeDatabase("foreign_maker");
        foreign = readFile(path);
    }
    std::string jet(4096, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    const std::pair<const char*, std::string> files[] = {
        {"empty", std::string()},
        {"garbage", std::string(3000, 'x')},
        {"old engine", jet},
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"no table", foreign},
    };
    for (const auto& [what, bytes] : files) {
        told.clear();
        writeFile(project("Iron.MDB"), bytes);
        EXPECT_FALSE(IronStore(state::Project.Path).ok()) << what;
        ASSERT_EQ(told.size(), 1u) << what;
        EXPECT_EQ(told[0], "The database cannot be opened or created.") << what;
        // A slab's deletion does nothing to such a file.
        structure::DeleteSlabQuantityRows(state::Project.Path, 1);
        EXPECT_EQ(readFile(project("Iron.MDB")), bytes) << what;
        EXPECT_FALSE(std::filesystem::exists(project("Iron.MDB-journal"))) << what;
        CloseIronMdb();
    }
}

TEST_F(QuantitiesStore, AStoreReplacedUnderTheSameNameIsOpenedAfresh)
{
    {
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.upsert(row(1, 1, 1, 1, 1)));
    }
    std::filesystem::remove(project("Iron.MDB"));
    IronStore fresh(state::Project.Path);
    ASSERT_TRUE(fresh.ok());
    EXPECT_EQ(fresh.rowCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(project("Iron.MDB")));
}

// ---- deleters ----

class QuantitiesDeleters : public QuantitiesStore {
protected:
    void SetUp() override
    {
        QuantitiesStore::SetUp();
        writeSlabs({{'1', "GROUND"}, {'0', "GONE"}, {'1', "FIRST"}});
        writeBeams(3, {{'1', "B1"}, {'1', "B2"}});
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.ok());
        for (const SteelRow& r : {
                 row(1, 3, 1, 1, 1), row(1, 3, 1, 2, 2),   // beam B1 of FIRST on sheets 1 and 2
                 row(1, 3, 2, 3, 2),                       // beam B2 of FIRST, sheet 2
                 row(1, 1, 1, 1, 2),                       // a beam of GROUND, sheet 2
                 row(5, 3, 0, 4, 2), row(5, 1, 0, 5, 2),   // ribs of FIRST and of GROUND
                 row(2, 3, 1, 6, 0, 2), row(2, 3, 2, 7, 0, 1), // column groups of FIRST
                 row(2, -10, 1, 8, 0, 2),                  // column-neck group
                 row(3, -10, 1, 9, 0, 2), row(3, -10, 2, 10, 0, 1), // footing groups on sheets 2 and 1
                 row(4, 3, 0, 11, 2),                      // FIRST's mesh
                 row(0, 3, 2, 12, 1),                      // a hand item of FIRST
                 row(0, -10, 3, 13, 2),                    // a foundation hand item
                 row(0, 0, 0, 14, 1),                      // a project extra item
             })
            ASSERT_TRUE(s.upsert(r));
        original = s.allRows();
        for (const SteelRow& r : original) all.insert(r.MainKey);
        state::Project.SheetNo = 2;
    }

    std::set<std::string> keys()
    {
        std::set<std::string> k;
        IronStore s(state::Project.Path);
        for (const SteelRow& r : s.allRows()) k.insert(r.MainKey);
        return k;
    }
    std::set<std::string> removed()
    {
        std::set<std::string> now = keys(), gone;
        std::set_difference(all.begin(), all.end(), now.begin(), now.end(), std::inserter(gone, gone.end()));
        return gone;
    }
    std::set<std::string> all;
    std::vector<SteelRow> original;
};

TEST_F(QuantitiesDeleters, EachRemovesExactlyTheRowsItOwns)
{
    struct Case {
        const char* what;
        std::function<void()> run;
        std::set<std::string> gone;
    };
    const Case cases[] = {
        {"slab 3", [] { structure::DeleteSlabQuantityRows(state::Project.Path, 3); },
         {"01.003.001.0001.001", "01.003.001.0002.002", "01.003.002.0003.002", "05.003.000.0004.002",
          "02.003.001.0006.000", "02.003.002.0007.000", "04.003.000.0011.002", "00.003.002.0012.001"}},
        {"slab 0", [] { structure::DeleteSlabQuantityRows(state::Project.Path, 0); }, {}},
        {"beam B1 on both sheets", [] {
             std::string slab = " first ", beam = "b1 ";
             DelBeamIronQnt(state::Project.Path, slab, beam);
             EXPECT_EQ(slab, "first");
             EXPECT_EQ(beam, "b1");
         },
         {"01.003.001.0001.001", "01.003.001.0002.002"}},
        {"a beam no longer in the file", [] {
             std::string slab = "FIRST", beam = "B9";
             DelBeamIronQnt(state::Project.Path, slab, beam);
         },
         {}},
        {"column group 1 of slab 3", [] { DelColsGrpIronQnt(state::Project.Path, 3, 1, 0); }, {"02.003.001.0006.000"}},
        {"neck group 1", [] { DelColsGrpIronQnt(state::Project.Path, 3, 1, 1); }, {"02.-10.001.0008.000"}},
        {"footing group 2", [] { DelFootsGrpIronQnt(state::Project.Path, 2); }, {"03.-10.002.0010.000"}},
        {"column groups of FIRST", [] {
             std::string slab = "FIRST";
             DelCielColsIronQnt(state::Project.Path, slab, 0);
         },
         {"02.003.001.0006.000", "02.003.002.0007.000"}},
        {"neck groups whatever the name", [] {
             std::string slab = "GROUND";
             DelCielColsIronQnt(state::Project.Path, slab, 1);
         },
         {"02.-10.001.0008.000"}},
        {"ribs of FIRST", [] {
             std::string slab = "FIRST";
             DelCielRipsIronQnt(state::Project.Path, slab);
         },
         {"05.003.000.0004.002"}},
        {"ribs of a blank name", [] {
             std::string slab = "   ";
             DelCielRipsIronQnt(state::Project.Path, slab);
         },
         {}},
    };
    for (const Case& c : cases) {
        // Each case starts from the full store.
        {
            IronStore s(state::Project.Path);
            for (const SteelRow& r : original) ASSERT_TRUE(s.upsert(r));
        }
        c.run();
        EXPECT_EQ(removed(), c.gone) << c.what;
    }
    EXPECT_TRUE(told.empty());
}

TEST_F(QuantitiesDeleters, SlabZeroAndABlankRibNameDoNotEvenOpenTheStore)
{
    std::filesystem::remove(project("Iron.MDB"));
    CloseIronMdb();
    structure::DeleteSlabQuantityRows(state::Project.Path, 0);
    std::string blank = "  ";
    DelCielRipsIronQnt(state::Project.Path, blank);
    EXPECT_FALSE(std::filesystem::exists(project("Iron.MDB")));
}

TEST_F(QuantitiesStore, WorkDoneWhileAStoreHoldsATransactionIsPartOfIt)
{
    IronStore batch(state::Project.Path);
    ASSERT_TRUE(batch.begin());
    {
        IronStore inner(state::Project.Path);
        ASSERT_TRUE(inner.begin());
        ASSERT_TRUE(inner.upsert(row(1, 1, 1, 1, 1)));
        ASSERT_TRUE(inner.commit());
    }
    {
        IronStore failing(state::Project.Path);
        ASSERT_TRUE(failing.begin());
        ASSERT_TRUE(failing.upsert(row(1, 1, 2, 2, 1)));
        failing.rollback();   // only its own part goes
    }
    structure::DeleteSlabQuantityRows(state::Project.Path, 7);   // a deleter nests too
    EXPECT_EQ(batch.rowCount(), 1);
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(IronStore(state::Project.Path).rowCount(), 1);

    // An outer rollback takes back what the inner parts had committed.
    ASSERT_TRUE(batch.begin());
    {
        IronStore inner(state::Project.Path);
        ASSERT_TRUE(inner.begin());
        ASSERT_TRUE(inner.upsert(row(1, 1, 3, 3, 1)));
        ASSERT_TRUE(inner.commit());
    }
    batch.rollback();
    EXPECT_EQ(IronStore(state::Project.Path).rowCount(), 1);
    EXPECT_TRUE(told.empty());
}

// ---- the journal while the program holds the store, and at rest ----

namespace {

// The file's own journal form, from its header: 1 the rollback journal, 2 the write-ahead log (bytes 18 and 19).
int JournalForm(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string head(20, '\0');
    if (!in.read(head.data(), 20) || head[18] != head[19]) return 0;
    return head[18];
}

// The rows and the soundness of the file as a reader outside the program sees them (its own connection).
struct OutsideLook {
    long long rows = -1;
    std::string integrity;
};
OutsideLook LookFromOutside(const std::string& path)
{
    OutsideLook look;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "outside_look");
        db.setDatabaseName(QString::fromStdString(path));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec("SELECT COUNT(*) FROM SteelQntTable") && q.next()) look.rows = q.value(0).toLongLong();
            if (q.exec("PRAGMA integrity_check") && q.next()) look.integrity = q.value(0).toString().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("outside_look");
    return look;
}

} // namespace

// While the program holds the store its commits go to a log beside it; once the program lets go, the log is in
// the file and gone, and the file is in its rollback journal again, as a reader outside the program expects it.
TEST_F(QuantitiesStore, HeldTheStoreLogsItsCommitsAndLetGoItRestsInItsRollbackJournal)
{
    const std::string path = project("Iron.MDB");
    {
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(s.begin());
        for (int bar = 1; bar <= 12; ++bar) ASSERT_TRUE(s.upsert(row(1, 2, 3, bar, 1)));
        ASSERT_TRUE(s.commit());
        QSqlQuery q(s.database());
        ASSERT_TRUE(q.exec("PRAGMA journal_mode") && q.next());
        EXPECT_EQ(q.value(0).toString(), "wal");
    }
    EXPECT_TRUE(std::filesystem::exists(path + "-wal"));
    EXPECT_EQ(JournalForm(path), 2);
    CloseIronMdb();
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(path + "-shm"));
    EXPECT_EQ(JournalForm(path), 1);
    const OutsideLook look = LookFromOutside(path);
    EXPECT_EQ(look.rows, 12);
    EXPECT_EQ(look.integrity, "ok");
    EXPECT_EQ(JournalForm(path), 1);   // the reader changed nothing
    EXPECT_TRUE(told.empty());
}

// A program killed (SIGKILL) while it holds the store leaves the file in the log form with the log beside it. What
// it committed is there at the next opening, what it had not committed is not, the file is sound, and letting
// go of it puts it back in its rollback journal with nothing beside it.
TEST_F(QuantitiesStore, AKilledProgramLosesNoCommittedRowAndTheNextOpeningPutsTheFileRight)
{
    const std::string path = project("Iron.MDB");
    {
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.upsert(row(5, 1, 0, 1, 1)));   // what was there before
    }
    CloseIronMdb();
    const std::string before = readFile(path);
    struct Case {
        const char* what;
        bool commit;
        long long rowsAfter;
    } cases[] = {
        {"killed right after a placement's commit", true, 1 + 40},
        {"killed inside a placement's transaction", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseIronMdb();
        writeFile(path, before);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Forty placements of one row each commit on their own, as placing does; then one more is cut short.
            bool ok = true;
            {
                IronStore s(state::Project.Path);
                for (int bar = 1; bar <= 40 && c.commit; ++bar)
                    ok = ok && s.begin() && s.upsert(row(1, 1, 1, bar, 1)) && s.commit();
                ok = ok && s.begin() && s.upsert(row(1, 1, 2, 99, 1));
            }
            IronStore held(state::Project.Path);
            if (ok && held.begin() && held.upsert(row(1, 1, 3, 98, 1))) ::kill(::getpid(), SIGKILL);
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not reach its kill";
        EXPECT_TRUE(std::filesystem::exists(path + "-wal"));
        EXPECT_EQ(JournalForm(path), 2);
        {
            IronStore s(state::Project.Path);
            ASSERT_TRUE(s.ok());
            EXPECT_EQ(s.rowCount(), c.rowsAfter);
            EXPECT_FALSE(s.rowByKey(IronMainKey(1, 1, 2, 99, 1)).has_value());
            EXPECT_FALSE(s.rowByKey(IronMainKey(1, 1, 3, 98, 1)).has_value());
            EXPECT_EQ(s.rowByKey(IronMainKey(1, 1, 1, 40, 1)).has_value(), c.commit);
            QSqlQuery q(s.database());
            ASSERT_TRUE(q.exec("PRAGMA integrity_check") && q.next());
            EXPECT_EQ(q.value(0).toString(), "ok");
        }
        CloseIronMdb();
        EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
        EXPECT_FALSE(std::filesystem::exists(path + "-shm"));
        EXPECT_EQ(JournalForm(path), 1);
        EXPECT_EQ(LookFromOutside(path).rows, c.rowsAfter);
    }
    EXPECT_TRUE(told.empty());
}

namespace {

// Leaves a store in the log form with no log beside it, as another program that reads it with SQLite's own
// library does after this one was killed: its connection switches the file to the log, and closing the last
// connection writes the log in and removes it with its index, the header still saying "log".
void LeaveInTheLogForm(const std::string& path)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const int rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL; SELECT COUNT(*) FROM SteelQntTable;", nullptr,
                                nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK);
    ASSERT_EQ(JournalForm(path), 2);
    ASSERT_FALSE(std::filesystem::exists(path + "-wal"));
    ASSERT_FALSE(std::filesystem::exists(path + "-shm"));
}

// The names of the files in a folder, sorted.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// A store left in the log form with no log beside it is put back in its rollback journal as soon as it is opened,
// by either way the store writes: only read, nothing is made beside it; written, its commits go to the log while
// the program holds it, and let go it rests in its journal again with every row.
TEST_F(QuantitiesStore, AStoreLeftInTheLogFormWithoutItsLogIsBackInItsJournalOnceOpened)
{
    const std::string path = project("Iron.MDB");
    for (bool driverOnly : {false, true}) {
        SCOPED_TRACE(driverOnly ? "driver statements" : "engine statements");
        UseDriverStatementsOnlyForTest(driverOnly);
        std::filesystem::remove(path);
        {
            IronStore s(state::Project.Path);
            for (int bar = 1; bar <= 11; ++bar) ASSERT_TRUE(s.upsert(row(1, 2, 3, bar, 1)));
        }
        CloseIronMdb();
        LeaveInTheLogForm(path);
        {
            IronStore s(state::Project.Path);
            ASSERT_TRUE(s.ok());
            EXPECT_EQ(s.rowCount(), 11);
            EXPECT_EQ(JournalForm(path), 1);
            EXPECT_EQ(FilesIn(state::Project.Path), std::vector<std::string>{"Iron.MDB"});
            IronStore again(state::Project.Path);
            EXPECT_EQ(again.rowsOfElement(ElementKey(1, 2, 3)).size(), 11u);
            EXPECT_TRUE(s.upsert(row(1, 2, 3, 12, 1)));
            EXPECT_TRUE(std::filesystem::exists(path + "-wal"));   // held and written: the log
        }
        CloseIronMdb();
        EXPECT_EQ(FilesIn(state::Project.Path), std::vector<std::string>{"Iron.MDB"});
        EXPECT_EQ(JournalForm(path), 1);
        const OutsideLook look = LookFromOutside(path);
        EXPECT_EQ(look.rows, 12);
        EXPECT_EQ(look.integrity, "ok");
    }
    EXPECT_TRUE(told.empty());
}

// A store another program holds open in the log form cannot change its form: it is read and written as it is,
// and goes back to its rollback journal once the program lets it go after the other one.
TEST_F(QuantitiesStore, AStoreAnotherProgramHoldsInTheLogFormGoesBackOnceBothLetGo)
{
    const std::string path = project("Iron.MDB");
    {
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.upsert(row(1, 1, 1, 1, 1)));
    }
    CloseIronMdb();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode = WAL; SELECT COUNT(*) FROM SteelQntTable;", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    {
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.ok());
        EXPECT_EQ(s.rowCount(), 1);
        EXPECT_TRUE(s.upsert(row(1, 1, 1, 2, 1)));
        EXPECT_EQ(JournalForm(path), 2);
    }
    sqlite3_close(other);
    CloseIronMdb();
    EXPECT_EQ(FilesIn(state::Project.Path), std::vector<std::string>{"Iron.MDB"});
    EXPECT_EQ(JournalForm(path), 1);
    EXPECT_EQ(LookFromOutside(path).rows, 2);
    EXPECT_TRUE(told.empty());
}

// A project in a folder that cannot be written (a CD, a read-only share, a copy kept for reference) has its store
// read whole, whatever form a kill or another reader left it in, by either way the store writes: the report
// counts every row, the store is opened as often as a redraw opens it without a word to the user, and nothing in
// the folder is made or changed. A row cannot be written there: refused, the file as it was.
TEST_F(QuantitiesStore, AStoreInAFolderThatCannotBeWrittenIsReadWholeAndNothingIsWritten)
{
    const std::string path = project("Iron.MDB");
    const auto fill = [this] {
        IronStore s(state::Project.Path);
        for (int bar = 1; bar <= 11; ++bar) ASSERT_TRUE(s.upsert(row(0, 0, 0, bar, 1)));
    };
    // A writer killed right after its commit: the rows are in the log beside the file, with the log's index.
    const auto killedWhileHeld = [&] {
        CloseIronMdb();
        const pid_t pid = ::fork();
        if (pid == 0) {
            IronStore s(state::Project.Path);
            bool ok = s.begin();
            for (int bar = 1; bar <= 11 && ok; ++bar) ok = s.upsert(row(0, 0, 0, bar, 1));
            if (ok && s.commit()) ::kill(::getpid(), SIGKILL);
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
    };
    struct Case {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"in its rollback journal", [&] { fill(); CloseIronMdb(); }},
        {"in the log form without its log", [&] { fill(); CloseIronMdb(); LeaveInTheLogForm(path); }},
        {"in the log form with its log beside it (killed while held)", [&] { killedWhileHeld(); }},
        // The rows are in the log alone, and the log's index cannot be made in the folder.
        {"in the log form with its log but not the log's index",
         [&] {
             killedWhileHeld();
             std::filesystem::remove(path + "-shm");
             std::ifstream log(path + "-wal", std::ios::binary | std::ios::ate);
             ASSERT_GT(static_cast<long long>(log.tellg()), 0);
         }},
    };
    testsupport::TempFolder reports;   // the report's file goes where it can be written
    // Where the program keeps a private copy it reads from: nothing is left there once the store is closed.
    testsupport::TempFolder scratch;
    const QByteArray keepTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(scratch.path()));
    for (bool driverOnly : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (driverOnly ? ", driver statements" : ", engine statements"));
            UseDriverStatementsOnlyForTest(driverOnly);
            for (const std::string& name : FilesIn(state::Project.Path)) std::filesystem::remove(project(name));
            c.make();
            std::map<std::string, std::string> before;
            for (const std::string& name : FilesIn(state::Project.Path)) before[name] = readFile(project(name));
            told.clear();
            {
                testsupport::ReadOnlyFolder readOnly(state::Project.Path);
                for (int redraw = 0; redraw < 4; ++redraw) {
                    IronStore s(state::Project.Path);
                    ASSERT_TRUE(s.ok());
                    EXPECT_EQ(s.rowsOfElement(ElementKey(0, 0, 0)).size(), 11u);
                }
                IronStore s(state::Project.Path);
                // Extra items of the project, 11 rows of 2 bars of 12 mm, 300 cm: 11 x 2 x 0.888 x 3 = 58.608 kg.
                report::DiameterTable catalogue;
                catalogue.rows = {{12, 1.131f, 0.888f}};
                report::ReportRequest rq;
                rq.mode = report::ExtraItems;
                rq.form = report::DetailedSchedule;
                rq.filters[1] = 1;
                report::ReportContext cx;
                cx.prompts.assign(75, std::string());
                const int fileNo = platform::FreeFile();
                platform::OpenOutput(fileNo, reports.file("REPORT.TXT"));
                report::ReportResult r;
                {
                    report::ReportOutput out(fileNo);
                    r = report::RunQuantityReport(s, catalogue, rq, cx, out);
                }
                platform::Close(fileNo);
                EXPECT_EQ(r.rows, 11);
                EXPECT_NEAR(r.total, 58.608, 1e-3);
                EXPECT_FALSE(s.upsert(row(0, 0, 0, 12, 1)));
                EXPECT_EQ(s.rowCount(), 11);
            }
            CloseIronMdb();
            std::map<std::string, std::string> after;
            for (const std::string& name : FilesIn(state::Project.Path)) after[name] = readFile(project(name));
            EXPECT_TRUE(after == before);
            EXPECT_TRUE(told.empty()) << told.front();
            EXPECT_TRUE(FilesIn(scratch.path()).empty());
        }
    if (keepTmp.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", keepTmp);
}

// A log left beside a store that is gone is not taken by the store made anew under its name.
TEST_F(QuantitiesStore, AStaleLogIsNotTakenByANewStore)
{
    const std::string path = project("Iron.MDB");
    // A killed program's log, then its store removed by hand: the next store starts empty and sound.
    const pid_t pid = ::fork();
    if (pid == 0) {
        IronStore s(state::Project.Path);
        if (s.begin() && s.upsert(row(1, 1, 1, 3, 1)) && s.commit()) ::kill(::getpid(), SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
    std::filesystem::remove(path);
    {
        IronStore fresh(state::Project.Path);
        ASSERT_TRUE(fresh.ok());
        EXPECT_EQ(fresh.rowCount(), 0);
        EXPECT_TRUE(fresh.upsert(row(1, 1, 1, 4, 1)));
    }
    CloseIronMdb();
    EXPECT_EQ(LookFromOutside(path).rows, 1);
    EXPECT_EQ(LookFromOutside(path).integrity, "ok");
    EXPECT_TRUE(told.empty());
}

// A row that counts no steel (a quantity, a diameter or a length of 0, below 0 or no number) is never stored, by
// either way the store writes: refused and told, the row that carries its key kept as it was. Rows of that kind an
// earlier build left are taken out when the store is opened, and the others kept.
TEST_F(QuantitiesStore, RowsThatCountNoSteelAreRefusedAndThoseLeftByEarlierBuildsGoAtOpening)
{
    const std::string path = project("Iron.MDB");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float quantity, diameter, length;
    } junk[] = {{"quantity 0", 0, 8, 7}, {"diameter 0", 2, 0, 300}, {"length 0", 2, 12, 0},
                {"all 0", 0, 0, 0},      {"quantity below 0", -1, 12, 300}, {"length no number", 2, 12, nan}};
    for (bool driverOnly : {false, true}) {
        SCOPED_TRACE(driverOnly ? "driver statements" : "engine statements");
        UseDriverStatementsOnlyForTest(driverOnly);
        std::filesystem::remove(path);
        IronStore s(state::Project.Path);
        const SteelRow kept = row(4, 1, 0, 5, 1);
        ASSERT_TRUE(s.upsert(kept));
        for (const Case& c : junk) {
            SCOPED_TRACE(c.what);
            told.clear();
            for (const std::string& key : {kept.MainKey, IronMainKey(4, 1, 0, 6, 1)}) {
                SteelRow r = row(4, 1, 0, std::stoi(key.substr(11, 4)), 1);
                r.Quantity = c.quantity;
                r.Diameter = c.diameter;
                r.Length = c.length;
                EXPECT_FALSE(s.upsert(r));
            }
            EXPECT_EQ(s.allRows(), std::vector<SteelRow>{*s.rowByKey(kept.MainKey)});
            EXPECT_EQ(s.rowByKey(kept.MainKey)->Quantity, kept.Quantity);
            ASSERT_EQ(told.size(), 2u);
            EXPECT_EQ(told[0], QuantityPrompt(MsgNothingCounted) + " (" + kept.MainKey + ")");
        }
        told.clear();
    }
    CloseIronMdb();

    // An older store: the main rib's mesh label as a row "#  8 50\ 50" of quantity 0, a rib elevation's stirrup
    // set without stirrups (quantity 0, 0 mm, length 0), a row without a length, and two rows that count steel.
    std::filesystem::remove(path);
    {
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.upsert(row(1, 1, 2, 1, 1)));
        ASSERT_TRUE(s.upsert(row(5, 1, 0, 2, 1)));
    }
    CloseIronMdb();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const char* older =
            "INSERT INTO SteelQntTable VALUES ('04.001.000.0003.001', '04.001.000', 4, 1, 0, 3, 2, 0, 1, 8, 7, 1, 1, "
            "'#  8 50\\ 50');"
            "INSERT INTO SteelQntTable VALUES ('01.001.002.0004.001', '01.001.002', 1, 1, 2, 4, 2, 0, 1, 0, 0, 3, 1, "
            "'R1');"
            "INSERT INTO SteelQntTable VALUES ('00.000.000.0005.001', '00.000.000', 0, 0, 0, 5, 1, 4, 2, 12, NULL, 1, "
            "1, 'X');";
        const int rc = sqlite3_exec(db, older, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK);
    }
    ASSERT_EQ(LookFromOutside(path).rows, 5);
    for (bool driverOnly : {false, true}) {
        SCOPED_TRACE(driverOnly ? "driver statements" : "engine statements");
        UseDriverStatementsOnlyForTest(driverOnly);
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.ok());
        std::vector<std::string> keys;
        for (const SteelRow& r : s.allRows()) keys.push_back(r.MainKey);
        EXPECT_EQ(keys, (std::vector<std::string>{"01.001.002.0001.001", "05.001.000.0002.001"}));
    }
    CloseIronMdb();
    EXPECT_EQ(LookFromOutside(path).rows, 2);
    EXPECT_EQ(LookFromOutside(path).integrity, "ok");
    EXPECT_TRUE(told.empty());
}
