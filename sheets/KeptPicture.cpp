#include "sheets/KeptPicture.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Project.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace sheets {

namespace {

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
    uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return platform::UCase(platform::Trim(state::Project.SheetName)) + "\n" + (read ? std::to_string(bytes.size()) : "-") + "\n" +
           std::to_string(h) + "\n";
}

} // namespace

void NoteKeptPicture()
{
    if (platform::Trim(state::Project.Path).empty()) return;
    if (!platform::WriteFileAtomic(NotePath(), SheetStamp(), false)) ForgetKeptPicture();
}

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
    return note == SheetStamp();
}

} // namespace sheets
