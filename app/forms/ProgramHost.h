#pragma once
// The program's host: the windows behind svc::Host (message boxes, the symbol and bar-diameter pickers, the text
// viewer of print files, the sheet editor's status). Installed once at start-up by the main window.
#include "shell/Host.h"

namespace menus {

class ProgramHost : public svc::Host {
public:
    void tellUser(const std::string& text) override;
    bool pickSymbol(svc::SymbolPickRequest& request) override;
    bool pickBarDiameter(float current, float& picked) override;
    void showPrintFile(const std::string& path, int headLines) override;
    void showStatusLines(const std::string& line1, const std::string& line2, int rightAligned) override;
    void showToolButtons(const std::string& codeList) override;
    void showPrintLabel(const std::string& text) override;
    void setToolButtonState(int code, int state) override;
    void sheetChanged() override;
};

// The one instance, installed by InstallProgramHost.
ProgramHost& TheProgramHost();
void InstallProgramHost();

} // namespace menus
