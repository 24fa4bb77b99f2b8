#pragma once
// Project folders: the folders "<name>.prj" of a projects folder, listed and deleted.
#include "FORMSDLL/FORMSClS.h"

#include <string>
#include <vector>

namespace formsdll {

// The names of the project folders of a folder (".prj" in any case), sorted without regard to case.
QEZFORMS_EXPORT std::vector<std::string> ListProjectFolders(const std::string& projectsFolder);

enum class DeleteResult { Deleted, UnsafeName, NotAChild, Failed };
// Deletes the project folder `name` of the projects folder with everything in it. The name must be one plain
// name (no separator, no ".."), and the folder must lie directly in the projects folder once links are resolved.
// Symbolic links inside are removed as links: nothing outside the project is touched. A project folder that is
// itself a link loses only the link.
QEZFORMS_EXPORT DeleteResult DeleteProjectFolderSafely(const std::string& projectsFolder, const std::string& name);

} // namespace formsdll
