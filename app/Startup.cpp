#include "app/Startup.h"
#include "beams/BarRecord.h"

#include "drawing/DefaultAttributes.h"
#include "drawing/DisplayList.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/fonts/FontDatabase.h"
#include "drawing/fonts/VectorText.h"
#include "details/BeamElevation.h"
#include "details/MainRibSection.h"
#include "details/BeamSection.h"
#include "details/LocatedDetailPlot.h"
#include "details/ColumnSection.h"
#include "details/FootingSection.h"
#include "plot/PlotterFile.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "quantities/SteelQuantities.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Settings.h"
#include "app/GnSubs.h"
#include "shell/Openers.h"
#include "sheets/locate/PlacedMarks.h"
#include "sheets/SheetOperations.h"
#include "plot/PlotSheet.h"
#include "app/ProjectRecord.h"
#include "structure/DesignSettings.h"
#include "tables/ReferenceRecords.h"

#include <utility>

#if __has_include("shell/Printing.h")
#include "shell/Printing.h"
#define VELQO_HAVE_PRINT_STYLES 1
#endif

namespace app {

namespace {
std::vector<std::string>& StepFailures()
{
    static std::vector<std::string> failures;
    return failures;
}
} // namespace

void NoteStepFailure(const std::string& what) { StepFailures().push_back(what); }

std::vector<std::string> TakeStepFailures() { return std::exchange(StepFailures(), {}); }

void SetFixedNames()
{
    state::Program.DriversDirName = "DRIVERS";
    state::Program.Path = platform::ExecutableFolder();
    while (state::Program.Path.size() > 1 && (state::Program.Path.back() == '/' || state::Program.Path.back() == '\\')) state::Program.Path.pop_back();
    state::Program.Title = "VELQO Ver 2";
    state::Program.HeaderTitle = state::Program.Title;
    state::Program.TmpDirName = "TMPDIR";
}

void ApplyLanguageCodePage() { platform::SetCurrentCodePage(platform::CodePageForLanguage(state::Settings.LanguageName)); }

void ReadSettingsAndLastProject()
{
    SetDefaultGlobals();
    Step(MakeDriversDir);
    Step(MakeGeneralDir);
    Step(MakeSymbolsDir);
    Step([] {
        ReadSoftwareSettings(state::Program.GeneralDirName, state::Settings.CompanyName, state::Settings.CompanyAddress, state::Settings.CompanyTelFax, state::Settings.LanguageName,
                             state::Settings.AccuracySetting, state::Settings.RoundSteelLength, state::Settings.CalculationCode, state::Settings.LogoPicturePath);
    });
    ApplyLanguageCodePage();
    // A fresh installation must be able to design at once: the bar catalogue, the spacing table and the three
    // design-settings files are written with their factory values where they are missing.
    Making(state::Program.GeneralPath(), [] { return tables::EnsureReferenceTables(state::Program.GeneralPath()); });
    Step([] { structure::EnsureDesignSettings(state::Program.GeneralPath(), state::Settings.CalculationCode); });
    Step(ReadLastProject);
    if (FolderExists(state::Project.Path) == 0) {
        state::Project.Path.clear();
        state::Settings.ProjectsPath.clear();
        state::Project.FolderName.clear();
    }
#ifdef VELQO_HAVE_PRINT_STYLES
    // A fresh installation gets the default print styles as a file, so the printer settings open on them.
    Step([] { shell::EnsurePrinterFile(shell::PrinterFilePath()); });
    Step([] { shell::ReadPrinterStyles(); });
#endif
}

void OpenStartupProject()
{
    if (state::Project.Path.empty()) return;
    Step([] {
        ProjectData d = ProjectDataFromGlobals();
        int16_t found = 0;
        ReadProjectData(found, state::Project.Path, d, 0);
        StoreProjectDataInGlobals(d);
        SetDataSourceProject(d.ProjectDataSource);
    });
    Step(MakeProjectTmpDir);
    // Sheet copies and rewrites cut short leave their temporaries beside the sheets.
    Step([] { sheets::RemoveSheetTemporaries(state::Project.Path); });
    // So do plots killed on their way, beside their files; a plot another program is running keeps its own.
    Step([] { plot::RemoveLeftPlotTemporaries(state::Project.Path); });
    // And changes of placed beams killed before their bars were put in place.
    Step([] { beams::RemoveLeftBarTemporaries(state::Project.Path); });
    // A placement or deletion of a located detail cut short by a kill leaves marks and quantity rows that no item
    // needs: they are cleared before anything reads them.
    Step([] { sheets::locate::RepairPlacedMarks(); });
}

void LoadDrawingTables()
{
    Making(state::Program.GeneralPath(), [] { return drawing::EnsureDrawingDefaults(state::Program.GeneralPath()); });
    // Without Plotter.DAT nothing can be plotted: a fresh installation gets the default configuration.
    Making(state::Program.GeneralPath(), [] { return plot::EnsurePlotterFile(state::Program.GeneralPath()); });
    // Texts and symbols on every drawing target are stroked from the shipped vector fonts: the font database is
    // opened (built from the fonts FontList.DAT lists when it is missing or out of date) for the whole run.
    Step([] { drawing::fonts::InstallDrawingHooks(); });
    Step([] {
        int16_t listed = 0;
        drawing::fonts::ReadFontList(drawing::Fonts.slotNames, listed);
        drawing::fonts::LoadVectorFonts();
    });
    // Title blocks take the project's texts as the project record holds them now.
    drawing::Hooks().titleFieldTexts = [](const std::vector<std::string>& sheetTitles) { return TitleTextsOfProject(sheetTitles); };
}

drawing::TitleFieldTexts TitleTextsOfProject(const std::vector<std::string>& sheetTitles)
{
    drawing::TitleFieldTexts t;
    t.companyName = state::Settings.CompanyName;
    t.companyAddress = state::Settings.CompanyAddress;
    t.companyTelFax = state::Settings.CompanyTelFax;
    if (!platform::Trim(state::Project.Path).empty()) {
        // The record is read again so the blocks show what is stored; the current slab and sheet stay.
        ProjectData d = ProjectDataFromGlobals();
        int16_t found = 0;
        try {
            ReadProjectData(found, state::Project.Path, d, 1);
        } catch (const platform::RuntimeError&) {
            found = 0;
        }
        // Only the texts are taken: the record also holds a stored window, which must not replace the view
        // in the middle of a redraw (the block and everything after it would land elsewhere).
        if (found) {
            state::Project.TitleLines = d.ProjectTitleLines;
            state::Project.Dates = d.ProjectDates;
            state::Project.HeaderLines = d.ProjectHeaderLines;
        }
    }
    for (std::size_t k = 1; k <= 8 && k < state::Project.TitleLines.size(); ++k) t.titleLines[k] = state::Project.TitleLines[k];
    for (std::size_t k = 1; k <= 2 && k < state::Project.Dates.size(); ++k) t.dates[k] = state::Project.Dates[k];
    for (std::size_t k = 1; k <= 3 && k < state::Project.HeaderLines.size(); ++k) t.headerLines[k] = state::Project.HeaderLines[k];
    for (std::size_t k = 1; k <= 3 && k < sheetTitles.size(); ++k) t.sheetTitles[k] = sheetTitles[k];
    return t;
}

void OpenStartupDefParam()
{
    if (state::Project.Path.empty()) return;
    shell::DefParamFileNo = 0;
    int16_t recLen = 0, recCount = 0;
    shell::OpenDefParamFile(shell::DefParamFileNo, state::Project.Path, recLen, recCount);
}

void ShutDown()
{
    Making(LastProjectsFile(), SaveLastProject);
    Step(drawing::KeepDisplayList);   // the sheet's last redraw, for the next opening of its editor
    state::Program.Geometry.reset();
    Step(drawing::fonts::ShutDownVectorFonts);
    Step(platform::CloseAll);
    // The steel quantities store goes back to its rollback journal, its log written into it and removed.
    Step(quantities::CloseIronMdb);
    shell::DefParamFileNo = 0;
    if (!state::Project.Path.empty()) Step([] { DeleteEmptyFiles(state::Project.Path); });
}

} // namespace app
