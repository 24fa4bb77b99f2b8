#pragma once
// The project's steel quantities store: Iron.MDB in the project folder (an SQLite file under that name) with
// its one table SteelQntTable, one row per bar or bar group of an element, keyed by MAINKEY
// "KK.SSS.EEE.BBBB.HHH" (element kind, slab, element, bar number, sheet). The collectors of the elements put
// their rows here when a detail is placed or a group is saved; the deleters take them out when the element goes.
//
// Every operation opens the store itself (one connection per project folder, kept for the run), works in one
// transaction and leaves nothing half written: a failure rolls the transaction back and tells the user. Every
// statement binds its values. A file under the name that is not a quantities store (an old database of another
// engine, garbage, an empty or damaged file, one without the table) gives state::Prompts.Global(11) and is never
// written to.
//
// Element kinds (SUBBUILDNO and the first key part): 0 items typed in by hand, 1 beam, 2 column group (slab -10:
// the column necks), 3 footing group, 4 the mesh of a slab, 5 the ribs of a slab, 6 hand items of a slab's
// sixth family. Slab -10 is the foundation level, slab 0 the project's extra items.
#include "tables/SteelKind.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quantities {

// One row of SteelQntTable, fields in their stored order. QUANTITY, DIAMETER and LENGTH are single precision.
struct SteelRow {
    std::string MainKey;        // 19 characters
    std::string BldClBeam;      // the key's first 10 characters: kind, slab, element
    int16_t SubBuildNo = 0;     // element kind
    int16_t CielIndex = 0;      // slab number, -10 foundation, 0 project extras
    int16_t BeamIndex = 0;      // element number
    int32_t IronIndex = 0;      // bar number (bar mark)
    int16_t General = 0;        // 1 extra items, 2 slab, 3 foundation, 4 column groups
    float Quantity = 0;
    int16_t IronType = 0;       // steel kind 1 or 2
    float Diameter = 0;         // mm
    float Length = 0;           // cm
    int16_t Shape = 0;
    int16_t ShtIndx = 0;        // sheet number
    std::string Description;    // up to 25 characters; " " when empty

    bool operator==(const SteelRow&) const = default;
};

constexpr int KeyLength = 19;
constexpr int ElementKeyLength = 10;
constexpr int DescriptionWidth = 25;
constexpr int SchemaVersion = 1;

// The key of (kind, slab, element, bar, sheet) on the template "00.000.000.0000.000": each part in decimal
// with zeros in front. False (and Key empty) when a part does not fit its width (kind 2, slab 3, element 3,
// bar 4, sheet 3 characters, a minus sign counted), since a cut part would name another row.
bool MakeIronMainKey(std::string& Key, int kind, int slab, int element, long long bar, int sheet);
// The same, or the empty string.
std::string IronMainKey(int kind, int slab, int element, long long bar, int sheet);
// The first 10 characters of the key of (kind, slab, element): the BLDCLBEAM of all rows of one element.
std::string ElementKey(int kind, int slab, int element);
// The text told when a key part does not fit.
std::string KeyTooWideMessage(int kind, int slab, int element, long long bar, int sheet);

// The store's own messages, lines 1301 on of block GNRL: 1 a key part too wide, 2 a change that failed (kept
// as it was), 3 a slab mesh without spacing or slab, 4 a list cut at its capacity, 5 a box without a number,
// 6 rows that could not be saved (kept as they were), 16 a row that counts no steel, 328 a row deleted meanwhile.
enum QuantityMessage { MsgKeyTooWide = 1, MsgChangeFailed = 2, MsgNoMesh = 3, MsgListCut = 4, MsgNotANumber = 5,
                       MsgSaveFailed = 6, MsgNothingCounted = 16, MsgRowGone = 328 };
std::string QuantityPrompt(int k);

// True when a row counts steel: its quantity, diameter and length are all above 0. The store takes no other row,
// and removes any that an earlier build left when it opens the file.
bool CountsSteel(const SteelRow& row);
bool CountsSteel(double quantity, double diameter, double length);

// Steel kind of a yield stress in kg/cm2: 1 below 3500, else 2 (kept with the plot output).
using tables::GetSteelKind;

// Where the store tells the user something (the message of state::Prompts.Global(11), a refused key, an engine error).
// It goes through the program's one message channel (shell::TellUser); a window that wants the store's messages
// over itself holds an shell::ScopedMessages while it works.
void Tell(const std::string& text);

// A failure injected into the next write, for tests of the all-or-nothing behaviour: the handler is asked
// before each row is stored (with the row's key) and a true answer fails that write.
void SetWriteFailureForTest(std::function<bool(const std::string& key)> fail);

// Stores use only the driver's statements (true) or, where the driver runs on the engine the program links, the
// engine's own statements for the rows and bar numbers of placements (false, the default). Closes every store.
void UseDriverStatementsOnlyForTest(bool only);

// One open of the store. The constructor opens (creating a missing file with its table and indexes) and tells
// state::Prompts.Global(11) when it cannot; ok() says whether it opened. The store stays usable until destruction.
class IronStore {
public:
    explicit IronStore(const std::string& projectFolder);
    ~IronStore();
    IronStore(const IronStore&) = delete;
    IronStore& operator=(const IronStore&) = delete;

    bool ok() const { return ok_; }
    const std::string& path() const { return path_; }

    // One transaction; commit() true when it stuck. A store destroyed inside a transaction rolls it back.
    // Transactions nest: a store that has begun makes every collector and deleter run meanwhile on the same
    // file part of its transaction (a whole-project recount commits once).
    bool begin();
    bool commit();
    void rollback();

    // The highest bar number in use for the numbering of BarMarkNumbering: 1 over the whole project, 2 over the
    // rows of state::Project.SheetNo; a value below 1 is taken as 2 and written back to BarMarkNumbering. 0 for none.
    // sheet -1 means state::Project.SheetNo.
    int32_t maxIronIndex(int sheet = -1);

    // Add-or-update on MAINKEY: the row is inserted, or the row that carries its key gets every field. BLDCLBEAM
    // is taken from the key; the description is cut to 25 characters (" " when empty); the three reals are
    // rounded to single precision. False (told) on a bad key, a row that counts no steel (CountsSteel) or an
    // engine error.
    bool upsert(const SteelRow& row);

    std::optional<SteelRow> rowByKey(const std::string& key);
    // The rows of one element (BLDCLBEAM equal to elementKey) in MAINKEY order, at most limit of them
    // (0: all); overflow is set when more exist.
    std::vector<SteelRow> rowsOfElement(const std::string& elementKey, int limit = 0, bool* overflow = nullptr);
    // Every row in MAINKEY order.
    std::vector<SteelRow> allRows();
    // The BLDCLBEAM of every element of a kind that has rows, in key order.
    std::vector<std::string> elementKeysOfKind(int kind);
    long long rowCount();

    // Plain deletes, each true when the statement ran (also when no row matched); removed counts the rows.
    bool deleteByKey(const std::string& key, int* removed = nullptr);
    bool deleteElement(const std::string& elementKey, int* removed = nullptr);
    bool deleteWhere(int kind, int slab, std::optional<int> sheet, int* removed = nullptr);
    bool deleteSlab(int slab, int* removed = nullptr);

    // Moves rows: every row of slab fromSlab to toSlab (fromElement 0), or the beam rows (kind 1) of element
    // fromElement of slab fromSlab to element toElement. CIELINDEX, BEAMINDEX, MAINKEY and BLDCLBEAM change
    // together. False when a moved key would clash with a row already there (nothing moved then).
    bool rekey(int fromSlab, int toSlab, int fromElement, int toElement);

    QSqlDatabase database() const;

private:
    bool exec(const char* what, class QSqlQuery& q);
    QSqlQuery& prepared(const QString& sql);
    // Before the first write of the run: the file goes into the write-ahead log (see SteelQuantities.cpp).
    void writing();
    int* transactions();
    std::string path_;
    QString connection_;
    bool ok_ = false;
    bool inTransaction_ = false;
};

// Releases what the program holds of every store. A store the program wrote to is in a write-ahead log
// (Iron.MDB-wal and -shm beside it) from its first write on; here it goes back to its rollback journal, the log
// written into the file and removed. The program's end and the opening of another project call it.
void CloseIronMdb();

// The deleters. Each opens the store, removes exactly the rows it owns in one transaction, and leaves the store
// closed. Names are trimmed in place, as the element finders do.
// Every row of beam structure BeamNo (kind 1) of slab SlabNo, on every sheet (by name: DelBeamIronQnt).
void DelBeamNoIronQnt(const std::string& ProjectFolder, int16_t SlabNo, int16_t BeamNo);
// Every row of one column group (kind 2) of slab SlabNo, or of the column necks (slab -10) when NecksFlag is not 0.
void DelColsGrpIronQnt(const std::string& ProjectFolder, int16_t SlabNo, int16_t GroupNo, int16_t NecksFlag);
// Every row of one footing group (kind 3, slab -10).
void DelFootsGrpIronQnt(const std::string& ProjectFolder, int16_t GroupNo);
// The column-group rows (kind 2) of a slab, or of the column necks (slab -10) when NecksFlag is not 0.
void DelCielColsIronQnt(const std::string& ProjectFolder, std::string& SlabName, int16_t NecksFlag);
// The rib rows (kind 5) of a slab (nothing for a blank name).
void DelCielRipsIronQnt(const std::string& ProjectFolder, std::string& SlabName);

} // namespace quantities
