/*
 * Keeps named sets of drawing attributes, one record each in DrwPlot.INF, and applies a row of
 * such a set to an item's pen, width and line type. Reading, saving and deleting all reduce the
 * sheet name with StoredSetName and look it up with FindSet, so they agree on which record a name
 * means. A platform::RuntimeError from the file work comes back as a failed result. The other
 * functions work in memory: they give a table its start values, keep the draw flag of locked rows
 * on, and build the format and limit texts of a row.
 */
#include "sheets/DrawAttributes.h"

#include "drawing/AttributeRows.h"
#include "drawing/DefaultAttributes.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "drawing/DrawAttributesRecord.h"

#include <cmath>

using drawing::AttributeTable;

namespace sheets {

namespace {

std::string InfPath(const std::string& folder) { return platform::JoinPath(folder, "DrwPlot.INF"); }

// The first live record of the stored name, 0 when none.
long FindSet(int fileNo, const std::string& storedUpper)
{
    const long count = platform::RecordCount(fileNo);
    for (long i = 1; i <= count; ++i) {
        const drawing::DrawAttributesRecord rec(platform::GetRecord(fileNo, i));
        // Deleting only changes the flag, so a deleted set still carries its name and has to be
        // passed over.
        if (rec.flag() != '1') continue;
        const std::string name = platform::UCase(platform::Trim(rec.setName()));
        if (!name.empty() && name == storedUpper) return i;
    }
    return 0;
}

} // namespace

// The second trim removes a blank the cut may leave at the end: "LEVEL TWO EAST" is cut to "LEVEL
// TWO " and stored as "LEVEL TWO". Names that agree in these 10 characters, whatever their case,
// mean the same set.
std::string StoredSetName(const std::string& sheetName) { return platform::Trim(platform::Left(platform::Trim(sheetName), 10)); }

void ReadDrawAttributes(const std::string& folder, std::string& sheetName, int16_t& notFound, AttributeTable& table,
                        GeneralValues& general)
{
    // Set first, so that each early return reports no set; table and general then still hold the
    // caller's values.
    notFound = 1;
    sheetName = platform::Trim(sheetName);
    if (sheetName.empty() || !platform::FileExists(InfPath(folder))) return;   // reading makes no file
    try {
        platform::ScopedFile f{platform::FreeFile()};
        platform::OpenRandom(f.no(), InfPath(folder), drawing::DrawAttributesRecordLength);
        const long at = FindSet(f.no(), platform::UCase(StoredSetName(sheetName)));
        if (at == 0) return;
        const drawing::DrawAttributesRecord rec(platform::GetRecord(f.no(), at));
        for (int i = 1; i <= 4; ++i) general[i] = rec.general(i);
        for (int r = 1; r <= AttributeTableRows; ++r)
            for (int c = 1; c <= 9; ++c) table[r][c] = rec.value(r, c);
        notFound = 0;
    } catch (const platform::RuntimeError&) {
        notFound = 1;
    }
}

bool SaveDrawAttributes(const std::string& folder, std::string& sheetName, const AttributeTable& table,
                        const GeneralValues& general)
{
    sheetName = platform::Trim(sheetName);
    if (sheetName.empty()) return false;
    try {
        platform::ScopedFile f{platform::FreeFile()};
        platform::OpenRandom(f.no(), InfPath(folder), drawing::DrawAttributesRecordLength);
        const std::string stored = StoredSetName(sheetName);
        long at = FindSet(f.no(), platform::UCase(stored));
        // A new set goes behind the last record; the places of deleted sets are not used again.
        if (at == 0) at = platform::RecordCount(f.no()) + 1;
        // Read before it is changed, so that what the setters below do not touch in an existing
        // record is written back as it was.
        drawing::DrawAttributesRecord rec(platform::GetRecord(f.no(), at));
        for (int i = 1; i <= 4; ++i) rec.setGeneral(i, general[i]);
        for (int r = 1; r <= AttributeTableRows; ++r)
            for (int c = 1; c <= 9; ++c) rec.setValue(r, c, table[r][c]);
        rec.setSetName(stored);
        rec.setFlag('1');
        platform::PutRecord(f.no(), at, rec.record());
        return true;
    } catch (const platform::RuntimeError&) {
        return false;
    }
}

bool DeleteDrawAttributes(const std::string& folder, const std::string& sheetName)
{
    const std::string stored = StoredSetName(sheetName);
    if (stored.empty() || !platform::FileExists(InfPath(folder))) return false;
    try {
        platform::ScopedFile f{platform::FreeFile()};
        platform::OpenRandom(f.no(), InfPath(folder), drawing::DrawAttributesRecordLength);
        const long at = FindSet(f.no(), platform::UCase(stored));
        if (at == 0) return false;
        drawing::DrawAttributesRecord rec(platform::GetRecord(f.no(), at));
        rec.setFlag('0');
        platform::PutRecord(f.no(), at, rec.record());
        return true;
    } catch (const platform::RuntimeError&) {
        return false;
    }
}

bool CopyDrawAttributes(const std::string& folder, const std::string& sourceName, const std::string& targetName)
{
    AttributeTable table{};
    GeneralValues general{};
    int16_t notFound = 1;
    // Copies, because the read and the save trim the name they are given in place. The source is
    // read completely before the target is written, and a target that already has a set is
    // overwritten.
    std::string source = sourceName, target = targetName;
    ReadDrawAttributes(folder, source, notFound, table, general);
    if (notFound != 0) return false;
    return SaveDrawAttributes(folder, target, table, general);
}

ItemStyle ApplyItemAttributes(const AttributeTable& table, int row, const ItemStyle& item)
{
    // Columns 2, 3 and 4 hold pen, width and line type; a value of 0 or less leaves the item's
    // own.
    ItemStyle out = item;
    if (row < 1 || row > AttributeTableRows) row = 1;
    const auto& r = table[static_cast<std::size_t>(row)];
    // A stored pen near the top of a Long reads back as a float past it: clamped, as the plot takes it.
    if (r[2] > 0) out.pen = platform::CLngClamped(r[2]);
    // The row's width comes first, then the item's, and 0.254 when neither is above 0.
    out.width = r[3] > 0 ? r[3] : item.width;
    if (out.width <= 0) out.width = 0.254f;
    // Rounds to the nearest whole number, a half to the even one in the default rounding mode: 2.5
    // gives 2.
    if (r[4] > 0) out.lineType = static_cast<int16_t>(std::nearbyint(r[4]));
    return out;
}

bool IsLockedAttributeRow(int row)
{
    // The elevation's bars and their labels, and every element of a section but its concrete.
    return row == drawing::AttrRow::ElevationBarLabels || row == drawing::AttrRow::ElevationBars ||
           (row >= drawing::AttrRow::SectionTitle && row <= drawing::AttrRow::SectionBarLabels) ||
           (row >= drawing::AttrRow::ColumnTitle && row <= drawing::AttrRow::ColumnBarLabels) ||
           (row >= drawing::AttrRow::FootingTitle && row <= drawing::AttrRow::FootingLabelLeaders);
}

bool IsSpareAttributeRow(int row) { return row == drawing::AttrRow::Spare5 || row == drawing::AttrRow::Spare6; }

void ForceLockedRows(AttributeTable& table)
{
    for (int r = 1; r <= AttributeTableRows; ++r)
        if (IsLockedAttributeRow(r)) table[static_cast<std::size_t>(r)][1] = 1;
}

void AttributeStartValues(AttributeTable& table)
{
    // Emptied first, so that no value of the caller's table survives. The General row is set last
    // because either source of defaults may fill it.
    table = AttributeTable{};
    try {
        drawing::LoadDefaultDrawAttributes(table);
    } catch (const platform::RuntimeError&) {
        drawing::FactoryDrawAttributes(table);
    }
    // Row 1's first column is the plot rotation, not a draw flag: a new sheet plots unturned.
    table[drawing::AttrRow::General][1] = 0;
}

std::string AttributeRowFormat(int row, bool perSheet)
{
    static const std::string fields = "01.0,03.0,02.2,01.0,01.0,03.0,02.2,01.2,01.2,";
    // substr(4) drops the leading "01.0" but keeps its comma, so "03.1" takes the place of the
    // first field: in this row it holds the rotation, which goes up to 360.
    if (row == drawing::AttrRow::General)
        return std::string(perSheet ? "100000000" : "000000000") + "111111111" + "03.1" + fields.substr(4);
    // Differs from an ordinary row only in the first digit, that of the draw flag which
    // ForceLockedRows holds at 1.
    if (IsLockedAttributeRow(row)) return "011111111111111111" + fields;
    return "111111111111111111" + fields;
}

std::string AttributeRowLimits(int row)
{
    const std::string rest =
            "@3:0@4:256@5:0@6:99.99@7:0@8:7@9:0@10:1@11:0@12:255@13:0@14:99.99@15:.01@16:99@17:.01@18:99@19:";
    // Column c has its lower limit at number 2c - 1 and its upper at 2c: column 2 runs from 0 (@3)
    // to 256 (@4). Only column 1 depends on the row, a rotation in the General row and a 0 or 1
    // flag elsewhere.
    return std::string(row == drawing::AttrRow::General ? "@1:0@2:360" : "@1:0@2:1") + rest;
}

} // namespace sheets
