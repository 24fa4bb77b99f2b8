#pragma once
// The sheet item file <sheet>.Sht of the current sheet as the sheet commands use it: one record buffer for the
// whole program (SheetItem), opened for a whole command, items appended after the last record (never over
// record 1, which holds the sheet's windows), rewritten in place, deleted by their flag and brought back.
#include "sheets/records/SheetRecords.h"

#include <cstdint>
#include <string>

namespace sheets::records {

// The program-wide record buffer of sheet items.
inline sheets::records::SheetItemRecord SheetItem;

// Where the next item goes: record 2 for an empty file (or one holding only record 1), else the record after
// the last whole one (file length / 847 + 1, rounded down): a partial record an append cut short is written over.
long AppendPosition(long long fileLength);

class SheetItemFile {
public:
    // Opens the current sheet's file (state::Project.Path, state::Project.SheetName); a missing file is created empty.
    SheetItemFile();
    ~SheetItemFile();
    SheetItemFile(const SheetItemFile&) = delete;
    SheetItemFile& operator=(const SheetItemFile&) = delete;

    int fileNo() const { return fileNo_; }
    long recordCount() const;
    // Reads record n into SheetItem.
    void read(long n);
    // Writes SheetItem over record n, keeping the bytes of the record that the buffer does not name.
    void write(long n);
    // Writes SheetItem as a new live item and returns its record number. fontSlot is stored in the item's
    // font-slot field.
    long append(int16_t fontSlot = 0);
    // The live item of a kind whose point k (1-based) lies nearest to (x, y); of equally near ones the lower
    // record. withPointsOnly skips items that hold no point. 0 when there is none. SheetItem is left alone.
    long nearestItem(sheets::records::ItemKind kind, int k, double x, double y, bool withPointsOnly = false) const;
    // Flag "0" (deleted) or "1" (brought back) on record n.
    void setLive(long n, bool live);
    void close();

private:
    int fileNo_ = 0;
};

// True when a name typed for a new sheet or a copy can name its file <name>.Sht inside the project folder: the
// program's name rule (platform::IsUsableName) with at most 20 characters.
bool SheetNameUsable(const std::string& name);

// Empties SheetItem before a new item is built, so no field of an item read before is carried into it.
sheets::records::SheetItemRecord& NewSheetItem();

} // namespace sheets::records
