#include "structure/QuantityRows.h"

#include "platform/Paths.h"
#include "quantities/SteelQuantities.h"
#include "structure/BeamStructures.h"
#include "structure/Slabs.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace structure {

namespace {

std::string StorePath(const std::string& projectFolder)
{
    return platform::ResolvePath(platform::JoinPath(projectFolder, "Iron.MDB"));
}

// A project without a quantities store has no rows: nothing to remove or move, and no store is made for it.
bool HasStore(const std::string& projectFolder) { return platform::FileExists(StorePath(projectFolder)); }

// The store file that could not be opened by the last delete, as it was then: the moves that follow the delete
// in the same operation pass over it without telling the user again.
struct FileState {
    std::string path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    bool operator==(const FileState&) const = default;
};
std::optional<FileState>& FailedStore()
{
    static std::optional<FileState> f;
    return f;
}
std::optional<FileState> StateOf(const std::string& path)
{
    std::error_code ec;
    FileState s{path, std::filesystem::file_size(path, ec), {}};
    if (ec) return std::nullopt;
    s.time = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return s;
}

template <class F> void Change(const std::string& projectFolder, bool quietAfterFailure, F work)
{
    if (!HasStore(projectFolder)) return;
    const std::string path = StorePath(projectFolder);
    if (quietAfterFailure && FailedStore() && StateOf(path) == FailedStore()) return;
    quantities::IronStore store(projectFolder);
    FailedStore() = store.ok() ? std::nullopt : StateOf(path);
    if (!store.ok() || !store.begin()) return;
    if (!work(store) || !store.commit()) {
        store.rollback();
        quantities::Tell(quantities::QuantityPrompt(quantities::MsgChangeFailed));
    }
}

} // namespace

void DeleteSlabQuantityRows(const std::string& projectFolder, int slabNo)
{
    if (slabNo == 0) return;
    Change(projectFolder, false, [&](quantities::IronStore& s) { return s.deleteSlab(slabNo); });
}

void DeleteStructureQuantityRows(const std::string& projectFolder, const std::string& slabName,
                                 const std::string& structureName)
{
    if (!HasStore(projectFolder)) return;
    const int slabNo = FindSlab(ReadSlabs(projectFolder), slabName);
    if (slabNo == 0) return;
    const int structureNo = FindStructure(projectFolder, slabNo, structureName);
    if (structureNo == 0) return;
    const std::string key = quantities::ElementKey(1, slabNo, structureNo);
    if (key.empty()) return;
    Change(projectFolder, false, [&](quantities::IronStore& s) { return s.deleteElement(key); });
}

void RekeyQuantityRows(const std::string& projectFolder, const QuantityKeyChange& change)
{
    Change(projectFolder, true, [&](quantities::IronStore& s) {
        return s.rekey(change.fromSlabNo, change.toSlabNo, change.fromStructureNo, change.toStructureNo);
    });
}

} // namespace structure
