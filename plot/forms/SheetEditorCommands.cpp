// The sheet editor's commands of the plot settings: the Sheet menu (data, new, copy, delete), Select / sheet,
// plot items 1 (pens) and 2 (the sheet's drawing attributes) and Util item 15 (the default attributes).
#include "plot/forms/PlotForms.h"

#include "drawing/DisplayList.h"
#include "drawing/DrawingFiles.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "sheets/CurrentSheet.h"
#include "state/Program.h"
#include "state/Project.h"
#include "app/ProjectRecord.h"
#include "shell/forms/FormServices.h"
#include "sheets/CommandLoop.h"
#include "sheets/forms/Graphics.h"

namespace plotforms {

namespace {

void RedrawEditor()
{
    if (sheetsforms::Graphics* g = sheetsforms::Graphics::Loaded()) {
        try {
            drw::ClearDrawingArea();
            g->RedrawSheet();
        } catch (const std::exception&) {
            // The picture only shows the stored sheet: nothing is lost, and the next redraw draws it again.
        }
    }
}

// Makes a sheet the editor's current one: its index entry (made when missing), its file with the window
// record, the project's record, and the picture.
void MakeSheetCurrent(const std::string& name)
{
    state::Project.SheetName = name;
    try {
        LoadSheetRecord(name);
        int fileNo = 0, len = 0;
        std::string sheet = name, path;
        const long count = drw::OpenSheetFile(fileNo, state::Project.Path, sheet, path, len);
        rt::Close(fileNo);
        if (count < 1) drw::SaveSheetWindow(sheet, path);
        RefreshProjectData();
    } catch (const rt::RuntimeError&) {
        ui::MsgBox(GnrlText(1405) + QStringLiteral(" ") + rt::ToUnicode(name), ui::OkOnly | ui::Exclamation,
                   rt::ToUnicode(state::Program.Title), sheetsforms::Graphics::Loaded());
    }
    RedrawEditor();
}

QWidget* Editor() { return sheetsforms::Graphics::Loaded(); }

} // namespace

void InstallPlotSheetCommands()
{
    sheets::CommandRegistry& r = sheets::EditorCommands();
    SheetChangedHook() = [] { RedrawEditor(); };
    r.add(1, 1, [](sheets::CommandContext&) { OpenSheetData(Editor()); });
    r.add(1, 3, [](sheets::CommandContext& c) {
        const std::string keep = state::Project.SheetName;
        const std::string name = NewSheetCommand(Editor());
        if (name.empty()) {
            state::Project.SheetName = keep;
            c.leaveRunFunction = true;
            return;
        }
        MakeSheetCurrent(name);
    });
    r.add(1, 4, [](sheets::CommandContext&) { CopySheetCommand(Editor()); });
    r.add(1, 5, [](sheets::CommandContext&) {
        if (!DeleteSheetCommand(Editor()).empty() && rt::Trim(state::Project.SheetName).empty()) RedrawEditor();
    });
    r.add(-1, 2, [](sheets::CommandContext&) {
        const std::string name = SelectSheet(Editor());
        if (!name.empty()) MakeSheetCurrent(name);
    });
    r.add(6, 1, [](sheets::CommandContext&) { OpenPens(Editor()); });
    r.add(6, 2, [](sheets::CommandContext&) { OpenDrawinfo(Editor()); });
    r.add(2, 15, [](sheets::CommandContext&) {
        OpenDefcolor(Editor());
        RedrawEditor();
    });
}

} // namespace plotforms
