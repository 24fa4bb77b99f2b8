#pragma once
// What the two steel quantity windows (the report's SteelQnt and the row editor SteelUpd) share: their prompt
// block, the light panel under their choices and the element names in their lists.
#include "structure/ElementLists.h"
#include "state/Prompts.h"

#include <QString>

class QListWidget;
class QWidget;

namespace quantities::forms {

// The windows' prompt block (GNRL 751, 74 lines).
state::PromptArray LoadSteelPrompts();
// Line k of the block, trimmed; empty outside it.
QString SteelPrompt(const state::PromptArray& prompts, int k);

// A light grey panel with black text, as the tabs are.
void SetLightPanel(QWidget* panel);

// The list shows the names of the rows, nothing chosen; its signals stay blocked meanwhile.
void ShowElementNames(QListWidget* list, const shell::ElementList& rows);

} // namespace quantities::forms
