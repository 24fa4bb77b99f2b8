#include "quantities/SteelQuantities.h"

#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "shell/Host.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <map>
#include <memory>
#include <sys/stat.h>

namespace quantities {

namespace {

const char* const FileName = "Iron.MDB";

// How long a statement waits for another program that holds the file.
constexpr int BusyTimeoutMs = 3000;

const char* const Columns =
    "MAINKEY, BLDCLBEAM, SUBBUILDNO, CIELINDEX, BEAMINDEX, IRONINDEX, GENERAL, QUANTITY, IRONTYPE, DIAMETER, "
    "LENGTH, SHAPE, SHTINDX, DESCRIPTION";

const char* const FieldNames[14] = {"MAINKEY", "BLDCLBEAM", "SUBBUILDNO", "CIELINDEX", "BEAMINDEX",
                                     "IRONINDEX", "GENERAL", "QUANTITY", "IRONTYPE", "DIAMETER",
                                     "LENGTH", "SHAPE", "SHTINDX", "DESCRIPTION"};

// The table with its 14 fields and its 8 single-field indexes, in the order the store has always made them.
// Text widths and the 16-bit integer fields are kept by CHECK constraints.
const char* const SchemaStatements[] = {
    "CREATE TABLE SteelQntTable ("
    "MAINKEY TEXT NOT NULL CHECK (length(MAINKEY) <= 19), "
    "BLDCLBEAM TEXT CHECK (BLDCLBEAM IS NULL OR length(BLDCLBEAM) <= 10), "
    "SUBBUILDNO INTEGER CHECK (SUBBUILDNO BETWEEN -32768 AND 32767), "
    "CIELINDEX INTEGER CHECK (CIELINDEX BETWEEN -32768 AND 32767), "
    "BEAMINDEX INTEGER CHECK (BEAMINDEX BETWEEN -32768 AND 32767), "
    "IRONINDEX INTEGER CHECK (IRONINDEX BETWEEN -2147483648 AND 2147483647), "
    "GENERAL INTEGER CHECK (GENERAL BETWEEN -32768 AND 32767), "
    "QUANTITY REAL, "
    "IRONTYPE INTEGER CHECK (IRONTYPE BETWEEN -32768 AND 32767), "
    "DIAMETER REAL, "
    "LENGTH REAL, "
    "SHAPE INTEGER CHECK (SHAPE BETWEEN -32768 AND 32767), "
    "SHTINDX INTEGER CHECK (SHTINDX BETWEEN -32768 AND 32767), "
    "DESCRIPTION TEXT CHECK (DESCRIPTION IS NULL OR length(DESCRIPTION) <= 25))",
    "CREATE UNIQUE INDEX MAINKEY_INDEX ON SteelQntTable (MAINKEY)",
    "CREATE INDEX BLDCLBEAM_INDEX ON SteelQntTable (BLDCLBEAM)",
    "CREATE INDEX SUBBUILDNO_INDEX ON SteelQntTable (SUBBUILDNO)",
    "CREATE INDEX CIELINDEX_INDEX ON SteelQntTable (CIELINDEX)",
    "CREATE INDEX BEAMINDEX_INDEX ON SteelQntTable (BEAMINDEX)",
    "CREATE INDEX IRONINDEX_INDEX ON SteelQntTable (IRONINDEX)",
    "CREATE INDEX GENERAL_INDEX ON SteelQntTable (GENERAL)",
    "CREATE INDEX SHEET_INDEX ON SteelQntTable (SHTINDX)",
};

std::function<bool(const std::string&)>& WriteFailure()
{
    static std::function<bool(const std::string&)> f;
    return f;
}

// One cached connection per store file, dropped when the file under that path is no longer the one opened.
struct Connection {
    QString name;
    dev_t dev = 0;
    ino_t ino = 0;
    // Statements prepared once per connection, by their text.
    std::map<QString, std::unique_ptr<QSqlQuery>> statements;
    // The engine's own handle of the connection, when the driver runs on the engine this program links (see
    // EngineOf): a placement's rows and its highest bar number then go straight to the engine, without the
    // driver's per-value bookkeeping. Its statements are prepared once and finalized before the connection closes.
    sqlite3* engine = nullptr;
    std::map<const char*, sqlite3_stmt*> engineStatements;
    // The highest bar number last read for a numbering and sheet, kept while no change reached the file but this
    // connection's own rows stored since: another connection's commit changes the file's data version, any other
    // change of this connection its count of changes, and a rollback drops it.
    struct Highest {
        bool known = false;
        int numbering = 0;
        int sheet = 0;
        int32_t max = 0;
        sqlite3_int64 changes = 0;
        long long version = 0;
    } highest;
    // The connection put the file into the write-ahead log: it goes back to the rollback journal at close.
    bool backToRollbackJournal = false;
    bool inLog = false;           // the file is in the log form (or the switch was refused: not tried again)
    bool readOnly = false;        // opened only to read: its folder or the file cannot be written
    int transactions = 0;         // savepoints open on the connection
    // The private copy a store only read is opened from when its log's index cannot be made beside it; removed
    // with the connection.
    std::shared_ptr<QTemporaryDir> copy;
};
std::map<std::string, Connection>& Connections()
{
    static std::map<std::string, Connection> c;
    return c;
}
int& ConnectionCounter()
{
    static int n = 0;
    return n;
}

// Finalizes every statement the connection keeps (before its journal form changes or it closes).
void ForgetStatements(Connection& c)
{
    c.statements.clear();
    for (auto& [sql, statement] : c.engineStatements) sqlite3_finalize(statement);
    c.engineStatements.clear();
    c.highest.known = false;
}

bool& DriverStatementsOnly()
{
    static bool only = false;
    return only;
}

// True when the library the driver of the connection is loaded from resolves the engine's entry points to the
// very engine this program calls: only then may the driver's handle be used here (a driver built with an engine
// of its own keeps the driver's statements).
bool DriverRunsThisEngine(const QSqlDriver* driver)
{
    static int answer = -1;
    if (answer >= 0) return answer == 1;
    answer = 0;
    Dl_info info{};
    const void* const* object = reinterpret_cast<const void* const*>(driver);
    if (dladdr(*object, &info) != 0 && info.dli_fname != nullptr) {
        if (void* library = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD)) {
            if (dlsym(library, "sqlite3_step") == reinterpret_cast<void*>(&sqlite3_step) &&
                dlsym(library, "sqlite3_prepare_v3") == reinterpret_cast<void*>(&sqlite3_prepare_v3))
                answer = 1;
            dlclose(library);
        }
    }
    return answer == 1;
}

sqlite3* EngineOf(const QSqlDatabase& db)
{
    if (DriverStatementsOnly() || !db.isOpen() || db.driver() == nullptr) return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    if (!DriverRunsThisEngine(db.driver())) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// A statement of the connection prepared once, or null (told on the error output).
sqlite3_stmt* EngineStatement(Connection& c, const char* sql)
{
    auto it = c.engineStatements.find(sql);
    if (it != c.engineStatements.end()) return it->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(c.engine, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "Steel quantities store: %s\n", sqlite3_errmsg(c.engine));
        sqlite3_finalize(statement);
        return nullptr;
    }
    c.engineStatements.emplace(sql, statement);
    return statement;
}

// The connection a store opened, while the program still holds it.
Connection* Held(const std::string& path, const QString& name)
{
    const auto it = Connections().find(path);
    return it == Connections().end() || it->second.name != name ? nullptr : &it->second;
}

const char* const UpsertSql =
    "INSERT INTO SteelQntTable (MAINKEY, BLDCLBEAM, SUBBUILDNO, CIELINDEX, BEAMINDEX, IRONINDEX, GENERAL, QUANTITY, "
    "IRONTYPE, DIAMETER, LENGTH, SHAPE, SHTINDX, DESCRIPTION) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
    "ON CONFLICT (MAINKEY) DO UPDATE SET BLDCLBEAM = excluded.BLDCLBEAM, "
    "SUBBUILDNO = excluded.SUBBUILDNO, CIELINDEX = excluded.CIELINDEX, "
    "BEAMINDEX = excluded.BEAMINDEX, IRONINDEX = excluded.IRONINDEX, "
    "GENERAL = excluded.GENERAL, QUANTITY = excluded.QUANTITY, "
    "IRONTYPE = excluded.IRONTYPE, DIAMETER = excluded.DIAMETER, LENGTH = excluded.LENGTH, "
    "SHAPE = excluded.SHAPE, SHTINDX = excluded.SHTINDX, DESCRIPTION = excluded.DESCRIPTION";
const char* const MaxOverallSql = "SELECT COALESCE(MAX(IRONINDEX), 0) FROM SteelQntTable";
const char* const MaxOfSheetSql = "SELECT COALESCE(MAX(IRONINDEX), 0) FROM SteelQntTable WHERE SHTINDX = ?";
const char* const DataVersionSql = "PRAGMA data_version";

// Runs a statement that answers one integer; false (told) on an engine error.
bool EngineInteger(Connection& c, sqlite3_stmt* statement, const char* what, long long& value)
{
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
    else if (rc != SQLITE_DONE) std::fprintf(stderr, "Steel quantities store, %s: %s\n", what, sqlite3_errmsg(c.engine));
    sqlite3_reset(statement);
    return rc == SQLITE_ROW;
}

// Runs a statement that answers nothing (a savepoint, its release or rollback); false (told) on an error.
bool EngineRun(Connection& c, const std::string& path, const char* sql, const char* what)
{
    sqlite3_stmt* statement = EngineStatement(c, sql);
    if (statement == nullptr) return false;
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        std::fprintf(stderr, "Steel quantities store %s, %s: %s\n", path.c_str(), what, sqlite3_errmsg(c.engine));
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool FileIdentity(const std::string& path, dev_t& dev, ino_t& ino)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    dev = st.st_dev;
    ino = st.st_ino;
    return true;
}

void Drop(const QString& name, bool backToRollbackJournal = false)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (backToRollbackJournal && db.isOpen()) {
            // The switch checkpoints the log into the file and removes the log and its index. Another program
            // holding the file refuses it at once (no wait): the last one to close puts the file back.
            QSqlQuery q(db);
            q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
            q.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        }
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

std::string CannotOpenText()
{
    if (state::Prompts.Global.size() > 11 && !platform::Trim(state::Prompts.Global[11]).empty()) return state::Prompts.Global[11];
    return "The database cannot be opened or created.";
}

void Complain(const std::string& path, const std::string& detail)
{
    std::fprintf(stderr, "Steel quantities store %s: %s\n", path.c_str(), detail.c_str());
    Tell(CannotOpenText());
}

// What the first bytes of a file say: not an SQLite file, or one in its rollback journal or in the log form
// (the header's read and write versions, bytes 18 and 19, are 2 for the log).
enum class FileForm { NotSqlite, Journal, Log };
FileForm FormOfFile(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return FileForm::NotSqlite;
    const QByteArray head = f.read(20);
    if (head.size() < 20 || !head.startsWith(QByteArray("SQLite format 3\0", 16))) return FileForm::NotSqlite;
    return head[18] == 2 || head[19] == 2 ? FileForm::Log : FileForm::Journal;
}

bool RunAll(QSqlDatabase& db, std::string& error)
{
    QSqlQuery q(db);
    for (const char* s : SchemaStatements)
        if (!q.exec(QString::fromLatin1(s))) {
            error = q.lastError().text().toStdString();
            return false;
        }
    if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion))) {
        error = q.lastError().text().toStdString();
        return false;
    }
    return true;
}

// Makes a new store in a temporary file beside the target and renames it into place.
bool CreateStore(const std::string& path, std::string& error)
{
    const std::string tmp = path + ".new";
    platform::RemoveFile(tmp);
    const QString name = QStringLiteral("velqo_iron_create_%1").arg(++ConnectionCounter());
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QString::fromStdString(tmp));
        if (!db.open()) {
            error = db.lastError().text().toStdString();
        } else {
            ok = db.transaction() && RunAll(db, error) && db.commit();
            if (!ok && error.empty()) error = db.lastError().text().toStdString();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    // A log and its index left beside a store that is gone belong to no file: the new store must not take them.
    if (ok) {
        platform::RemoveFile(path + "-wal");
        platform::RemoveFile(path + "-shm");
    }
    if (ok) ok = platform::RenameFile(tmp, path);
    if (!ok) platform::RemoveFile(tmp);
    return ok;
}

// True when the open database holds SteelQntTable with its 14 fields, in a schema version this program knows,
// and the file is sound.
bool Validate(QSqlDatabase& db, std::string& error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next()) {
        error = q.lastError().text().toStdString();
        return false;
    }
    if (q.value(0).toString() != QLatin1String("ok")) {
        error = q.value(0).toString().toStdString();
        return false;
    }
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next() || q.value(0).toInt() > SchemaVersion) {
        error = "unknown schema version";
        return false;
    }
    if (!q.exec(QStringLiteral("PRAGMA table_info(SteelQntTable)"))) {
        error = q.lastError().text().toStdString();
        return false;
    }
    int n = 0;
    while (q.next()) {
        if (n >= 14 || q.value(1).toString().compare(QLatin1String(FieldNames[n]), Qt::CaseInsensitive) != 0) {
            error = "unexpected table layout";
            return false;
        }
        ++n;
    }
    if (n != 14) {
        error = "no SteelQntTable";
        return false;
    }
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'MAINKEY_INDEX'")) ||
        !q.next() || q.value(0).toInt() != 1) {
        error = "no MAINKEY_INDEX";
        return false;
    }
    return true;
}

// How the connection writes while the file is in the log: commits wait for no disk flush (see UseWriteAheadLog),
// and the log is copied into the file at a checkpoint once it holds this many pages (16 MB of 4 KB pages). Each
// checkpoint waits for two disk flushes, and a placement adds about 20 pages to the log, so checkpoints every
// 1,000 pages (the engine's own default) cost a placement of 2,000 beams a quarter of its time in flushes. The
// log's length is what the program holds beside the store while it runs; at close it goes into the file.
void LogSettings(QSqlQuery& q)
{
    q.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    q.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 4000"));
}

// While the program writes to the store, its commits go to a write-ahead log that is forced to the disk at its
// checkpoints, not at every commit: a placement's commit writes its pages once and waits for no disk flush. A
// killed program loses no committed transaction (the log is in the system's hands; the next opening replays it),
// a failed write leaves every transaction whole or absent, and only a power loss can take the last commits back
// (the next opening of the project stores again the rows of a placed detail that lacks them). The switch waits for
// the first write, so a store only read is left as it was, byte for byte. True when the file went into the log
// (and so goes back to the rollback journal at close); a folder that cannot take the log keeps the journal.
bool UseWriteAheadLog(QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !q.next() ||
        q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return false;
    q.finish();
    LogSettings(q);
    return true;
}

// Rows that count no steel: a quantity, a diameter or a length that is not above 0 (or missing). The store takes
// none; earlier builds stored some (a stirrup set without stirrups, a mesh without sheets).
const char* const NothingCountedSql =
    "NOT (COALESCE(QUANTITY, 0) > 0 AND COALESCE(DIAMETER, 0) > 0 AND COALESCE(LENGTH, 0) > 0)";

// Takes out the rows that count no steel, in one transaction; a store without any is not written to. A failure
// leaves them for the next opening.
void RemoveRowsCountingNothing(QSqlDatabase& db, const std::string& path)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM SteelQntTable WHERE %1)").arg(QLatin1String(NothingCountedSql))) ||
        !q.next() || q.value(0).toInt() == 0)
        return;
    q.finish();
    if (!db.transaction()) return;
    if (q.exec(QStringLiteral("DELETE FROM SteelQntTable WHERE %1").arg(QLatin1String(NothingCountedSql))) && db.commit())
        return;
    std::fprintf(stderr, "Steel quantities store %s, remove rows that count nothing: %s\n", path.c_str(),
                 q.lastError().text().toStdString().c_str());
    db.rollback();
}

// Puts a store found in the log form back in its rollback journal: the log, if one lies beside it, is copied into
// the file and removed with its index. A store left in the log form with no log beside it (another program read
// it after this one was killed) would otherwise make and remove a log at every opening, and a copy of it in a
// folder that cannot be written could not be read at all. Another program holding the file refuses the switch at
// once (no wait): the file then stays in the log form while that program holds it, and goes back when this
// program lets it go. True when the file is in its rollback journal.
bool BackToRollbackJournal(QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    const bool back = q.exec(QStringLiteral("PRAGMA journal_mode = DELETE")) && q.next() &&
                      q.value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0;
    q.finish();
    q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(BusyTimeoutMs));
    return back;
}

// The connection of the store at path, opened and checked; empty when it cannot be had (told).
//
// A store in a folder the program cannot write (a CD, a read-only share, a copy kept for reference) is only read:
// it is opened read-only, so that nothing beside it is made or changed, and a file in the log form with no log
// beside it is read as it stands (its pages hold every commit), since its log and the log's index cannot be made
// there. A file whose log is beside it but not the log's index (a writer killed, or closed by a build that left the
// index behind) holds commits in the log alone, and the index the engine needs to read them cannot be made there:
// the file and its log are copied to a private folder of their own and read from there, so every row is read and
// still nothing is made beside the store.
QString Acquire(const std::string& path)
{
    dev_t dev = 0;
    ino_t ino = 0;
    auto& conns = Connections();
    auto it = conns.find(path);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (it != conns.end()) {
        // A store only read while its folder could not be written is opened again once it can be.
        if (FileIdentity(path, dev, ino) && dev == it->second.dev && ino == it->second.ino &&
            QSqlDatabase::database(it->second.name, false).isOpen() &&
            !(it->second.readOnly && platform::CanWrite(folder) && platform::CanWrite(path)))
            return it->second.name;
        ForgetStatements(it->second);
        Drop(it->second.name, it->second.backToRollbackJournal);
        conns.erase(it);
    }

    std::string error;
    if (!platform::FileExists(path)) {
        if (!CreateStore(path, error)) {
            Complain(path, error.empty() ? "cannot create" : error);
            return {};
        }
    }
    const FileForm form = FormOfFile(path);
    if (form == FileForm::NotSqlite) {
        Complain(path, "not a quantities store");
        return {};
    }
    if (!FileIdentity(path, dev, ino)) {
        Complain(path, "missing");
        return {};
    }
    const bool readOnly = !platform::CanWrite(folder) || !platform::CanWrite(path);
    std::shared_ptr<QTemporaryDir> copy;
    std::string readFrom = path;
    if (readOnly && form == FileForm::Log && platform::FileExists(path + "-wal") && !platform::FileExists(path + "-shm")) {
        copy = std::make_shared<QTemporaryDir>();
        const std::string there = copy->isValid() ? copy->filePath(QStringLiteral("Iron.MDB")).toStdString() : std::string();
        if (there.empty() || !QFile::copy(QString::fromStdString(path), QString::fromStdString(there)) ||
            !QFile::copy(QString::fromStdString(path + "-wal"), QString::fromStdString(there + "-wal"))) {
            Complain(path, "its log cannot be read without a copy, and no copy could be made");
            return {};
        }
        readFrom = there;
    }
    const QString name = QStringLiteral("velqo_iron_%1").arg(++ConnectionCounter());
    bool ok = false, backToRollback = false, inLog = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs);
        if (readOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        if (copy) {
            db.setDatabaseName(QString::fromStdString(readFrom));
        } else if (readOnly && form == FileForm::Log && !platform::FileExists(path + "-wal")) {
            // Nothing but the file holds the store, and nothing may be made beside it: read as it stands.
            db.setDatabaseName(QString::fromLatin1(QUrl::fromLocalFile(QString::fromStdString(path)).toEncoded()) +
                               QStringLiteral("?immutable=1"));
            options += QStringLiteral(";QSQLITE_OPEN_URI");
        } else {
            db.setDatabaseName(QString::fromStdString(path));
        }
        db.setConnectOptions(options);
        if (!db.open()) {
            error = db.lastError().text().toStdString();
        } else {
            ok = Validate(db, error);
            // Statement journals of nested transactions stay in memory.
            QSqlQuery(db).exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
            if (ok && !readOnly) {
                QSqlQuery q(db);
                if (q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next() &&
                    q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0) {
                    q.finish();
                    inLog = backToRollback = !BackToRollbackJournal(db);
                    if (inLog) LogSettings(q);
                }
                q.finish();
                RemoveRowsCountingNothing(db, path);
            }
            // A store only read never changes its journal form.
            if (readOnly) inLog = true;
        }
    }
    if (!ok) {
        Drop(name);
        Complain(path, error);
        return {};
    }
    Connection& c = conns[path];
    c.name = name;
    c.dev = dev;
    c.ino = ino;
    c.backToRollbackJournal = backToRollback;
    c.inLog = inLog;
    c.readOnly = readOnly;
    c.copy = std::move(copy);
    c.engine = EngineOf(QSqlDatabase::database(name, false));
    return name;
}

QString Latin(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

QVariant Real(float v) { return QVariant(static_cast<double>(v)); }

SteelRow ReadRow(const QSqlQuery& q)
{
    SteelRow r;
    r.MainKey = q.value(0).toString().toStdString();
    r.BldClBeam = q.value(1).toString().toStdString();
    r.SubBuildNo = static_cast<int16_t>(q.value(2).toInt());
    r.CielIndex = static_cast<int16_t>(q.value(3).toInt());
    r.BeamIndex = static_cast<int16_t>(q.value(4).toInt());
    r.IronIndex = static_cast<int32_t>(q.value(5).toLongLong());
    r.General = static_cast<int16_t>(q.value(6).toInt());
    r.Quantity = static_cast<float>(q.value(7).toDouble());
    r.IronType = static_cast<int16_t>(q.value(8).toInt());
    r.Diameter = static_cast<float>(q.value(9).toDouble());
    r.Length = static_cast<float>(q.value(10).toDouble());
    r.Shape = static_cast<int16_t>(q.value(11).toInt());
    r.ShtIndx = static_cast<int16_t>(q.value(12).toInt());
    r.Description = q.value(13).isNull() ? std::string(" ") : platform::FromUnicode(q.value(13).toString());
    return r;
}

// One key part: the number in decimal, zeros in front, as wide as the part; false when it does not fit.
bool Part(long long n, int width, std::string& out)
{
    std::string digits = std::to_string(n);
    if (static_cast<int>(digits.size()) > width) return false;
    out = std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits;
    return true;
}

// Row counts by SQL's changes().
int Changes(QSqlQuery& q) { return q.numRowsAffected() < 0 ? 0 : q.numRowsAffected(); }


} // namespace

// ---- keys and small helpers ----

std::string QuantityPrompt(int k)
{
    static const char* const fallback[] = {
        "",
        ("A bar number above 9999, or a slab, element or sheet number above 999, does not fit the steel quantities; "
         "the row was not saved."),
        "The steel quantities could not be changed; they are kept as they were.",
        "The slab has no mesh spacing, or no slab has this name: its mesh was not added to the steel quantities.",
        "Only the first 500 rows of this element are listed.",
        "Type a number.",
        "The steel quantities could not be saved; they are kept as they were.",
    };
    state::PromptArray p = shell::LoadFormPrompts("GNRL", 1300 + k, 1);
    if (p.size() > 1 && !platform::Trim(p[1]).empty()) return p[1];
    if (k == MsgNothingCounted)
        return "A row needs a quantity, a diameter and a length above 0: it was not saved in the steel quantities.";
    return k >= 1 && k <= 6 ? fallback[k] : std::string();
}

bool CountsSteel(double quantity, double diameter, double length)
{
    // Single precision, as the row stores them: a value that rounds to 0 counts nothing.
    return static_cast<float>(quantity) > 0 && static_cast<float>(diameter) > 0 && static_cast<float>(length) > 0;
}

bool CountsSteel(const SteelRow& row) { return CountsSteel(row.Quantity, row.Diameter, row.Length); }

bool MakeIronMainKey(std::string& Key, int kind, int slab, int element, long long bar, int sheet)
{
    Key.clear();
    std::string a, b, c, d, e;
    if (!Part(kind, 2, a) || !Part(slab, 3, b) || !Part(element, 3, c) || !Part(bar, 4, d) || !Part(sheet, 3, e))
        return false;
    Key = a + "." + b + "." + c + "." + d + "." + e;
    return true;
}

std::string IronMainKey(int kind, int slab, int element, long long bar, int sheet)
{
    std::string k;
    MakeIronMainKey(k, kind, slab, element, bar, sheet);
    return k;
}

std::string ElementKey(int kind, int slab, int element)
{
    std::string k = IronMainKey(kind, slab, element, 0, 0);
    return k.empty() ? k : k.substr(0, ElementKeyLength);
}

std::string KeyTooWideMessage(int kind, int slab, int element, long long bar, int sheet)
{
    return QuantityPrompt(MsgKeyTooWide) +
           " (" + std::to_string(kind) + "/" + std::to_string(slab) + "/" + std::to_string(element) + "/" +
           std::to_string(bar) + "/" + std::to_string(sheet) + ")";
}


void Tell(const std::string& text) { shell::TellUser(text); }

void SetWriteFailureForTest(std::function<bool(const std::string& key)> fail) { WriteFailure() = std::move(fail); }

void UseDriverStatementsOnlyForTest(bool only)
{
    CloseIronMdb();
    DriverStatementsOnly() = only;
}

// ---- the store ----

IronStore::IronStore(const std::string& projectFolder)
{
    if (platform::Trim(projectFolder).empty() || !platform::FolderExists(projectFolder)) {
        path_ = projectFolder;
        Complain(projectFolder, "no project folder");
        return;
    }
    path_ = platform::ResolvePath(platform::JoinPath(projectFolder, FileName));
    connection_ = Acquire(path_);
    ok_ = !connection_.isEmpty();
}

IronStore::~IronStore()
{
    if (inTransaction_) rollback();
}

QSqlDatabase IronStore::database() const { return QSqlDatabase::database(connection_, false); }

QSqlQuery& IronStore::prepared(const QString& sql)
{
    // A store whose connection the program has let go (CloseIronMdb) answers with a statement that fails.
    static QSqlQuery closed;
    const auto it = Connections().find(path_);
    if (it == Connections().end() || it->second.name != connection_) {
        closed = QSqlQuery(QSqlDatabase());
        return closed;
    }
    std::unique_ptr<QSqlQuery>& q = it->second.statements[sql];
    if (!q) {
        q = std::make_unique<QSqlQuery>(database());
        q->setForwardOnly(true);
        if (!q->prepare(sql))
            std::fprintf(stderr, "Steel quantities store %s: %s\n", path_.c_str(), q->lastError().text().toStdString().c_str());
    }
    q->finish();
    return *q;
}

bool IronStore::exec(const char* what, QSqlQuery& q)
{
    if (q.exec()) return true;
    std::fprintf(stderr, "Steel quantities store %s, %s: %s\n", path_.c_str(), what,
                 q.lastError().text().toStdString().c_str());
    return false;
}

void IronStore::writing()
{
    const auto it = Connections().find(path_);
    if (it == Connections().end() || it->second.name != connection_) return;
    Connection& c = it->second;
    if (c.inLog || c.transactions > 0) return;   // the journal form cannot change inside a transaction
    ForgetStatements(c);                          // nor while a statement of the connection is open
    QSqlDatabase db = database();
    c.backToRollbackJournal = UseWriteAheadLog(db);
    c.inLog = true;
}

int* IronStore::transactions()
{
    const auto it = Connections().find(path_);
    return it == Connections().end() || it->second.name != connection_ ? nullptr : &it->second.transactions;
}

bool IronStore::begin()
{
    if (!ok_) return false;
    if (inTransaction_) return true;
    writing();
    // A savepoint: on its own it is a transaction; inside an open one (a batch of collectors held by another
    // IronStore of the same file) it nests, so the batch commits once.
    if (Connection* c = Held(path_, connection_); c != nullptr && c->engine != nullptr) {
        if (!EngineRun(*c, path_, "SAVEPOINT iron_store", "begin")) return false;
    } else {
        QSqlQuery q(database());
        if (!q.exec(QStringLiteral("SAVEPOINT iron_store"))) {
            std::fprintf(stderr, "Steel quantities store %s, begin: %s\n", path_.c_str(),
                         q.lastError().text().toStdString().c_str());
            return false;
        }
    }
    inTransaction_ = true;
    if (int* n = transactions()) ++*n;
    return true;
}

bool IronStore::commit()
{
    if (!ok_ || !inTransaction_) return false;
    bool released = false;
    if (Connection* c = Held(path_, connection_); c != nullptr && c->engine != nullptr) {
        released = EngineRun(*c, path_, "RELEASE SAVEPOINT iron_store", "commit");
    } else {
        QSqlQuery q(database());
        released = q.exec(QStringLiteral("RELEASE SAVEPOINT iron_store"));
        if (!released)
            std::fprintf(stderr, "Steel quantities store %s, commit: %s\n", path_.c_str(),
                         q.lastError().text().toStdString().c_str());
    }
    if (released) {
        inTransaction_ = false;
        if (int* n = transactions()) --*n;
        return true;
    }
    rollback();
    return false;
}

void IronStore::rollback()
{
    if (!ok_ || !inTransaction_) return;
    inTransaction_ = false;
    Connection* c = Held(path_, connection_);
    if (c != nullptr) c->highest.known = false;   // rows taken back: the highest bar number is read again
    if (int* n = transactions()) --*n;
    if (c != nullptr && c->engine != nullptr) {
        if (!EngineRun(*c, path_, "ROLLBACK TO SAVEPOINT iron_store", "roll back") ||
            !EngineRun(*c, path_, "RELEASE SAVEPOINT iron_store", "roll back"))
            EngineRun(*c, path_, "ROLLBACK", "roll back");
        return;
    }
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT iron_store")) ||
        !q.exec(QStringLiteral("RELEASE SAVEPOINT iron_store")))
        q.exec(QStringLiteral("ROLLBACK"));
}

int32_t IronStore::maxIronIndex(int sheet)
{
    if (!ok_) return 0;
    if (state::Project.BarMarkNumbering < 1) state::Project.BarMarkNumbering = 2;
    const int numbering = state::Project.BarMarkNumbering == 1 ? 1 : 2;
    const int sheetNo = sheet < 0 ? static_cast<int>(state::Project.SheetNo) : sheet;
    if (Connection* c = Held(path_, connection_); c != nullptr && c->engine != nullptr) {
        // A placement asks before each beam: the answer of the last question still holds while only this
        // connection's own rows went in since (upsert keeps it current) and no other connection committed.
        sqlite3_stmt* versionQuery = EngineStatement(*c, DataVersionSql);
        long long version = 0;
        if (versionQuery == nullptr || !EngineInteger(*c, versionQuery, "data version", version)) return 0;
        Connection::Highest& h = c->highest;
        if (h.known && h.numbering == numbering && (numbering == 1 || h.sheet == sheetNo) && h.version == version &&
            h.changes == sqlite3_total_changes64(c->engine))
            return h.max;
        h.known = false;
        sqlite3_stmt* q = EngineStatement(*c, numbering == 1 ? MaxOverallSql : MaxOfSheetSql);
        if (q == nullptr) return 0;
        if (numbering == 2) sqlite3_bind_int(q, 1, sheetNo);
        long long max = 0;
        if (!EngineInteger(*c, q, "highest bar number", max)) return 0;
        h = {true, numbering, sheetNo, static_cast<int32_t>(max), sqlite3_total_changes64(c->engine), version};
        return h.max;
    }
    QSqlQuery* q = nullptr;
    if (numbering == 1) {
        q = &prepared(QStringLiteral("SELECT COALESCE(MAX(IRONINDEX), 0) FROM SteelQntTable"));
    } else {
        q = &prepared(QStringLiteral("SELECT COALESCE(MAX(IRONINDEX), 0) FROM SteelQntTable WHERE SHTINDX = ?"));
        q->bindValue(0, sheetNo);
    }
    if (!exec("highest bar number", *q) || !q->next()) return 0;
    const int32_t max = static_cast<int32_t>(q->value(0).toLongLong());
    q->finish();
    return max;
}

bool IronStore::upsert(const SteelRow& row)
{
    if (!ok_) return false;
    writing();
    if (row.MainKey.size() != static_cast<std::size_t>(KeyLength)) {
        Tell(KeyTooWideMessage(row.SubBuildNo, row.CielIndex, row.BeamIndex, row.IronIndex, row.ShtIndx));
        return false;
    }
    if (!CountsSteel(row)) {
        Tell(QuantityPrompt(MsgNothingCounted) + " (" + row.MainKey + ")");
        return false;
    }
    if (WriteFailure() && WriteFailure()(row.MainKey)) return false;
    std::string description = row.Description.substr(0, std::min<std::size_t>(row.Description.size(), DescriptionWidth));
    if (platform::Trim(description).empty()) description = " ";
    if (Connection* c = Held(path_, connection_); c != nullptr && c->engine != nullptr) {
        sqlite3_stmt* q = EngineStatement(*c, UpsertSql);
        Connection::Highest& h = c->highest;
        if (q == nullptr) {
            h.known = false;
            return false;
        }
        // The same values the driver binds: the key's characters as they stand, the texts as Unicode, the
        // 16-bit fields as integers, the bar number as a 64-bit integer and the reals widened to double.
        const QByteArray key = Latin(row.MainKey).toUtf8();
        const QByteArray text = platform::ToUnicode(description).toUtf8();
        sqlite3_bind_text(q, 1, key.constData(), static_cast<int>(key.size()), SQLITE_STATIC);
        const QByteArray element = Latin(row.MainKey.substr(0, ElementKeyLength)).toUtf8();
        sqlite3_bind_text(q, 2, element.constData(), static_cast<int>(element.size()), SQLITE_STATIC);
        sqlite3_bind_int(q, 3, row.SubBuildNo);
        sqlite3_bind_int(q, 4, row.CielIndex);
        sqlite3_bind_int(q, 5, row.BeamIndex);
        sqlite3_bind_int64(q, 6, row.IronIndex);
        sqlite3_bind_int(q, 7, row.General);
        sqlite3_bind_double(q, 8, static_cast<double>(row.Quantity));
        sqlite3_bind_int(q, 9, row.IronType);
        sqlite3_bind_double(q, 10, static_cast<double>(row.Diameter));
        sqlite3_bind_double(q, 11, static_cast<double>(row.Length));
        sqlite3_bind_int(q, 12, row.Shape);
        sqlite3_bind_int(q, 13, row.ShtIndx);
        sqlite3_bind_text(q, 14, text.constData(), static_cast<int>(text.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(q);
        if (rc != SQLITE_DONE)
            std::fprintf(stderr, "Steel quantities store %s, store a row: %s\n", path_.c_str(), sqlite3_errmsg(c->engine));
        sqlite3_reset(q);
        sqlite3_clear_bindings(q);
        // The highest bar number stays known when this row cannot have lowered it: a row of the sheet it was
        // read for (any sheet when numbered over the project) whose number is at least the highest.
        if (rc == SQLITE_DONE && h.known && (h.numbering == 1 || h.sheet == row.ShtIndx) && row.IronIndex >= h.max) {
            h.max = row.IronIndex;
            h.changes = sqlite3_total_changes64(c->engine);
        } else {
            h.known = false;
        }
        return rc == SQLITE_DONE;
    }
    static const QString upsertSql = QString::fromLatin1(UpsertSql);
    QSqlQuery& q = prepared(upsertSql);
    q.bindValue(0, Latin(row.MainKey));
    q.bindValue(1, Latin(row.MainKey.substr(0, ElementKeyLength)));
    q.bindValue(2, static_cast<int>(row.SubBuildNo));
    q.bindValue(3, static_cast<int>(row.CielIndex));
    q.bindValue(4, static_cast<int>(row.BeamIndex));
    q.bindValue(5, static_cast<qlonglong>(row.IronIndex));
    q.bindValue(6, static_cast<int>(row.General));
    q.bindValue(7, Real(row.Quantity));
    q.bindValue(8, static_cast<int>(row.IronType));
    q.bindValue(9, Real(row.Diameter));
    q.bindValue(10, Real(row.Length));
    q.bindValue(11, static_cast<int>(row.Shape));
    q.bindValue(12, static_cast<int>(row.ShtIndx));
    q.bindValue(13, platform::ToUnicode(description));
    return exec("store a row", q);
}

std::optional<SteelRow> IronStore::rowByKey(const std::string& key)
{
    if (!ok_) return std::nullopt;
    QSqlQuery& q = prepared(QStringLiteral("SELECT %1 FROM SteelQntTable WHERE MAINKEY = ?").arg(QLatin1String(Columns)));
    q.bindValue(0, Latin(key));
    if (!exec("read a row", q) || !q.next()) return std::nullopt;
    SteelRow r = ReadRow(q);
    q.finish();
    return r;
}

std::vector<SteelRow> IronStore::rowsOfElement(const std::string& elementKey, int limit, bool* overflow)
{
    std::vector<SteelRow> rows;
    if (overflow) *overflow = false;
    if (!ok_) return rows;
    QSqlQuery& q = prepared(
        QStringLiteral("SELECT %1 FROM SteelQntTable WHERE BLDCLBEAM = ? ORDER BY MAINKEY").arg(QLatin1String(Columns)));
    q.bindValue(0, Latin(elementKey));
    if (!exec("read an element's rows", q)) return rows;
    while (q.next()) {
        if (limit > 0 && static_cast<int>(rows.size()) >= limit) {
            if (overflow) *overflow = true;
            break;
        }
        rows.push_back(ReadRow(q));
    }
    q.finish();
    return rows;
}

std::vector<std::string> IronStore::elementKeysOfKind(int kind)
{
    std::vector<std::string> keys;
    if (!ok_) return keys;
    QSqlQuery& q = prepared(
        QStringLiteral("SELECT DISTINCT BLDCLBEAM FROM SteelQntTable WHERE SUBBUILDNO = ? ORDER BY BLDCLBEAM"));
    q.bindValue(0, kind);
    if (!exec("read the elements of a kind", q)) return keys;
    while (q.next()) keys.push_back(q.value(0).toString().toStdString());
    q.finish();
    return keys;
}

std::vector<SteelRow> IronStore::allRows()
{
    std::vector<SteelRow> rows;
    if (!ok_) return rows;
    QSqlQuery& q = prepared(QStringLiteral("SELECT %1 FROM SteelQntTable ORDER BY MAINKEY").arg(QLatin1String(Columns)));
    if (!exec("read the rows", q)) return rows;
    while (q.next()) rows.push_back(ReadRow(q));
    q.finish();
    return rows;
}

long long IronStore::rowCount()
{
    if (!ok_) return 0;
    QSqlQuery& q = prepared(QStringLiteral("SELECT COUNT(*) FROM SteelQntTable"));
    if (!exec("count rows", q) || !q.next()) return 0;
    const long long n = q.value(0).toLongLong();
    q.finish();
    return n;
}

bool IronStore::deleteByKey(const std::string& key, int* removed)
{
    if (!ok_) return false;
    writing();
    QSqlQuery& q = prepared(QStringLiteral("DELETE FROM SteelQntTable WHERE MAINKEY = ?"));
    q.bindValue(0, Latin(key));
    const bool ok = exec("delete a row", q);
    if (removed) *removed = ok ? Changes(q) : 0;
    return ok;
}

bool IronStore::deleteElement(const std::string& elementKey, int* removed)
{
    if (!ok_) return false;
    writing();
    QSqlQuery& q = prepared(QStringLiteral("DELETE FROM SteelQntTable WHERE BLDCLBEAM = ?"));
    q.bindValue(0, Latin(elementKey));
    const bool ok = exec("delete an element's rows", q);
    if (removed) *removed = ok ? Changes(q) : 0;
    return ok;
}

bool IronStore::deleteWhere(int kind, int slab, std::optional<int> sheet, int* removed)
{
    if (!ok_) return false;
    writing();
    QSqlQuery q(database());
    if (sheet) {
        q.prepare(QStringLiteral("DELETE FROM SteelQntTable WHERE SUBBUILDNO = ? AND CIELINDEX = ? AND SHTINDX = ?"));
        q.addBindValue(kind);
        q.addBindValue(slab);
        q.addBindValue(*sheet);
    } else {
        q.prepare(QStringLiteral("DELETE FROM SteelQntTable WHERE SUBBUILDNO = ? AND CIELINDEX = ?"));
        q.addBindValue(kind);
        q.addBindValue(slab);
    }
    const bool ok = exec("delete rows", q);
    if (removed) *removed = ok ? Changes(q) : 0;
    return ok;
}

bool IronStore::deleteSlab(int slab, int* removed)
{
    if (!ok_) return false;
    writing();
    QSqlQuery& q = prepared(QStringLiteral("DELETE FROM SteelQntTable WHERE CIELINDEX = ?"));
    q.bindValue(0, slab);
    const bool ok = exec("delete a slab's rows", q);
    if (removed) *removed = ok ? Changes(q) : 0;
    return ok;
}

bool IronStore::rekey(int fromSlab, int toSlab, int fromElement, int toElement)
{
    if (!ok_) return false;
    writing();
    QSqlQuery q(database());
    std::string part;
    if (fromElement == 0) {
        if (!Part(toSlab, 3, part)) {
            Tell(KeyTooWideMessage(0, toSlab, 0, 0, 0));
            return false;
        }
        q.prepare(QStringLiteral("UPDATE SteelQntTable SET CIELINDEX = ?, "
                                 "MAINKEY = substr(MAINKEY, 1, 3) || ? || substr(MAINKEY, 7), "
                                 "BLDCLBEAM = substr(MAINKEY, 1, 3) || ? || substr(MAINKEY, 7, 4) "
                                 "WHERE CIELINDEX = ?"));
        q.addBindValue(toSlab);
        q.addBindValue(Latin(part));
        q.addBindValue(Latin(part));
        q.addBindValue(fromSlab);
    } else {
        if (!Part(toElement, 3, part)) {
            Tell(KeyTooWideMessage(1, fromSlab, toElement, 0, 0));
            return false;
        }
        q.prepare(QStringLiteral("UPDATE SteelQntTable SET BEAMINDEX = ?, "
                                 "MAINKEY = substr(MAINKEY, 1, 7) || ? || substr(MAINKEY, 11), "
                                 "BLDCLBEAM = substr(MAINKEY, 1, 7) || ? "
                                 "WHERE SUBBUILDNO = 1 AND CIELINDEX = ? AND BEAMINDEX = ?"));
        q.addBindValue(toElement);
        q.addBindValue(Latin(part));
        q.addBindValue(Latin(part));
        q.addBindValue(fromSlab);
        q.addBindValue(fromElement);
    }
    return exec("move rows", q);
}

// ---- the program's open and close ----

void CloseIronMdb()
{
    for (auto& [path, c] : Connections()) {
        ForgetStatements(c);
        Drop(c.name, c.backToRollbackJournal);
    }
    Connections().clear();
}

// ---- the deleters ----

namespace {

// Runs one delete in its own transaction; a failure rolls back and tells the user.
template <class F> void InTransaction(const std::string& folder, F work)
{
    IronStore store(folder);
    if (!store.ok() || !store.begin()) return;
    if (!work(store) || !store.commit()) {
        store.rollback();
        Tell(QuantityPrompt(MsgChangeFailed));
    }
}

} // namespace

void DelBeamNoIronQnt(const std::string& ProjectFolder, int16_t SlabNo, int16_t BeamNo)
{
    const std::string key = ElementKey(1, SlabNo, BeamNo);
    if (key.empty()) return;
    InTransaction(ProjectFolder, [&](IronStore& s) { return s.deleteElement(key); });
}

void DelColsGrpIronQnt(const std::string& ProjectFolder, int16_t SlabNo, int16_t GroupNo, int16_t NecksFlag)
{
    const std::string key = ElementKey(2, NecksFlag != 0 ? -10 : SlabNo, GroupNo);
    if (key.empty()) return;
    InTransaction(ProjectFolder, [&](IronStore& s) { return s.deleteElement(key); });
}

void DelFootsGrpIronQnt(const std::string& ProjectFolder, int16_t GroupNo)
{
    const std::string key = ElementKey(3, -10, GroupNo);
    if (key.empty()) return;
    InTransaction(ProjectFolder, [&](IronStore& s) { return s.deleteElement(key); });
}

void DelCielColsIronQnt(const std::string& ProjectFolder, std::string& SlabName, int16_t NecksFlag)
{
    const int16_t slabNo = NecksFlag != 0 ? int16_t(-10) : shell::FindSlabNo(SlabName);
    InTransaction(ProjectFolder, [&](IronStore& s) { return s.deleteWhere(2, slabNo, std::nullopt); });
}

void DelCielRipsIronQnt(const std::string& ProjectFolder, std::string& SlabName)
{
    SlabName = platform::Trim(SlabName);
    if (SlabName.empty()) return;
    const int16_t slabNo = shell::FindSlabNo(SlabName);
    InTransaction(ProjectFolder, [&](IronStore& s) { return s.deleteWhere(5, slabNo, std::nullopt); });
}

} // namespace quantities
