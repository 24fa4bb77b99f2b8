// The menu commands of the main window, one line an item. An item that has no line here is disabled.
// To enable an item when its form is built: add its line below (menu, index, what it needs, handler), with
// the caption prompt and help context of the form.
#include "app/forms/MenuDispatch.h"
#include "app/forms/ProgramHost.h"

#include "beams/BarsCommand.h"
#include "beams/forms/BmDesign.h"
#include "beams/forms/BmRipRpt.h"
#include "beams/forms/LDefCalc.h"
#include "beams/forms/IrnChang.h"
#include "beams/forms/Sheardsn.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "shell/forms/WindowState.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "app/ProjectRecord.h"
#include "shell/forms/DialogWrappers.h"
#include "shell/forms/FormServices.h"
#include "app/forms/Gsetting.h"
#include "app/forms/MdiQEZ.h"
#include "FORMSDLL/DialogLibrary.h"
#include "shell/Prompts.h"
#include "columns/forms/ClGrpRpt.h"
#include "columns/forms/ClGroups.h"
#include "columns/forms/Columns.h"
#include "columns/forms/DlCiels.h"
#include "foundations/forms/FtGroups.h"
#include "foundations/forms/FtRpt.h"
#include "drawing/fonts/FontDatabase.h"
#include "platform/ui/Dialogs.h"
#include "quantities/SteelQuantities.h"
#include "quantities/forms/SteelQnt.h"
#include "quantities/forms/SteelUpd.h"
#include "app/forms/Projdata.h"
#include "shell/forms/ReportPrinters.h"
#include "plot/forms/PlotForms.h"
#include "plot/forms/PlotOutput.h"
#include "sheets/SheetOperations.h"
#include "sheets/EditorUi.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/Pens.h"
#include "drawing/fonts/Symbols.h"
#include "sheets/forms/EditorCommands.h"
#include "shell/forms/EditAsc.h"
#include "shell/forms/FrmEdit.h"
#include "drawing/forms/GraphicsDialogs.h"
#include "sheets/forms/Graphics.h"
#include "sheets/locate/PlacedMarks.h"
#include "structure/forms/Bmseting.h"
#include "structure/forms/Ciel.h"
#include "structure/forms/Cieldata.h"
#include "structure/forms/Clseting.h"
#include "structure/forms/FtSeting.h"
#include "structure/forms/SettingsWidgets.h"
#include "structure/forms/Stdesign.h"
#include "tables/forms/ReferenceTableForm.h"

#include <algorithm>
#include <exception>
#include <vector>

using shell::forms::GlobalText;
using shell::forms::MainWindow;
using shell::forms::MainWindowState;
using shell::forms::MenuFormCaption;
using shell::forms::SetStatusLabels;

namespace app::forms {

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
    SetStatusLabels(MainWindowState.Tag);
}

void ReferenceTable(MenuContext& m, ReferenceTableKind kind)
{
    QString item = MenuFormCaption(0, m.caption);
    SetStatusLabels(tables::InfoOf(kind).name);   // the table's tag while it is open
    tables::forms::OpenReferenceTable(kind, item, &m.main);
    SetStatusLabels(MainWindowState.Tag);
}

const std::vector<MenuCommand>& Commands()
{
    static const std::vector<MenuCommand> table = {
        // Project.
        {"Menu1", 0, Anything, [](MenuContext& m) { m.main.chooseProjectsFolder(); }},
        {"Menu1", 2, OpenProject, [](MenuContext& m) {
             SetStatusLabels("Projdata");
             Projdata::START(&m.main);
             SetStatusLabels(MainWindowState.Tag);
         }},
        {"Menu1", 5, Anything, [](MenuContext& m) { m.main.newProject(); }},
        {"Menu1", 6, Anything, [](MenuContext& m) { m.main.openProject(); }},
        {"Menu1", 8, Anything, [](MenuContext& m) { m.main.deleteProject(); }},
        {"Menu1", 10, Anything, [](MenuContext& m) { m.main.close(); }},
        // Slabs.
        {"Menu2", 0, OpenProject, [](MenuContext&) {
             if (shell::forms::AddNewSlab()) RefreshProjectData();
         }},
        {"Menu2", 1, OpenProject, [](MenuContext& m) {
             ShowForm<structure::forms::Ciel>(m, 14, 0, [](auto& f) { f.START(); });
             RefreshProjectData();
         }},
        {"Menu2", 2, OpenProject, [](MenuContext& m) {
             ShowForm<structure::forms::Cieldata>(m, 15, 0, [](auto& f) { f.START(); });
         }},
        // Beams and ribs.
        {"Menu3", 0, Anything, [](MenuContext& m) {
             ShowForm<structure::forms::Bmseting>(m, 21, 0, [](auto& f) {
                 QString caption = f.windowTitle();
                 f.prepare(structure::forms::EditProgramBeamSettings);
                 f.setWindowTitle(caption);
                 f.exec();
             });
         }},
        {"Menu3", 4, OpenProject, [](MenuContext& m) {
             // The beam-structure manager changes what the sheets show: a loaded sheet editor closes first, when
             // the user lets it.
             if (!sheets::forms::CloseSheetEditorFor()) return;
             ShowForm<structure::forms::Stdesign>(m, 13, 0, [](auto& f) {
                 int16_t erri = 1;
                 f.START(erri);
                 if (erri == 0) f.exec();
             });
         }},
        {"Menu3", 5, OpenProject, [](MenuContext& m) {
             if (auto* f = beams::forms::LDefCalc::OpenModeless(&m.main)) f->setWindowTitle(MenuFormCaption(13, m.caption));
         }},
        // Columns.
        {"Menu4", 0, Anything, [](MenuContext& m) {
             ShowForm<structure::forms::Clseting>(m, 102, 41, [](auto& f) {
                 QString caption = f.windowTitle();
                 f.prepare(1, 0, 0);
                 f.setWindowTitle(caption);
                 f.exec();
             });
         }},
        {"Menu4", 1, OpenProject, [](MenuContext& m) {
             ShowForm<columns::forms::Columns>(m, 102, 42, [](auto& f) { f.START(0); });
         }},
        {"Menu4", 2, OpenProject, [](MenuContext& m) {
             ShowForm<columns::forms::DlCiels>(m, 102, 43, [](auto& f) { f.START(); });
         }},
        // The groups window shows itself; erri stays 1, so the menu never shows it.
        {"Menu4", 3, OpenProject, [](MenuContext& m) {
             ShowForm<columns::forms::ClGroups>(m, 102, 44, [](auto& f) {
                 int16_t erri = 1;
                 f.START(erri, 0);
             });
         }},
        // Foundation. Footing groups come with the foundation forms.
        {"Menu5", 0, Anything, [](MenuContext& m) {
             ShowForm<structure::forms::FtSeting>(m, 22, 51, [](auto& f) {
                 QString caption = f.windowTitle();
                 f.prepare(1, 0);
                 f.setWindowTitle(caption);
                 f.exec();
             });
         }},
        {"Menu5", 1, OpenProject, [](MenuContext& m) {
             ShowForm<columns::forms::Columns>(m, 22, 52, [](auto& f) { f.START(1); });
         }},
        {"Menu5", 2, OpenProject, [](MenuContext& m) {
             ShowForm<columns::forms::ClGroups>(m, 22, 53, [](auto& f) {
                 int16_t erri = 1;
                 f.START(erri, 1);
             });
         }},
        {"Menu5", 4, OpenProject, [](MenuContext& m) {
             ShowForm<foundations::forms::FtGroups>(m, 22, 54, [](auto& f) { f.START(); });
         }},
        // Quantities: the row editor and the steel quantity reports.
        {"Menu6", 0, OpenProject, [](MenuContext& m) {
             ShowForm<quantities::forms::SteelUpd>(m, 0, 0, [](auto& f) { f.START(); });
         }},
        {"Menu6", 1, OpenProject, [](MenuContext& m) {
             ShowForm<quantities::forms::SteelQnt>(m, 0, 0, [](auto& f) { f.START(); });
         }},
        // Settings.
        {"Menu7", 0, Anything, [](MenuContext& m) {
             ShowForm<Gsetting>(m, 63, 81, [](Gsetting& f) { f.START(); });
         }},
        {"Menu7", 1, Anything, [](MenuContext& m) { plot::forms::OpenPrinterSettings(&m.main); }},
        {"menu72", 0, Anything, [](MenuContext& m) {
             plot::forms::OpenPlotterSettings(3, &m.main, MenuFormCaption(0, m.caption) + GlobalText(68));
         }},
        {"menu72", 1, Anything, [](MenuContext& m) {
             plot::forms::OpenPlotterSettings(2, &m.main, MenuFormCaption(0, m.caption) + GlobalText(68));
         }},
        {"Menu7", 4, Anything, [](MenuContext& m) { ReferenceTable(m, ReferenceTableKind::RoundBar); }},
        {"Menu7", 5, Anything, [](MenuContext& m) { ReferenceTable(m, ReferenceTableKind::Spacing); }},
        {"Menu7", 6, Anything, [](MenuContext& m) { ReferenceTable(m, ReferenceTableKind::Filling); }},
        {"Menu7", 7, Anything, [](MenuContext& m) { ReferenceTable(m, ReferenceTableKind::NetIron); }},
        // Reports.
        {"Menu8", 0, OpenProject, [](MenuContext& m) { beams::forms::BmRipRpt::START(&m.main); }},
        {"Menu8", 1, OpenProject, [](MenuContext& m) { columns::forms::ClGrpRpt::START(0, &m.main); }},
        {"Menu8", 2, OpenProject, [](MenuContext& m) { columns::forms::ClGrpRpt::START(1, &m.main); }},
        {"Menu8", 3, OpenProject, [](MenuContext& m) { foundations::forms::FtRpt::START(&m.main); }},
        // Graphics: the drawing sheet editor.
        {"menu0", 5, OpenProject, [](MenuContext& m) { sheets::forms::OpenSheetEditor(&m.main, m.caption); }},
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
    // The windows the engine reaches (messages, pickers, the print viewer, the editor's status): one host.
    InstallProgramHost();
    sheets::forms::InstallSheetEditorCommands();
    // The plot settings and output register their own commands of the sheet editor: the Sheet menu, Select /
    // sheet, pens and drawing attributes; Plot items 3, 4, 6, 7, 8 (simulation, zoom into it, plot file, DXF,
    // printer).
    plot::forms::InstallPlotSheetCommands();
    plot::forms::InstallPlotOutputCommands();
    // The rich-text editor's Font and Back colours are chosen among the pens, as the drawings are.
    shell::forms::FrmEdit::SetColourChooser([](std::optional<QColor> start, QWidget* parent) -> std::optional<QColor> {
        return plot::forms::ChooseColourAmongPens(start, parent);
    });
    structure::forms::FtSeting::SetProjectBearingCapacityReader([]() -> float {
        if (platform::Trim(state::Project.Path).empty()) return 0.0f;
        try {
            ProjectData d = ProjectDataFromGlobals();
            int16_t found = 0;
            ReadProjectData(found, state::Project.Path, d, 1);
            return found ? d.SoilBearingCapacity : 0.0f;
        } catch (const std::exception&) {
            return 0.0f;
        }
    });
    tables::forms::TablePrintServices& print = tables::forms::PrintServices();
    print.chooseOutput = [](tables::forms::PrintChoice& choice) {
        if (!MainWindowState.Forms) return false;
        int16_t target = static_cast<int16_t>(choice.target), mode = static_cast<int16_t>(choice.fileMode), accepted = 0;
        std::string name = choice.fileName;
        MainWindowState.Forms->FilePrinter(target, mode, name, accepted, state::Prompts.Global);
        if (accepted == 0) return false;
        // A print file is written in the project's folder: with none open there is nowhere to write it.
        if (target == 2 && platform::Trim(state::Project.Path).empty()) {
            platform::ui::MsgBox(GlobalText(109), platform::ui::OkOnly | platform::ui::Exclamation, platform::ToUnicode(state::Program.Title), MainWindow());
            return false;
        }
        choice = {target, mode, name};
        state::Settings.PrintTarget = target;
        state::Settings.PrintFileMode = mode;
        state::Settings.PrintFileName = name;
        return true;
    };
    // The shear design from the structure manager (stored results) and after the bar editor (options first).
    structure::forms::StdesignHooks managerHooks = structure::forms::Stdesign::Hooks();
    // A beam placed on sheets is changed there only when the engineer, told which sheets show it, goes on; its
    // changed bars or stirrups then get new marks there, its rows with them, as one change.
    managerHooks.shearDesign = [](QWidget* parent, int startMode) {
        if (!beams::AgreedToChangePlacedBeam(beams::QuestionChangePlacedBeam)) return;
        sheets::locate::ChangePlacedBeam(state::Project.SlabName, state::Project.BeamName, [&] {
            beams::forms::Sheardsn::Open(parent, startMode);
            return true;
        });
    };
    managerHooks.barEditor = [](QWidget* parent) {
        if (!beams::AgreedToChangePlacedBeam(beams::QuestionChangePlacedBeam)) return false;
        bool toShear = false;
        sheets::locate::ChangePlacedBeam(state::Project.SlabName, state::Project.BeamName, [&] {
            toShear = beams::forms::IrnChang::Open(parent);
            return true;
        });
        return toShear;
    };
    structure::forms::Stdesign::SetHooks(managerHooks);
    // The beam structure manager's option 2, and the bars command when it finds the beam not analysed, open the
    // beam editor.
    {
        structure::forms::StdesignHooks hooks = structure::forms::Stdesign::Hooks();
        hooks.beamEditor = [](QWidget* parent) { beams::forms::OpenBeamEditor(parent); };
        structure::forms::Stdesign::SetHooks(std::move(hooks));
    }
    print.openPrinter = [] { return shell::forms::OpenTablePrinter(MainWindow()); };
    Projdata::services().openPrinter = [] { return shell::forms::OpenProjectDataPrinter(MainWindow()); };
    Projdata::services().progress = [](int minimum, int maximum, int value) { shell::forms::ShowProgress(minimum, maximum, value); };
}

} // namespace app::forms
