#include "drawing/forms/GraphicsDialogs.h"

#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/Globals.h"

#include <QPrinterInfo>

namespace drw {

namespace {
QString GlobalPrompt(std::size_t k) { return k < GlobalPrompts.size() ? rt::ToUnicode(GlobalPrompts[k]) : QString(); }
} // namespace

void ConfirmYesNo(int16_t& answer)
{
    answer = 0;
    // No is the default button of the message box; Enter at once therefore answers No.
    const int a = ui::MsgBox(GlobalPrompt(31), ui::YesNo + ui::Critical + ui::DefaultButton2, GlobalPrompt(30));
    if (a == ui::AnsYes) answer = 1;
}

void ShowGraphicsMessage(const QString& text) { ui::MsgBox(text, ui::OkOnly); }

void ChkPrinterInstalled(int16_t& errorFlag, int32_t& errorNumber, QString& errorText)
{
    errorNumber = 0;
    errorText.clear();
    errorFlag = QPrinterInfo::availablePrinterNames().isEmpty() ? 1 : 0;
    if (errorFlag) errorText = GlobalPrompt(56);
}

} // namespace drw
