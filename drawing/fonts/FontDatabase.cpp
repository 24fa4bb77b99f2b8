/*
 * Compiles .SHX shape files into an SQLite cache and hands their header values and character
 * programs to text drawing from memory. LoadVectorFonts opens or recreates the database and
 * refills it when it is stale; a font's number is its place in the font list. Drawing a text needs
 * Current().fileName set first, then SelectVectorFont for the header values, then UseFontPrograms
 * for the programs, which Programs and HeldPrograms give out. These steps share one FontState,
 * whose table pointer must be null or point into loaded, so code that drops tables clears the
 * pointer first.
 */
#include "drawing/fonts/FontDatabase.h"

#include "drawing/DrawingGlobals.h"
#include "drawing/fonts/ShapeInterpreter.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/TextFields.h"
#include "shell/Host.h"
#include "shell/Prompts.h"
#include "state/Program.h"
#include "state/Prompts.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace drawing::fonts {

namespace {

// Limits both the search for the header's end byte and the index copied into content: 1600 bytes
// hold at most 400 index entries of 4 bytes.
constexpr int BufferSize = 1600;
constexpr int MaxProgramLength = 4000;
const QString ConnectionName = QStringLiteral("velqo_vector_fonts");

struct CacheEntry {
    std::string key;
    int above = 0, fmin = 0, fmax = 0, fprog = 0, fidx = 0;
};

// openCount concerns only the database connection. The cache and the loaded tables outlive a
// close, so fonts already used can still be selected and drawn while the database is shut.
struct FontState {
    int openCount = 0;
    std::vector<CacheEntry> cache;
    CurrentFont current;
    const ShapeProgramTable* table = nullptr;                 // the current font's (one of loaded)
    // Every font's read so far; a text the display list keeps holds its font's table while the list lasts.
    std::vector<std::shared_ptr<ShapeProgramTable>> loaded;
    // Counts table fills and is not set back by ResetFontCaches, so a table read after a rebuild
    // cannot share a serial with one that a text still holds.
    unsigned long serial = 0;
    // The cache key of the path asked for last: a sheet asks for the same path for thousands of texts.
    std::string lastPath, lastKey;
    bool lastKnown = false;
};

FontState& State()
{
    static FontState s;
    return s;
}

void Tell(const std::string& text)
{
    shell::TellUser(text);
}

std::string DatabasePath() { return platform::ResolvePath(state::Program.DriversPath() + "/FONTS.MDB"); }
std::string ShxPath(const std::string& fileName) { return platform::ResolvePath(state::Program.DriversPath() + "/" + fileName); }

// The size is passed explicitly here and in FromBytes because shape data contains zero bytes,
// which would end a C string early.
QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }
std::string FromBytes(const QVariant& v)
{
    const QByteArray b = v.toByteArray();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Returning 0 past the end lets the header and index readers work on a truncated file without a
// bounds check at each access.
unsigned B(const std::string& s, long long pos)   // 1-based byte, 0 beyond the end
{
    if (pos < 1 || pos > static_cast<long long>(s.size())) return 0;
    return static_cast<unsigned char>(s[static_cast<std::size_t>(pos - 1)]);
}

// The false argument keeps Qt from opening a closed connection as a side effect of fetching its
// handle.
QSqlDatabase Db() { return QSqlDatabase::database(ConnectionName, false); }

// For statements whose failure the user must hear about. The checks in HasSchema and
// DatabaseIsCurrent call q.exec directly, since a failure there only leads to building anew.
bool Exec(QSqlQuery& q, const QString& sql)
{
    if (q.exec(sql)) return true;
    Tell(shell::Replaced(shell::PromptLine("GNRL", 1635), {q.lastError().text().toStdString()}));
    return false;
}

// The unique indexes carry rules that the save functions rely on: one FONTS row per font number,
// and one PROGS row per key, which lets INSERT OR REPLACE overwrite a character's old program.
bool CreateSchema()
{
    QSqlQuery q(Db());
    // Index names are unique in the whole database, so the font-number index of PROGS has its own name.
    return Exec(q, "CREATE TABLE IF NOT EXISTS FONTS (FIDX INTEGER NOT NULL, FNAME VARCHAR(12), CONTENT BLOB, "
                   "ABOVE INTEGER, FMIN INTEGER, FMAX INTEGER, FPROG INTEGER, FN INTEGER)") &&
           Exec(q, "CREATE UNIQUE INDEX IF NOT EXISTS FIDX_INDEX ON FONTS (FIDX)") &&
           Exec(q, "CREATE INDEX IF NOT EXISTS FNAME_INDEX ON FONTS (FNAME)") &&
           Exec(q, "CREATE TABLE IF NOT EXISTS PROGS (FIDX INTEGER, CHRASC INTEGER, FIDXASC VARCHAR(5) NOT NULL, "
                   "KPROG INTEGER, PROG BLOB)") &&
           Exec(q, "CREATE UNIQUE INDEX IF NOT EXISTS FIDXASC_INDEX ON PROGS (FIDXASC)") &&
           Exec(q, "CREATE INDEX IF NOT EXISTS PROGS_FIDX_INDEX ON PROGS (FIDX)");
}

// SQLite reads a file's contents only when first queried, so a file that is no database can pass
// open() and be found out here.
bool HasSchema()
{
    QSqlQuery q(Db());
    if (!q.exec("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('FONTS', 'PROGS')")) return false;
    return q.next() && q.value(0).toInt() == 2;
}

// The list's names, or the three shipped fonts when the list names none.
std::vector<std::string> ListedFonts()
{
    std::array<std::string, 16> fontSlots;
    int16_t n = 0;
    ReadFontList(fontSlots, n);
    // The fallback order fixes the font numbers 1 to 3, and the same names go into the kernel's
    // slots 1 to 3 so that both agree.
    if (n == 0) {
        drawing::Fonts.slotNames[1] = "QEZFONT";
        drawing::Fonts.slotNames[2] = "NASEK1";
        drawing::Fonts.slotNames[3] = "COMPLEX";
        return {"QEZFONT", "NASEK1", "COMPLEX"};
    }
    // Slot 0 is unused, so the copy starts at slot 1; element i of the result therefore belongs to
    // font number i + 1.
    return std::vector<std::string>(fontSlots.begin() + 1, fontSlots.begin() + 1 + n);
}

// True when every listed font whose .SHX exists has its rows, under its list position, and is not newer
// than the database.
bool DatabaseIsCurrent()
{
    const QDateTime built = QFileInfo(QString::fromStdString(DatabasePath())).lastModified();
    const std::vector<std::string> names = ListedFonts();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string file = platform::UCase(platform::Trim(names[i])) + ".SHX";
        const std::string path = ShxPath(file);
        // A listed font without a shape file has nothing to compile, so its missing rows must not
        // force a rebuild at every opening.
        if (!platform::FileExists(path)) continue;
        if (QFileInfo(QString::fromStdString(path)).lastModified() > built) return false;
        QSqlQuery q(Db());
        q.prepare("SELECT FIDX FROM FONTS WHERE FNAME = ?");
        q.addBindValue(QString::fromStdString(file));
        // The number is compared as well as the name: swapping two lines of FontList.DAT changes
        // the fonts' numbers and so makes the rows out of date.
        if (!q.exec() || !q.next() || q.value(0).toInt() != static_cast<int>(i + 1)) return false;
        QSqlQuery p(Db());
        p.prepare("SELECT COUNT(*) FROM PROGS WHERE FIDX = ?");
        p.addBindValue(static_cast<int>(i + 1));
        if (!p.exec() || !p.next() || p.value(0).toInt() == 0) return false;
    }
    return true;
}

bool Rebuild()
{
    QSqlDatabase db = Db();
    QSqlQuery q(db);
    if (!Exec(q, "DELETE FROM PROGS") || !Exec(q, "DELETE FROM FONTS")) return false;
    // One transaction around all the inserts spares SQLite a separate commit, with its disk write,
    // for each character row.
    db.transaction();
    CompileFontSlots();
    db.commit();
    // Remembered header values and programs may come from the old rows and carry old font numbers,
    // so they go once the new rows are in.
    ResetFontCaches();
    return true;
}

bool OpenConnection(const std::string& path)
{
    // An existing connection is reused, because adding a second one under the same name would make
    // Qt replace the first.
    QSqlDatabase db = QSqlDatabase::contains(ConnectionName) ? QSqlDatabase::database(ConnectionName, false)
                                                             : QSqlDatabase::addDatabase("QSQLITE", ConnectionName);
    if (!db.isValid()) return false;
    db.setDatabaseName(QString::fromStdString(path));
    return db.open();
}

void CloseConnection()
{
    {
        // The handle lives in its own block so that it is destroyed before removeDatabase, which
        // expects no handle to the connection to be in use.
        QSqlDatabase db = QSqlDatabase::database(ConnectionName, false);
        if (db.isValid()) db.close();
    }
    if (QSqlDatabase::contains(ConnectionName)) QSqlDatabase::removeDatabase(ConnectionName);
}

} // namespace

// Font 3 with code 65 gives "03065". The remainders hold the key to five characters, so keys stay
// distinct only for font numbers below 100; list positions end at 15.
std::string ProgramKey(int fontNumber, int code)
{
    char key[16];
    std::snprintf(key, sizeof key, "%02d%03d", fontNumber % 100, code % 1000);
    return key;
}


// The remembered path key may stay, as it depends on the path's text alone. The current file name
// is cleared too, so it must be set again before a font that is not in the cache can be selected.
void ResetFontCaches()
{
    State().cache.clear();
    State().current = CurrentFont{};
    State().table = nullptr;
    State().loaded.clear();
    ForgetDecodedGlyphs();
}

// ---- shape files ------------------------------------------------------------------------------------------

int ReadShxFile(const std::string& path, ShxFileData& data)
{
    std::string file;
    if (!platform::ReadWholeFile(path, file)) {
        data.above = 0;
        return 0;
    }
    const std::string head = file.substr(0, BufferSize);
    const std::size_t end = head.find('\x1a');
    if (end == std::string::npos) {
        data.above = 0;
        return 0;
    }
    long long p = static_cast<long long>(end) + 1;
    if (p % 2 == 0) ++p;
    data.fmin = static_cast<int>(B(file, p) + 256 * B(file, p + 1));
    data.fmax = static_cast<int>(B(file, p + 2) + 256 * B(file, p + 3));
    // Numbers are stored low byte first: the bytes 44 and 1 give 44 + 256 = 300.
    const long long n = B(file, p + 4) + 256 * B(file, p + 5);
    long long indexStart = p + 6;
    // Without a shape 0 the programs follow the index directly: for p = 25 and n = 95 the index
    // starts at 31 and the programs at 31 + 380 = 411.
    if (data.fmin != 0) {
        data.above = 1;
        data.fprog = static_cast<int>(p + 6 + 4 * n);
        data.fn = static_cast<int>(n);
    } else {
        // Shape 0 describes the font itself, so its index entry is stepped over and not counted;
        // the index kept in content starts with the first real character.
        indexStart = p + 10;
        data.fn = static_cast<int>(n > 0 ? n - 1 : 0);
        // The data of shape 0 is a text ended by a zero byte, followed by ABOVE. The scan stops on
        // that zero, and the first character's program begins five bytes after it.
        long long s = p + 6 + 4 * n;
        while (s < BufferSize && B(file, s) != 0) ++s;
        data.above = static_cast<int>(B(file, s + 1));
        data.fprog = static_cast<int>(s + 5);
    }
    // Up to two zero bytes before the first program are stepped over; every later program's
    // position is counted from here, so an offset error would shift them all.
    if (B(file, data.fprog) == 0) {
        ++data.fprog;
        if (B(file, data.fprog) == 0) ++data.fprog;
    }
    data.content = indexStart <= static_cast<long long>(file.size())
                       ? file.substr(static_cast<std::size_t>(indexStart - 1), BufferSize)
                       : std::string();
    // A header may claim more shapes than the index it is followed by holds: only the entries there count.
    data.fn = static_cast<int>(std::min<long long>(data.fn, static_cast<long long>(data.content.size() / 4)));
    data.bytes = std::move(file);
    return data.above;
}

// The index stores lengths but no positions, so a program's start is FPROG plus the lengths of the
// entries before it. With FPROG 411 and lengths 5 and 7 for codes 32 and 33, code 33 starts at
// 416.
int GetShapeProgram(const ShxFileData& data, int code, std::string& program)
{
    program.clear();
    if (code == 0) return 0;
    long long start = data.fprog;
    const long long entries = std::min<long long>(data.fn, static_cast<long long>(data.content.size() / 4));
    for (long long i = 1; i <= entries; ++i) {
        const int ch = static_cast<int>(B(data.content, 4LL * i - 3));
        const int len = static_cast<int>(B(data.content, 4LL * i - 1) + 256 * B(data.content, 4LL * i));
        // Entries are expected in ascending code order, so a larger code means the wanted one is
        // absent.
        if (ch > code) return 0;
        if (ch == code) {
            // The length is returned even when the program stays empty, so callers must look at
            // both; SaveFontPrograms skips such a character.
            if (len > 0 && len <= MaxProgramLength && start >= 1 &&
                start <= static_cast<long long>(data.bytes.size()))
                program = data.bytes.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(len));
            return len;
        }
        start += len;
    }
    return 0;
}

// ---- font list --------------------------------------------------------------------------------------------

void ReadFontList(std::array<std::string, 16>& fontSlots, int16_t& count)
{
    for (std::string& s : fontSlots) s.clear();
    count = 0;
    std::string text;
    if (!platform::ReadWholeFile(platform::ResolvePath(state::Program.DriversPath() + "/FontList.DAT"), text)) return;
    platform::FieldReader in(text);
    while (!in.eof() && count < 15) {
        // Blank lines take no slot, so a font's number counts names and not lines. When the file
        // is missing the count stays 0 and ListedFonts falls back to its own names.
        const std::string name = platform::Trim(in.lineInput());
        if (!name.empty()) fontSlots[static_cast<std::size_t>(++count)] = name;
    }
}

// ---- the database -----------------------------------------------------------------------------------------

bool LoadVectorFonts()
{
    FontState& st = State();
    // Only the first user pays for opening and checking; later calls just raise the count that
    // CloseVectorFonts lowers.
    if (st.openCount > 0 && VectorFontsOpen == 1) {
        ++st.openCount;
        return true;
    }
    VectorFontsOpen = 0;
    const std::string path = DatabasePath();
    // Asked before opening, because SQLite creates a missing file and the answer would then be
    // lost.
    const bool existed = platform::FileExists(path);
    bool ok = OpenConnection(path) && (HasSchema() || (!existed && CreateSchema()));
    if (!ok && existed) {
        // Not a font database (damaged, or another format): it only caches the shape files, so build it anew.
        CloseConnection();
        // The connection is closed before this so that the file is no longer held open when it is
        // deleted.
        platform::RemoveFile(path);
        ok = OpenConnection(path) && CreateSchema();
    }
    if (!ok) {
        CloseConnection();
        Tell(state::Prompts.Global.size() > 11 ? state::Prompts.Global[11] : "The database cannot be opened or created.");
        return false;
    }
    // Must be set before Rebuild: SaveFontRecord and SaveFontPrograms refuse to write while this
    // is not 1.
    VectorFontsOpen = 1;
    st.openCount = 1;
    if (!existed || !DatabaseIsCurrent()) Rebuild();
    return true;
}

void CloseVectorFonts()
{
    FontState& st = State();
    if (st.openCount <= 0) return;
    if (--st.openCount > 0) return;
    CloseConnection();
    VectorFontsOpen = 0;
}

// With the count at 0, a CloseVectorFonts call still owed by an earlier user returns without doing
// anything.
void ShutDownVectorFonts()
{
    State().openCount = 0;
    CloseConnection();
    VectorFontsOpen = 0;
}

// A font that cannot be compiled leaves its number unused, and the fonts after it keep theirs.
void CompileFontSlots()
{
    const std::vector<std::string> names = ListedFonts();
    for (std::size_t i = 0; i < names.size(); ++i)
        CompileShxFont(static_cast<int>(i + 1), platform::UCase(platform::Trim(names[i])) + ".SHX");
}

bool CompileShxFont(int fontNumber, const std::string& fileName)
{
    const std::string path = ShxPath(fileName);
    if (!platform::FileExists(path)) return false;
    ShxFileData data;
    ReadShxFile(path, data);
    // ReadShxFile returns 0 both for a failed read and for a font whose ABOVE is 0, so the empty
    // content is what tells a failure here.
    if (platform::Trim(data.content).empty()) return false;
    FontRecord rec;
    rec.fidx = fontNumber;
    rec.fileName = fileName;
    rec.content = data.content;
    rec.above = data.above;
    rec.fmin = data.fmin;
    rec.fmax = data.fmax;
    rec.fprog = data.fprog;
    rec.fn = data.fn;
    if (!SaveFontRecord(rec)) return false;
    std::array<int, 256> lengths{};
    std::array<std::string, 256> programs;
    for (int code = 0; code <= 255; ++code) lengths[static_cast<std::size_t>(code)] =
        GetShapeProgram(data, code, programs[static_cast<std::size_t>(code)]);
    return SaveFontPrograms(fontNumber, lengths, programs);
}

bool SaveFontRecord(FontRecord& r)
{
    r.fileName = platform::UCase(platform::Trim(r.fileName));
    if (r.fileName.empty() || r.fidx == 0 || VectorFontsOpen != 1) return false;
    QSqlQuery find(Db());
    find.prepare("SELECT COUNT(*) FROM FONTS WHERE FNAME = ?");
    find.addBindValue(QString::fromStdString(r.fileName));
    if (!find.exec() || !find.next()) return false;
    QSqlQuery q(Db());
    // Both statements name FNAME last, so the one sequence of bound values below serves either of
    // them.
    if (find.value(0).toInt() > 0) {
        q.prepare("UPDATE FONTS SET FIDX = ?, CONTENT = ?, ABOVE = ?, FMIN = ?, FMAX = ?, FPROG = ?, FN = ? "
                  "WHERE FNAME = ?");
    } else {
        // A font number is one font: a row of another name under this number gives way.
        QSqlQuery drop(Db());
        drop.prepare("DELETE FROM FONTS WHERE FIDX = ?");
        drop.addBindValue(r.fidx);
        drop.exec();
        q.prepare("INSERT INTO FONTS (FIDX, CONTENT, ABOVE, FMIN, FMAX, FPROG, FN, FNAME) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    }
    q.addBindValue(r.fidx);
    q.addBindValue(Bytes(r.content));
    q.addBindValue(r.above);
    q.addBindValue(r.fmin);
    q.addBindValue(r.fmax);
    q.addBindValue(r.fprog);
    q.addBindValue(r.fn);
    q.addBindValue(QString::fromStdString(r.fileName));
    return q.exec();
}

bool SaveFontPrograms(int fontNumber, const std::array<int, 256>& lengths, const std::array<std::string, 256>& programs)
{
    if (VectorFontsOpen != 1 || fontNumber <= 0) return false;
    // The programs kept in memory for this font number are out of date from here on.
    FontState& st = State();
    // The pointer is cleared before the table is erased, or it would dangle. Texts that hold the
    // table through HeldPrograms keep their share.
    if (st.table && st.table->fidx == fontNumber) st.table = nullptr;
    std::erase_if(st.loaded, [fontNumber](const auto& t) { return t->fidx == fontNumber; });
    QSqlQuery q(Db());
    q.prepare("INSERT OR REPLACE INTO PROGS (FIDXASC, FIDX, CHRASC, KPROG, PROG) VALUES (?, ?, ?, ?, ?)");
    bool ok = true;
    for (int code = 0; code <= 255; ++code) {
        const auto c = static_cast<std::size_t>(code);
        if (lengths[c] <= 0 || platform::Trim(programs[c]).empty()) continue;
        q.addBindValue(QString::fromStdString(ProgramKey(fontNumber, code)));
        q.addBindValue(fontNumber);
        q.addBindValue(code);
        q.addBindValue(lengths[c]);
        q.addBindValue(Bytes(programs[c]));
        // The insert stands left of && so that the remaining characters are still written after
        // one has failed.
        ok = q.exec() && ok;
    }
    return ok;
}

// The record is filled only once a row is found, so on failure it keeps its old values, while the
// name is normalised in either case.
bool FindVectorFont(std::string& fileName, FontRecord& record)
{
    fileName = platform::UCase(platform::Trim(fileName));
    if (fileName.empty() || VectorFontsOpen != 1) return false;
    QSqlQuery q(Db());
    q.prepare("SELECT FIDX, CONTENT, ABOVE, FMIN, FMAX, FPROG, FN FROM FONTS WHERE FNAME = ?");
    q.addBindValue(QString::fromStdString(fileName));
    if (!q.exec() || !q.next()) return false;
    record.fidx = q.value(0).toInt();
    record.fileName = fileName;
    record.content = FromBytes(q.value(1));
    record.above = q.value(2).toInt();
    record.fmin = q.value(3).toInt();
    record.fmax = q.value(4).toInt();
    record.fprog = q.value(5).toInt();
    record.fn = q.value(6).toInt();
    return true;
}

bool LoadFontPrograms(int fontNumber, std::array<int, 256>& lengths, std::array<std::string, 256>& programs)
{
    if (fontNumber <= 0 || VectorFontsOpen != 1) return false;
    QSqlQuery q(Db());
    q.prepare("SELECT CHRASC, KPROG, PROG FROM PROGS WHERE FIDX = ?");
    q.addBindValue(fontNumber);
    // Stepping to the first row before the arrays are cleared is what leaves them unchanged for a
    // font without programs; the loop is a do-while because that row is already current.
    if (!q.exec() || !q.next()) return false;
    lengths.fill(0);
    for (std::string& p : programs) p.clear();
    do {
        const int code = q.value(0).toInt();
        // In a do-while, continue goes on to q.next(), so a row with a code outside the arrays is
        // passed over without ending the read.
        if (code < 0 || code > 255) continue;
        lengths[static_cast<std::size_t>(code)] = q.value(1).toInt();
        programs[static_cast<std::size_t>(code)] = FromBytes(q.value(2));
    } while (q.next());
    return true;
}

// ---- fonts at drawing time --------------------------------------------------------------------------------

CurrentFont& Current() { return State().current; }
// Gives an empty table with font number 0 when none is in use, so callers need no null check. The
// reference is good only until the caches are reset or the font is saved again; HeldPrograms is
// for longer use.
const ShapeProgramTable& Programs()
{
    static const ShapeProgramTable none;
    return State().table ? *State().table : none;
}

std::shared_ptr<const ShapeProgramTable> HeldPrograms()
{
    const FontState& st = State();
    for (const auto& t : st.loaded)
        if (t.get() == st.table) return t;
    return nullptr;
}

namespace {

// The returned reference is to shared state and changes its text when another path is asked for.
const std::string& CacheKey(const std::string& path)
{
    FontState& st = State();
    if (!st.lastKnown || st.lastPath != path) {
        st.lastKey = platform::UCase(platform::Trim(path));
        st.lastPath = path;
        st.lastKnown = true;
    }
    return st.lastKey;
}

} // namespace

// A hit copies the remembered header values. On a miss the database is searched by
// Current().fileName and not by the path, so the two must name the same font, or the values are
// remembered under the wrong path. The program table is not switched here; UseFontPrograms does
// that.
bool SelectVectorFont(const std::string& path)
{
    FontState& st = State();
    const std::string& key = CacheKey(path);
    auto use = [&st](const CacheEntry& e) {
        st.current.above = e.above;
        st.current.fmin = e.fmin;
        st.current.fmax = e.fmax;
        st.current.fprog = e.fprog;
        st.current.fidx = e.fidx;
        return true;
    };
    for (const CacheEntry& e : st.cache)
        if (!e.key.empty() && e.key == key) return use(e);
    const std::string found = key;   // the database's reader may ask for other paths
    // A copy, because FindVectorFont trims and upper-cases its argument in place.
    std::string fileName = st.current.fileName;
    FontRecord rec;
    if (!FindVectorFont(fileName, rec)) return false;
    st.cache.push_back({found, rec.above, rec.fmin, rec.fmax, rec.fprog, rec.fidx});
    st.current.fn = rec.fn;
    return use(st.cache.back());
}

bool VectorFontRemembered(const std::string& path)
{
    const std::string& key = CacheKey(path);
    for (const CacheEntry& e : State().cache)
        if (!e.key.empty() && e.key == key) return true;
    return false;
}

// Tries the table in use, then the tables read earlier, and only then the database. A failed read
// stores nothing, so the next call tries again.
bool UseFontPrograms()
{
    FontState& st = State();
    if (st.table && st.table->fidx == st.current.fidx && st.current.fidx != 0) return true;
    st.table = nullptr;   // never draw one font's texts with another font's programs
    if (st.current.fidx == 0) return false;
    for (const auto& t : st.loaded)
        if (t->fidx == st.current.fidx) {
            st.table = t.get();
            return true;
        }
    auto t = std::make_shared<ShapeProgramTable>();
    if (!LoadFontPrograms(st.current.fidx, t->lengths, t->programs)) return false;
    t->fidx = st.current.fidx;
    // Incremented before use, so the first table gets 1 and 0 stays reserved for tables filled by
    // hand.
    t->serial = ++st.serial;
    // Taken before the move below; moving the shared pointer into the list leaves the table at the
    // same address.
    st.table = t.get();
    st.loaded.push_back(std::move(t));
    return true;
}

} // namespace drawing::fonts
