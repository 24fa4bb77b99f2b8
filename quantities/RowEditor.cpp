/*
 * Turns a choice of tab and option into an element, lists that element's stored rows and writes
 * changed, new or deleted rows back through an IronStore. FillRowList returns keys and lines side
 * by side, so a position in the list leads to the key that SaveChangedRow or DeleteRows needs.
 * Values cross to the window and back as text in RowFields and are checked before a transaction is
 * opened; only a new row's bar number and key are settled inside it. Nothing is remembered here
 * between calls; the list position is kept apart, in a record of the project's parameter file.
 */
#include "quantities/RowEditor.h"

#include "BASEDLL/Formatting.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "shell/Openers.h"

#include <cmath>
#include <cstdint>

namespace quantities {

namespace {

constexpr int DefParamListRecord = 18;

std::string Number(float v) { return platform::NumText(v); }

// The value of a box that must hold a number; nothing for an empty box or one like ".".
std::optional<double> NumberOf(const std::string& text)
{
    const std::string t = platform::Trim(text);
    if (t.empty() || !platform::IsNumeric(t)) return std::nullopt;
    const double v = platform::Val(t);
    // An infinite or undefined result counts as no number, so it can reach neither a row nor the
    // casts of the callers.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// The typed value when the box was changed, the stored one otherwise.
template <class T> bool Take(const std::string& shownText, const std::string& typedText, T& value)
{
    // The texts are compared, not the numbers: an untouched box keeps the stored value bit for
    // bit, even where its text would read back slightly differently.
    if (typedText == shownText) return true;
    const std::optional<double> v = NumberOf(typedText);
    if (!v) return false;
    value = static_cast<T>(*v);
    return true;
}

// Guards the casts to int16_t in SaveNewRow: 3.5 and 40000 are both refused instead of being cut
// or leaving the range.
bool WholeFits(double v) { return v >= -32768 && v <= 32767 && v == std::floor(v); }

} // namespace

// Gives the three numbers that start a row's key. Tab 1 with option 3 gives element 4 of kind 0,
// key 00.000.004. The foundation tab uses slab -10, which just fills the three characters of its
// key part: option 2 with record 7 gives 03.-10.007. An option not listed falls to the tab's
// general element.
EditedElement ElementOfChoice(int editMode, int option, int slabNo, int chosenRecord)
{
    auto E = [](int k, int s, int e) {
        return EditedElement{static_cast<int16_t>(k), static_cast<int16_t>(s), static_cast<int16_t>(e)};
    };
    switch (editMode) {
    case 1: {
        static const int elements[5] = {0, 0, 2, 4, 6};
        return E(0, 0, option >= 1 && option <= 4 ? elements[option] : 0);
    }
    case 2:
        switch (option) {
        case 2: return E(1, slabNo, chosenRecord);
        case 3: return E(5, slabNo, 0);
        case 4: return E(2, slabNo, chosenRecord);
        case 5: return E(4, slabNo, 0);
        case 6: return E(6, slabNo, 0);
        default: return E(0, slabNo, 0);
        }
    default:
        switch (option) {
        case 2: return E(3, -10, chosenRecord);
        case 3: return E(2, -10, chosenRecord);
        default: return E(0, -10, 3);
        }
    }
}

// Has to stay in step with ElementOfChoice, where these two choices give element 2 of kind 0 and
// the slab's kind 2. The foundation's kind 2 is not included.
bool IsColumnGroupFamily(int editMode, int option) { return (editMode == 1 && option == 2) || (editMode == 2 && option == 4); }

// The widths add up to 5 + 20 + 5 + 7 + 8 + 9 + 3 + 3 + 2 + 25 = 87. Leading blanks go before the
// description is cut, so they take none of its 25 places.
std::string ListLine(int rowNo, const SteelRow& row)
{
    using basedll::FormatNumberByMask;
    std::string description = platform::LTrim(row.Description);
    description = platform::FixedWidth(description, 25);
    std::string line = FormatNumberByMask(static_cast<long long>(rowNo), "#### ") +
                       basedll::FormatTextInField(row.MainKey, "\\23456789012345678\\ ") +
                       FormatNumberByMask(static_cast<int>(row.General), "  #  ") +
                       FormatNumberByMask(row.Quantity, " ##### ") + FormatNumberByMask(row.Diameter, "  ##.## ") +
                       FormatNumberByMask(row.Length, " ####.## ") +
                       FormatNumberByMask(static_cast<int>(row.IronType), " # ") +
                       FormatNumberByMask(static_cast<int>(row.Shape), " # ") + "  " + description;
    return line;
}

RowList FillRowList(IronStore& store, const EditedElement& element)
{
    RowList list;
    const std::string key = element.key();
    // An element too wide for its key parts has no key and so can have no rows.
    if (key.empty()) return list;
    const std::vector<SteelRow> rows = store.rowsOfElement(key, MaxListRows, &list.cut);
    for (const SteelRow& r : rows) {
        list.keys.push_back(r.MainKey);
        // The key is pushed first, so its count numbers the lines from 1.
        list.lines.push_back(ListLine(static_cast<int>(list.keys.size()), r));
    }
    return list;
}

RowFields FieldsOfRow(const SteelRow& row)
{
    RowFields f;
    f.sheet = std::to_string(row.ShtIndx);
    f.quantity = Number(row.Quantity);
    f.diameter = Number(row.Diameter);
    f.length = Number(row.Length);
    f.shape = std::to_string(row.Shape);
    f.description = platform::Trim(row.Description);
    // A row stored without a positive steel type is shown as type 2, and SaveChangedRow stores
    // whatever type comes back from the panel.
    f.steelType = row.IronType <= 0 ? int16_t(2) : row.IronType;
    return f;
}

// Quantity and length start at 0, which CountsSteel refuses, so a new row cannot be saved before
// both are typed.
RowFields NewRowFields(bool columnGroupFamily, int16_t sheet)
{
    RowFields f;
    f.sheet = columnGroupFamily ? "0" : std::to_string(sheet);
    f.quantity = "0";
    f.length = "0";
    f.diameter = "8";
    f.shape = "1";
    f.description = " ";
    f.steelType = 2;
    return f;
}

// Works on a copy of the stored row, so the fields it does not take, such as shape, sheet and
// general, stay as stored even if their texts differ. All checks come before begin, so a refusal
// leaves no transaction open.
SaveOutcome SaveChangedRow(IronStore& store, const std::string& key, const RowFields& shown, const RowFields& typed)
{
    if (key.size() != static_cast<std::size_t>(KeyLength)) return SaveOutcome::Failed;
    // A row deleted meanwhile (its element left the sheets, or the row was deleted) stays deleted.
    const std::optional<SteelRow> stored = store.rowByKey(key);
    if (!stored) return SaveOutcome::Gone;
    SteelRow row = *stored;
    if (!Take(shown.quantity, typed.quantity, row.Quantity) || !Take(shown.diameter, typed.diameter, row.Diameter) ||
        !Take(shown.length, typed.length, row.Length))
        return SaveOutcome::NotANumber;
    // Tested on the merged row, so a stored value left untouched is checked as well.
    if (!CountsSteel(row)) return SaveOutcome::NothingCounted;
    row.IronType = typed.steelType;
    row.Description = platform::Trim(typed.description);
    if (row.Description.empty()) row.Description = " ";
    if (!store.begin()) return SaveOutcome::Failed;
    // A failed commit has already rolled back in the store, and the second rollback then does
    // nothing; after a failed upsert it is the one that counts.
    if (!store.upsert(row) || !store.commit()) {
        store.rollback();
        return SaveOutcome::Failed;
    }
    return SaveOutcome::Saved;
}

// Checks the typed values, then numbers, keys and stores the row inside one transaction. Each way
// out after begin commits or rolls back.
SaveOutcome SaveNewRow(IronStore& store, const EditedElement& element, int16_t general, const RowFields& typed,
                       int32_t* barNo)
{
    // Only an empty sheet box stands for 0; the other boxes must hold a number.
    const std::optional<double> sheet = NumberOf(typed.sheet.empty() ? "0" : typed.sheet);
    const std::optional<double> quantity = NumberOf(typed.quantity), diameter = NumberOf(typed.diameter),
                                length = NumberOf(typed.length), shape = NumberOf(typed.shape);
    if (!sheet || !quantity || !diameter || !length || !shape || !WholeFits(*sheet) || !WholeFits(*shape))
        return SaveOutcome::NotANumber;
    if (!CountsSteel(*quantity, *diameter, *length)) return SaveOutcome::NothingCounted;
    const int16_t sheetNo = static_cast<int16_t>(*sheet);
    if (!store.begin()) return SaveOutcome::Failed;
    // Numbered on the sheet the row is keyed on, so its key cannot be another row's. Counted wide: a damaged store
    // may already hold the highest number a row can, and the next one is then refused with the key, not wrapped.
    const long long next = static_cast<long long>(store.maxIronIndex(sheetNo)) + 1;
    SteelRow row;
    row.MainKey = IronMainKey(element.kind, element.slab, element.element, next, sheetNo);
    // The bar number has four places in the key, so 9999 still fits and 10000 leaves the key
    // empty. The transaction is closed before the message is shown.
    if (row.MainKey.empty() || next > INT32_MAX) {
        store.rollback();
        Tell(KeyTooWideMessage(element.kind, element.slab, element.element, next, sheetNo));
        return SaveOutcome::KeyTooWide;
    }
    const auto bar = static_cast<int32_t>(next);
    // maxIronIndex also answers 0 when its query fails, which makes the next number 1; this test
    // then meets a row already stored under that key.
    if (store.rowByKey(row.MainKey)) {   // cannot happen with the number above; never overwrite a row
        store.rollback();
        return SaveOutcome::Failed;
    }
    // These fields repeat the parts of the key because the store searches them by column: the
    // highest bar number by sheet, the deletes by kind and slab. They must agree with the key.
    row.SubBuildNo = element.kind;
    row.CielIndex = element.slab;
    row.BeamIndex = element.element;
    row.IronIndex = bar;
    row.General = general;
    row.Quantity = static_cast<float>(*quantity);
    row.IronType = typed.steelType;
    row.Diameter = static_cast<float>(*diameter);
    row.Length = static_cast<float>(*length);
    row.Shape = static_cast<int16_t>(*shape);
    row.ShtIndx = sheetNo;
    row.Description = platform::Trim(typed.description);
    if (row.Description.empty()) row.Description = " ";
    if (!store.upsert(row) || !store.commit()) {
        store.rollback();
        return SaveOutcome::Failed;
    }
    if (barNo) *barNo = bar;
    return SaveOutcome::Saved;
}

// A key no longer stored deletes 0 rows and is no error: three keys with one already gone return
// 2. One failing delete takes back those before it, so the result is all or nothing.
int DeleteRows(IronStore& store, const std::vector<std::string>& keys)
{
    if (!store.begin()) return 0;
    int total = 0;
    for (const std::string& k : keys) {
        int n = 0;
        if (!store.deleteByKey(k, &n)) {
            store.rollback();
            Tell(QuantityPrompt(MsgChangeFailed));
            return 0;
        }
        total += n;
    }
    if (!store.commit()) {
        Tell(QuantityPrompt(MsgChangeFailed));
        return 0;
    }
    return total;
}

// Each failure ends in 0: a file that does not open, fewer than 18 records, a record not live, a
// value that is not finite or is negative, or a read error. The error is caught here so that the
// file is still closed.
int ReadListPosition(const std::string& projectFolder)
{
    int16_t fileNo = 0, recLen = 0, count = 0;
    int position = 0;
    if (!shell::OpenDefParamFile(fileNo, projectFolder, recLen, count)) return 0;
    try {
        if (count >= DefParamListRecord) {
            const shell::DefParamRecord rec = shell::DefParamRecord::decode(platform::GetRecord(fileNo, DefParamListRecord));
            if (rec.isLive() && std::isfinite(rec.Values[1])) position = platform::CIntClamped(rec.Values[1]);
        }
    } catch (const platform::RuntimeError&) {
        position = 0;
    }
    platform::Close(fileNo);
    return position < 0 ? 0 : position;
}

void WriteListPosition(const std::string& projectFolder, int position)
{
    int16_t fileNo = 0, recLen = 0, count = 0;
    if (!shell::OpenDefParamFile(fileNo, projectFolder, recLen, count)) return;
    try {
        // An existing record is read first, so that the bytes other than the flag and the position
        // keep their values.
        platform::Record rec = count >= DefParamListRecord ? platform::GetRecord(fileNo, DefParamListRecord)
                                                     : platform::Record(shell::DefParamRecord::Length);
        rec.resize(shell::DefParamRecord::Length);
        rec.setU8(0, static_cast<uint8_t>('1'));
        // Stored as a float, which holds each whole number up to 16,777,216 exactly, far above the
        // 500 rows a list can show.
        rec.setF32(1, static_cast<float>(position));
        platform::PutRecord(fileNo, DefParamListRecord, rec);
    } catch (const platform::RuntimeError&) {
        // Only where the list opens next time is lost, as when the file cannot be opened; no row is touched.
    }
    platform::Close(fileNo);
}

} // namespace quantities
