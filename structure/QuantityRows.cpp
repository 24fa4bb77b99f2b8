#include "structure/QuantityRows.h"

namespace structure {

// The quantities store is not part of the project yet: no rows exist, so there is nothing to remove or move.

void DeleteSlabQuantityRows(const std::string&, int) {}

void DeleteStructureQuantityRows(const std::string&, const std::string&, const std::string&) {}

void RekeyQuantityRows(const std::string&, const QuantityKeyChange&) {}

} // namespace structure
