#pragma once
// What the editor's engine routines ask of the window: the two status lines and the tool buttons. The window
// installs these when it opens; without a window they do nothing.
#include <functional>
#include <string>

namespace sheets {

struct EditorUi {
    std::function<void(const std::string& line1, const std::string& line2)> showStatusLines;
    // Shows the buttons of a code list ("20,25,") and hides the others; an empty list hides them all.
    std::function<void(const std::string& codeList)> showToolButtons;
};

EditorUi& Ui();

// The two status lines through the window, when there is one.
void ShowStatusLines(const std::string& line1, const std::string& line2);
void ShowToolButtons(const std::string& codeList);

} // namespace sheets
