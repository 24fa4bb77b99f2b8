#pragma once
// The window-side graphics services: the yes/no confirmation of the sheet commands, the graphics message box
// and the printer checks before printing.
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace drawing::forms {

// Yes/No with No preselected; answer 1 for Yes, else 0.
void ConfirmYesNo(int16_t& answer);
void ShowGraphicsMessage(const QString& text);

// Picks one of options[1..count] (at most 50 are offered; up to 15 as option buttons, more as a list).
// No option: returns at once, result unchanged. Result 0 and the index of the option chosen, or 27 with the
// index unchanged when cancelled.
void PickFromPopupList(int16_t& result, int16_t& index, int16_t count, const std::vector<std::string>& options,
                       const std::string& caption);
// The printer dialog on the program's printer (the one the printer-or-file chooser shows); its copies are
// kept. Error flag 1 when cancelled or failing.
void PrinterSetup(int16_t& errorFlag);
// The column of labels of the sheet editor: the editor installs its label panel; texts[1..count] are shown one
// below the other from the top (at most 11), in colours[1..count] (RGB as stored) when colourSwitch is 1.
void SetPrintLabelPanel(QWidget* panel);
void ShowPrintLabels(int16_t count, const std::vector<std::string>& texts, int16_t colourSwitch,
                     const std::vector<int32_t>& colours);

} // namespace drawing::forms
