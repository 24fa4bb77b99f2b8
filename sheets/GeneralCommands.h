#pragma once
// The General-menu commands of the sheet editor that place texts (kind 4), notes (kind 5), the north arrow
// (kind 7) and title blocks (kind 8) on the current sheet, and the title-block library editor of input mode Library.
// Each runs inside the editor's command loop with the editor's input mode, asks for points through the point
// input and for everything else through the host (shell/Host.h), and leaves the sheet file closed and the point input
// reset whichever way it ends.
#include "sheets/records/SheetRecords.h"
#include "sheets/EditorState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sheets {

// Input mode Change edits, ViewOnly copies, Delete deletes, any other adds.
void TextCommand(InputMode& inputMode);
// Input mode Delete deletes the sheet's arrow, any other places it (replacing the one there is).
void NorthArrowCommand(InputMode& inputMode);
// Input mode Draw places title blocks of the library, Delete deletes and Change moves them; others do nothing.
void TitleCommand(InputMode& inputMode);
// The title-block library editor (input mode Library).
void TitleCommandMode5(InputMode& inputMode);
// Input mode Draw places notes, Delete deletes and Change moves them, Library opens the text editor on a note file.
void NotesCommand(InputMode& inputMode);

// --- what the commands share -------------------------------------------------------------------------------

// A title-block or note name typed by the user: at most 8 characters and usable as one file name in its
// folder (no separator, no "..", no reserved character).
bool LibraryNameUsable(const std::string& name);
// The names (without extension, sorted when asked) of the files of a folder matching "*.<extension>" that
// can be opened by name.
std::vector<std::string> LibraryNames(const std::string& folder, const std::string& extension, bool sorted);
// The folders of title blocks and of notes (1 the project folder, else the general folder).
std::string TitleBlockFolder();
std::string NoteFolder(int16_t source);

// Delete all: removes the deleted items and every item of a kind from the current sheet (PackSheetItems); false
// when the sheet could not be rewritten (it is left as it was).
bool PackCurrentSheet(int16_t kind);

// The message that refuses a text of `typed` characters where a record keeps `limit`.
std::string TooLongTextMessage(int typed, int limit);

// The field page over three or four values; true after OK with the values taken.
bool AskSizeFields(const std::vector<std::string>& labels, const std::vector<std::string>& templates,
                   std::vector<float>& values);
// The window's font menu over drawing::Fonts.slotNames; true when a slot was chosen.
bool ChooseFontSlot(int16_t& slot);

// A title-block definition file (<name>.TIT in the general folder) as the editor writes it.
class TitleBlockFile {
public:
    // Opens (creating an empty file for a new name). False, with nothing open, for a name the name rule refuses
    // (platform::IsUsableName, any length) or a file that cannot be opened.
    bool open(const std::string& name);
    ~TitleBlockFile();
    void close();
    bool isOpen() const { return fileNo_ > 0; }
    int fileNo() const { return fileNo_; }
    long recordCount() const;
    sheets::records::TitleBlockElement read(long n) const;
    void write(long n, const sheets::records::TitleBlockElement& e);
    // The frame in record 1 and the 30 empty field slots in records 2..31, written at once.
    void writeNew(const sheets::records::TitleBlockElement& frame);
    // Appends an element after the last whole record; returns its number.
    long append(const sheets::records::TitleBlockElement& e);
    // Empties the file (a fresh start for a name whose frame was never given).
    void truncate();

private:
    int fileNo_ = 0;
    std::string name_;
};

constexpr int TitleFieldSlots = 30;
constexpr int EditorProjectFields = 19;

} // namespace sheets
