#pragma once
// The sheet editor's own menu commands, registered in sheets::EditorCommands(). A menu item of the editor is
// enabled exactly when its command is registered; the areas above the editor (the plot settings and output)
// register theirs from the main window's start. The editor's menus: Sheet menu (group 1: item 1 data, 3 new, 4 copy,
// 5 delete) and Select / sheet (-1, 2), registered here; General (3, items 2..7), Locate (4, items 2..6), plot (6,
// items 1..8) and Util / colours (2, 15).
namespace sheets::forms {

// Called once at start-up.
void InstallSheetEditorCommands();

} // namespace sheets::forms
