#pragma once
// A drawing-sheet item placed from an element of a slab, for the tests that free placed items.
#include "sheets/records/SheetRecords.h"

#include <string>

inline rt::Record PlacedItem(int16_t kind, const std::string& element, const std::string& slab)
{
    drw::SheetItem item;
    item.flag = '1';
    item.kind = kind;
    item.name1 = element;
    item.name2 = slab;
    rt::Record rec(drw::SheetItemRecordLength);
    drw::EncodeSheetItem(item, rec);
    return rec;
}
