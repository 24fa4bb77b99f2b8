/*
 * Puts the graphics code's questions, messages and choices before the user and hands the answers
 * back through reference parameters. The message boxes take their wording from the shared prompt
 * table, while the option list and the printer dialog work on objects other libraries own. The
 * label column depends on order: SetPrintLabelPanel must have installed a panel before
 * ShowPrintLabels shows anything.
 */
#include "drawing/forms/GraphicsDialogs.h"

#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "state/Prompts.h"

#include "FORMSDLL/DialogLibrary.h"
#include "FORMSDLL/FORMSClS.h"
#include "platform/Units.h"
#include "shell/forms/DialogWrappers.h"

#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace drawing::forms {

namespace {
// An index beyond the loaded prompts gives an empty text, so a short prompt table still lets the
// box open.
QString GlobalPrompt(std::size_t k) { return k < state::Prompts.Global.size() ? platform::ToUnicode(state::Prompts.Global[k]) : QString(); }
} // namespace

void ConfirmYesNo(int16_t& answer)
{
    answer = 0;
    // No is the default button of the message box; Enter at once therefore answers No.
    const int a = platform::ui::MsgBox(GlobalPrompt(31), platform::ui::YesNo + platform::ui::Critical + platform::ui::DefaultButton2, GlobalPrompt(30));
    if (a == platform::ui::AnsYes) answer = 1;
}

void ShowGraphicsMessage(const QString& text) { platform::ui::MsgBox(text, platform::ui::OkOnly); }

void PickFromPopupList(int16_t& result, int16_t& index, int16_t count, const std::vector<std::string>& options,
                       const std::string& caption)
{
    // Entry 0 of options is not offered, hence the size less one: a count of 60 with 21 entries
    // offers 20.
    const int16_t n = static_cast<int16_t>(std::min<int>({count, 50, static_cast<int>(options.size()) - 1}));
    if (n < 1) return;
    index = std::clamp<int16_t>(index, 1, n);
    state::PromptArray list(51);
    for (int16_t i = 1; i <= n; ++i) list[static_cast<std::size_t>(i)] = options[static_cast<std::size_t>(i)];
    // The chooser works on copies, so a cancelled choice cannot disturb the caller's index.
    int16_t flag = 0, picked = index, shown = n;
    std::string heading = caption;
    shell::forms::FormsObject().CLS_GRP_UT07(flag, picked, shown, heading, state::Prompts.Graphics, list, state::Prompts.Global);
    result = 0;
    if (flag == 27) {
        result = 27;
        return;
    }
    index = picked;
}

void PrinterSetup(int16_t& errorFlag)
{
    errorFlag = 0;
    QPrinter& printer = formsdll::CurrentPrinter();
    // The dialog is given the shared printer itself, not a copy, so accepted settings stay with it
    // for later printing.
    QPrintDialog dialog(&printer);
    dialog.setObjectName(QStringLiteral("PrinterSetup"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) errorFlag = 1;
}

namespace {
QPointer<QWidget>& LabelPanel()
{
    // QPointer turns null when Qt destroys the panel, so ShowPrintLabels then returns instead of
    // using a dead widget.
    static QPointer<QWidget> panel;
    return panel;
}
} // namespace

void SetPrintLabelPanel(QWidget* panel) { LabelPanel() = panel; }

void ShowPrintLabels(int16_t count, const std::vector<std::string>& texts, int16_t colourSwitch,
                     const std::vector<int32_t>& colours)
{
    QWidget* panel = LabelPanel();
    if (count <= 0 || !panel) return;
    const int shown = std::min<int>({count, 11, static_cast<int>(texts.size()) - 1});
    int top = 0;
    for (int i = 0; i < shown; ++i) {
        const QString name = QStringLiteral("PRINTLBL_%1").arg(i);
        // Labels are found again by object name, so repeated calls reuse them and do not pile up
        // new children on the panel.
        auto* label = panel->findChild<QLabel*>(name);
        if (!label) {
            label = new QLabel(panel);
            label->setObjectName(name);
        }
        label->setText(platform::ToUnicode(texts[static_cast<std::size_t>(i + 1)]));
        if (colourSwitch == 1 && static_cast<std::size_t>(i + 1) < colours.size()) {
            const int32_t c = colours[static_cast<std::size_t>(i + 1)];
            QPalette pal = label->palette();
            pal.setColor(QPalette::WindowText, QColor(platform::ColorRed(c), platform::ColorGreen(c), platform::ColorBlue(c)));
            label->setPalette(pal);
        }
        label->adjustSize();
        label->move(0, top);
        top += label->height();
        label->show();
    }
}

} // namespace drawing::forms
