/*
 * Supplies the pieces that several report windows assemble for themselves: window set-up, controls
 * with fixed object names, section ticking and the way to a printer or an existing report. The
 * factory functions create the widgets under the parent they are given, which owns them, and
 * return plain pointers for layout and signal connections. Apart from Exit, the buttons come back
 * unconnected, so the window must attach its own handlers.
 */
#include "shell/forms/ReportForms.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/SystemPrinter.h"
#include "state/Project.h"
#include "shell/Printing.h"
#include "app/ProjectRecord.h"
#include "shell/forms/FrmEdit.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

namespace shell::forms {

void SetUpReportWindow(QDialog* window, const QString& name)
{
    window->setObjectName(name);
    window->setProperty("tag", name);
    window->setModal(true);
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

// The name is trimmed before the test, so a style name made of blanks also falls back.
std::string ReportFontName()
{
    const std::string name = platform::Trim(PrintStyleFontNames[7]);
    return name.empty() ? std::string("Courier New") : name;
}

// The record starts from the values in memory, so a field that the read leaves alone goes back
// unchanged. When nothing is found, the globals are not written at all.
void RefreshProjectData()
{
    int16_t found = 0;
    app::ProjectData d = app::ProjectDataFromGlobals();
    app::ReadProjectData(found, state::Project.Path, d, 1);
    if (found) app::StoreProjectDataInGlobals(d);
}

// Qt makes radio buttons with the same parent exclusive, so parent should hold no other radio
// buttons outside a group of their own, or they would join this choice.
OutputChoice MakeOutputChoice(QWidget* parent, const QString& file, const QString& printer, const QString& edit)
{
    OutputChoice c;
    c.toFile = new QRadioButton(file, parent);
    c.toFile->setObjectName(QStringLiteral("OptPrint_1"));
    c.toPrinter = new QRadioButton(printer, parent);
    c.toPrinter->setObjectName(QStringLiteral("OptPrint_2"));
    c.toFile->setChecked(true);
    c.viewRtf = new QPushButton(edit, parent);
    c.viewRtf->setObjectName(QStringLiteral("CmdViewRtfFile"));
    return c;
}

// The "&" makes the next character the Alt shortcut. Without the trim that would be a blank: "
// Notes" becomes "&Notes", reached with Alt+N.
QPushButton* MakeNotesButton(QWidget* parent, const std::string& caption)
{
    auto* b = new QPushButton(QStringLiteral("&") + platform::ToUnicode(platform::LTrim(caption)), parent);
    b->setObjectName(QStringLiteral("CmdNotes"));
    return b;
}

OkExit MakeOkExit(QDialog* window, QWidget* parent, const QString& ok, const QString& exit)
{
    OkExit b;
    b.ok = new QPushButton(ok, parent);
    b.ok->setObjectName(QStringLiteral("CmdOK"));
    b.exit = new QPushButton(exit, parent);
    b.exit->setObjectName(QStringLiteral("Cmdexit"));
    QObject::connect(b.exit, &QPushButton::clicked, window, &QDialog::reject);
    return b;
}

QCheckBox* MakeSectionBox(QWidget* parent, const QString& caption, int k)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QStringLiteral("Chk_%1").arg(k));
    return c;
}

// Index 0 is unused in both spans. With 5 section flags n is 4, boxes 1 to 4 are the sections and
// box 5 is "all", so boxes needs at least 6 entries. Turning "all" off clears the sections as well
// as unlocking them; their earlier ticks are not kept. Other box numbers are ignored.
void TickSection(std::span<QCheckBox* const> boxes, std::span<bool> sections, int box, bool on)
{
    const int n = static_cast<int>(sections.size()) - 1;
    const auto at = [](auto span, int k) -> auto& { return span[static_cast<std::size_t>(k)]; };
    if (box >= 1 && box <= n) {
        // The flag is stored before the box changes, so a slot run by the box's toggled signal
        // already sees the new value.
        at(sections, box) = on;
        at(boxes, box)->setChecked(on);
        return;
    }
    if (box != n + 1) return;
    at(boxes, box)->setChecked(on);
    for (int k = 1; k <= n; ++k) {
        at(sections, k) = on;
        at(boxes, k)->setChecked(on);
        at(boxes, k)->setEnabled(!on);
    }
}

std::unique_ptr<platform::Printer> ChooseReportPrinter(QWidget* window)
{
    const QString title = window->windowTitle();
    const platform::ui::ReportPrinterRequest request{title, platform::ToUnicode(platform::NativePath(state::Project.Path)), title, QString(),
                                           QSizeF()};
    return platform::ui::ChooseReportPrinter(request, window);
}

bool OpenRtfReport(const std::string& path)
{
    const std::string resolved = path.empty() ? std::string() : platform::ResolvePath(path);
    if (resolved.empty() || !platform::FileExists(resolved)) return false;
    FrmEdit::START(resolved);
    return true;
}

} // namespace shell::forms
