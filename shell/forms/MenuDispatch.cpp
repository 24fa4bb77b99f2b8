// The menu commands of the main window, one line an item. An item that has no line here is disabled.
// To enable an item when its form is built: add its line below (menu, index, what it needs, handler), with
// the caption prompt and help context of the form.
#include "shell/forms/MenuDispatch.h"

#include "platform/Text.h"
#include "shell/Globals.h"
#include "shell/ProjectRecord.h"
#include "shell/forms/DialogWrappers.h"
#include "shell/forms/FormServices.h"
#include "shell/forms/Gsetting.h"
#include "shell/forms/MdiQEZ.h"
#include "drawing/fonts/FontDatabase.h"
#include "platform/ui/Dialogs.h"
#include "shell/forms/Projdata.h"
#include "shell/forms/ReportPrinters.h"
#include "structure/forms/Bmseting.h"
#include "structure/forms/Ciel.h"
#include "structure/forms/Cieldata.h"
#include "structure/forms/Clseting.h"
#include "structure/forms/FtSeting.h"
#include "structure/forms/SettingsWidgets.h"
#include "structure/forms/Stdesign.h"
#include "tables/forms/ReferenceTableForm.h"

#include <exception>
#include <vector>

namespace menus {

namespace {

using tables::ReferenceTableKind;

// Loads a form, gives it the menu caption and help context, then lets the handler start it.
template <class Form, class Start> void ShowForm(MenuContext& m, int captionPrompt, int helpContext, Start start)
{
    Form form(&m.main);
    if (captionPrompt > 0) form.setWindowTitle(MenuFormCaption(captionPrompt, m.caption));
    if (helpContext > 0) form.setProperty("helpContext", helpContext);
    // The status panel shows the form's tag while it is open, then the main window's again.
    SetStatusLabels(form.objectName().toStdString());
    start(form);
    SetStatusLabels(MainFormTag);
}

void ReferenceTable(MenuContext& m, ReferenceTableKind kind)
{
    QString item = MenuFormCaption(0, m.caption);
    SetStatusLabels(tables::InfoOf(kind).name);   // the table's tag while it is open
    tables::forms::OpenReferenceTable(kind, item, &m.main);
    SetStatusLabels(MainFormTag);
}

const std::vector<MenuCommand>& Commands()
{
    static const std::vector<MenuCommand> table = {
        // Project.
        {"Menu1", 0, Anything, [](MenuContext& m) { m.main.chooseProjectsFolder(); }},
        {"Menu1", 2, OpenProject, [](MenuContext& m) {
             SetStatusLabels("Projdata");
             Projdata::START(&m.main);
             SetStatusLabels(MainFormTag);
         }},
        {"Menu1", 5, Anything, [](MenuContext& m) { m.main.newProject(); }},
        {"Menu1", 6, Anything, [](MenuContext& m) { m.main.openProject(); }},
        {"Menu1", 8, Anything, [](MenuContext& m) { m.main.deleteProject(); }},
        {"Menu1", 10, Anything, [](MenuContext& m) { m.main.close(); }},
        // Slabs.
        {"Menu2", 0, OpenProject, [](MenuContext&) {
             if (AddNewSlab()) RefreshProjectData();
         }},
        {"Menu2", 1, OpenProject, [](MenuContext& m) {
             ShowForm<structureforms::Ciel>(m, 14, 0, [](auto& f) { f.START(); });
             RefreshProjectData();
         }},
        {"Menu2", 2, OpenProject, [](MenuContext& m) {
             ShowForm<structureforms::Cieldata>(m, 15, 0, [](auto& f) { f.START(); });
         }},
        // Beams and ribs. Long-time deflection (LDefCalc) comes with the shear design.
        {"Menu3", 0, Anything, [](MenuContext& m) {
             ShowForm<settingsforms::Bmseting>(m, 21, 0, [](auto& f) {
                 QString caption = f.windowTitle();
                 f.prepare(settingsforms::EditProgramBeamSettings);
                 f.setWindowTitle(caption);
                 f.exec();
             });
         }},
        {"Menu3", 4, OpenProject, [](MenuContext& m) {
             ShowForm<structureforms::Stdesign>(m, 13, 0, [](auto& f) {
                 int16_t erri = 1;
                 f.START(erri);
                 if (erri == 0) f.exec();
             });
         }},
        // Columns. Columns data, loads down and groups come with the column forms.
        {"Menu4", 0, Anything, [](MenuContext& m) {
             ShowForm<settingsforms::Clseting>(m, 102, 41, [](auto& f) {
                 QString caption = f.windowTitle();
                 f.prepare(1, 0, 0);
                 f.setWindowTitle(caption);
                 f.exec();
             });
         }},
        // Foundation. Necks, neck groups and footing groups come with the foundation forms.
        {"Menu5", 0, Anything, [](MenuContext& m) {
             ShowForm<settingsforms::FtSeting>(m, 22, 51, [](auto& f) {
                 QString caption = f.windowTitle();
                 f.prepare(1, 0);
                 f.setWindowTitle(caption);
                 f.exec();
             });
         }},
        // Quantities (SteelUpd, SteelQnt) come with the steel quantities.
        // Settings. Printer (Prntdata, then the print styles read again) and the plotter forms come with the
        // plot settings.
        {"Menu7", 0, Anything, [](MenuContext& m) {
             ShowForm<Gsetting>(m, 63, 81, [](Gsetting& f) { f.START(); });
         }},
        {"Menu7", 4, Anything, [](MenuContext& m) { ReferenceTable(m, ReferenceTableKind::RoundBar); }},
        {"Menu7", 5, Anything, [](MenuContext& m) { ReferenceTable(m, ReferenceTableKind::Spacing); }},
        {"Menu7", 6, Anything, [](MenuContext& m) { ReferenceTable(m, ReferenceTableKind::Filling); }},
        {"Menu7", 7, Anything, [](MenuContext& m) { ReferenceTable(m, ReferenceTableKind::NetIron); }},
        // Reports (BmRipRpt, ClGrpRpt, FtRpt) come with the report forms; Graphics (menu0 5) with the sheet editor.
        // Help.
        {"Menu9", 0, Anything, [](MenuContext&) { OpenHelpPage(); }},
    };
    return table;
}

} // namespace

const MenuCommand* FindMenuCommand(const QString& menu, int index)
{
    for (const MenuCommand& c : Commands())
        if (menu == QLatin1String(c.menu) && index == c.index && c.run) return &c;
    return nullptr;
}

void InstallServiceHooks()
{
    settingsforms::SetBarDiameterPicker([](float current, float& picked) {
        PickBarDiameter(current);
        if (DialogAccepted != 1) return false;
        picked = PickedBarDiameter;
        return true;
    });
    settingsforms::FtSeting::SetProjectBearingCapacityReader([]() -> float {
        if (rt::Trim(ProjectPath).empty()) return 0.0f;
        try {
            ProjectData d = ProjectDataFromGlobals();
            int16_t found = 0;
            ReadProjectData(found, ProjectPath, d, 1);
            return found ? d.SoilBearingCapacity : 0.0f;
        } catch (const std::exception&) {
            return 0.0f;
        }
    });
    tables::forms::TablePrintServices& print = tables::forms::PrintServices();
    print.chooseOutput = [](tables::forms::PrintChoice& choice) {
        if (!FormsClsObject) return false;
        int16_t target = static_cast<int16_t>(choice.target), mode = static_cast<int16_t>(choice.fileMode), accepted = 0;
        std::string name = choice.fileName;
        FormsClsObject->FilePrinter(target, mode, name, accepted, GlobalPrompts);
        if (accepted == 0) return false;
        choice = {target, mode, name};
        PrintTarget = target;
        PrintFileMode = mode;
        PrintFileName = name;
        return true;
    };
    print.showReport = [](const std::string& path, int headLines) {
        if (!FormsClsObject) return;
        std::string folder = ProjectPath, file = path;
        int16_t head = static_cast<int16_t>(headLines), reserve = WorkAreaReserve, height = WorkAreaHeight;
        int32_t colour = FormBackColor;
        FormsClsObject->fileAshwfascii(folder, file, head, reserve, height, colour);
    };
    vfont::SetFontMessageHandler([](const std::string& text) {
        ui::MsgBox(rt::ToUnicode(text), ui::OkOnly | ui::Exclamation, rt::ToUnicode(ProgramTitle), MainWindow());
    });
    print.openPrinter = [] { return reportprinters::OpenTablePrinter(MainWindow()); };
    Projdata::services().openPrinter = [] { return reportprinters::OpenProjectDataPrinter(MainWindow()); };
    Projdata::services().progress = [](int minimum, int maximum, int value) { ShowProgress(minimum, maximum, value); };
}

} // namespace menus
