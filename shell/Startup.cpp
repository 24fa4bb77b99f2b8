#include "shell/Startup.h"

#include "drawing/DefaultAttributes.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/fonts/FontDatabase.h"
#include "drawing/fonts/VectorText.h"
#include "plot/PlotterFile.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Globals.h"
#include "shell/GnSubs.h"
#include "shell/Openers.h"
#include "shell/ProjectRecord.h"
#include "structure/DesignSettings.h"
#include "tables/ReferenceRecords.h"

#if __has_include("shell/Printing.h")
#include "shell/Printing.h"
#define VELQO_HAVE_PRINT_STYLES 1
#endif

namespace startup {

void SetFixedNames()
{
    DriversDirName = "DRIVERS";
    ProgramPath = rt::ExecutableFolder();
    while (ProgramPath.size() > 1 && (ProgramPath.back() == '/' || ProgramPath.back() == '\\')) ProgramPath.pop_back();
    ProgramTitle = "VELQO Ver 2";
    WorkAreaReserve = 1000;
    HeaderProgramTitle = ProgramTitle;
    MainFormTag = "MDIQEZ";
    TmpDirName = "TMPDIR";
    TableFontName = "FIXEDSYS";
}

void ApplyLanguageCodePage() { rt::SetCurrentCodePage(rt::CodePageForLanguage(LanguageName)); }

void ReadSettingsAndLastProject()
{
    SetDefaultGlobals();
    Step(MakeDriversDir);
    Step(MakeDefaultProjectDir);
    Step(MakeGeneralDir);
    Step(MakeLanguageDirs);
    Step(MakeSymbolsDir);
    Step([] {
        ReadSoftwareSettings(GeneralDirName, CompanyName, CompanyAddress, CompanyTelFax, LanguageName,
                             AccuracySetting, RoundSteelLength, CalculationCode, LogoPicturePath);
    });
    ApplyLanguageCodePage();
    // A fresh installation must be able to design at once: the bar catalogue, the spacing table and the three
    // design-settings files are written with their factory values where they are missing.
    Step([] { tables::EnsureReferenceTables(GeneralPath()); });
    Step([] { structure::EnsureDesignSettings(GeneralPath(), CalculationCode); });
    Step(ReadLastProject);
    if (FolderExists(ProjectPath) == 0) {
        ProjectPath.clear();
        ProjectsPath.clear();
        ProjectFolderName.clear();
    }
#ifdef VELQO_HAVE_PRINT_STYLES
    // A fresh installation gets the default print styles as a file, so the printer settings open on them.
    Step([] { EnsurePrinterFile(PrinterFilePath()); });
    Step([] { ReadPrinterStyles(); });
#endif
}

void OpenStartupProject()
{
    if (ProjectPath.empty()) return;
    Step([] {
        ProjectData d = ProjectDataFromGlobals();
        int16_t found = 0;
        ReadProjectData(found, ProjectPath, d, 0);
        StoreProjectDataInGlobals(d);
        SetDataSourceProject(d.ProjectDataSource);
    });
    Step(MakeProjectTmpDir);
}

void LoadDrawingTables()
{
    Step([] { drw::EnsureDrawingDefaults(GeneralPath()); });
    // Without Plotter.DAT nothing can be plotted: a fresh installation gets the default configuration.
    Step([] { plt::EnsurePlotterFile(GeneralPath()); });
    // Texts and symbols on every drawing target are stroked from the shipped vector fonts: the font database is
    // opened (built from the fonts FontList.DAT lists when it is missing or out of date) for the whole run.
    Step([] { vfont::InstallDrawingHooks(); });
    Step([] {
        int16_t listed = 0;
        vfont::ReadFontList(FontSlots, listed);
        vfont::LoadVectorFonts();
    });
    // Title blocks take the project's texts as the project record holds them now.
    drw::Hooks().titleFieldTexts = [] { return TitleTextsOfProject(); };
}

drw::TitleFieldTexts TitleTextsOfProject()
{
    drw::TitleFieldTexts t;
    t.companyName = CompanyName;
    t.companyAddress = CompanyAddress;
    t.companyTelFax = CompanyTelFax;
    if (!rt::Trim(ProjectPath).empty()) {
        // The record is read again so the blocks show what is stored; the current slab and sheet stay.
        ProjectData d = ProjectDataFromGlobals();
        int16_t found = 0;
        try {
            ReadProjectData(found, ProjectPath, d, 1);
        } catch (const rt::RuntimeError&) {
            found = 0;
        }
        if (found) StoreProjectDataInGlobals(d);
    }
    for (std::size_t k = 1; k <= 8 && k < ProjectTitleLines.size(); ++k) t.titleLines[k] = ProjectTitleLines[k];
    for (std::size_t k = 1; k <= 2 && k < ProjectDates.size(); ++k) t.dates[k] = ProjectDates[k];
    for (std::size_t k = 1; k <= 3 && k < ProjectHeaderLines.size(); ++k) t.headerLines[k] = ProjectHeaderLines[k];
    for (std::size_t k = 1; k <= 3 && k < SheetTitleTexts.size(); ++k) t.sheetTitles[k] = SheetTitleTexts[k];
    return t;
}

void OpenStartupDefParam()
{
    if (ProjectPath.empty()) return;
    DefParamFileNo = 0;
    int16_t recLen = 0, recCount = 0;
    OpenDefParamFile(DefParamFileNo, ProjectPath, recLen, recCount);
}

void ShutDown()
{
    Step(SaveLastProject);
    BaseClsObject.reset();
    FormsClsObject.reset();
    Step(vfont::ShutDownVectorFonts);
    Step(rt::CloseAll);
    DefParamFileNo = 0;
    if (!ProjectPath.empty()) Step([] { DeleteEmptyFiles(ProjectPath); });
}

} // namespace startup
