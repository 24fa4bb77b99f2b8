#pragma once
// The sheets of a project as wholes: names typed by the user, the entries of the sheet index Sheets.dat, the
// saving of one sheet's entry from the sheet data form, and packing a sheet's items. Sheet files are rewritten
// through a scratch file renamed over the sheet, so a failure never loses a sheet. Deleting and copying a sheet,
// which the marks of its located details follow, are in sheets/locate/WholeSheets.h.
#include "sheets/records/SheetIndexRecord.h"

#include <functional>
#include <string>
#include <vector>

namespace sheets {

constexpr int SheetNameLength = 30;

// A sheet name the user typed can name files in the project folder: not blank, at most 30 characters, no path
// separator, no "..", no control character, no character a file name cannot hold.
bool IsValidSheetName(const std::string& name);

// The trimmed names of the live entries with a non-blank name, in record order (empty for a missing index).
std::vector<std::string> LiveSheetNames(const std::string& projectFolder);
// The record of the first live entry of the name (trimmed, without regard to case) and the entry; 0 when none.
long FindSheetEntry(const std::string& projectFolder, const std::string& name, sheets::records::SheetIndexRecord* entry = nullptr);

// What the sheet data form shows and saves: the two size boxes (Length, Width), margins A..D, the orientation
// (1 upright, 2 lying) and the seven titles (1-based).
struct SheetFormValues {
    float lengthBox = 29.5f, widthBox = 21.0f;
    float a = 1, b = 1, c = 1, d = 1;
    int16_t orientation = 2;
    std::array<std::string, 8> titles;
};
// The form's values of an entry: with orientation 2 the Length box is L, otherwise W; a stored orientation
// below 1 shows as 2.
SheetFormValues FormValuesOfEntry(const sheets::records::SheetIndexRecord& entry);
// The entry of the form's values, live, named.
sheets::records::SheetIndexRecord EntryOfFormValues(const std::string& name, const SheetFormValues& v);
// Writes the entry of the named sheet (its live record, or a new one at the end; deleted entries are never
// revived). Returns the record written, 0 when the name is refused (IsValidSheetName) or the index cannot be
// written.
long SaveSheetEntry(const std::string& projectFolder, const std::string& name, const SheetFormValues& v);

// Removes from <sheet>.Sht every deleted item and every live item of `kind`, keeping record 1 first. Nothing
// happens to a missing sheet or one of at most one record. False when the rewrite failed (the sheet is intact).
bool PackSheetItems(const std::string& projectFolder, std::string& sheetName, int16_t kind);

// What deleting or copying a sheet came to.
enum class SheetOpResult { Done, NoIndex, NotFound, Refused, BadName, Failed };

// The project's sheet index, and a sheet's file of an extension (".Sht", ".PRP") in the letter case it exists in,
// else as given.
std::string SheetIndexPath(const std::string& projectFolder);
std::string SheetFilePath(const std::string& projectFolder, const std::string& sheetName, const char* ext);
// Puts a whole rewritten or copied sheet file in place of the target (platform::RenameFile unless a test replaced it).
bool RenameSheetFile(const std::string& from, const std::string& to);

// Removes what a copy or a rewrite of a sheet cut short left beside its files ("<sheet>.Sht.~tmp<id>",
// "<sheet>.PRP.~tmp<id>", and such names with more than one ".~tmp<id>" ending): of one sheet, or of every sheet
// of the project when sheetName is empty, then also the TMP.DAT an older pack went through. Run when a sheet is
// opened or copied to.
void RemoveSheetTemporaries(const std::string& projectFolder, const std::string& sheetName = {});

} // namespace sheets
