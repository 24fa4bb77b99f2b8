/*
 * Converts print-style entries between 63-byte records and structs, and loads and saves the whole
 * set. Reading starts from built-in defaults and lets live records replace them one by one.
 * Writing works on the file's existing bytes, so what an entry does not own survives. The
 * first-start check writes the defaults through that same path.
 */
#include "shell/PrinterItemRecord.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "state/Program.h"

namespace shell {

namespace {
// Each offset is the previous one plus its field's width: the name fills bytes 1 to 50, four
// 2-byte integers start at 51, and the 4-byte float at 59 ends the record at 63.
constexpr std::size_t OffName = 1, NameWidth = 50, OffBold = 51, OffItalic = 53, OffUnderline = 55, OffSpare = 57,
                      OffSize = 59;
}

PrinterItemRecord PrinterItemRecord::decode(const platform::Record& in)
{
    // Works on a copy because a short record has to be lengthened before fields are read at fixed
    // offsets.
    platform::Record rec = in;
    if (rec.size() < static_cast<std::size_t>(Length)) rec.resize(Length);
    PrinterItemRecord r;
    r.Live = static_cast<char>(rec.u8(0));
    r.FontName = rec.rawText(OffName, NameWidth);
    r.Bold = rec.i16(OffBold);
    r.Italic = rec.i16(OffItalic);
    r.Underline = rec.i16(OffUnderline);
    r.Spare = rec.i16(OffSpare);
    r.FontSize = rec.f32(OffSize);
    return r;
}

void PrinterItemRecord::encode(platform::Record& rec) const
{
    if (rec.size() < static_cast<std::size_t>(Length)) rec.resize(Length);
    rec.setU8(0, static_cast<uint8_t>(Live));
    rec.setText(OffName, NameWidth, FontName);
    rec.setI16(OffBold, Bold);
    rec.setI16(OffItalic, Italic);
    rec.setI16(OffUnderline, Underline);
    rec.setI16(OffSpare, Spare);
    rec.setF32(OffSize, FontSize);
}

platform::Record PrinterItemRecord::toRecord() const
{
    platform::Record rec(Length);
    encode(rec);
    return rec;
}

PrinterItems DefaultPrinterItems()
{
    // Live stays unset in these entries; CopyPrinterItems relies on that to tell a default page
    // set-up from a stored one.
    PrinterItems items;
    for (int n = 1; n <= PrinterItemRecord::Count; ++n) {
        items[n].FontName = "Courier";
        items[n].FontSize = 8.0f;
    }
    struct Exception {
        int style;
        float size;
        int16_t bold, italic;
    };
    for (const Exception& e : {Exception{1, 12, 1, 0}, Exception{2, 16, 0, 1}, Exception{3, 12, 0, 0},
                               Exception{4, 14, 0, 1}, Exception{6, 14, 0, 0}, Exception{7, 8, 1, 0},
                               Exception{8, 8, 1, 0}}) {
        items[e.style].FontSize = e.size;
        items[e.style].Bold = e.bold;
        items[e.style].Italic = e.italic;
    }
    items[12].Bold = DefaultLinesPerPage;
    items[12].Italic = 0;
    return items;
}

std::string PrinterFilePath() { return state::Program.GeneralPath() + "/PRINTER.DAT"; }

PrinterItems ReadPrinterItems(const std::string& path)
{
    PrinterItems items = DefaultPrinterItems();
    int fileNo = 0;
    try {
        fileNo = platform::FreeFile();
        platform::OpenRandom(fileNo, path, PrinterItemRecord::Length);
        if (platform::RecordCount(fileNo) > 0) {
            for (int n = 1; n <= PrinterItemRecord::Count; ++n) {
                const PrinterItemRecord r = PrinterItemRecord::decode(platform::GetRecord(fileNo, n));
                // Entries are replaced in place, so if a later read raises, those already taken
                // stay and the rest keep their defaults.
                if (r.isLive()) items[n] = r;
            }
        }
    } catch (const platform::RuntimeError&) {
        // No settings folder, no access, too many open files: the defaults stand.
    }
    // Zero means no number was obtained, so there is nothing to close.
    if (fileNo > 0) platform::Close(fileNo);
    return items;
}

bool WritePrinterItems(const std::string& path, const PrinterItems& items)
{
    std::string bytes;
    // An existing file that cannot be read stops the write, since its spare fields and trailing
    // bytes would be lost.
    if (platform::FileExists(path) && !platform::ReadWholeFile(path, bytes)) return false;
    const std::size_t needed = static_cast<std::size_t>(PrinterItemRecord::Length) * PrinterItemRecord::Count;
    if (bytes.size() < needed) bytes.resize(needed, '\0');
    for (int n = 1; n <= PrinterItemRecord::Count; ++n) {
        // Entry n starts at 63 * (n - 1): entry 12 at byte 693, ending at 756, the size ensured
        // above.
        const std::size_t at = static_cast<std::size_t>(PrinterItemRecord::Length) * (n - 1);
        platform::Record rec(std::vector<uint8_t>(bytes.begin() + at, bytes.begin() + at + PrinterItemRecord::Length));
        PrinterItemRecord r = items[n];
        r.Live = '1';
        // The stored spare value must be fetched before encode overwrites the record.
        r.Spare = PrinterItemRecord::decode(rec).Spare;
        r.encode(rec);
        std::copy(rec.bytes().begin(), rec.bytes().end(), bytes.begin() + at);
    }
    return platform::WriteFileAtomic(path, bytes);
}

bool EnsurePrinterFile(const std::string& path)
{
    // One whole record is enough to leave the file alone, even if that record is not live.
    if (platform::FileLen(path) >= PrinterItemRecord::Length) return true;
    return WritePrinterItems(path, DefaultPrinterItems());
}

} // namespace shell
