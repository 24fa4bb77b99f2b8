#pragma once
// What the Project menu does to the program's state and files once the user has answered its dialogs: make a
// new project folder and its general record, make another project current. The dialogs and messages belong
// to the main window.
#include <functional>
#include <string>

namespace app {

enum class NewProjectName {
    Ok,
    Blank,        // nothing typed: ask again
    Unsafe,       // a separator, "..", a control or a reserved character: the folder would leave state::Settings.ProjectsPath
    Exists,       // a folder of that name (any letter case) is there already
    NoFolder,     // no projects folder has been chosen yet
};

// The folder name of a typed project name ("<name>.prj", the name without its leading blanks, trailing ones
// kept) and whether it can be made in state::Settings.ProjectsPath.
NewProjectName CheckNewProjectName(const std::string& typed, std::string& folderName);

// Makes folderName in state::Settings.ProjectsPath the current project: makes the folder, takes the previous project's general
// values (or the folder's own record, when it has one) into its GEN.CST with no current slab or sheet, and
// saves the last-projects file. showStatus runs once the new path is current. False when the folder could not
// be made (then nothing has changed).
bool CreateProject(const std::string& folderName, const std::function<void()>& showStatus);

// Makes folderName (a "<name>.prj" of state::Settings.ProjectsPath) the current project: its record's values, slab and sheet
// become current, the drawing's display list and picture are dropped, PRJNO is saved and the folder's empty
// files are swept. showStatus runs once the new path is current.
void OpenProject(const std::string& folderName, const std::function<void()>& showStatus);

} // namespace app
