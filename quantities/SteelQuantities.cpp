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
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>
#include <map>
#include <sys/stat.h>

namespace quantities {

namespace {

const char* const FileName = "Iron.MDB";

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
    // The connection put the file into the write-ahead log: it goes back to the rollback journal at close.
    bool backToRollbackJournal = false;
    bool inLog = false;           // the file is in the log form (or the switch was refused: not tried again)
    int transactions = 0;         // savepoints open on the connection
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
    if (state::Prompts.Global.size() > 11 && !rt::Trim(state::Prompts.Global[11]).empty()) return state::Prompts.Global[11];
    return "The database cannot be opened or created.";
}

void Complain(const std::string& path, const std::string& detail)
{
    std::fprintf(stderr, "Steel quantities store %s: %s\n", path.c_str(), detail.c_str());
    Tell(CannotOpenText());
}

// True when the first bytes are those of an SQLite file.
bool HasSqliteHeader(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(16);
    return head == QByteArray("SQLite format 3\0", 16);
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
    rt::RemoveFile(tmp);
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
        rt::RemoveFile(path + "-wal");
        rt::RemoveFile(path + "-shm");
    }
    if (ok) ok = rt::RenameFile(tmp, path);
    if (!ok) rt::RemoveFile(tmp);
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
    q.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    return true;
}

// The connection of the store at path, opened and checked; empty when it cannot be had (told).
QString Acquire(const std::string& path)
{
    dev_t dev = 0;
    ino_t ino = 0;
    auto& conns = Connections();
    auto it = conns.find(path);
    if (it != conns.end()) {
        if (FileIdentity(path, dev, ino) && dev == it->second.dev && ino == it->second.ino &&
            QSqlDatabase::database(it->second.name, false).isOpen())
            return it->second.name;
        it->second.statements.clear();
        Drop(it->second.name, it->second.backToRollbackJournal);
        conns.erase(it);
    }

    std::string error;
    if (!rt::FileExists(path)) {
        if (!CreateStore(path, error)) {
            Complain(path, error.empty() ? "cannot create" : error);
            return {};
        }
    } else if (!HasSqliteHeader(path)) {
        Complain(path, "not a quantities store");
        return {};
    }
    if (!FileIdentity(path, dev, ino)) {
        Complain(path, "missing");
        return {};
    }
    // A log beside a file whose header asks for one is what a program that held the store left when it was
    // killed (or what another program holding it now keeps): the file's own form is the rollback journal.
    const bool logBeside = rt::FileExists(path + "-wal");
    const QString name = QStringLiteral("velqo_iron_%1").arg(++ConnectionCounter());
    bool ok = false, backToRollback = false, inLog = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QString::fromStdString(path));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
        if (!db.open()) {
            error = db.lastError().text().toStdString();
        } else {
            ok = Validate(db, error);
            // Statement journals of nested transactions stay in memory.
            QSqlQuery(db).exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
            if (ok) {
                // Already in the log form: left so by a killed program (its log beside it) it goes back to the
                // rollback journal at close; kept so at rest by another program, it stays as it is.
                QSqlQuery q(db);
                if (q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next() &&
                    q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0) {
                    q.finish();
                    inLog = true;
                    backToRollback = logBeside;
                    q.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
                }
            }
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
    r.Description = q.value(13).isNull() ? std::string(" ") : rt::FromUnicode(q.value(13).toString());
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
        "A bar number above 9999, or a slab, element or sheet number above 999, does not fit the steel quantities; "
        "the row was not saved.",
        "The steel quantities could not be changed; they are kept as they were.",
        "The slab has no mesh spacing, or no slab has this name: its mesh was not added to the steel quantities.",
        "Only the first 500 rows of this element are listed.",
        "Type a number.",
        "The steel quantities could not be saved; they are kept as they were.",
    };
    PromptArray p = LoadFormPrompts("GNRL", 1300 + k, 1);
    if (p.size() > 1 && !rt::Trim(p[1]).empty()) return p[1];
    return k >= 1 && k <= 6 ? fallback[k] : std::string();
}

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


void Tell(const std::string& text) { svc::TellUser(text); }

void SetWriteFailureForTest(std::function<bool(const std::string& key)> fail) { WriteFailure() = std::move(fail); }

// ---- the store ----

IronStore::IronStore(const std::string& projectFolder)
{
    if (rt::Trim(projectFolder).empty() || !rt::FolderExists(rt::ResolvePath(projectFolder))) {
        path_ = projectFolder;
        Complain(projectFolder, "no project folder");
        return;
    }
    path_ = rt::ResolvePath(rt::JoinPath(projectFolder, FileName));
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
    c.statements.clear();                         // nor while a statement of the connection is open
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
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("SAVEPOINT iron_store"))) {
        std::fprintf(stderr, "Steel quantities store %s, begin: %s\n", path_.c_str(),
                     q.lastError().text().toStdString().c_str());
        return false;
    }
    inTransaction_ = true;
    if (int* n = transactions()) ++*n;
    return true;
}

bool IronStore::commit()
{
    if (!ok_ || !inTransaction_) return false;
    QSqlQuery q(database());
    if (q.exec(QStringLiteral("RELEASE SAVEPOINT iron_store"))) {
        inTransaction_ = false;
        if (int* n = transactions()) --*n;
        return true;
    }
    std::fprintf(stderr, "Steel quantities store %s, commit: %s\n", path_.c_str(),
                 q.lastError().text().toStdString().c_str());
    rollback();
    return false;
}

void IronStore::rollback()
{
    if (!ok_ || !inTransaction_) return;
    inTransaction_ = false;
    if (int* n = transactions()) --*n;
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT iron_store")) ||
        !q.exec(QStringLiteral("RELEASE SAVEPOINT iron_store")))
        q.exec(QStringLiteral("ROLLBACK"));
}

int32_t IronStore::maxIronIndex(int sheet)
{
    if (!ok_) return 0;
    if (state::Project.BarMarkNumbering < 1) state::Project.BarMarkNumbering = 2;
    QSqlQuery* q = nullptr;
    if (state::Project.BarMarkNumbering == 1) {
        q = &prepared(QStringLiteral("SELECT COALESCE(MAX(IRONINDEX), 0) FROM SteelQntTable"));
    } else {
        q = &prepared(QStringLiteral("SELECT COALESCE(MAX(IRONINDEX), 0) FROM SteelQntTable WHERE SHTINDX = ?"));
        q->bindValue(0, sheet < 0 ? static_cast<int>(state::Project.SheetNo) : sheet);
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
    if (WriteFailure() && WriteFailure()(row.MainKey)) return false;
    std::string description = row.Description.substr(0, std::min<std::size_t>(row.Description.size(), DescriptionWidth));
    if (rt::Trim(description).empty()) description = " ";
    static const QString upsertSql =
        QStringLiteral("INSERT INTO SteelQntTable (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                       "ON CONFLICT (MAINKEY) DO UPDATE SET BLDCLBEAM = excluded.BLDCLBEAM, "
                       "SUBBUILDNO = excluded.SUBBUILDNO, CIELINDEX = excluded.CIELINDEX, "
                       "BEAMINDEX = excluded.BEAMINDEX, IRONINDEX = excluded.IRONINDEX, "
                       "GENERAL = excluded.GENERAL, QUANTITY = excluded.QUANTITY, "
                       "IRONTYPE = excluded.IRONTYPE, DIAMETER = excluded.DIAMETER, LENGTH = excluded.LENGTH, "
                       "SHAPE = excluded.SHAPE, SHTINDX = excluded.SHTINDX, DESCRIPTION = excluded.DESCRIPTION")
            .arg(QLatin1String(Columns));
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
    q.bindValue(13, rt::ToUnicode(description));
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
        c.statements.clear();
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
    const int16_t slabNo = NecksFlag != 0 ? int16_t(-10) : FindSlabNo(SlabName);
    InTransaction(ProjectFolder, [&](IronStore& s) { return s.deleteWhere(2, slabNo, std::nullopt); });
}

void DelCielRipsIronQnt(const std::string& ProjectFolder, std::string& SlabName)
{
    SlabName = rt::Trim(SlabName);
    if (SlabName.empty()) return;
    const int16_t slabNo = FindSlabNo(SlabName);
    InTransaction(ProjectFolder, [&](IronStore& s) { return s.deleteWhere(5, slabNo, std::nullopt); });
}

} // namespace quantities
