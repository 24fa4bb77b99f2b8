/*
 * Puts real windows behind shell::Host: a call on the host is handed to a message box, a picker,
 * the sheet editor or a design form, and the answer travels back through the caller's references
 * or a bool. The class holds no data of its own. It works from shared program state, chiefly
 * MainWindowState.Forms for the forms library and Graphics::Loaded() for the sheet editor window,
 * and looks these up at the time of the call because either may be absent. InstallProgramHost has
 * to run before code relies on the host; InstallServiceHooks does it as its first step.
 */
#include "app/forms/ProgramHost.h"

#include "FORMSDLL/DialogLibrary.h"
#include "beams/forms/BmDesign.h"
#include "beams/forms/IrnChang.h"
#include "beams/forms/Sheardsn.h"
#include "drawing/forms/GraphicsDialogs.h"
#include "plot/forms/PlotForms.h"
#include "sheets/View.h"
#include "sheets/locate/forms/GroupPickers.h"
#include "sheets/locate/forms/SlcFtGrp.h"
#include "sheets/locate/forms/SlctBmCr.h"
#include "shell/forms/EditAsc.h"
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

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <cstddef>

using shell::forms::MainWindow;
using shell::forms::MainWindowState;

namespace app::forms {

void ProgramHost::tellUser(const std::string& text)
{
    platform::ui::MsgBox(platform::ToUnicode(text), platform::ui::OkOnly | platform::ui::Exclamation, platform::ToUnicode(state::Program.Title), MainWindow());
}

void ProgramHost::confirmYesNo(int16_t& answer) { drawing::forms::ConfirmYesNo(answer); }
void ProgramHost::showMessage(const std::string& text) { drawing::forms::ShowGraphicsMessage(platform::ToUnicode(text)); }

void ProgramHost::askYesNo(const std::string& text, int16_t& answer)
{
    // No is the default button, so pressing Enter at once answers 0. Anything but an explicit Yes
    // also gives 0.
    answer = platform::ui::MsgBox(platform::ToUnicode(text), platform::ui::YesNo + platform::ui::Question + platform::ui::DefaultButton2) == platform::ui::AnsYes ? 1 : 0;
}

void ProgramHost::showPrintFile(const std::string& path, int headLines)
{
    // Without the forms object there is no viewer, and the call returns without telling the
    // caller.
    if (!MainWindowState.Forms) return;
    std::string folder = state::Project.Path, file = path;
    // The viewer gets local copies, so nothing it does to its arguments can reach the project path
    // or the main window's state.
    int16_t head = static_cast<int16_t>(headLines), reserve = MainWindowState.WorkAreaReserve,
            height = MainWindowState.WorkAreaHeight;
    int32_t colour = MainWindowState.BackColor;
    MainWindowState.Forms->fileAshwfascii(folder, file, head, reserve, height, colour);
}

// The library's GRP_UT10 through the program's FORMSClS object, previewing at the sheet editor's view scale.
bool ProgramHost::pickSymbol(shell::SymbolPickRequest& r)
{
    if (!MainWindowState.Forms) return false;
    // A view scale of zero or below, as before a view has been set, is replaced by 1 so that the
    // picker gets a usable preview scale.
    float ss3 = drawing::Drawing.drawScaleFactor, dxy = drawing::SheetView.scale > 0 ? drawing::SheetView.scale : 1.0f, inch = 0;
    float h = r.scaleX, v = r.scaleY, rot = r.rotation;
    std::string folder = r.symbolsFolder, name = r.name;
    // Entry 0 of names is not counted: a list of 11 entries gives a count of 10. The flag starts
    // at 0, so a picker that leaves it alone counts as cancelled.
    int16_t flag = 0, position = r.position, count = static_cast<int16_t>(r.names.size() - 1);
    state::PromptArray names = r.names;
    // Rows and columns are used from 1, hence 51 by 10 for 50 rows of 9 attributes; row 0 and
    // column 0 stay zero. The pen array below follows the same rule, with 256 places for pens 1 to
    // 255.
    formsdll::SingleTable table(51, std::vector<float>(10));
    for (std::size_t i = 1; i <= 50; ++i)
        for (std::size_t j = 1; j <= 9; ++j) table[i][j] = drawing::Drawing.attributes[i][j];
    formsdll::LongArray pens(256);
    for (std::size_t i = 1; i <= 255; ++i) pens[i] = drawing::PenColors[i];
    // The caption is not among the call's arguments, so it must be set on the library object
    // before the picker opens.
    formsdll::Lib().PickerCaption = shell::PromptLine("GNRL", 1516);
    MainWindowState.Forms->CLS_GRP_UT10(ss3, dxy, folder, flag, position, name, h, v, rot, inch, count, names, table,
                                        state::Prompts.Global, pens);
    // The request is written only after acceptance; on a cancel the caller's name, position,
    // scales and rotation stay as they were.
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
    const std::optional<float> chosen = shell::forms::PickBarDiameter(current);
    // On a cancel picked keeps the caller's value, so it may be read only after a true result.
    if (!chosen) return false;
    picked = *chosen;
    return true;
}

bool ProgramHost::pickBeam(shell::BeamPick& request) { return sheets::locate::forms::SlctBmCr::START(request); }
bool ProgramHost::pickColumnGroup(shell::GroupPick& request) { return sheets::locate::forms::PickColumnGroup(request); }
bool ProgramHost::pickFootingGroup(shell::GroupPick& request) { return sheets::locate::forms::SlcFtGrp::START(request); }

void ProgramHost::fieldInput(int16_t& accepted, int16_t& count, state::PromptArray& labels, std::vector<float>& values,
                             state::PromptArray& texts, state::PromptArray& templates, state::PromptArray& extra)
{
    // With no forms object accepted is left untouched, so the caller should set it to a refusing
    // value beforehand.
    if (MainWindowState.Forms)
        MainWindowState.Forms->CLS_GRP_UT02(accepted, count, labels, values, texts, templates, extra,
                                            state::Prompts.Global);
}

bool ProgramHost::pickPenColor(int16_t mode, float& width, int32_t& pen)
{
    return plot::forms::PickPenColor(mode, width, pen);
}

void ProgramHost::pickLineType(int16_t& lineType) { plot::forms::PickLineType(lineType); }
void ProgramHost::pickFromPopupList(int16_t& result, int16_t& index, int16_t count,
                                    const std::vector<std::string>& options, const std::string& caption)
{
    drawing::forms::PickFromPopupList(result, index, count, options, caption);
}

// The item menu is the editor window's; with none open it answers as cancelled.
void ProgramHost::pickFromItemMenu(const std::array<std::string, 16>& items, int& selection, int& cancelled)
{
    // When cancelled is set here, selection is not written and must not be read.
    if (sheets::forms::Graphics* g = sheets::forms::Graphics::Loaded()) g->PickFromItemMenu(items, selection, cancelled);
    else cancelled = 1;
}

bool ProgramHost::inputText(const std::string& title, const std::string& label, std::string& text,
                            const shell::InputFormat& format)
{
    // The box's template: the field's length, then the places after the point.
    const int decimals = format.number ? std::clamp(format.decimals, 0, 9) : 0;
    // A box that takes a text whole holds as much as a line field can (the caller checks the length).
    const int length = format.whole && !format.number ? 32767 : std::max(format.length, 1);
    // A number of length 8 with 2 decimals gives "8.2"; a text taken whole gives "32767.0".
    // Decimals are held to 0 to 9 and the length to at least 1.
    const std::string fieldTemplate = std::to_string(length) + "." + std::to_string(decimals);
    const shell::forms::InputAnswer answer = shell::forms::AskInputValue(format.number ? 1 : 0, fieldTemplate, title, label, text);
    if (!answer.accepted) return false;
    if (!format.number) {
        text = answer.text;
        return true;
    }
    // The number as plain figures, no trailing zeros after the point.
    QString figures = QString::number(static_cast<double>(answer.number), 'f', decimals);
    // Only figures with a point are trimmed; otherwise 100 with no decimals would shrink to 1.
    // With two decimals, "12.50" becomes "12.5", and "3.00" becomes "3." and then "3".
    if (figures.contains(QLatin1Char('.'))) {
        while (figures.endsWith(QLatin1Char('0'))) figures.chop(1);
        if (figures.endsWith(QLatin1Char('.'))) figures.chop(1);
    }
    // A small negative rounds to a signed zero: -0.004 at two decimals is "-0.00", trimmed to
    // "-0". The test therefore has to follow the trimming.
    if (figures == QLatin1String("-0")) figures = QStringLiteral("0");
    text = figures.toStdString();
    return true;
}

void ProgramHost::editTextFile(const std::string& path) { shell::forms::EditAsc::START(path); }

// The interactive zoom takes its points from the editor window; with none open it ends as cancelled (there is no
// window to ask, and the point input is the editor's).
void ProgramHost::zoomAndRedraw(int16_t mode, int16_t& key)
{
    if (!sheets::forms::Graphics::Loaded()) {
        // 27 is the Escape key code, which the caller reads as a cancel.
        key = 27;
        return;
    }
    sheets::ZoomAndRedraw(mode, key, drawing::SheetView.window.view);
}

// Runs pending Qt events before returning, so other handlers may change state in the middle of the
// caller's work.
void ProgramHost::processEvents() { QCoreApplication::processEvents(); }

// The beam's way on to the bars, over the main window.
void ProgramHost::reopenBeamEditor() { beams::forms::OpenBeamEditor(MainWindow()); }
// The result tells whether to go on to the shear design, as the structure manager's bar editor
// hook also takes it.
bool ProgramHost::openBarEditor() { return beams::forms::IrnChang::Open(MainWindow()); }
void ProgramHost::openShearDesign(bool longDeflectionDue)
{
    beams::forms::Sheardsn::Open(MainWindow(), 1, longDeflectionDue);
}

// The editor's status shows on the editor window while it is open; with none there is nothing to show it on.
void ProgramHost::showStatusLines(const std::string& line1, const std::string& line2, int rightAligned)
{
    if (sheets::forms::Graphics* g = sheets::forms::Graphics::Loaded()) g->ShowStatusLines(line1, line2, rightAligned);
}

void ProgramHost::showToolButtons(const std::string& codeList)
{
    // Buttons sent while no editor is loaded are dropped, not kept for a window opened later.
    if (sheets::forms::Graphics* g = sheets::forms::Graphics::Loaded()) g->ShowToolButtons(codeList);
}

void ProgramHost::showPrintLabel(const std::string& text)
{
    if (sheets::forms::Graphics* g = sheets::forms::Graphics::Loaded()) g->ShowPrintLabel(text);
}

void ProgramHost::setToolButtonState(int code, int state)
{
    if (sheets::forms::Graphics* g = sheets::forms::Graphics::Loaded()) g->SetToolButtonState(code, state);
}

void ProgramHost::sheetChanged() { sheets::forms::RedrawLoadedEditor(); }

ProgramHost& TheProgramHost()
{
    // Built on the first call and kept until the program ends, so the pointer handed to
    // InstallHost stays valid. Installing again passes the same object.
    static ProgramHost host;
    return host;
}

void InstallProgramHost() { shell::InstallHost(&TheProgramHost()); }

} // namespace app::forms
