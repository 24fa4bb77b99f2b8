#pragma once
// What the editor's engine routines ask of the windows, all through the host (shell::SheetEditor; the message box
// and the questions through shell::Messages): the item menu of the editor window, the dialogs and pickers of the
// drawing commands, the status lines, tool buttons and print label.
// With nothing installed each answers as a cancelled dialog would, so a command ends cleanly, and tells the user
// which window is missing.
#include "shell/Host.h"
#include "state/Prompts.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sheets {

using InputFormat = shell::InputFormat;
constexpr InputFormat TextInput(int length) { return InputFormat{false, length, 0}; }
constexpr InputFormat NumberInput(int length, int decimals) { return InputFormat{true, length, decimals}; }

// The two status lines through the host: each fitted to 79 characters, right-aligned when rightAligned is 1,
// left-aligned when 0, by the language when it is left out.
void ShowStatusLines(const std::string& line1, const std::string& line2, int rightAligned = -1);
void ShowToolButtons(const std::string& codeList);
void ShowPrintLabel(const std::string& text);
void SetToolButtonState(int code, int state);

// The dialogs through the window; with no window each answers as Cancel (or No) and changes nothing.
void FieldInput(int16_t& accepted, int16_t& count, state::PromptArray& labels, std::vector<float>& values, state::PromptArray& texts,
                state::PromptArray& templates, state::PromptArray& extra);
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
