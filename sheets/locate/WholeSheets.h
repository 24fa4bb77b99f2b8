#pragma once
// Deleting and copying a whole sheet of a project: its entry in the sheet index, its files and its drawing-attribute
// set. The elements whose located details leave the project with a sheet (deleted, or copied over) keep their
// marks and quantity rows only while another sheet still shows them, so these sit beside the Locate commands.
#include "sheets/SheetOperations.h"

#include <functional>
#include <string>

namespace sheets::locate {

// Marks the sheet's entry deleted, deletes its .Sht and .PRP and its drawing-attribute set (unless another live
// sheet's name stores the same set: sheets::StoredSetName). Failed, with the sheet whole, when its files or its
// entry cannot be changed.
SheetOpResult DeleteSheet(const std::string& projectFolder, std::string& sheetName);
// Copies the source's entry, files and drawing-attribute set to the target name; a file of the target the source
// lacks goes. confirmOverwrite is asked when the target has an entry already; false refuses the copy. A set
// another live sheet's name stores as the target's is left as it is, and the user is told the copy shares it.
SheetOpResult CopySheet(const std::string& projectFolder, std::string& sourceName, std::string& targetName,
                        const std::function<bool()>& confirmOverwrite);

} // namespace sheets::locate
