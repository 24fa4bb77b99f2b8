// The steel quantities store is an ordinary SQLite file: Debian's sqlite3 program (installed by the test script)
// opens a store written by the collectors, finds it sound, sees the table and its eight indexes, and reads the
// rows back as they were written.
#include "quantities_fixture.h"

#include "beams/SteelCollectors.h"
#include "app/NewSlab.h"
#include "structure/Slabs.h"
#include "state/Project.h"
#include "tests/engine/outside_tools.h"

#include <QProcess>
#include <QStandardPaths>

using namespace quantities;
using namespace beams;

namespace {

// Runs sqlite3 on the file with one SQL text as an argument (no shell) and returns what it printed.
std::string Sqlite3(const std::string& file, const std::string& sql)
{
    const outside::ToolRun r = outside::Run(
        QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QString::fromStdString(file), QString::fromStdString(sql)},
        {20000, {}, false});
    if (r.code < 0) return "<no answer>";
    return r.out.toStdString() + r.err.toStdString();
}

TEST_F(QuantitiesStore, Sqlite3ReadsTheStoreAsWritten)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        GTEST_SKIP() << "sqlite3 is not installed (the test script installs it)";
    ASSERT_EQ(app::AddNewSlabRecord("GROUND"), app::NewSlabResult::Added);
    std::vector<structure::SlabRecord> slabs = structure::ReadSlabs(state::Project.Path);
    structure::SlabRecord s = slabs[0];
    s.MeshDiameter = 8;
    s.MeshSpacingX = 20;
    s.MeshSpacingY = 25;
    s.MeshWidth = 300;
    s.MeshLength = 500;
    s.MeshWelded = 0;
    ASSERT_TRUE(structure::WriteSlab(state::Project.Path, 1, s));
    state::Project.SheetNo = 3;
    std::string slab = "GROUND", description;
    int32_t bar = 0;
    float quantity = 0, diameter = 0, length = 0;
    int16_t sheet = 0, result = 1;
    SaveCielBarQnt(state::Project.Path, slab, bar, quantity, diameter, length, sheet, description, result);
    ASSERT_EQ(result, 0);
    {
        IronStore store(state::Project.Path);
        SteelRow r = row(3, -10, 5, 2, 0, 3);
        r.Quantity = 2.5f;
        r.Description = "Footing F5";
        ASSERT_TRUE(store.upsert(r));
    }
    CloseIronMdb();
    const std::string file = project("Iron.MDB");

    EXPECT_EQ(Sqlite3(file, "PRAGMA integrity_check;"), "ok\n");
    const std::string schema = Sqlite3(file, ".schema");
    EXPECT_NE(schema.find("CREATE TABLE SteelQntTable"), std::string::npos) << schema;
    for (const char* index : {"MAINKEY_INDEX", "BLDCLBEAM_INDEX", "SUBBUILDNO_INDEX", "CIELINDEX_INDEX",
                              "BEAMINDEX_INDEX", "IRONINDEX_INDEX", "GENERAL_INDEX", "SHEET_INDEX"})
        EXPECT_NE(schema.find(std::string("INDEX ") + index + " ON SteelQntTable"), std::string::npos) << index;
    EXPECT_NE(schema.find("CREATE UNIQUE INDEX MAINKEY_INDEX"), std::string::npos);
    EXPECT_EQ(Sqlite3(file, "SELECT MAINKEY, BLDCLBEAM, SUBBUILDNO, CIELINDEX, IRONINDEX, QUANTITY, LENGTH, SHTINDX, "
                            "DESCRIPTION FROM SteelQntTable ORDER BY MAINKEY;"),
              "03.-10.005.0002.000|03.-10.005|3|-10|2|2.5|300.0|3|Footing F5\n"
              "04.001.000.0001.003|04.001.000|4|1|1|37.0|500.0|3|#  8 20\\ 25\n");
    EXPECT_EQ(Sqlite3(file, "PRAGMA user_version;"), "1\n");
}

} // namespace
