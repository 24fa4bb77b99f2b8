/*
 * Stacks one host over another so that chosen entries are answered here while the rest still reach
 * the host below. The constructor keeps the host to forward to and the one that was installed,
 * then installs itself; the destructor puts the latter back. In between, an entry runs its
 * function object if one is set, or forwards the same arguments to covered_. ScopedMessages is the
 * smallest use, filling in one entry.
 */
#include "shell/CoveringHost.h"

#include <utility>

namespace shell {

namespace {
// The reporting host stands in when none is installed, so covered_ can be a reference and
// forwarding needs no null test.
Host& CoveredNow() { return InstalledHost() ? *InstalledHost() : ReportingHost(); }
} // namespace

// The argument is worked out before the other constructor installs this object. Asked later,
// InstalledHost() would give this object itself, and a forwarded call would go round without end.
CoveringHost::CoveringHost() : CoveringHost(CoveredNow()) {}

// covered_ and previous_ can differ: the given host receives the forwarded calls, while the one
// that was installed comes back at the end. The given host has to outlive this object.
CoveringHost::CoveringHost(Host& covered) : covered_(covered) { previous_ = InstallHost(this); }

// With B made over A, ending A first would leave B forwarding to a dead host, and B's end would
// then install A again.
CoveringHost::~CoveringHost() { InstallHost(previous_); }

// Each entry: its answer when it is given one, else the covered host's, asked as it was.

void CoveringHost::tellUser(const std::string& text)
{
    // The function is tested at the call, so it may be set, replaced or emptied while the host is
    // installed.
    if (onTellUser) onTellUser(text);
    else covered_.tellUser(text);
}

void CoveringHost::showMessage(const std::string& text)
{
    if (onShowMessage) onShowMessage(text);
    else covered_.showMessage(text);
}

void CoveringHost::askYesNo(const std::string& text, int16_t& answer)
{
    if (onAskYesNo) onAskYesNo(text, answer);
    else covered_.askYesNo(text, answer);
}

void CoveringHost::confirmYesNo(int16_t& answer)
{
    if (onConfirmYesNo) onConfirmYesNo(answer);
    else covered_.confirmYesNo(answer);
}

void CoveringHost::showPrintFile(const std::string& path, int headLines)
{
    if (onShowPrintFile) onShowPrintFile(path, headLines);
    else covered_.showPrintFile(path, headLines);
}

bool CoveringHost::pickSymbol(SymbolPickRequest& request)
{
    // A false from the function is the final answer and is returned; it does not send the request
    // on to the covered host.
    return onPickSymbol ? onPickSymbol(request) : covered_.pickSymbol(request);
}

bool CoveringHost::pickBarDiameter(float current, float& picked)
{
    return onPickBarDiameter ? onPickBarDiameter(current, picked) : covered_.pickBarDiameter(current, picked);
}

bool CoveringHost::pickBeam(BeamPick& request) { return onPickBeam ? onPickBeam(request) : covered_.pickBeam(request); }

bool CoveringHost::pickColumnGroup(GroupPick& request)
{
    return onPickColumnGroup ? onPickColumnGroup(request) : covered_.pickColumnGroup(request);
}

bool CoveringHost::pickFootingGroup(GroupPick& request)
{
    return onPickFootingGroup ? onPickFootingGroup(request) : covered_.pickFootingGroup(request);
}

void CoveringHost::fieldInput(int16_t& accepted, int16_t& count, state::PromptArray& labels, std::vector<float>& values,
                              state::PromptArray& texts, state::PromptArray& templates, state::PromptArray& extra)
{
    // The arguments are the caller's own variables, so whichever side answers changes them
    // directly; the two answers are not merged.
    if (onFieldInput) onFieldInput(accepted, count, labels, values, texts, templates, extra);
    else covered_.fieldInput(accepted, count, labels, values, texts, templates, extra);
}

bool CoveringHost::pickPenColor(int16_t mode, float& width, int32_t& pen)
{
    return onPickPenColor ? onPickPenColor(mode, width, pen) : covered_.pickPenColor(mode, width, pen);
}

void CoveringHost::pickLineType(int16_t& lineType)
{
    if (onPickLineType) onPickLineType(lineType);
    else covered_.pickLineType(lineType);
}

void CoveringHost::pickFromPopupList(int16_t& result, int16_t& index, int16_t count,
                                     const std::vector<std::string>& options, const std::string& caption)
{
    if (onPickFromPopupList) onPickFromPopupList(result, index, count, options, caption);
    else covered_.pickFromPopupList(result, index, count, options, caption);
}

void CoveringHost::pickFromItemMenu(const std::array<std::string, 16>& items, int& selection, int& cancelled)
{
    if (onPickFromItemMenu) onPickFromItemMenu(items, selection, cancelled);
    else covered_.pickFromItemMenu(items, selection, cancelled);
}

bool CoveringHost::inputText(const std::string& title, const std::string& label, std::string& text,
                             const InputFormat& format)
{
    return onInputText ? onInputText(title, label, text, format) : covered_.inputText(title, label, text, format);
}

void CoveringHost::editTextFile(const std::string& path)
{
    if (onEditTextFile) onEditTextFile(path);
    else covered_.editTextFile(path);
}

void CoveringHost::zoomAndRedraw(int16_t mode, int16_t& key)
{
    if (onZoomAndRedraw) onZoomAndRedraw(mode, key);
    else covered_.zoomAndRedraw(mode, key);
}

void CoveringHost::processEvents()
{
    if (onProcessEvents) onProcessEvents();
    else covered_.processEvents();
}

void CoveringHost::showStatusLines(const std::string& line1, const std::string& line2, int rightAligned)
{
    if (onShowStatusLines) onShowStatusLines(line1, line2, rightAligned);
    else covered_.showStatusLines(line1, line2, rightAligned);
}

void CoveringHost::showToolButtons(const std::string& codeList)
{
    if (onShowToolButtons) onShowToolButtons(codeList);
    else covered_.showToolButtons(codeList);
}

void CoveringHost::showPrintLabel(const std::string& text)
{
    if (onShowPrintLabel) onShowPrintLabel(text);
    else covered_.showPrintLabel(text);
}

void CoveringHost::setToolButtonState(int code, int state)
{
    if (onSetToolButtonState) onSetToolButtonState(code, state);
    else covered_.setToolButtonState(code, state);
}

void CoveringHost::sheetChanged()
{
    if (onSheetChanged) onSheetChanged();
    else covered_.sheetChanged();
}

void CoveringHost::reopenBeamEditor()
{
    if (onReopenBeamEditor) onReopenBeamEditor();
    else covered_.reopenBeamEditor();
}

bool CoveringHost::openBarEditor() { return onOpenBarEditor ? onOpenBarEditor() : covered_.openBarEditor(); }

void CoveringHost::openShearDesign(bool longDeflectionDue)
{
    if (onOpenShearDesign) onOpenShearDesign(longDeflectionDue);
    else covered_.openShearDesign(longDeflectionDue);
}

ScopedMessages::ScopedMessages(std::function<void(const std::string&)> receiver)
{
    // The base constructor has already installed this object, with its functions still empty.
    // showMessage and the yes/no questions are not taken over here and still reach the covered
    // host.
    onTellUser = std::move(receiver);
}

} // namespace shell
