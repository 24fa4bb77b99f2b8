#include "structure/QuantityRows.h"

#include "platform/Paths.h"
#include "quantities/SteelQuantities.h"
#include "structure/BeamStructures.h"
#include "structure/Slabs.h"

namespace structure {

namespace {

// A project without a quantities store has no rows: nothing to remove or move, and no store is made for it.
bool HasStore(const std::string& projectFolder)
{
    return rt::FileExists(rt::ResolvePath(rt::JoinPath(projectFolder, "Iron.MDB")));
}

template <class F> void Change(const std::string& projectFolder, F work)
{
    if (!HasStore(projectFolder)) return;
    quantities::IronStore store(projectFolder);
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
    Change(projectFolder, [&](quantities::IronStore& s) { return s.deleteSlab(slabNo); });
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
    Change(projectFolder, [&](quantities::IronStore& s) { return s.deleteElement(key); });
}

void RekeyQuantityRows(const std::string& projectFolder, const QuantityKeyChange& change)
{
    Change(projectFolder, [&](quantities::IronStore& s) {
        return s.rekey(change.fromSlabNo, change.toSlabNo, change.fromStructureNo, change.toStructureNo);
    });
}

} // namespace structure
