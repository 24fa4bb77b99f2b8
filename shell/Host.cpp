/*
 * Keeps the pointer to the one installed host, and the bodies that run when an entry is not
 * overridden. A call passes from an accessor such as TheSheetEditor() to Current(), which chooses
 * the installed host or the static default, and then by virtual dispatch to an override or to the
 * body here. The pointer and the set of entries already told are shared by all four parts;
 * InstallHost changes both and redirects the platform's messages with them.
 */
#include "shell/Host.h"

#include "platform/Messages.h"
#include "shell/Slot.h"

#include <cstdio>
#include <set>
#include <string>

namespace shell {

namespace {

Host*& Installed()
{
    static Host* host = nullptr;
    return host;
}

// The entries told missing since the last installation.
std::set<std::string>& Reported()
{
    // Keyed by the bare entry name across the four parts, so two entries of the same name would
    // share one report.
    static std::set<std::string> reported;
    return reported;
}

} // namespace

void HostPart::reportMissing(const char* entry)
{
    if (!Reported().insert(entry).second) return;
    ReportEmptySlot(entry);
}

// ---- messages ----

void Messages::tellUser(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

// The text is not lost with the box: it goes on to the message channel.
void Messages::showMessage(const std::string& text)
{
    reportMissing("showMessage");
    // Sent through the accessor rather than this object's own tellUser, so the text reaches the
    // installed host even when this object is a different one.
    TheMessages().tellUser(text);
}

// The answer is not written, so the caller must set it to something other than 1 beforehand for
// this to count as No.
void Messages::askYesNo(const std::string&, int16_t&) { reportMissing("askYesNo"); }
void Messages::confirmYesNo(int16_t&) { reportMissing("confirmYesNo"); }
void Messages::showPrintFile(const std::string&, int) { reportMissing("showPrintFile"); }

// ---- pickers ----

bool Pickers::pickSymbol(SymbolPickRequest&)
{
    reportMissing("pickSymbol");
    return false;
}

bool Pickers::pickBarDiameter(float, float&)
{
    // picked stays unwritten on false, so test the result before reading it.
    reportMissing("pickBarDiameter");
    return false;
}

bool Pickers::pickBeam(BeamPick&)
{
    reportMissing("pickBeam");
    return false;
}

bool Pickers::pickColumnGroup(GroupPick&)
{
    reportMissing("pickColumnGroup");
    return false;
}

bool Pickers::pickFootingGroup(GroupPick&)
{
    reportMissing("pickFootingGroup");
    return false;
}

// ---- the sheet editor's window ----

void SheetEditor::fieldInput(int16_t&, int16_t&, state::PromptArray&, std::vector<float>&, state::PromptArray&, state::PromptArray&,
                             state::PromptArray&)
{
    reportMissing("fieldInput");
}

bool SheetEditor::pickPenColor(int16_t, float&, int32_t&)
{
    reportMissing("pickPenColor");
    return false;
}

void SheetEditor::pickLineType(int16_t&) { reportMissing("pickLineType"); }

void SheetEditor::pickFromPopupList(int16_t& result, int16_t&, int16_t, const std::vector<std::string>&,
                                    const std::string&)
{
    reportMissing("pickFromPopupList");
    // 27 and not 0, since 0 would make the caller take the unchanged index as a choice.
    result = 27;
}

void SheetEditor::pickFromItemMenu(const std::array<std::string, 16>&, int&, int& cancelled)
{
    reportMissing("pickFromItemMenu");
    // selection keeps its old value; only this flag tells the caller to ignore it.
    cancelled = 1;
}

bool SheetEditor::inputText(const std::string&, const std::string&, std::string&, const InputFormat&)
{
    reportMissing("inputText");
    return false;
}

void SheetEditor::editTextFile(const std::string&) { reportMissing("editTextFile"); }

void SheetEditor::zoomAndRedraw(int16_t, int16_t& key)
{
    reportMissing("zoomAndRedraw");
    key = 27;
}

void SheetEditor::processEvents() {}

void SheetEditor::showStatusLines(const std::string&, const std::string&, int) { reportMissing("showStatusLines"); }
void SheetEditor::showToolButtons(const std::string&) { reportMissing("showToolButtons"); }
void SheetEditor::showPrintLabel(const std::string&) { reportMissing("showPrintLabel"); }
void SheetEditor::setToolButtonState(int, int) { reportMissing("setToolButtonState"); }
void SheetEditor::sheetChanged() { reportMissing("sheetChanged"); }

// ---- the design windows ----

void DesignWindows::reopenBeamEditor() { reportMissing("reopenBeamEditor"); }

bool DesignWindows::openBarEditor()
{
    reportMissing("openBarEditor");
    return false;
}

void DesignWindows::openShearDesign(bool) { reportMissing("openShearDesign"); }

// ---- installing ----

Host& ReportingHost()
{
    static Host host;
    return host;
}

Host* InstalledHost() { return Installed(); }

namespace {
// Looked up at each call, so a new host takes effect at once, but a reference kept from an
// accessor still points to the earlier one.
Host& Current() { return Installed() ? *Installed() : ReportingHost(); }
} // namespace

Messages& TheMessages() { return Current(); }
Pickers& ThePickers() { return Current(); }
SheetEditor& TheSheetEditor() { return Current(); }
DesignWindows& TheDesignWindows() { return Current(); }

// Handing the result back restores the earlier state: with A installed, InstallHost(B) returns A,
// and InstallHost(A) puts it back.
Host* InstallHost(Host* host)
{
    Host* previous = Installed();
    Installed() = host;
    Reported().clear();
    // The runtime's messages (below this level) reach the host installed; with none they go to the log.
    if (host) platform::SetUserMessageHandler([](const std::string& text) { TheMessages().tellUser(text); });
    else platform::SetUserMessageHandler(nullptr);
    return previous;
}

void TellUser(const std::string& text) { TheMessages().tellUser(text); }

} // namespace shell
