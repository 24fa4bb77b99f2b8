#pragma once
// The one place where the sheet editor's menu commands are registered (sheets::EditorCommands()). A menu item
// of the editor is enabled exactly when its command is registered, so each part of the program adds its
// commands here as it is built: Sheet menu (group 1: item 1 data, 3 new, 4 copy, 5 delete), Select / sheet
// (-1, 2), General (3, items 2..7), Locate (4, items 2..6), plot (6, items 1..8) and Util / colours (2, 15).
namespace sheetsforms {

// Called once at start-up.
void InstallSheetEditorCommands();

} // namespace sheetsforms
