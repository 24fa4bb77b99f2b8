/*
 * Loads the prompt block that the steel quantity windows share, hands out its lines as Unicode
 * text, and styles their panels and name lists.
 */
#include "quantities/forms/SteelForms.h"

#include "platform/Text.h"
#include "shell/Prompts.h"
#include "state/Prompts.h"

#include <QListWidget>
#include <QPalette>
#include <QSignalBlocker>
#include <QWidget>

namespace quantities::forms {

state::PromptArray LoadSteelPrompts() { return shell::LoadFormPrompts("GNRL", 751, 74); }

QString SteelPrompt(const state::PromptArray& prompts, int k)
{
    // Lines count from 1, so slot 0 is refused like a number past the end; a block that came back
    // short gives blank captions instead of a read outside the array.
    if (k < 1 || static_cast<std::size_t>(k) >= prompts.size()) return QString();
    return platform::ToUnicode(platform::Trim(prompts[static_cast<std::size_t>(k)]));
}

void SetLightPanel(QWidget* panel)
{
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(240, 240, 240));
    pal.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(pal);
    panel->setAutoFillBackground(true);
}

void ShowElementNames(QListWidget* list, const shell::ElementList& rows)
{
    const QSignalBlocker b(list);
    list->clear();
    for (const shell::ElementRow& r : rows) list->addItem(platform::ToUnicode(r.Name));
}

} // namespace quantities::forms
