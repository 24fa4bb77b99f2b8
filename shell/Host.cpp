#include "shell/Host.h"

#include "platform/Messages.h"
#include "shell/Slot.h"

#include <cstdio>
#include <set>
#include <string>
#include <utility>

namespace svc {

namespace {

Host*& Installed()
{
    static Host* host = nullptr;
    return host;
}

Host& Default()
{
    static Host host;
    return host;
}

// The entries told missing since the last installation.
std::set<std::string>& Reported()
{
    static std::set<std::string> reported;
    return reported;
}

} // namespace

void Host::reportMissing(const char* entry)
{
    if (!Reported().insert(entry).second) return;
    ReportEmptySlot(entry);
}

void Host::tellUser(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

bool Host::pickSymbol(SymbolPickRequest&)
{
    reportMissing("pickSymbol");
    return false;
}

bool Host::pickBarDiameter(float, float&)
{
    reportMissing("pickBarDiameter");
    return false;
}

void Host::showPrintFile(const std::string&, int) { reportMissing("showPrintFile"); }
void Host::showStatusLines(const std::string&, const std::string&, int) { reportMissing("showStatusLines"); }
void Host::showToolButtons(const std::string&) { reportMissing("showToolButtons"); }
void Host::showPrintLabel(const std::string&) { reportMissing("showPrintLabel"); }
void Host::setToolButtonState(int, int) { reportMissing("setToolButtonState"); }
void Host::sheetChanged() { reportMissing("sheetChanged"); }

Host& TheHost() { return Installed() ? *Installed() : Default(); }

Host* InstallHost(Host* host)
{
    Host* previous = Installed();
    Installed() = host;
    Reported().clear();
    // The runtime's messages (below this level) reach the host installed; with none they go to the log.
    if (host) rt::SetUserMessageHandler([](const std::string& text) { TheHost().tellUser(text); });
    else rt::SetUserMessageHandler(nullptr);
    return previous;
}

void TellUser(const std::string& text) { TheHost().tellUser(text); }

ScopedMessages::ScopedMessages(std::function<void(const std::string&)> receiver) : receiver_(std::move(receiver))
{
    previous_ = InstallHost(this);
}

ScopedMessages::~ScopedMessages() { InstallHost(previous_); }

Host& ScopedMessages::covered() const { return previous_ ? *previous_ : Default(); }

void ScopedMessages::tellUser(const std::string& text)
{
    if (receiver_) receiver_(text);
    else covered().tellUser(text);
}
bool ScopedMessages::pickSymbol(SymbolPickRequest& request) { return covered().pickSymbol(request); }
bool ScopedMessages::pickBarDiameter(float current, float& picked) { return covered().pickBarDiameter(current, picked); }
void ScopedMessages::showPrintFile(const std::string& path, int headLines) { covered().showPrintFile(path, headLines); }
void ScopedMessages::showStatusLines(const std::string& line1, const std::string& line2, int rightAligned)
{
    covered().showStatusLines(line1, line2, rightAligned);
}
void ScopedMessages::showToolButtons(const std::string& codeList) { covered().showToolButtons(codeList); }
void ScopedMessages::showPrintLabel(const std::string& text) { covered().showPrintLabel(text); }
void ScopedMessages::setToolButtonState(int code, int state) { covered().setToolButtonState(code, state); }
void ScopedMessages::sheetChanged() { covered().sheetChanged(); }

} // namespace svc
