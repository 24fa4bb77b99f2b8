#include "shell/Host.h"

#include "platform/Messages.h"
#include "shell/Slot.h"

#include <cstdio>
#include <set>
#include <string>
#include <utility>

namespace shell {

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

bool Host::pickBeam(BeamPick&)
{
    reportMissing("pickBeam");
    return false;
}

bool Host::pickColumnGroup(GroupPick&)
{
    reportMissing("pickColumnGroup");
    return false;
}

bool Host::pickFootingGroup(GroupPick&)
{
    reportMissing("pickFootingGroup");
    return false;
}

void Host::fieldInput(int16_t&, int16_t&, PromptArray&, std::vector<float>&, PromptArray&, PromptArray&, PromptArray&)
{
    reportMissing("fieldInput");
}

bool Host::pickPenColor(int16_t, float&, int32_t&)
{
    reportMissing("pickPenColor");
    return false;
}

void Host::pickLineType(int16_t&) { reportMissing("pickLineType"); }
void Host::confirmYesNo(int16_t&) { reportMissing("confirmYesNo"); }

// The text is not lost with the box: it goes on to the message channel.
void Host::showMessage(const std::string& text)
{
    reportMissing("showMessage");
    TheHost().tellUser(text);
}

void Host::askYesNo(const std::string&, int16_t&) { reportMissing("askYesNo"); }

void Host::pickFromPopupList(int16_t& result, int16_t&, int16_t, const std::vector<std::string>&, const std::string&)
{
    reportMissing("pickFromPopupList");
    result = 27;
}

void Host::pickFromItemMenu(const std::array<std::string, 16>&, int&, int& cancelled)
{
    reportMissing("pickFromItemMenu");
    cancelled = 1;
}

bool Host::inputText(const std::string&, const std::string&, std::string&, const InputFormat&)
{
    reportMissing("inputText");
    return false;
}

void Host::editTextFile(const std::string&) { reportMissing("editTextFile"); }

void Host::zoomAndRedraw(int16_t, int16_t& key)
{
    reportMissing("zoomAndRedraw");
    key = 27;
}

void Host::processEvents() {}

void Host::reopenBeamEditor() { reportMissing("reopenBeamEditor"); }

bool Host::openBarEditor()
{
    reportMissing("openBarEditor");
    return false;
}

void Host::openShearDesign(bool) { reportMissing("openShearDesign"); }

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
    if (host) platform::SetUserMessageHandler([](const std::string& text) { TheHost().tellUser(text); });
    else platform::SetUserMessageHandler(nullptr);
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
bool ScopedMessages::pickBeam(BeamPick& request) { return covered().pickBeam(request); }
bool ScopedMessages::pickColumnGroup(GroupPick& request) { return covered().pickColumnGroup(request); }
bool ScopedMessages::pickFootingGroup(GroupPick& request) { return covered().pickFootingGroup(request); }
void ScopedMessages::fieldInput(int16_t& accepted, int16_t& count, PromptArray& labels, std::vector<float>& values,
                                PromptArray& texts, PromptArray& templates, PromptArray& extra)
{
    covered().fieldInput(accepted, count, labels, values, texts, templates, extra);
}
bool ScopedMessages::pickPenColor(int16_t mode, float& width, int32_t& pen)
{
    return covered().pickPenColor(mode, width, pen);
}
void ScopedMessages::pickLineType(int16_t& lineType) { covered().pickLineType(lineType); }
void ScopedMessages::confirmYesNo(int16_t& answer) { covered().confirmYesNo(answer); }
void ScopedMessages::showMessage(const std::string& text) { covered().showMessage(text); }
void ScopedMessages::askYesNo(const std::string& text, int16_t& answer) { covered().askYesNo(text, answer); }
void ScopedMessages::pickFromPopupList(int16_t& result, int16_t& index, int16_t count,
                                       const std::vector<std::string>& options, const std::string& caption)
{
    covered().pickFromPopupList(result, index, count, options, caption);
}
void ScopedMessages::pickFromItemMenu(const std::array<std::string, 16>& items, int& selection, int& cancelled)
{
    covered().pickFromItemMenu(items, selection, cancelled);
}
bool ScopedMessages::inputText(const std::string& title, const std::string& label, std::string& text,
                               const InputFormat& format)
{
    return covered().inputText(title, label, text, format);
}
void ScopedMessages::editTextFile(const std::string& path) { covered().editTextFile(path); }
void ScopedMessages::zoomAndRedraw(int16_t mode, int16_t& key) { covered().zoomAndRedraw(mode, key); }
void ScopedMessages::processEvents() { covered().processEvents(); }
void ScopedMessages::reopenBeamEditor() { covered().reopenBeamEditor(); }
bool ScopedMessages::openBarEditor() { return covered().openBarEditor(); }
void ScopedMessages::openShearDesign(bool longDeflectionDue) { covered().openShearDesign(longDeflectionDue); }
void ScopedMessages::showPrintFile(const std::string& path, int headLines) { covered().showPrintFile(path, headLines); }
void ScopedMessages::showStatusLines(const std::string& line1, const std::string& line2, int rightAligned)
{
    covered().showStatusLines(line1, line2, rightAligned);
}
void ScopedMessages::showToolButtons(const std::string& codeList) { covered().showToolButtons(codeList); }
void ScopedMessages::showPrintLabel(const std::string& text) { covered().showPrintLabel(text); }
void ScopedMessages::setToolButtonState(int code, int state) { covered().setToolButtonState(code, state); }
void ScopedMessages::sheetChanged() { covered().sheetChanged(); }

} // namespace shell
