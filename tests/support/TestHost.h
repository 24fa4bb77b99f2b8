#pragma once
// The tests' host (shell::Host): installed while it lives, the host before it put back when it ends. It keeps what
// the engine told the user and what it showed, and answers the pickers, dialogs and questions as the test sets them
// (unset: as Cancel, No, nothing chosen). Nothing of it reports a missing window: a test that wants the reporting
// default installs none. Made with TestHost::Covering, an entry the test leaves unset goes on to the host it covers
// (the program's, in a test of the real windows), so only what the test answers is taken from the windows.
#include "shell/Host.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TestHost : public shell::Host {
public:
    enum CoverMode { Replacing, Covering };
    explicit TestHost(CoverMode mode = Replacing) : previous_(shell::InstallHost(this)), covering_(mode == Covering) {}
    ~TestHost() override { shell::InstallHost(previous_); }
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    // Whether a text told ends with the given one (a missing part is told as a prompt line and its name).
    bool toldEndingWith(const std::string& tail) const
    {
        for (const std::string& t : told)
            if (t.size() >= tail.size() && t.compare(t.size() - tail.size(), tail.size(), tail) == 0) return true;
        return false;
    }

    std::vector<std::string> told;                     // every message, in order
    std::function<void(const std::string&)> onTell;    // besides keeping it
    std::function<bool(shell::SymbolPickRequest&)> symbolPicker;
    std::function<bool(float current, float& picked)> barDiameterPicker;
    std::vector<std::pair<std::string, int>> printFilesShown;   // path and head lines
    std::function<void(const std::string& path, int headLines)> onShowPrintFile;
    std::function<void(const std::string& line1, const std::string& line2, int rightAligned)> onStatusLines;
    std::function<void(const std::string& codeList)> onToolButtons;
    std::function<void(const std::string& text)> onPrintLabel;
    std::function<void(int code, int state)> onToolButtonState;
    std::function<void()> onSheetChanged;
    // The Locate commands' pickers.
    std::function<bool(shell::BeamPick&)> onPickBeam;
    std::function<bool(shell::GroupPick&)> onPickColumnGroup, onPickFootingGroup;
    // The sheet editor's dialogs and questions.
    std::function<void(int16_t& accepted, int16_t& count, PromptArray& labels, std::vector<float>& values,
                       PromptArray& texts, PromptArray& templates, PromptArray& extra)>
        onFieldInput;
    std::function<bool(int16_t mode, float& width, int32_t& pen)> onPickPenColor;
    std::function<void(int16_t& lineType)> onPickLineType;
    std::function<void(int16_t& answer)> onConfirmYesNo;
    std::vector<std::string> shown;                        // every graphics message box, in order
    std::function<void(const std::string& text)> onShowMessage;   // besides keeping it
    std::function<void(const std::string& text, int16_t& answer)> onAskYesNo;
    std::function<void(int16_t& result, int16_t& index, int16_t count, const std::vector<std::string>& options,
                       const std::string& caption)>
        onPickFromPopupList;
    std::function<void(const std::array<std::string, 16>& items, int& selection, int& cancelled)> onPickFromItemMenu;
    std::function<bool(const std::string& title, const std::string& label, std::string& text,
                       const shell::InputFormat& format)>
        onInputText;
    std::function<void(const std::string& path)> onEditTextFile;
    std::function<void(int16_t mode, int16_t& key)> onZoomAndRedraw;
    std::function<void()> onProcessEvents;
    // The beam's way on to the bars.
    std::function<void()> onReopenBeamEditor;
    std::function<bool()> onOpenBarEditor;
    std::function<void(bool longDeflectionDue)> onOpenShearDesign;

    void tellUser(const std::string& text) override
    {
        told.push_back(text);
        if (onTell) onTell(text);
    }
    bool pickSymbol(shell::SymbolPickRequest& request) override { return symbolPicker && symbolPicker(request); }
    bool pickBarDiameter(float current, float& picked) override
    {
        return barDiameterPicker && barDiameterPicker(current, picked);
    }
    bool pickBeam(shell::BeamPick& request) override
    {
        if (!onPickBeam && below()) return below()->pickBeam(request);
        return onPickBeam && onPickBeam(request);
    }
    bool pickColumnGroup(shell::GroupPick& request) override
    {
        if (!onPickColumnGroup && below()) return below()->pickColumnGroup(request);
        return onPickColumnGroup && onPickColumnGroup(request);
    }
    bool pickFootingGroup(shell::GroupPick& request) override
    {
        if (!onPickFootingGroup && below()) return below()->pickFootingGroup(request);
        return onPickFootingGroup && onPickFootingGroup(request);
    }
    void fieldInput(int16_t& accepted, int16_t& count, PromptArray& labels, std::vector<float>& values,
                    PromptArray& texts, PromptArray& templates, PromptArray& extra) override
    {
        if (onFieldInput) onFieldInput(accepted, count, labels, values, texts, templates, extra);
        else if (below()) below()->fieldInput(accepted, count, labels, values, texts, templates, extra);
    }
    bool pickPenColor(int16_t mode, float& width, int32_t& pen) override
    {
        if (!onPickPenColor && below()) return below()->pickPenColor(mode, width, pen);
        return onPickPenColor && onPickPenColor(mode, width, pen);
    }
    void pickLineType(int16_t& lineType) override
    {
        if (onPickLineType) onPickLineType(lineType);
        else if (below()) below()->pickLineType(lineType);
    }
    void confirmYesNo(int16_t& answer) override
    {
        if (onConfirmYesNo) onConfirmYesNo(answer);
        else if (below()) below()->confirmYesNo(answer);
    }
    void showMessage(const std::string& text) override
    {
        shown.push_back(text);
        if (onShowMessage) onShowMessage(text);
        else if (below()) below()->showMessage(text);
    }
    void askYesNo(const std::string& text, int16_t& answer) override
    {
        if (onAskYesNo) onAskYesNo(text, answer);
        else if (below()) below()->askYesNo(text, answer);
    }
    void pickFromPopupList(int16_t& result, int16_t& index, int16_t count, const std::vector<std::string>& options,
                           const std::string& caption) override
    {
        if (onPickFromPopupList) onPickFromPopupList(result, index, count, options, caption);
        else if (below()) below()->pickFromPopupList(result, index, count, options, caption);
        else result = 27;
    }
    void pickFromItemMenu(const std::array<std::string, 16>& items, int& selection, int& cancelled) override
    {
        if (onPickFromItemMenu) onPickFromItemMenu(items, selection, cancelled);
        else if (below()) below()->pickFromItemMenu(items, selection, cancelled);
        else cancelled = 1;
    }
    bool inputText(const std::string& title, const std::string& label, std::string& text,
                   const shell::InputFormat& format) override
    {
        if (!onInputText && below()) return below()->inputText(title, label, text, format);
        return onInputText && onInputText(title, label, text, format);
    }
    void editTextFile(const std::string& path) override
    {
        if (onEditTextFile) onEditTextFile(path);
        else if (below()) below()->editTextFile(path);
    }
    void zoomAndRedraw(int16_t mode, int16_t& key) override
    {
        if (onZoomAndRedraw) onZoomAndRedraw(mode, key);
        else if (below()) below()->zoomAndRedraw(mode, key);
        else key = 27;
    }
    void processEvents() override
    {
        if (onProcessEvents) onProcessEvents();
        else if (below()) below()->processEvents();
    }
    void reopenBeamEditor() override
    {
        if (onReopenBeamEditor) onReopenBeamEditor();
        else if (below()) below()->reopenBeamEditor();
    }
    bool openBarEditor() override
    {
        if (!onOpenBarEditor && below()) return below()->openBarEditor();
        return onOpenBarEditor && onOpenBarEditor();
    }
    void openShearDesign(bool longDeflectionDue) override
    {
        if (onOpenShearDesign) onOpenShearDesign(longDeflectionDue);
        else if (below()) below()->openShearDesign(longDeflectionDue);
    }
    void showPrintFile(const std::string& path, int headLines) override
    {
        printFilesShown.emplace_back(path, headLines);
        if (onShowPrintFile) onShowPrintFile(path, headLines);
    }
    void showStatusLines(const std::string& line1, const std::string& line2, int rightAligned) override
    {
        if (onStatusLines) onStatusLines(line1, line2, rightAligned);
        else if (below()) below()->showStatusLines(line1, line2, rightAligned);
    }
    void showToolButtons(const std::string& codeList) override
    {
        if (onToolButtons) onToolButtons(codeList);
        else if (below()) below()->showToolButtons(codeList);
    }
    void showPrintLabel(const std::string& text) override
    {
        if (onPrintLabel) onPrintLabel(text);
        else if (below()) below()->showPrintLabel(text);
    }
    void setToolButtonState(int code, int state) override
    {
        if (onToolButtonState) onToolButtonState(code, state);
        else if (below()) below()->setToolButtonState(code, state);
    }
    void sheetChanged() override
    {
        if (onSheetChanged) onSheetChanged();
        else if (below()) below()->sheetChanged();
    }

private:
    // The host below for an entry left unset, when covering.
    shell::Host* below() const { return covering_ && previous_ ? previous_ : nullptr; }
    shell::Host* previous_ = nullptr;
    bool covering_ = false;
};
