#pragma once
// What the editor's engine routines ask of the window: the two status lines and the tool buttons. The window
// installs these when it opens; without a window they do nothing.
#include <functional>
#include <string>

namespace sheets {

struct EditorUi {
    // rightAligned below 0: by the language (NonEnglishLanguage).
    std::function<void(const std::string& line1, const std::string& line2, int rightAligned)> showStatusLines;
    // Shows the buttons of a code list ("20,25,") and hides the others; an empty list hides them all.
    std::function<void(const std::string& codeList)> showToolButtons;
};

EditorUi& Ui();

// The two status lines through the window, when there is one: each fitted to 79 characters, right-aligned
// when rightAligned is 1, left-aligned when 0, by the language when it is left out.
void ShowStatusLines(const std::string& line1, const std::string& line2, int rightAligned = -1);
void ShowToolButtons(const std::string& codeList);

} // namespace sheets
