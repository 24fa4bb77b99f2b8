/*
 * Gives the General-menu commands their common helpers: library names and folders, packing of the
 * current sheet, the size and font dialogs, and record access to title-block files. The dialog
 * helpers write to the caller's variables after acceptance and leave them alone otherwise. A
 * TitleBlockFile owns one file number from a successful open until close, the next open or its
 * destructor; read, write, append and truncate hand that number on unchecked, so they need an open
 * file.
 */
#include "sheets/GeneralCommands.h"

#include "sheets/records/SheetFiles.h"
#include "drawing/DrawingGlobals.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Prompts.h"
#include "sheets/EditorUi.h"
#include "sheets/SheetOperations.h"
#include "state/Program.h"
#include "state/Project.h"

#include <algorithm>
#include <exception>

namespace sheets {

bool LibraryNameUsable(const std::string& name) { return platform::IsUsableName(name, 8); }

std::vector<std::string> LibraryNames(const std::string& folder, const std::string& extension, bool sorted)
{
    std::vector<std::string> names;
    const std::string tail = "." + platform::UCase(extension);
    for (const std::string& file : platform::ListFiles(folder, "*." + extension)) {
        // The ending is compared again without regard to case, and something must stand before the
        // dot: for the extension "tit", "A.tit" gives "A" while ".tit" is dropped.
        if (file.size() <= tail.size() || platform::UCase(file.substr(file.size() - tail.size())) != tail) continue;
        const std::string name = file.substr(0, file.size() - tail.size());
        if (platform::IsPlainName(name)) names.push_back(name);
    }
    // Names that differ in case alone compare as equal, so their order among themselves is not
    // fixed.
    if (sorted) std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return platform::UCase(a) < platform::UCase(b);
    });
    return names;
}

std::string TitleBlockFolder() { return state::Program.Path + "/" + state::Program.GeneralDirName; }

std::string NoteFolder(int16_t source) { return source == 1 ? state::Project.Path : TitleBlockFolder(); }

bool PackCurrentSheet(int16_t kind)
{
    // A copy goes into the call, so the project's own SheetName cannot be changed through it.
    std::string sheet = state::Project.SheetName;
    if (PackSheetItems(state::Project.Path, sheet, kind)) return true;
    // The picture has already lost the items while the file keeps them: the user must hear it.
    constexpr int MessageNotPacked = 1535;   // GNRL
    const state::PromptArray p = shell::LoadFormPrompts("GNRL", MessageNotPacked, 1);
    ShowMessage(p.size() > 1 ? p[1] : std::string());
    return false;
}

std::string TooLongTextMessage(int typed, int limit)
{
    constexpr int MessageTooLong = 1554;   // GNRL, three lines: the limit, the length typed, what to do
    const state::PromptArray p = shell::LoadFormPrompts("GNRL", MessageTooLong, 3);
    // Prompts are 1-based; a line that was not loaded gives an empty text instead of an access
    // past the end.
    auto line = [&p](std::size_t i) { return i < p.size() ? platform::Trim(p[i]) : std::string(); };
    return line(1) + " " + std::to_string(limit) + "\n" + line(2) + " " + std::to_string(typed) + "\n" + line(3);
}

bool AskSizeFields(const std::vector<std::string>& labels, const std::vector<std::string>& templates,
                   std::vector<float>& values)
{
    const std::size_t n = values.size();
    int16_t accepted = 0, count = static_cast<int16_t>(n);
    // Element 0 stays unused and fields sit at 1 to 10, so values may hold ten entries at most;
    // values[0] travels as v[1].
    state::PromptArray l(11), texts(11), t(11), extra(11);
    std::vector<float> v(11, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        l[i + 1] = i < labels.size() ? labels[i] : std::string();
        t[i + 1] = i < templates.size() ? templates[i] : std::string();
        v[i + 1] = values[i];
    }
    FieldInput(accepted, count, l, v, texts, t, extra);
    if (accepted != 1) return false;
    // FieldInput gets v by reference and may resize it, hence the second bound.
    for (std::size_t i = 0; i < n && i + 1 < v.size(); ++i) values[i] = v[i + 1];
    return true;
}

bool ChooseFontSlot(int16_t& slot)
{
    std::array<std::string, 16> items;
    for (std::size_t i = 1; i < items.size(); ++i) items[i] = drawing::Fonts.slotNames[i];
    // The menu starts on the caller's current slot. A result outside 1 to 15 is treated like a
    // cancel and leaves slot unchanged.
    int selection = slot, cancelled = 0;
    PickFromItemMenu(items, selection, cancelled);
    if (cancelled != 0 || selection < 1 || selection > 15) return false;
    slot = static_cast<int16_t>(selection);
    return true;
}

// --- title-block files ---------------------------------------------------------------------------------------

bool TitleBlockFile::open(const std::string& name)
{
    // Whatever was open is released before the name is checked, so a refused name also leaves the
    // object closed.
    close();
    // Names from the folder's list may be longer than a typed one; any name the name rule takes opens.
    if (!platform::IsUsableName(name, std::string::npos)) return false;
    try {
        int len = 0;
        sheets::records::OpenTitleFile(fileNo_, state::Program.GeneralDirName, len, platform::Trim(name));
    } catch (const std::exception&) {
        // The number may have been assigned before the exception came, so it is released here and
        // reset to 0, which is what isOpen tests.
        if (fileNo_ > 0) platform::CloseQuietly(fileNo_);
        fileNo_ = 0;
        return false;
    }
    name_ = platform::Trim(name);
    return fileNo_ > 0;
}

TitleBlockFile::~TitleBlockFile() { close(); }

void TitleBlockFile::close()
{
    if (fileNo_ > 0) platform::CloseQuietly(fileNo_);
    fileNo_ = 0;
}

long TitleBlockFile::recordCount() const { return fileNo_ > 0 ? platform::WholeRecordCount(fileNo_) : 0; }

sheets::records::TitleBlockElement TitleBlockFile::read(long n) const
{
    return sheets::records::DecodeTitleBlockElement(platform::GetRecord(fileNo_, n));
}

void TitleBlockFile::write(long n, const sheets::records::TitleBlockElement& e)
{
    platform::Record rec(sheets::records::TitleBlockRecordLength);
    sheets::records::EncodeTitleBlockElement(e, rec);
    // This comes after the encoding so that it has the last word on that part of the record.
    rec.setText(1, 10, "");
    platform::PutRecord(fileNo_, n, rec);
}

void TitleBlockFile::writeNew(const sheets::records::TitleBlockElement& frame)
{
    write(1, frame);
    sheets::records::TitleBlockElement slot;
    slot.flag = '1';
    slot.type = 2;
    slot.text.assign(10, ' ');
    // Slot k lies in record k + 1 because the frame takes record 1. Records beyond 31 of a longer
    // existing file are not touched.
    for (int k = 1; k <= TitleFieldSlots; ++k) write(k + 1, slot);
}

long TitleBlockFile::append(const sheets::records::TitleBlockElement& e)
{
    // A fragment at the end is cut first so the new record starts on a record boundary: 31 whole
    // records and a fragment give n = 32.
    platform::CutPartialRecord(fileNo_);
    const long n = platform::WholeRecordCount(fileNo_) + 1;
    write(n, e);
    return n;
}

void TitleBlockFile::truncate() { platform::TruncateRecords(fileNo_, 0); }

} // namespace sheets
