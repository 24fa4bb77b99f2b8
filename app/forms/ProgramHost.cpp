#include "app/forms/ProgramHost.h"

#include "FORMSDLL/DialogLibrary.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/Pens.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/Prompts.h"
#include "shell/forms/DialogWrappers.h"
#include "shell/forms/FormServices.h"
#include "shell/forms/MainWindowHost.h"
#include "shell/forms/WindowState.h"
#include "sheets/forms/Graphics.h"
#include "sheets/forms/SheetForms.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"

#include <cstddef>

namespace menus {

void ProgramHost::tellUser(const std::string& text)
{
    ui::MsgBox(rt::ToUnicode(text), ui::OkOnly | ui::Exclamation, rt::ToUnicode(state::Program.Title), MainWindow());
}

// The library's GRP_UT10 through the program's FORMSClS object, previewing at the sheet editor's view scale.
bool ProgramHost::pickSymbol(svc::SymbolPickRequest& r)
{
    if (!MainWindowState.Forms) return false;
    float ss3 = drw::Drawing.drawScaleFactor, dxy = drw::SheetView.scale > 0 ? drw::SheetView.scale : 1.0f, inch = 0;
    float h = r.scaleX, v = r.scaleY, rot = r.rotation;
    std::string folder = r.symbolsFolder, name = r.name;
    int16_t flag = 0, position = r.position, count = static_cast<int16_t>(r.names.size() - 1);
    PromptArray names = r.names;
    qezforms::SingleTable table(51, std::vector<float>(10));
    for (std::size_t i = 1; i <= 50; ++i)
        for (std::size_t j = 1; j <= 9; ++j) table[i][j] = drw::Drawing.attributes[i][j];
    qezforms::LongArray pens(256);
    for (std::size_t i = 1; i <= 255; ++i) pens[i] = PenColors[i];
    qezforms::Lib().PickerCaption = PromptLine("GNRL", 1516);
    MainWindowState.Forms->CLS_GRP_UT10(ss3, dxy, folder, flag, position, name, h, v, rot, inch, count, names, table,
                                        state::Prompts.Global, pens);
    if (flag != 1) return false;
    r.position = position;
    r.name = name;
    r.scaleX = h;
    r.scaleY = v;
    r.rotation = rot;
    return true;
}

bool ProgramHost::pickBarDiameter(float current, float& picked)
{
    PickBarDiameter(current);
    if (DialogAccepted != 1) return false;
    picked = PickedBarDiameter;
    return true;
}

void ProgramHost::showPrintFile(const std::string& path, int headLines)
{
    if (!MainWindowState.Forms) return;
    std::string folder = state::Project.Path, file = path;
    int16_t head = static_cast<int16_t>(headLines), reserve = MainWindowState.WorkAreaReserve,
            height = MainWindowState.WorkAreaHeight;
    int32_t colour = MainWindowState.BackColor;
    MainWindowState.Forms->fileAshwfascii(folder, file, head, reserve, height, colour);
}

// The editor's status shows on the editor window while it is open; with none there is nothing to show it on.
void ProgramHost::showStatusLines(const std::string& line1, const std::string& line2, int rightAligned)
{
    if (sheetsforms::Graphics* g = sheetsforms::Graphics::Loaded()) g->ShowStatusLines(line1, line2, rightAligned);
}

void ProgramHost::showToolButtons(const std::string& codeList)
{
    if (sheetsforms::Graphics* g = sheetsforms::Graphics::Loaded()) g->ShowToolButtons(codeList);
}

void ProgramHost::showPrintLabel(const std::string& text)
{
    if (sheetsforms::Graphics* g = sheetsforms::Graphics::Loaded()) g->ShowPrintLabel(text);
}

void ProgramHost::setToolButtonState(int code, int state)
{
    if (sheetsforms::Graphics* g = sheetsforms::Graphics::Loaded()) g->SetToolButtonState(code, state);
}

void ProgramHost::sheetChanged() { sheetsforms::RedrawLoadedEditor(); }

ProgramHost& TheProgramHost()
{
    static ProgramHost host;
    return host;
}

void InstallProgramHost() { svc::InstallHost(&TheProgramHost()); }

} // namespace menus
