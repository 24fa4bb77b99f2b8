#pragma once
// A host made over another: installed while it lives, it answers each entry it is given an answer for (the
// on<Entry> function of that entry) and passes every other entry, as it was asked, to the host it covers (the one
// installed before it, or the reporting default when none was); it puts the host installed before back when it
// ends. Made on the stack, ended in reverse order.
//
// This is the one list of the host's entries passed on: a window that shows the messages over itself while it
// works (ScopedMessages) and the tests' host (tests/support/TestHost.h) are made of it, and
// tests/engine/slots_report_test.cpp checks every entry through both.
#include "shell/Host.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace shell {

class CoveringHost : public Host {
public:
    // Over the host installed now (the reporting default when none is).
    CoveringHost();
    // Over the given host, installed all the same.
    explicit CoveringHost(Host& covered);
    ~CoveringHost() override;
    CoveringHost(const CoveringHost&) = delete;
    CoveringHost& operator=(const CoveringHost&) = delete;

    // ---- messages ----
    std::function<void(const std::string& text)> onTellUser;
    std::function<void(const std::string& text)> onShowMessage;
    std::function<void(const std::string& text, int16_t& answer)> onAskYesNo;
    std::function<void(int16_t& answer)> onConfirmYesNo;
    std::function<void(const std::string& path, int headLines)> onShowPrintFile;
    // ---- pickers ----
    std::function<bool(SymbolPickRequest& request)> onPickSymbol;
    std::function<bool(float current, float& picked)> onPickBarDiameter;
    std::function<bool(BeamPick& request)> onPickBeam;
    std::function<bool(GroupPick& request)> onPickColumnGroup;
    std::function<bool(GroupPick& request)> onPickFootingGroup;
    // ---- the sheet editor's window ----
    std::function<void(int16_t& accepted, int16_t& count, state::PromptArray& labels, std::vector<float>& values,
                       state::PromptArray& texts, state::PromptArray& templates, state::PromptArray& extra)>
        onFieldInput;
    std::function<bool(int16_t mode, float& width, int32_t& pen)> onPickPenColor;
    std::function<void(int16_t& lineType)> onPickLineType;
    std::function<void(int16_t& result, int16_t& index, int16_t count, const std::vector<std::string>& options,
                       const std::string& caption)>
        onPickFromPopupList;
    std::function<void(const std::array<std::string, 16>& items, int& selection, int& cancelled)> onPickFromItemMenu;
    std::function<bool(const std::string& title, const std::string& label, std::string& text,
                       const InputFormat& format)>
        onInputText;
    std::function<void(const std::string& path)> onEditTextFile;
    std::function<void(int16_t mode, int16_t& key)> onZoomAndRedraw;
    std::function<void()> onProcessEvents;
    std::function<void(const std::string& line1, const std::string& line2, int rightAligned)> onShowStatusLines;
    std::function<void(const std::string& codeList)> onShowToolButtons;
    std::function<void(const std::string& text)> onShowPrintLabel;
    std::function<void(int code, int state)> onSetToolButtonState;
    std::function<void()> onSheetChanged;
    // ---- the design windows ----
    std::function<void()> onReopenBeamEditor;
    std::function<bool()> onOpenBarEditor;
    std::function<void(bool longDeflectionDue)> onOpenShearDesign;

    void tellUser(const std::string& text) override;
    void showMessage(const std::string& text) override;
    void askYesNo(const std::string& text, int16_t& answer) override;
    void confirmYesNo(int16_t& answer) override;
    void showPrintFile(const std::string& path, int headLines) override;

    bool pickSymbol(SymbolPickRequest& request) override;
    bool pickBarDiameter(float current, float& picked) override;
    bool pickBeam(BeamPick& request) override;
    bool pickColumnGroup(GroupPick& request) override;
    bool pickFootingGroup(GroupPick& request) override;

    void fieldInput(int16_t& accepted, int16_t& count, state::PromptArray& labels, std::vector<float>& values,
                    state::PromptArray& texts, state::PromptArray& templates, state::PromptArray& extra) override;
    bool pickPenColor(int16_t mode, float& width, int32_t& pen) override;
    void pickLineType(int16_t& lineType) override;
    void pickFromPopupList(int16_t& result, int16_t& index, int16_t count, const std::vector<std::string>& options,
                           const std::string& caption) override;
    void pickFromItemMenu(const std::array<std::string, 16>& items, int& selection, int& cancelled) override;
    bool inputText(const std::string& title, const std::string& label, std::string& text,
                   const InputFormat& format) override;
    void editTextFile(const std::string& path) override;
    void zoomAndRedraw(int16_t mode, int16_t& key) override;
    void processEvents() override;
    void showStatusLines(const std::string& line1, const std::string& line2, int rightAligned) override;
    void showToolButtons(const std::string& codeList) override;
    void showPrintLabel(const std::string& text) override;
    void setToolButtonState(int code, int state) override;
    void sheetChanged() override;

    void reopenBeamEditor() override;
    bool openBarEditor() override;
    void openShearDesign(bool longDeflectionDue) override;

private:
    Host& covered_;
    Host* previous_ = nullptr;
};

// While one lives, the channel's messages go to its receiver (a window that shows them over itself) and every
// other entry to the host it covers. A receiver left empty passes the messages on too.
class ScopedMessages : public CoveringHost {
public:
    explicit ScopedMessages(std::function<void(const std::string& text)> receiver);
};

} // namespace shell
