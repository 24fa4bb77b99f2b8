// The sheet editor's commands of the plot settings: plot items 1 (pens) and 2 (the sheet's drawing attributes)
// and Util item 15 (the default attributes).
#include "plot/forms/PlotForms.h"

#include "sheets/CommandLoop.h"
#include "sheets/forms/Graphics.h"
#include "sheets/forms/SheetForms.h"

namespace plot::forms {

namespace {

QWidget* Editor() { return sheets::forms::Graphics::Loaded(); }

} // namespace

void InstallPlotSheetCommands()
{
    sheets::CommandRegistry& r = sheets::EditorCommands();
    r.add(6, 1, [](sheets::CommandContext&) { OpenPens(Editor()); });
    r.add(6, 2, [](sheets::CommandContext&) { OpenDrawinfo(Editor()); });
    r.add(2, 15, [](sheets::CommandContext&) {
        OpenDefcolor(Editor());
        sheets::forms::RedrawLoadedEditor();
    });
}

} // namespace plot::forms
