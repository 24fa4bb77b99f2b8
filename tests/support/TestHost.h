#pragma once
// The tests' host (svc::Host): installed while it lives, the host before it put back when it ends. It keeps what
// the engine told the user and what it showed, and answers the pickers as the test sets them (unset: as Cancel).
// Nothing of it reports a missing window: a test that wants the reporting default installs none.
#include "shell/Host.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class TestHost : public svc::Host {
public:
    TestHost() : previous_(svc::InstallHost(this)) {}
    ~TestHost() override { svc::InstallHost(previous_); }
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
    std::function<bool(svc::SymbolPickRequest&)> symbolPicker;
    std::function<bool(float current, float& picked)> barDiameterPicker;
    std::vector<std::pair<std::string, int>> printFilesShown;   // path and head lines
    std::function<void(const std::string& path, int headLines)> onShowPrintFile;
    std::function<void(const std::string& line1, const std::string& line2, int rightAligned)> onStatusLines;
    std::function<void(const std::string& codeList)> onToolButtons;
    std::function<void(const std::string& text)> onPrintLabel;
    std::function<void(int code, int state)> onToolButtonState;
    std::function<void()> onSheetChanged;

    void tellUser(const std::string& text) override
    {
        told.push_back(text);
        if (onTell) onTell(text);
    }
    bool pickSymbol(svc::SymbolPickRequest& request) override { return symbolPicker && symbolPicker(request); }
    bool pickBarDiameter(float current, float& picked) override
    {
        return barDiameterPicker && barDiameterPicker(current, picked);
    }
    void showPrintFile(const std::string& path, int headLines) override
    {
        printFilesShown.emplace_back(path, headLines);
        if (onShowPrintFile) onShowPrintFile(path, headLines);
    }
    void showStatusLines(const std::string& line1, const std::string& line2, int rightAligned) override
    {
        if (onStatusLines) onStatusLines(line1, line2, rightAligned);
    }
    void showToolButtons(const std::string& codeList) override
    {
        if (onToolButtons) onToolButtons(codeList);
    }
    void showPrintLabel(const std::string& text) override
    {
        if (onPrintLabel) onPrintLabel(text);
    }
    void setToolButtonState(int code, int state) override
    {
        if (onToolButtonState) onToolButtonState(code, state);
    }
    void sheetChanged() override
    {
        if (onSheetChanged) onSheetChanged();
    }

private:
    svc::Host* previous_ = nullptr;
};
