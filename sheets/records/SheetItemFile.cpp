#include "sheets/records/SheetItemFile.h"

#include "sheets/records/SheetFiles.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Project.h"

#include <cmath>

namespace sheets::records {

long AppendPosition(long long fileLength)
{
    if (fileLength <= 0) return 2;
    // After the whole records: a partial one left by an append cut short is written over.
    const long n = static_cast<long>(fileLength / sheets::records::SheetItemRecordLength) + 1;
    return n < 2 ? 2 : n;
}

SheetItemFile::SheetItemFile()
{
    int len = 0;
    std::string path;
    sheets::records::OpenSheetFile(fileNo_, state::Project.Path, state::Project.SheetName, path, len);
}

SheetItemFile::~SheetItemFile() { close(); }

void SheetItemFile::close()
{
    if (fileNo_ > 0) platform::Close(fileNo_);
    fileNo_ = 0;
}

long SheetItemFile::recordCount() const { return platform::WholeRecordCount(fileNo_); }

void SheetItemFile::read(long n) { SheetItem = sheets::records::DecodeSheetItem(platform::GetRecord(fileNo_, n)); }

void SheetItemFile::write(long n)
{
    if (n < 2) return;   // record 1 is the sheet's windows, never an item
    platform::Record rec = platform::GetRecord(fileNo_, n);
    sheets::records::EncodeSheetItem(SheetItem, rec);
    platform::CutPartialRecord(fileNo_);
    platform::PutRecord(fileNo_, n, rec);
}

long SheetItemFile::append(int16_t fontSlot)
{
    if (platform::Lof(fileNo_) < sheets::records::SheetItemRecordLength) {
        // A file without its record 1 gets the sheet's windows there first, so the item never sits behind a
        // record of zeros that the next load would take for the sheet's windows.
        std::string sheet = state::Project.SheetName, path;
        sheets::records::SaveSheetWindow(sheet, path);
    }
    const long n = AppendPosition(platform::Lof(fileNo_));
    SheetItem.flag = '1';
    platform::Record rec(sheets::records::SheetItemRecordLength);
    sheets::records::EncodeSheetItem(SheetItem, rec);
    rec.setText(5, 10, "");
    rec.setI16(17, fontSlot);
    platform::CutPartialRecord(fileNo_);
    platform::PutRecord(fileNo_, n, rec);
    return n;
}

long SheetItemFile::nearestItem(sheets::records::ItemKind kind, int k, double x, double y, bool withPointsOnly) const
{
    const long count = recordCount();
    double best = 1.1e37;
    long found = 0;
    for (long r = 2; r <= count; ++r) {
        const sheets::records::SheetItemRecord it = sheets::records::DecodeSheetItem(platform::GetRecord(fileNo_, r));
        if (!it.isLive() || it.kind != kind || (withPointsOnly && it.pointCount == 0)) continue;
        const double d = std::hypot(static_cast<double>(it.x[k]) - x, static_cast<double>(it.y[k]) - y);
        if (d < best) {   // strictly nearer: the lower record wins a tie
            best = d;
            found = r;
        }
    }
    return found;
}

void SheetItemFile::setLive(long n, bool live)
{
    if (n < 2) return;
    platform::Record rec = platform::GetRecord(fileNo_, n);
    rec.setFlag(live ? '1' : '0');
    platform::CutPartialRecord(fileNo_);
    platform::PutRecord(fileNo_, n, rec);
}

bool SheetNameUsable(const std::string& typed)
{
    return platform::IsUsableName(typed, 20);
}

sheets::records::SheetItemRecord& NewSheetItem()
{
    SheetItem = sheets::records::SheetItemRecord{};
    for (auto* name : {&SheetItem.name1, &SheetItem.name2, &SheetItem.name3}) name->assign(80, ' ');
    return SheetItem;
}

} // namespace sheets::records
