#pragma once
// Every window the engine reaches, split by what it is for: the messages (the one channel for a text the user must
// read, the message boxes and questions, the text viewer of a print file), the pickers (symbols, bar diameters, the
// beams and groups the Locate commands place), the sheet editor's window (its dialogs, item menu, interactive zoom
// and status, and letting window events through during a long redraw or plot) and the design windows (the beam's
// way on to the bars: the beam, bar and shear editors). The engine asks each through its own accessor
// (TheMessages(), ThePickers(), TheSheetEditor(), TheDesignWindows()); one Host holds all four and is installed
// once at start-up by the program (app/forms/ProgramHost.cpp); tests install their own (tests/support/TestHost.h).
//
// Every entry of these base classes is what runs while nothing is installed, and it never passes over a request in
// silence: it tells (the user, or without a window the log on standard error) which window is missing, once per
// entry until a host is installed again, and answers as a cancelled window would: nothing chosen, nothing shown,
// nothing written. A message with nothing installed goes to the log as it stands. One entry alone is quiet:
// letting window events through (processEvents), since without a window there are none and nothing is missing.
//
// It lives at the services level so that every engine layer may call it; the widgets behind it live in the forms.
// A host made over another, answering some entries and passing the rest on, is a shell::CoveringHost
// (shell/CoveringHost.h).
#include "shell/ElementRows.h"
#include "state/Prompts.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace shell {

// The symbol library's picker: the dialog shows the names with a preview and the two scales and the rotation.
struct SymbolPickRequest {
    std::string symbolsFolder;
    int16_t position = 1;              // in: the name to start on (1-based)
    std::string name;                  // out: the chosen name
    float scaleX = 1, scaleY = 1, rotation = 0;
    std::vector<std::string> names;    // 1-based
};

// What a one-line box asks for, so that its field fits the answer and takes no more than is kept: a text of up
// to `length` characters, or a number of `length` places before the point and `decimals` (0..9) after it, in
// which only digits, a sign and the point can be typed.
struct InputFormat {
    bool number = false;
    int length = 80;
    int decimals = 0;
    // A text box that takes a longer text whole (typed or pasted) rather than dropping what passes `length`:
    // the caller refuses it with the limit told, so nothing is cut without a word.
    bool whole = false;
};

// One use of the beam picker of the Locate commands. In: the slab's live beams (record order), the mode (2 a
// span's section, else a whole beam), the preselected position (1-based, below 1 none), span, label, location,
// scale and font slot. Out: the same, as the user left them; the picker reads each beam by its own record number.
struct BeamPick {
    int16_t mode = 1;
    std::string slabName;
    ElementList beams;
    int16_t position = 0;
    int16_t span = 0;
    std::string label;
    float location = 0;
    float scale = 0;
    int16_t fontSlot = 1;
};

// One use of a group picker (column groups of a slab, footing groups). In: the listed groups (record order),
// the preselected position (1-based, below 1 none), section name, scale and font slot. Out: the same, as the
// user left them; position 0 keeps the command's group.
struct GroupPick {
    std::string slabName;
    ElementList groups;
    int16_t position = 0;
    std::string label;
    float scale = 0;
    int16_t fontSlot = 1;
};

// What the four parts share: the report of an entry that has no window behind it.
class HostPart {
public:
    virtual ~HostPart() = default;

protected:
    // Tells once (until a host is installed again) that the named entry has no window behind it.
    virtual void reportMissing(const char* entry);
};

// What the user is told and asked.
class Messages : public HostPart {
public:
    // The one channel for a text the user must read (a file that could not be read or written, the
    // steel-quantities store, the vector fonts, a missing part of the program).
    virtual void tellUser(const std::string& text);
    // The graphics message box. With no window the text still reaches the message channel.
    virtual void showMessage(const std::string& text);
    // A question with Yes and No, No preselected: answer 1 for Yes, left as it is for No.
    virtual void askYesNo(const std::string& text, int16_t& answer);
    // The sheet editor's Yes/No confirmation, No preselected: answer 1 for Yes, left as it is for No.
    virtual void confirmYesNo(int16_t& answer);
    // Shows a print file just written (a report or a table) in the program's text viewer, headLines lines kept at
    // its top.
    virtual void showPrintFile(const std::string& path, int headLines);
};

// The pickers that hand a choice back to the engine.
class Pickers : public HostPart {
public:
    // The symbol library's picker: true when a symbol was chosen (request filled in).
    virtual bool pickSymbol(SymbolPickRequest& request);
    // The bar catalogue's diameters with current preselected: true when one was chosen.
    virtual bool pickBarDiameter(float current, float& picked);
    // The Locate commands' pickers: true after OK (the request as the user left it).
    virtual bool pickBeam(BeamPick& request);
    virtual bool pickColumnGroup(GroupPick& request);
    virtual bool pickFootingGroup(GroupPick& request);
};

// What the sheet editor's commands ask of its window: the dialogs of the drawing commands, the item menu, the
// interactive zoom, the status (only shown while the editor window is open), and letting events through.
class SheetEditor : public HostPart {
public:
    // The field-input page: count fields (1..10) with labels, values, texts and templates ("K,WW.D,@1:min,
    // @2:max"), each 1-based. accepted 1 after OK (values and texts edited); left as it is after Cancel.
    virtual void fieldInput(int16_t& accepted, int16_t& count, state::PromptArray& labels, std::vector<float>& values,
                            state::PromptArray& texts, state::PromptArray& templates, state::PromptArray& extra);
    // The pen picker: true when a pen was chosen; the mode says whether width, pen or both come back.
    virtual bool pickPenColor(int16_t mode, float& width, int32_t& pen);
    // The line-type picker: types count from 1; Cancel leaves the type as it was.
    virtual void pickLineType(int16_t& lineType);
    // One of options[1..count]: result 0 and the index chosen, or 27 with the index unchanged.
    virtual void pickFromPopupList(int16_t& result, int16_t& index, int16_t count,
                                   const std::vector<std::string>& options, const std::string& caption);
    // The editor window's item menu over items[1..15] (empty items are not offered): selection 1-based, cancelled 1.
    virtual void pickFromItemMenu(const std::array<std::string, 16>& items, int& selection, int& cancelled);
    // A one-line box in the given format: true after OK with text edited (a number as its plain figures).
    virtual bool inputText(const std::string& title, const std::string& label, std::string& text,
                           const InputFormat& format);
    // The plain-text editor on a file; returns when the editor closes.
    virtual void editTextFile(const std::string& path);
    // The sheet editor's interactive zoom: mode 1 window, 2 dynamic; key 27 when cancelled.
    virtual void zoomAndRedraw(int16_t mode, int16_t& key);
    // Lets pending window events through (the stop key) during a long redraw or plot. Quiet by default.
    virtual void processEvents();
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
};

// The beam's way on to the bars (beams/BarsCommand); its messages go to the message channel.
class DesignWindows : public HostPart {
public:
    // The beam editor again (loaded, started, shown modally): the beam was not analysed.
    virtual void reopenBeamEditor();
    // The bar editor on the current beam: true when it was left by its shear button.
    virtual bool openBarEditor();
    // The shear design after the bar editor (start mode 1); its OK goes on to the long-time deflection check when
    // that is due.
    virtual void openShearDesign(bool longDeflectionDue);
};

// The four parts in one: what is installed.
class Host : public Messages, public Pickers, public SheetEditor, public DesignWindows {};

// The parts of the host installed, or of the reporting default when none is.
Messages& TheMessages();
Pickers& ThePickers();
SheetEditor& TheSheetEditor();
DesignWindows& TheDesignWindows();

// Installs a host (nullptr: the reporting default again) and gives the one it replaces. The host is not owned;
// it must outlive its installation. platform::TellUser reaches the installed host's tellUser.
Host* InstallHost(Host* host);
// The host installed, nullptr when none is.
Host* InstalledHost();
// The reporting default: what answers while nothing is installed.
Host& ReportingHost();

// The message channel: TheMessages().tellUser(text).
void TellUser(const std::string& text);

} // namespace shell
