#include "sheets/KeptPicture.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "quantities/SteelQuantities.h"
#include "shell/CoveringHost.h"
#include "state/Project.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace sheets {

namespace {

// FNV-1a, 64 bits, going on from h.
uint64_t Fnv(uint64_t h, std::string_view bytes)
{
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::string NotePath() { return state::Project.Path + "/DRAW.KEY"; }

// The sheet file of the current sheet, resolved as its opener finds it; empty when there is none.
std::string SheetFile()
{
    std::string name = platform::Trim(state::Project.SheetName);
    if (name.empty()) name = "Sheet1";
    const std::string path = platform::ResolvePath(state::Project.Path + "/" + name + ".Sht");
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

// What the picture is made from: the sheet's name (as the user knows it, case aside), its file's length and a
// hash of its bytes (FNV-1a, 64 bits). A sheet without a file is noted as such.
std::string SheetStamp()
{
    std::string bytes;
    const std::string file = SheetFile();
    const bool read = !file.empty() && platform::ReadWholeFile(file, bytes);
    const uint64_t h = Fnv(14695981039346656037ull, bytes);
    return platform::UCase(platform::Trim(state::Project.SheetName)) + "\n" + (read ? std::to_string(bytes.size()) : "-") + "\n" +
           std::to_string(h) + "\n";
}

// The project folder's files a located detail reads, by name, letter case aside.
bool ReadByPlacedItems(const std::string& upperName)
{
    if (upperName.find(".~TMP") != std::string::npos) return false;   // a save's temporary, gone when it is whole
    for (const char* exact : {"CIELS.DAT", "GEN.CST", "SHEETS.DAT", "FCOLUMNS.DAT", "FCOLSGRP.DAT", "FOOTSGRP.DAT"})
        if (upperName == exact) return true;
    for (const char* prefix : {"BEAMS.", "I_", "IMRIP.", "COLUMNS.", "COLSGRP."})
        if (upperName.rfind(prefix, 0) == 0) return true;
    return upperName.size() > 4 && upperName.compare(upperName.size() - 4, 4, ".SHT") == 0;
}

// The steel quantities' rows as a hash of their fields; "-" when the project has no store.
std::string RowsStamp()
{
    const std::string file = platform::ResolvePath(state::Project.Path + "/Iron.MDB");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return "-";
    // Asked often (whenever the editor comes back): a store that cannot be read is noted as such, not told here;
    // the redraw that reads it tells.
    shell::CoveringHost quiet;
    bool told = false;
    quiet.onTellUser = [&told](const std::string&) { told = true; };
    quantities::IronStore store(state::Project.Path);
    if (!store.ok() || told) return "?";
    uint64_t h = 14695981039346656037ull;
    long long n = 0;
    for (const quantities::SteelRow& r : store.allRows()) {
        char numbers[160];
        std::snprintf(numbers, sizeof numbers, "|%d|%d|%d|%ld|%d|%.9g|%d|%.9g|%.9g|%d|%d|", r.SubBuildNo, r.CielIndex,
                      r.BeamIndex, static_cast<long>(r.IronIndex), r.General, static_cast<double>(r.Quantity), r.IronType,
                      static_cast<double>(r.Diameter), static_cast<double>(r.Length), r.Shape, r.ShtIndx);
        h = Fnv(Fnv(Fnv(h, r.MainKey), numbers), r.Description);
        ++n;
    }
    return std::to_string(n) + " " + std::to_string(h);
}

} // namespace

std::string PlacedItemSources()
{
    if (platform::Trim(state::Project.Path).empty()) return {};
    namespace fs = std::filesystem;
    const std::string sheet = SheetFile();
    std::vector<std::string> lines;
    std::error_code ec;
    for (fs::directory_iterator it(platform::ResolvePath(state::Project.Path), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const std::string name = it->path().filename().string();
        if (!ReadByPlacedItems(platform::UCase(name)) || it->path().string() == sheet) continue;
        const auto size = it->file_size(fileEc);
        const auto time = it->last_write_time(fileEc).time_since_epoch().count();
        lines.push_back(name + " " + std::to_string(size) + " " + std::to_string(static_cast<long long>(time)));
    }
    std::sort(lines.begin(), lines.end());
    std::string text = "rows " + RowsStamp() + "\n";
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

void NoteKeptPicture(const std::string& sources)
{
    if (platform::Trim(state::Project.Path).empty()) return;
    if (!platform::WriteFileAtomic(NotePath(), SheetStamp() + sources, false)) ForgetKeptPicture();
}

void NoteKeptPicture() { NoteKeptPicture(PlacedItemSources()); }

void ForgetKeptPicture()
{
    if (platform::Trim(state::Project.Path).empty()) return;
    const std::string path = platform::ResolvePath(NotePath());
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

bool KeptPictureShowsSheet(const std::string& picturePath)
{
    if (platform::Trim(state::Project.Path).empty()) return false;
    const std::string picture = platform::ResolvePath(picturePath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(picture, ec)) return false;
    const std::string file = SheetFile();
    if (!file.empty()) {
        const auto pictureTime = std::filesystem::last_write_time(picture, ec);
        if (ec) return false;
        const auto sheetTime = std::filesystem::last_write_time(file, ec);
        if (ec || pictureTime < sheetTime) return false;
    }
    std::string note;
    if (!platform::ReadWholeFile(platform::ResolvePath(NotePath()), note)) return false;
    return note == SheetStamp() + PlacedItemSources();
}

} // namespace sheets
