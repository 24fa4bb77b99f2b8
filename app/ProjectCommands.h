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

enum class ProjectCreation {
    Made,
    FolderNotMade,      // the folder could not be made: nothing has changed
    RecordNotWritten,   // its GEN.CST could not be written: the folder made for it is gone again, the project
                        // current before is current again, and the file is noted as a failed step (TakeStepFailures)
};

// Makes folderName in state::Settings.ProjectsPath the current project: makes the folder, takes the previous project's general
// values (or the folder's own record, when it has one) into its GEN.CST with no current slab or sheet, and
// saves the last-projects file. showStatus runs once the new path is current. A last-projects file that cannot
// be saved is noted as a failed step; the project is made all the same.
ProjectCreation CreateProject(const std::string& folderName, const std::function<void()>& showStatus);

// Makes folderName (a "<name>.prj" of state::Settings.ProjectsPath) the current project: its record's values, slab and sheet
// become current, the drawing's display list and picture are dropped, PRJNO is saved and the folder's empty
// files are swept. showStatus runs once the new path is current. What could not be done is noted as a failed
// step (TakeStepFailures), a PRJNO that could not be saved by its path.
void OpenProject(const std::string& folderName, const std::function<void()>& showStatus);

} // namespace app
