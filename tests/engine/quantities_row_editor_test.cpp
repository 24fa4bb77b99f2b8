// The row editor's engine: the element a choice means, the fixed-column list line, saving a changed row by its
// key (no value lost to the list's columns), new rows that never overwrite another, deleting, and the list
// position kept in DEFPARAM.DAT.
#include "quantities_fixture.h"

#include "quantities/RowEditor.h"
#include "state/Project.h"

#include <cstdint>
#include <tuple>

using namespace quantities;

namespace {

class RowEditorEngine : public QuantitiesStore {};

TEST(RowEditorChoices, EachTabAndOptionNamesItsElement)
{
    struct Case {
        int mode, option, slab, chosen;
        const char* key;
    } cases[] = {
        {1, 1, 3, 9, "00.000.000"}, {1, 2, 3, 9, "00.000.002"}, {1, 3, 3, 9, "00.000.004"},
        {1, 4, 3, 9, "00.000.006"}, {2, 1, 3, 9, "00.003.000"}, {2, 2, 3, 9, "01.003.009"},
        {2, 3, 3, 9, "05.003.000"}, {2, 4, 3, 9, "02.003.009"}, {2, 5, 3, 9, "04.003.000"},
        {2, 6, 3, 9, "06.003.000"}, {3, 1, 3, 9, "00.-10.003"}, {3, 2, 3, 9, "03.-10.009"},
        {3, 3, 3, 9, "02.-10.009"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElementOfChoice(c.mode, c.option, c.slab, c.chosen).key(), c.key) << c.mode << "/" << c.option;
    EXPECT_TRUE(IsColumnGroupFamily(1, 2));
    EXPECT_TRUE(IsColumnGroupFamily(2, 4));
    EXPECT_FALSE(IsColumnGroupFamily(2, 2));
    EXPECT_FALSE(IsColumnGroupFamily(3, 3));
}

TEST(RowEditorList, LineHasItsFixedColumns)
{
    SteelRow r;
    r.MainKey = "01.003.012.0007.002";
    r.General = 2;
    r.Quantity = 2.5f;
    r.Diameter = 12.345f;
    r.Length = 1234.567f;
    r.IronType = 2;
    r.Shape = 1;
    r.Description = "  B12 top";
    const std::string line = ListLine(1, r);
    // Decimals are cut, not rounded: 2.5 shows 2, 12.345 shows 12.34, 1234.567 shows 1234.56.
    EXPECT_EQ(line, "   1 01.003.012.0007.002   2       2   12.34  1234.56  2  1   B12 top                  ");
    EXPECT_EQ(line.size(), 87u);
    r.Description = "A description of thirty characters";
    EXPECT_EQ(ListLine(12, r).substr(0, 5), "  12 ");
    EXPECT_EQ(ListLine(12, r).substr(62), "A description of thirty c");
}

TEST_F(RowEditorEngine, SavingWithoutAChangeKeepsEveryDigit)
{
    IronStore s(state::Project.Path);
    SteelRow rib = row(5, 2, 0, 7, 2);
    rib.Quantity = static_cast<float>(2.0 * (1000.0 / 600.0 + 1.0));
    rib.Diameter = 12.345f;
    rib.Length = 123456.7f;   // wider than its list column
    rib.Shape = 12;
    ASSERT_TRUE(s.upsert(rib));
    const SteelRow stored = *s.rowByKey(rib.MainKey);

    RowFields shown = FieldsOfRow(stored);
    EXPECT_EQ(shown.quantity, "5.333333");
    ASSERT_EQ(SaveChangedRow(s, rib.MainKey, shown, shown), SaveOutcome::Saved);
    EXPECT_EQ(*s.rowByKey(rib.MainKey), stored);

    // Only the description changed: the fractional count stays exactly as it was.
    RowFields typed = shown;
    typed.description = "  ribs of the first floor  ";
    ASSERT_EQ(SaveChangedRow(s, rib.MainKey, shown, typed), SaveOutcome::Saved);
    SteelRow expected = stored;
    expected.Description = "ribs of the first floor";
    EXPECT_EQ(*s.rowByKey(rib.MainKey), expected);

    // A changed box takes the typed value; a box without a number is refused and nothing changes.
    typed.quantity = "6";
    typed.steelType = 1;
    ASSERT_EQ(SaveChangedRow(s, rib.MainKey, shown, typed), SaveOutcome::Saved);
    EXPECT_EQ(s.rowByKey(rib.MainKey)->Quantity, 6.0f);
    EXPECT_EQ(s.rowByKey(rib.MainKey)->IronType, 1);
    for (const char* bad : {"", ".", "1x", "  "}) {
        RowFields wrong = typed;
        wrong.length = bad;
        EXPECT_EQ(SaveChangedRow(s, rib.MainKey, shown, wrong), SaveOutcome::NotANumber) << bad;
    }
    EXPECT_EQ(s.rowByKey(rib.MainKey)->Length, 123456.7f);
    // A quantity of 0 counts no steel: refused, and the row keeps what it held.
    RowFields none = typed;
    none.quantity = "0";
    EXPECT_EQ(SaveChangedRow(s, rib.MainKey, shown, none), SaveOutcome::NothingCounted);
    EXPECT_EQ(s.rowByKey(rib.MainKey)->Quantity, 6.0f);

    // A row deleted meanwhile (its beam left the sheets) is not brought back by a save of what the editor showed.
    ASSERT_TRUE(s.deleteByKey(rib.MainKey));
    const long long rows = s.rowCount();
    EXPECT_EQ(SaveChangedRow(s, rib.MainKey, shown, typed), SaveOutcome::Gone);
    EXPECT_FALSE(s.rowByKey(rib.MainKey).has_value());
    EXPECT_EQ(s.rowCount(), rows);
}

TEST_F(RowEditorEngine, NewRowsAreNumberedOnTheirOwnSheetAndNeverOverwrite)
{
    IronStore s(state::Project.Path);
    state::Project.BarMarkNumbering = 2;
    state::Project.SheetNo = 2;
    ASSERT_TRUE(s.upsert(row(1, 3, 1, 4, 2)));
    ASSERT_TRUE(s.upsert(row(1, 3, 1, 1, 3)));   // beam 1 of slab 3 on sheet 3, bar 1
    const SteelRow sheet3 = *s.rowByKey("01.003.001.0001.003");
    const EditedElement beam = ElementOfChoice(2, 2, 3, 1);

    RowFields f = NewRowFields(false, state::Project.SheetNo);
    EXPECT_EQ(f.sheet, "2");
    int32_t bar = 0;
    // A new row as it opens (quantity 0, length 0) counts no steel: refused, nothing written; so is one with a
    // quantity, a diameter or a length of 0 or below.
    const long long rowsAtFirst = s.rowCount();
    EXPECT_EQ(SaveNewRow(s, beam, 2, f, &bar), SaveOutcome::NothingCounted);
    for (const auto& [quantity, diameter, length] : {std::tuple{"3", "0", "250"}, {"0", "8", "250"}, {"3", "8", "-1"}}) {
        RowFields typed = f;
        typed.quantity = quantity;
        typed.diameter = diameter;
        typed.length = length;
        EXPECT_EQ(SaveNewRow(s, beam, 2, typed, &bar), SaveOutcome::NothingCounted) << quantity << diameter << length;
    }
    EXPECT_EQ(s.rowCount(), rowsAtFirst);
    f.quantity = "3";
    f.length = "250";
    ASSERT_EQ(SaveNewRow(s, beam, 2, f, &bar), SaveOutcome::Saved);
    EXPECT_EQ(bar, 5);
    ASSERT_EQ(SaveNewRow(s, beam, 2, f, &bar), SaveOutcome::Saved);
    EXPECT_EQ(bar, 6);
    // Sheet 3 typed while sheet 2 is current: the number follows sheet 3's rows, bar 1 there is kept.
    f.sheet = "3";
    ASSERT_EQ(SaveNewRow(s, beam, 2, f, &bar), SaveOutcome::Saved);
    EXPECT_EQ(bar, 2);
    EXPECT_EQ(*s.rowByKey("01.003.001.0001.003"), sheet3);
    const SteelRow made = *s.rowByKey("01.003.001.0002.003");
    EXPECT_EQ(made.Description, " ");
    EXPECT_EQ(made.Diameter, 8.0f);
    EXPECT_EQ(made.IronType, 2);
    EXPECT_EQ(made.General, 2);
    EXPECT_EQ(made.ShtIndx, 3);

    // A column group's new row carries sheet 0.
    RowFields g = NewRowFields(true, state::Project.SheetNo);
    EXPECT_EQ(g.sheet, "0");
    g.quantity = "4";
    g.length = "120";
    ASSERT_EQ(SaveNewRow(s, ElementOfChoice(2, 4, 3, 2), 2, g, &bar), SaveOutcome::Saved);
    EXPECT_TRUE(s.rowByKey("02.003.002.0001.000"));

    // Bad numbers, and a bar number past 9999, are refused.
    f.quantity = ".";
    EXPECT_EQ(SaveNewRow(s, beam, 2, f), SaveOutcome::NotANumber);
    f.quantity = "1";
    f.shape = "1.5";
    EXPECT_EQ(SaveNewRow(s, beam, 2, f), SaveOutcome::NotANumber);
    f.shape = "1";
    ASSERT_TRUE(s.upsert(row(0, 0, 0, 9999, 3)));
    const long long before = s.rowCount();
    EXPECT_EQ(SaveNewRow(s, beam, 2, f), SaveOutcome::KeyTooWide);
    EXPECT_EQ(s.rowCount(), before);
    EXPECT_EQ(told.size(), 1u);
}

// A damaged store may hold the highest bar number a row can (its table allows it): a new row after it has no
// number left and is refused as a key that does not fit, nothing written.
TEST_F(RowEditorEngine, ANewRowAfterTheHighestPossibleBarNumberIsRefused)
{
    IronStore s(state::Project.Path);
    SteelRow damaged = row(1, 3, 1, 1, 3);
    damaged.IronIndex = INT32_MAX;
    ASSERT_TRUE(s.upsert(damaged));
    ASSERT_EQ(s.maxIronIndex(3), INT32_MAX);
    RowFields f = NewRowFields(false, 3);
    f.quantity = "3";
    f.length = "250";
    const long long before = s.rowCount();
    int32_t bar = 0;
    EXPECT_EQ(SaveNewRow(s, ElementOfChoice(2, 2, 3, 1), 2, f, &bar), SaveOutcome::KeyTooWide);
    EXPECT_EQ(bar, 0);
    EXPECT_EQ(s.rowCount(), before);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], KeyTooWideMessage(1, 3, 1, 2147483648LL, 3));
}

TEST_F(RowEditorEngine, ListShowsTheElementsRowsInKeyOrderUpToItsCapacity)
{
    IronStore s(state::Project.Path);
    ASSERT_TRUE(s.begin());
    for (int b = MaxListRows + 1; b >= 1; --b) ASSERT_TRUE(s.upsert(row(0, 0, 2, b, 1)));
    ASSERT_TRUE(s.upsert(row(0, 0, 4, 1, 1)));
    ASSERT_TRUE(s.commit());
    RowList list = FillRowList(s, ElementOfChoice(1, 2, 0, 0));
    EXPECT_TRUE(list.cut);
    ASSERT_EQ(list.keys.size(), static_cast<std::size_t>(MaxListRows));
    EXPECT_EQ(list.keys.front(), "00.000.002.0001.001");
    EXPECT_EQ(list.keys.back(), "00.000.002.0500.001");

    // Delete all removes exactly the listed rows.
    EXPECT_EQ(DeleteRows(s, list.keys), MaxListRows);
    EXPECT_EQ(s.rowCount(), 2);
    list = FillRowList(s, ElementOfChoice(1, 2, 0, 0));
    EXPECT_FALSE(list.cut);
    EXPECT_EQ(list.keys, (std::vector<std::string>{"00.000.002.0501.001"}));
    EXPECT_EQ(DeleteRows(s, {"00.000.002.0999.001"}), 0);
}

TEST_F(RowEditorEngine, ListPositionLivesInRecord18OfDefParam)
{
    EXPECT_EQ(ReadListPosition(state::Project.Path), 0);
    // Record 17 holds something of its own, which the write must keep.
    platform::Record other(241);
    other.setFlag('1');
    other.setF32(1, 42.0f);
    std::vector<platform::Record> recs(17, platform::Record(241));
    recs[16] = other;
    writeRecords(project("DEFPARAM.DAT"), 241, recs);
    EXPECT_EQ(ReadListPosition(state::Project.Path), 0);
    WriteListPosition(state::Project.Path, 3);
    EXPECT_EQ(ReadListPosition(state::Project.Path), 3);
    const std::string bytes = readFile(project("DEFPARAM.DAT"));
    ASSERT_EQ(bytes.size(), 18u * 241u);
    EXPECT_EQ(bytes[17 * 241], '1');
    EXPECT_EQ(bytes.substr(16 * 241, 241), std::string(other.bytes().begin(), other.bytes().end()));
}

} // namespace
