#pragma once
// The program's host: the windows behind the four parts of shell::Host (the message boxes and the text viewer of
// print files; the pickers; the sheet editor's dialogs, item menu, zoom and status; the beam's bar and shear
// editors). Installed once at start-up by the main window.
#include "shell/Host.h"

namespace app::forms {

class ProgramHost : public shell::Host {
public:
    // ---- messages ----
    void tellUser(const std::string& text) override;
    void showMessage(const std::string& text) override;
    void askYesNo(const std::string& text, int16_t& answer) override;
    void confirmYesNo(int16_t& answer) override;
    void showPrintFile(const std::string& path, int headLines) override;
    // ---- pickers ----
    bool pickSymbol(shell::SymbolPickRequest& request) override;
    bool pickBarDiameter(float current, float& picked) override;
    bool pickBeam(shell::BeamPick& request) override;
    bool pickColumnGroup(shell::GroupPick& request) override;
    bool pickFootingGroup(shell::GroupPick& request) override;
    // ---- the sheet editor's window ----
    void fieldInput(int16_t& accepted, int16_t& count, state::PromptArray& labels, std::vector<float>& values,
                    state::PromptArray& texts, state::PromptArray& templates, state::PromptArray& extra) override;
    bool pickPenColor(int16_t mode, float& width, int32_t& pen) override;
    void pickLineType(int16_t& lineType) override;
    void pickFromPopupList(int16_t& result, int16_t& index, int16_t count, const std::vector<std::string>& options,
                           const std::string& caption) override;
    void pickFromItemMenu(const std::array<std::string, 16>& items, int& selection, int& cancelled) override;
    bool inputText(const std::string& title, const std::string& label, std::string& text,
                   const shell::InputFormat& format) override;
    void editTextFile(const std::string& path) override;
    void zoomAndRedraw(int16_t mode, int16_t& key) override;
    void processEvents() override;
    void showStatusLines(const std::string& line1, const std::string& line2, int rightAligned) override;
    void showToolButtons(const std::string& codeList) override;
    void showPrintLabel(const std::string& text) override;
    void setToolButtonState(int code, int state) override;
    void sheetChanged() override;
    // ---- the design windows ----
    void reopenBeamEditor() override;
    bool openBarEditor() override;
    void openShearDesign(bool longDeflectionDue) override;
};

// The one instance, installed by InstallProgramHost.
ProgramHost& TheProgramHost();
void InstallProgramHost();

} // namespace app::forms
