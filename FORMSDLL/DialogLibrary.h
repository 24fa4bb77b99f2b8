#pragma once
// What the dialogs of QezForms share for the life of the process: the copy of the caller's prompts, the two
// accepted flags, a few values a member hands to its dialog, and the helpers several dialogs use.
// Dialogs are modal and never open one another, so one copy serves them all. Nothing here is reset.
#include "FORMSDLL/FORMSClS.h"
#include "state/Prompts.h"

#include <QString>

#include <string>

class QFont;
class QPrinter;
class QWidget;

namespace formsdll {

constexpr int MaxDialogPrompts = 120;
constexpr int MaxGraphicsPrompts = 40;

struct DialogLibraryState {
    PromptArray DialogPrompts = PromptArray(MaxDialogPrompts + 1);
    PromptArray DialogGraphicsPrompts = PromptArray(MaxGraphicsPrompts + 1);
    std::string DialogFolder;
    int16_t DialogFlag = 0;
    int16_t ProjectDialogFlag = 0;
    int16_t DialogTopReserve = 0;
    float DialogMainWidth = 0;
    std::string DialogProgramFolder;
    std::string DialogLanguage;
    std::string DialogSymbolsFolder;
    // Column heads shown over the rows of the next list picker, in the rows' font (lines split by a line feed);
    // the picker takes them and leaves this empty.
    std::string ListHeading;
    // The caption of the next symbol picker, naming what it picks; the picker takes it and leaves this empty.
    std::string PickerCaption;
};
QEZFORMS_EXPORT DialogLibraryState& Lib();

// Element i of the destination becomes element i of the source for i = 1..upper bound of the source; the
// destination's other elements keep their values. A source larger than the destination raises ErrSubscript.
QEZFORMS_EXPORT void CopyPromptArray(const PromptArray& source, PromptArray& destination);
// Upper bound of a 1-based array (size - 1; -1 for an empty vector, which has no element 0 either).
template <class V> inline long UBound(const V& v) { return static_cast<long>(v.size()) - 1; }
// Raises ErrSubscript unless element `index` exists.
QEZFORMS_EXPORT void RequireElement(long upperBound, long index);

// Prompt n of the library's copy as Unicode (empty outside 1..120).
QEZFORMS_EXPORT QString Prompt(int n);
QEZFORMS_EXPORT QString Uni(const std::string& bytes);   // code-page bytes to Unicode
QEZFORMS_EXPORT std::string Bytes(const QString& text);   // Unicode to code-page bytes

// Fonts by their old names, matched to what this system has ("FIXEDSYS" and "Courier New" stay fixed-pitch).
QEZFORMS_EXPORT QFont LegacyFont(const QString& name, double pointSize, bool bold);
// Sets the font of each control of a dialog by the kind of control (lists fixed-pitch, buttons and edits
// sans-serif, folder and file lists small bold, labels and option buttons "Courier New" once the language is
// English, else fixed-pitch).
QEZFORMS_EXPORT void SetDialogFonts(QWidget* form);

// The part of a path before its last separator ("\" or "/"); "" when there is none. The root's parent is "/".
QEZFORMS_EXPORT std::string ParentFolder(const std::string& path);
// Below 1 becomes 1, above 255 becomes 250.
QEZFORMS_EXPORT void ClampPenNumber(int32_t& penNumber);
// 1 for pen widths below 0.5 mm, 2 from 0.5 mm on.
QEZFORMS_EXPORT void PenWidthToDrawWidth(float penWidth, float& screenWidth);
// failed 0 when at least one printer is installed, else 1 with prompt 56 as the message.
QEZFORMS_EXPORT void ChkPrinterInstalled(int16_t& failed, int32_t& errorNumber, std::string& message);
// The printer the program prints on; the printer-or-file chooser's printer dialog sets it up.
QEZFORMS_EXPORT QPrinter& CurrentPrinter();

// Opens path for random access with 500-byte records under fileNo (a free number when it is 0 or less).
QEZFORMS_EXPORT void OpenLineRecordFile(int& fileNo, const std::string& path, int& recordLength, long& recordCount);
// Opens folder/name.Sym (687-byte records) under fileNo, creating an empty file when there is none.
QEZFORMS_EXPORT void OpenSymbolFile(int& fileNo, const std::string& folder, const std::string& name,
                                    int& recordLength, long& recordCount);

// Text shown when a typed name would leave its folder (no prompt of the program says this).
QEZFORMS_EXPORT QString UnsafeNameMessage();
// Line gnrlLine of the program's GNRL prompts, or the English fallback when it cannot be read.
QEZFORMS_EXPORT QString LibraryText(int gnrlLine, const char* fallback);

} // namespace formsdll
