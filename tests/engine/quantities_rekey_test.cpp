// Deleting a slab or a beam structure through the slab and structure operations, with quantity rows present:
// the element's rows go, and every later element, now under a lower record number, still finds its own rows.
#include "quantities_fixture.h"

#include "platform/Paths.h"
#include "app/NewSlab.h"
#include "structure/BeamSettings.h"
#include "structure/BeamStructures.h"
#include "structure/Slabs.h"
#include "state/Program.h"
#include "state/Project.h"

#include <map>

using app::AddNewSlabRecord;
using app::NewSlabResult;

using namespace quantities;
using namespace structure;

namespace {

class QuantityRowsFollowElements : public QuantitiesStore {
protected:
    // Slab s gets structures "<s>-1" .. "<s>-n" and rows of every kind, each described by its owner.
    void addSlab(const std::string& name, int structures)
    {
        ASSERT_EQ(AddNewSlabRecord(name), NewSlabResult::Added);
        const int n = state::Project.SlabNo;
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.ok());
        for (int k = 1; k <= structures; ++k) {
            const std::string beam = name + "-" + std::to_string(k);
            ASSERT_TRUE(CreateStructure(state::Project.Path, n, beam, SlabMaterials{250, 4100, 2400},
                                        SettingsForNewBeam(state::Program.GeneralPath(), 1)).written);
            for (int bar = 1; bar <= 2; ++bar) ASSERT_TRUE(s.upsert(described(1, n, k, 10 * k + bar, 1, beam)));
            ASSERT_TRUE(s.upsert(described(1, n, k, 10 * k + 5, 2, beam)));   // the same beam on sheet 2
            ASSERT_TRUE(s.upsert(described(2, n, k, 50 + k, 0, name + " group " + std::to_string(k))));
        }
        ASSERT_TRUE(s.upsert(described(5, n, 0, 90, 1, name + " ribs")));
        ASSERT_TRUE(s.upsert(described(4, n, 0, 91, 1, name + " mesh")));
        ASSERT_TRUE(s.upsert(described(0, n, 2, 92, 1, name + " items")));
    }
    static SteelRow described(int kind, int slab, int element, int bar, int sheet, const std::string& text)
    {
        SteelRow r = row(kind, slab, element, bar, kind == 2 ? 0 : sheet, sheet);
        r.Description = text;
        return r;
    }
    // Descriptions of the rows of one element, found by its key as the reports and deleters find them.
    std::multiset<std::string> rowsOf(int kind, int slab, int element)
    {
        std::multiset<std::string> out;
        IronStore s(state::Project.Path);
        for (const SteelRow& r : s.rowsOfElement(ElementKey(kind, slab, element))) {
            EXPECT_EQ(r.CielIndex, slab) << r.MainKey;
            EXPECT_EQ(r.BeamIndex, element) << r.MainKey;
            EXPECT_EQ(r.BldClBeam, r.MainKey.substr(0, 10));
            out.insert(r.Description);
        }
        return out;
    }
    long long rowCount()
    {
        IronStore s(state::Project.Path);
        return s.rowCount();
    }
    void addFoundationAndExtras()
    {
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.upsert(described(3, -10, 1, 70, 1, "footing 1")));
        ASSERT_TRUE(s.upsert(described(2, -10, 2, 71, 1, "necks 2")));
        ASSERT_TRUE(s.upsert(described(0, 0, 0, 72, 1, "extra")));
    }
    static std::multiset<std::string> beamRows(const std::string& beam) { return {beam, beam, beam}; }
};

TEST_F(QuantityRowsFollowElements, DeletingASlabMovesTheLaterSlabsRowsWithTheirFiles)
{
    addSlab("A", 2);
    addSlab("B", 2);
    addSlab("C", 3);
    addFoundationAndExtras();
    const long long before = rowCount();

    ASSERT_TRUE(DeleteSlab(state::Project.Path, "B").written);
    EXPECT_EQ(rowCount(), before - 11); // B: 2 structures of 3 beam rows and a group row, ribs, mesh, items
    // A keeps number 1; C is now number 2 and finds all its rows there.
    EXPECT_EQ(rowsOf(1, 1, 1), beamRows("A-1"));
    EXPECT_EQ(rowsOf(1, 2, 1), beamRows("C-1"));
    EXPECT_EQ(rowsOf(1, 2, 3), beamRows("C-3"));
    EXPECT_EQ(rowsOf(2, 2, 2), (std::multiset<std::string>{"C group 2"}));
    EXPECT_EQ(rowsOf(5, 2, 0), (std::multiset<std::string>{"C ribs"}));
    EXPECT_EQ(rowsOf(4, 2, 0), (std::multiset<std::string>{"C mesh"}));
    EXPECT_EQ(rowsOf(0, 2, 2), (std::multiset<std::string>{"C items"}));
    EXPECT_TRUE(rowsOf(1, 3, 1).empty());
    // The foundation level and the project's extras do not move.
    EXPECT_EQ(rowsOf(3, -10, 1), (std::multiset<std::string>{"footing 1"}));
    EXPECT_EQ(rowsOf(2, -10, 2), (std::multiset<std::string>{"necks 2"}));
    EXPECT_EQ(rowsOf(0, 0, 0), (std::multiset<std::string>{"extra"}));

    // The beam C-3 is found by name under its new slab number, and its rows go with it.
    ASSERT_TRUE(DeleteStructure(state::Project.Path, 2, "C", "C-3").written);
    EXPECT_TRUE(rowsOf(1, 2, 3).empty());
    EXPECT_EQ(rowsOf(1, 2, 2), beamRows("C-2"));
    EXPECT_TRUE(told.empty());
}

TEST_F(QuantityRowsFollowElements, DeletingAStructureMovesTheLaterBeamsButNoColumnGroup)
{
    addSlab("A", 3);
    addSlab("B", 2);
    ASSERT_TRUE(DeleteStructure(state::Project.Path, 1, "A", "a-2").written);
    EXPECT_EQ(rowsOf(1, 1, 1), beamRows("A-1"));
    EXPECT_EQ(rowsOf(1, 1, 2), beamRows("A-3"));   // A-3 is structure 2 now
    EXPECT_TRUE(rowsOf(1, 1, 3).empty());
    // Column groups are numbered in their own file: group 3 stays group 3, group 2 keeps its rows.
    EXPECT_EQ(rowsOf(2, 1, 2), (std::multiset<std::string>{"A group 2"}));
    EXPECT_EQ(rowsOf(2, 1, 3), (std::multiset<std::string>{"A group 3"}));
    EXPECT_EQ(rowsOf(1, 2, 2), beamRows("B-2"));   // another slab's structure 2 is not touched
    EXPECT_TRUE(told.empty());
}

TEST_F(QuantityRowsFollowElements, AStoreThatCannotBeOpenedIsToldOnceAndKept)
{
    for (const char* name : {"A", "B", "C", "D"}) ASSERT_EQ(AddNewSlabRecord(name), NewSlabResult::Added);
    CloseIronMdb();
    const std::string garbage(2048, 'g');
    writeFile(project("Iron.MDB"), garbage);
    ASSERT_TRUE(DeleteSlab(state::Project.Path, "A").written);
    EXPECT_EQ(told.size(), 1u);   // not once more for each later slab
    EXPECT_EQ(readFile(project("Iron.MDB")), garbage);
    // The next operation tells again.
    ASSERT_TRUE(DeleteSlab(state::Project.Path, "B").written);
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(QuantityRowsFollowElements, AProjectWithoutAStoreGetsNone)
{
    ASSERT_EQ(AddNewSlabRecord("A"), NewSlabResult::Added);
    ASSERT_EQ(AddNewSlabRecord("B"), NewSlabResult::Added);
    std::filesystem::remove(project("Iron.MDB"));
    CloseIronMdb();
    ASSERT_TRUE(DeleteSlab(state::Project.Path, "A").written);
    EXPECT_FALSE(std::filesystem::exists(project("Iron.MDB")));
}

} // namespace
