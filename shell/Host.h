#pragma once
// The windows the engine and the forms reach that the program owns: the one channel for messages, the pickers,
// the text viewer that shows a print file, and the sheet editor's status. One interface, installed once at start-up
// by the program (app/forms/ProgramHost.cpp); tests install their own (tests/support/TestHost.h).
//
// Every entry of this base class is what runs while nothing is installed, and it never passes over a request in
// silence: it tells (the user, or without a window the log on standard error) which window is missing, once per
// entry until a host is installed again, and answers as a cancelled window would: nothing chosen, nothing shown,
// nothing written. A message with nothing installed goes to the log as it stands.
//
// It lives at the services level so that every engine layer may call it; the widgets behind it live in the forms.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace svc {

// The symbol library's picker: the dialog shows the names with a preview and the two scales and the rotation.
struct SymbolPickRequest {
    std::string symbolsFolder;
    int16_t position = 1;              // in: the name to start on (1-based)
    std::string name;                  // out: the chosen name
    float scaleX = 1, scaleY = 1, rotation = 0;
    std::vector<std::string> names;    // 1-based
};

class Host {
public:
    virtual ~Host() = default;

    // ---- messages: the one channel for a text the user must read (a file that could not be read or written,
    // the steel-quantities store, the vector fonts, a missing part of the program). ----
    virtual void tellUser(const std::string& text);

    // ---- pickers ----
    // The symbol library's picker: true when a symbol was chosen (request filled in).
    virtual bool pickSymbol(SymbolPickRequest& request);
    // The bar catalogue's diameters with current preselected: true when one was chosen.
    virtual bool pickBarDiameter(float current, float& picked);

    // ---- printing ----
    // Shows a print file just written (a report or a table) in the program's text viewer, headLines lines kept at
    // its top.
    virtual void showPrintFile(const std::string& path, int headLines);

    // ---- the sheet editor's status: only shown while the editor window is open ----
    // rightAligned below 0: by the language. Each line fitted to 79 characters by the caller.
    virtual void showStatusLines(const std::string& line1, const std::string& line2, int rightAligned);
    // Shows the buttons of a code list ("20,25,") and hides the others; an empty list hides them all.
    virtual void showToolButtons(const std::string& codeList);
    // The first print label beside the drawing (the symbol in hand); an empty text clears it.
    virtual void showPrintLabel(const std::string& text);
    // Shows a tool button pressed (state 1) or released (0).
    virtual void setToolButtonState(int code, int state);
    // The sheet's data were changed and stored: the editor's picture is drawn again.
    virtual void sheetChanged();

protected:
    // Tells once (until a host is installed again) that the named entry has no window behind it.
    static void reportMissing(const char* entry);
};

// The host installed, or the reporting default when none is.
Host& TheHost();
// Installs a host (nullptr: the reporting default again) and gives the one it replaces. The host is not owned;
// it must outlive its installation. rt::TellUser reaches the installed host's tellUser.
Host* InstallHost(Host* host);

// The message channel: TheHost().tellUser(text).
void TellUser(const std::string& text);

// While one lives, the channel's messages go to its receiver (a window that shows them over itself) and every
// other entry to the host it covers; it puts that host back when it ends. Made on the stack, ended in reverse order.
class ScopedMessages : public Host {
public:
    explicit ScopedMessages(std::function<void(const std::string& text)> receiver);
    ~ScopedMessages() override;
    ScopedMessages(const ScopedMessages&) = delete;
    ScopedMessages& operator=(const ScopedMessages&) = delete;

    void tellUser(const std::string& text) override;
    bool pickSymbol(SymbolPickRequest& request) override;
    bool pickBarDiameter(float current, float& picked) override;
    void showPrintFile(const std::string& path, int headLines) override;
    void showStatusLines(const std::string& line1, const std::string& line2, int rightAligned) override;
    void showToolButtons(const std::string& codeList) override;
    void showPrintLabel(const std::string& text) override;
    void setToolButtonState(int code, int state) override;
    void sheetChanged() override;

private:
    Host& covered() const;
    std::function<void(const std::string&)> receiver_;
    Host* previous_ = nullptr;
};

} // namespace svc
