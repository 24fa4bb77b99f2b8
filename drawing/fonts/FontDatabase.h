#pragma once
// The vector-font database FONTS.MDB of the program's DRIVERS folder (an SQLite file): table FONTS, one row
// per compiled shape font (FIDX, FNAME, CONTENT, ABOVE, FMIN, FMAX, FPROG, FN) and table PROGS, one row per
// character program (FIDX, CHRASC, FIDXASC, KPROG, PROG). It is built from the .SHX files that FontList.DAT
// names, and rebuilt whenever a listed font has no rows there or its .SHX file is newer than the database,
// so it is only ever a cache of the shape files.
//
// In memory: the header values of every font selected during the run (by font path) and the 256 shape
// programs of the font in use.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace drawing::fonts {

// 1 while the font database is open.
inline int16_t VectorFontsOpen = 0;

// What the reader takes from a .SHX file.
struct ShxFileData {
    int above = 0, fmin = 0, fmax = 0, fprog = 0, fn = 0;
    std::string content;   // 1600 bytes from the first character's index entry
    std::string bytes;     // the whole file
};

// Reads a shape file's header values and bytes; returns ABOVE (0 for a file without the header end byte,
// and for a file that cannot be read).
int ReadShxFile(const std::string& path, ShxFileData& data);
// The program of one character of a file read by ReadShxFile; returns its length (0 = none). A length above
// 4000 is returned without a program.
int GetShapeProgram(const ShxFileData& data, int code, std::string& program);

// Slots 1..15 from DRIVERS/FontList.DAT: trimmed, non-empty lines; count the names stored.
void ReadFontList(std::array<std::string, 16>& fontSlots, int16_t& count);

// Open the database (creating, filling or refreshing it as needed). Every successful call must be matched by
// one CloseVectorFonts: the database closes when the last user closes it. False when it cannot be opened
// (the message handler is told).
bool LoadVectorFonts();
void CloseVectorFonts();
// Closes the database whatever the count (end of the run, tests).
void ShutDownVectorFonts();

// Builds the rows of every listed font afresh (the database must be open).
void CompileFontSlots();
bool CompileShxFont(int fontNumber, const std::string& fileName);

struct FontRecord {
    int fidx = 0;
    std::string fileName;
    std::string content;
    int above = 0, fmin = 0, fmax = 0, fprog = 0, fn = 0;
};
// Adds or replaces the FONTS row of a font (by file name, trimmed and upper-cased in place). False on an
// empty name, font number 0 or a closed database.
bool SaveFontRecord(FontRecord& record);
bool SaveFontPrograms(int fontNumber, const std::array<int, 256>& lengths, const std::array<std::string, 256>& programs);
// Reads the FONTS row of a font file name (trimmed and upper-cased in place).
bool FindVectorFont(std::string& fileName, FontRecord& record);
// Reads all programs of a font; false (tables unchanged) when there are none or the database is closed.
bool LoadFontPrograms(int fontNumber, std::array<int, 256>& lengths, std::array<std::string, 256>& programs);

// The current font: its header values, selected by path through the cache.
struct CurrentFont {
    std::string fileName;   // the font file's name (the part of its path after the last separator)
    int fidx = 0, above = 0, fmin = 0, fmax = 0, fprog = 0, fn = 0;
};
CurrentFont& Current();
// Makes the font of a path current. A font the database does not know is neither made current nor
// remembered: the call fails and the caller draws nothing.
bool SelectVectorFont(const std::string& path);
// True when the font of a path was selected before and is held in memory (its file need not be looked at again).
bool VectorFontRemembered(const std::string& path);

// The shape programs of one font.
struct ShapeProgramTable {
    int fidx = 0;                            // the font whose programs these are (0: none)
    // Set when the font database fills the table, new for every fill: the interpreter keeps the decoded
    // strokes of a table by it. 0 (a table filled by hand) is never cached.
    unsigned long serial = 0;
    std::array<int, 256> lengths{};
    std::array<std::string, 256> programs;
};
const ShapeProgramTable& Programs();
// The current font's table as a share that outlives the database's caches (null when no font's programs are in
// use or the table was filled by hand).
std::shared_ptr<const ShapeProgramTable> HeldPrograms();
// Brings the program table to the current font; false (and an empty table) when its programs cannot be read.
// The programs of every font used are kept until the caches are reset: a sheet mixing fonts reads each once.
bool UseFontPrograms();

// Forgets every remembered font and program (the database was rebuilt, or a test starts afresh).
void ResetFontCaches();

// The key of a PROGS row: the font number in two digits and the character code in three.
std::string ProgramKey(int fontNumber, int code);

} // namespace drawing::fonts
