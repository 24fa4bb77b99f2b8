#pragma once
// The window-side graphics services: the yes/no confirmation of the sheet commands, the graphics message box
// and the printer checks before printing.
#include <QString>
#include <cstdint>

class QWidget;

namespace drw {

// Yes/No with No preselected; answer 1 for Yes, else 0.
void ConfirmYesNo(int16_t& answer);
void ShowGraphicsMessage(const QString& text);
// Error flag 1 with a message text when no printer is installed.
void ChkPrinterInstalled(int16_t& errorFlag, int32_t& errorNumber, QString& errorText);

} // namespace drw
