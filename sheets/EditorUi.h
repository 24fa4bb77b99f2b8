#pragma once
// What the editor's engine routines ask of the window: the item menu, which the editor window installs while it is
// open, and the dialogs and pickers of the drawing commands, which the program installs at start-up. An empty
// dialog slot answers as a cancelled dialog would, so a command ends cleanly, and tells the user which part is
// missing (svc::Slot). The status lines, tool buttons and print label go to the host (svc::Host), which shows them
// while the editor window is open.
#include "shell/Slot.h"
#include "state/Prompts.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sheets {

// What a one-line box asks for, so that its field fits the answer and takes no more than is kept: a text of up
// to `length` characters, or a number of `length` places before the point and `decimals` (0..9) after it, in
// which only digits, a sign and the point can be typed.
struct InputFormat {
    bool number = false;
    int length = 80;
    int decimals = 0;
    // A text box that takes a longer text whole (typed or pasted) rather than dropping what passes `length`:
    // the caller refuses it with the limit told, so nothing is cut without a word.
    bool whole = false;
};
constexpr InputFormat TextInput(int length) { return InputFormat{false, length, 0}; }
constexpr InputFormat NumberInput(int length, int decimals) { return InputFormat{true, length, decimals}; }

struct EditorUi {
    // The field-input page: count fields (1..10) with labels, values, texts and templates ("K,WW.D,@1:min,
    // @2:max"), each 1-based. accepted 1 after OK (values and texts edited), 0 after Cancel.
    svc::Slot<void(int16_t& accepted, int16_t& count, PromptArray& labels, std::vector<float>& values,
                   PromptArray& texts, PromptArray& templates, PromptArray& extra)>
        fieldInput{"fieldInput"};
    // The pen picker: true when a pen was chosen; the mode says whether width, pen or both come back.
    svc::Slot<bool(int16_t mode, float& width, int32_t& pen)> pickPenColor{"pickPenColor"};
    // The line-type picker: types count from 1; Cancel leaves the type as it was.
    svc::Slot<void(int16_t& lineType)> pickLineType{"pickLineType"};
    // Yes/No with No preselected: answer 1 for Yes, else 0.
    svc::Slot<void(int16_t& answer)> confirmYesNo{"confirmYesNo"};
    // The graphics message box.
    svc::Slot<void(const std::string& text)> showMessage{"showMessage"};
    // A question with Yes and No, No preselected: answer 1 for Yes, else 0.
    svc::Slot<void(const std::string& text, int16_t& answer)> askYesNo{"askYesNo"};
    // One of options[1..count]: result 0 and the index chosen, or 27 with the index unchanged.
    svc::Slot<void(int16_t& result, int16_t& index, int16_t count, const std::vector<std::string>& options,
                   const std::string& caption)>
        pickFromPopupList{"pickFromPopupList"};
    // The window's item menu over items[1..15] (empty items are not offered): selection 1-based, cancelled 1.
    svc::Slot<void(const std::array<std::string, 16>& items, int& selection, int& cancelled)> pickFromItemMenu{
        "pickFromItemMenu"};
    // A one-line box in the given format: true after OK with text edited (a number as its plain figures).
    svc::Slot<bool(const std::string& title, const std::string& label, std::string& text, const InputFormat& format)>
        inputText{"inputText"};
    // The plain-text editor on a file; returns when the editor closes.
    svc::Slot<void(const std::string& path)> editTextFile{"editTextFile"};
};

EditorUi& Ui();

// The two status lines through the host: each fitted to 79 characters, right-aligned when rightAligned is 1,
// left-aligned when 0, by the language when it is left out.
void ShowStatusLines(const std::string& line1, const std::string& line2, int rightAligned = -1);
void ShowToolButtons(const std::string& codeList);
void ShowPrintLabel(const std::string& text);
void SetToolButtonState(int code, int state);

// The dialogs through the window; with no window each answers as Cancel (or No) and changes nothing.
void FieldInput(int16_t& accepted, int16_t& count, PromptArray& labels, std::vector<float>& values, PromptArray& texts,
                PromptArray& templates, PromptArray& extra);
bool PickPenColor(int16_t mode, float& width, int32_t& pen);
void PickLineType(int16_t& lineType);
void ConfirmYesNo(int16_t& answer);
void ShowMessage(const std::string& text);
void AskYesNo(const std::string& text, int16_t& answer);
void PickFromPopupList(int16_t& result, int16_t& index, int16_t count, const std::vector<std::string>& options,
                       const std::string& caption);
void PickFromItemMenu(const std::array<std::string, 16>& items, int& selection, int& cancelled);
bool InputText(const std::string& title, const std::string& label, std::string& text, const InputFormat& format);
void EditTextFile(const std::string& path);

} // namespace sheets
