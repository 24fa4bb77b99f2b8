#include "app/ProjectCommands.h"
#include "beams/BarRecord.h"

#include "drawing/DisplayList.h"
#include "sheets/records/SheetFiles.h"
#include "sheets/locate/PlacedMarks.h"
#include "sheets/SheetOperations.h"
#include "plot/PlotSheet.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "quantities/SteelQuantities.h"
#include "state/Project.h"
#include "state/Settings.h"
#include "app/GnSubs.h"
#include "app/ProjectRecord.h"
#include "app/Startup.h"

namespace app {

namespace {

// The longest project name whose folder "<name>.prj" fits the 255 bytes of a file name.
constexpr std::size_t MaxProjectNameLength = 251;

// Characters no project folder may hold: they are separators or wildcards on one system or another, and a
// project must survive being copied between them.
bool HasReservedCharacter(const std::string& name)
{
    for (char c : name)
        if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) return true;
    return false;
}

// What making a project changes before it writes the new record, to be put back when that write fails.
struct ProjectBefore {
    std::string folderName, path, choice, previous, sheet, slab;
    int16_t slabNo = 0;
    ProjectData data;
    static ProjectBefore now()
    {
        return {state::Project.FolderName, state::Project.Path, state::Settings.ProjectChoice,
                state::Settings.PreviousProjectPath, state::Project.SheetName, state::Project.SlabName,
                state::Project.SlabNo, ProjectDataFromGlobals()};
    }
    void restore() const
    {
        state::Project.FolderName = folderName;
        state::Project.Path = path;
        state::Settings.ProjectChoice = choice;
        state::Settings.PreviousProjectPath = previous;
        state::Project.SheetName = sheet;
        state::Project.SlabName = slab;
        state::Project.SlabNo = slabNo;
        StoreProjectDataInGlobals(data);
    }
};

void SweepDrawingFiles()
{
    drawing::ForgetDisplayList();
    for (const char* name : {"DRAW.DAT", "DRAW.BMP"}) {
        std::string path = platform::JoinPath(state::Project.Path, name);
        if (platform::FileExists(path)) platform::RemoveFile(path);
    }
}
} // namespace

NewProjectName CheckNewProjectName(const std::string& typed, std::string& folderName)
{
    folderName.clear();
    if (platform::Trim(typed).empty()) return NewProjectName::Blank;
    folderName = platform::LTrim(typed) + ".prj";
    if (platform::Trim(state::Settings.ProjectsPath).empty()) return NewProjectName::NoFolder;
    // The program's name rule; the folder name "<name>.prj" must also fit the 255 bytes a file name may have.
    if (!platform::IsUsableName(typed, MaxProjectNameLength) || folderName.size() > MaxProjectNameLength + 4 ||
        !platform::IsPlainName(folderName) || HasReservedCharacter(folderName))
        return NewProjectName::Unsafe;
    if (platform::PathExists(platform::JoinPath(state::Settings.ProjectsPath, folderName))) return NewProjectName::Exists;
    return NewProjectName::Ok;
}

ProjectCreation CreateProject(const std::string& folderName, const std::function<void()>& showStatus)
{
    const std::string newPath = platform::JoinPath(state::Settings.ProjectsPath, folderName);
    const bool made = platform::MakeFolder(newPath);
    if (!made && !platform::FolderExists(newPath)) return ProjectCreation::FolderNotMade;
    // The store of the project left behind goes back to its rollback journal, as when another project is opened.
    Step(quantities::CloseIronMdb);
    const ProjectBefore before = ProjectBefore::now();
    state::Project.FolderName = folderName;
    state::Settings.ProjectChoice = state::Project.Path;
    state::Settings.PreviousProjectPath = state::Project.Path;
    state::Project.Path = newPath;
    if (showStatus) showStatus();
    state::Project.SheetName.clear();
    state::Project.SlabName.clear();
    state::Project.SlabNo = 0;
    // A new folder has no record: it takes the values of the project current until now.
    ProjectData d = ProjectDataFromGlobals();
    Step([&] {
        int16_t found = 0;
        ReadProjectData(found, state::Project.Path, d, 1);
        StoreProjectDataInGlobals(d);
    });
    const std::string record = platform::JoinPath(state::Project.Path, ProjectRecordFileName);
    if (!Making(record, [&] { return WriteProjectData(state::Project.Path, d); })) {
        // A project without its record is not made: the one current before stays, and nothing of the new one.
        before.restore();
        if (made) {
            platform::RemoveFile(record);
            if (platform::ListFolder(newPath).empty()) platform::RemoveFolderTree(newPath);
        }
        return ProjectCreation::RecordNotWritten;
    }
    SetDataSourceProject(d.ProjectDataSource);
    Making(LastProjectsFile(), SaveLastProject);
    Step(MakeProjectTmpDir);
    return ProjectCreation::Made;
}

void OpenProject(const std::string& folderName, const std::function<void()>& showStatus)
{
    state::Project.FolderName = folderName;
    state::Project.Path = platform::JoinPath(state::Settings.ProjectsPath, folderName);
    if (showStatus) showStatus();
    // The slab and sheet of the project left behind mean nothing here: a folder without a record starts with
    // no slab and the first sheet rather than pointing into its own files with a foreign record number.
    state::Project.SlabName.clear();
    state::Project.SlabNo = 0;
    state::Project.SheetName.clear();
    ProjectData d = ProjectDataFromGlobals();
    int16_t found = 0;
    Step([&] {
        ReadProjectData(found, state::Project.Path, d, 0);
        StoreProjectDataInGlobals(d);
    });
    // Only the project's own sheet window is stored in its sheet file, never the one of the project left behind.
    if (found != 0)
        Step([] {
            std::string sheet = state::Project.SheetName, path;
            sheets::records::SaveSheetWindow(sheet, path);
        });
    Step(SweepDrawingFiles);
    SetDataSourceProject(d.ProjectDataSource);
    Making(LastProjectsFile(), SaveLastProject);
    Step(MakeProjectTmpDir);
    // The store of the project left behind goes back to its rollback journal; the sweep of empty files never
    // meets the log of a store the program holds.
    Step(quantities::CloseIronMdb);
    Step([] { DeleteEmptyFiles(state::Project.Path); });
    // Sheet copies and rewrites cut short leave their temporaries beside the sheets.
    Step([] { sheets::RemoveSheetTemporaries(state::Project.Path); });
    // So do plots killed on their way, beside their files; a plot another program is running keeps its own.
    Step([] { plot::RemoveLeftPlotTemporaries(state::Project.Path); });
    // And changes of placed beams killed before their bars were put in place.
    Step([] { beams::RemoveLeftBarTemporaries(state::Project.Path); });
    // Marks and quantity rows that a placement cut short left without an item (see sheets/locate/LocateFlow.h).
    Step([] { sheets::locate::RepairPlacedMarks(); });
}

} // namespace app
