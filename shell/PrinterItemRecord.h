#pragma once
// PRINTER.DAT in the program's settings folder: twelve records of 63 bytes, one per print style; record 12 is
// the page set-up (its Bold holds the lines per page, its Italic the empty lines kept for a logo at the top of
// each page). Little-endian, no padding. A record counts only when its first byte is "1".
#include "platform/Record.h"

#include <array>
#include <cstdint>
#include <string>

namespace shell {

struct PrinterItemRecord {
    static constexpr int Length = 63;
    static constexpr int Count = 12;

    char Live = '\0';          // "1": the record is taken
    std::string FontName;      // 50, blank-padded as stored
    int16_t Bold = 0;          // > 0 bold; record 12: lines per page
    int16_t Italic = 0;        // > 0 italic; record 12: logo lines
    int16_t Underline = 0;     // > 0 underlined
    int16_t Spare = 0;         // unused; written back as read
    float FontSize = 0.0f;     // points

    bool isLive() const { return Live == '1'; }
    static PrinterItemRecord decode(const platform::Record& rec);
    void encode(platform::Record& rec) const;
    platform::Record toRecord() const;
};

// The twelve entries; element 0 is unused so entry n is style n.
using PrinterItems = std::array<PrinterItemRecord, PrinterItemRecord::Count + 1>;

// The entries that stand when the file has no live record for them: "Courier" 8 throughout, except
// 1 (12, bold), 2 (16, italic), 3 (12), 4 (14, italic), 6 (14), 7 and 8 (8, bold); entry 12 gives 50 lines per
// page and no logo lines.
PrinterItems DefaultPrinterItems();
inline constexpr int16_t DefaultLinesPerPage = 50;

std::string PrinterFilePath(); // <program folder>/GENERAL/PRINTER.DAT

// The defaults, then every live record of the file. A missing file is created empty. Never raises: a file that
// cannot be opened or read leaves the defaults.
PrinterItems ReadPrinterItems(const std::string& path);
// Writes all twelve entries as live records (names cut or padded to 50 characters). The spare field and any
// bytes past the twelfth record stay as the file had them. The file is replaced whole (by way of a temporary
// file), so a failure leaves it as it was; false then.
bool WritePrinterItems(const std::string& path, const PrinterItems& items);

// First start: writes the twelve default entries when PRINTER.DAT is missing or holds no whole record, so the
// printer settings open on real values. True when the file holds records afterwards.
bool EnsurePrinterFile(const std::string& path);

// Lines per page below 1 would never end a page: the page set-up keeps at least one.
inline constexpr int16_t MinLinesPerPage = 1;

} // namespace shell
