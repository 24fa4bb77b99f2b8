#pragma once
// The tests' host: a shell::CoveringHost, installed while it lives, the host before it put back when it ends. The
// test answers an entry by setting its on<Entry> function (onPickBeam, onAskYesNo, ...). It keeps what the engine
// told the user (never passed on; onTellUser sees it besides), the graphics messages it showed and the print files
// it had shown. An entry the test leaves unset answers as a cancelled window (Cancel, No, nothing chosen) and
// reports no missing window: a test that wants the reporting default installs none. Made with TestHost::Covering,
// an entry the test leaves unset goes on to the host it covers instead (the program's, in a test of the real
// windows), so only what the test answers is taken from the windows.
#include "shell/CoveringHost.h"

#include <string>
#include <utility>
#include <vector>

class TestHost : public shell::CoveringHost {
public:
    enum CoverMode { Replacing, Covering };
    explicit TestHost(CoverMode mode = Replacing)
        : shell::CoveringHost(mode == Covering && shell::InstalledHost() ? *shell::InstalledHost() : Cancelled())
    {
    }

    // Whether a text told ends with the given one (a missing part is told as a prompt line and its name).
    bool toldEndingWith(const std::string& tail) const
    {
        for (const std::string& t : told)
            if (t.size() >= tail.size() && t.compare(t.size() - tail.size(), tail.size(), tail) == 0) return true;
        return false;
    }

    std::vector<std::string> told;                              // every message, in order
    std::vector<std::string> shown;                             // every graphics message box, in order
    std::vector<std::pair<std::string, int>> printFilesShown;   // path and head lines

    void tellUser(const std::string& text) override
    {
        told.push_back(text);
        if (onTellUser) onTellUser(text);
    }
    void showMessage(const std::string& text) override
    {
        shown.push_back(text);
        shell::CoveringHost::showMessage(text);
    }
    void showPrintFile(const std::string& path, int headLines) override
    {
        printFilesShown.emplace_back(path, headLines);
        shell::CoveringHost::showPrintFile(path, headLines);
    }

private:
    // What answers an entry left unset with no window covered: the reporting default's cancelled answers, with
    // nothing reported and the graphics message kept (above) rather than handed on to the messages.
    static shell::Host& Cancelled()
    {
        struct Quiet : shell::Host {
            void reportMissing(const char*) override {}
            void showMessage(const std::string&) override {}
        };
        static Quiet quiet;
        return quiet;
    }
};
