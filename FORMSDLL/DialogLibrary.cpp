/*
 * Keeps one process-wide record, reached through Lib(), and the helpers that dialogs build on. The
 * prompt, font, printer-check and library-text helpers read the caller's prompts or language from
 * that record at the moment of the call, so it must be filled before they run. Texts stay in
 * code-page bytes there and become Unicode only on their way to Qt. The file openers do not use
 * the record: they work on a file number the caller owns.
 */
#include "FORMSDLL/DialogLibrary.h"

#include "BASEDLL/PromptFiles.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Prompts.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QCheckBox>
#include <QScrollBar>
#include <QWidget>

namespace formsdll {

DialogLibraryState& Lib()
{
    // Built on the first call and kept until the process ends, so references to it stay valid
    // between dialogs.
    static DialogLibraryState state;
    return state;
}

void RequireElement(long upperBound, long index)
{
    // Index 0 passes for a non-empty array: upper bound 3 accepts 0 to 3. An empty vector's bound
    // of -1 refuses every index.
    if (index < 0 || index > upperBound) throw platform::RuntimeError(platform::ErrSubscript, "Subscript out of range");
}

void CopyPromptArray(const PromptArray& source, PromptArray& destination)
{
    long ub = UBound(source);
    // Checked before the first assignment, so a refused source leaves the destination untouched.
    if (ub > UBound(destination)) throw platform::RuntimeError(platform::ErrSubscript, "Subscript out of range");
    for (long i = 1; i <= ub; ++i) destination[i] = source[i];
}

QString Uni(const std::string& bytes) { return platform::ToUnicode(bytes); }
std::string Bytes(const QString& text) { return platform::FromUnicode(text); }

QString Prompt(int n)
{
    const PromptArray& p = Lib().DialogPrompts;
    if (n < 1 || n > UBound(p)) return QString();
    return Uni(p[n]);
}

QFont LegacyFont(const QString& name, double pointSize, bool bold)
{
    QFont f;
    const QString key = name.trimmed().toUpper();
    if (key == "FIXEDSYS" || key == "COURIER NEW") {
        // Reports and tables line their columns up by character: only a fixed-pitch face will do.
        f.setFamilies({name, "Liberation Mono", "DejaVu Sans Mono", "Noto Sans Mono", "Nimbus Mono PS"});
        // The hint guides Qt's choice when none of the listed families is installed.
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
    } else {
        f.setFamilies({name, "Liberation Sans", "DejaVu Sans", "Nimbus Sans"});
        f.setStyleHint(QFont::SansSerif);
    }
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

namespace {
// The kind of control for the font table; a widget may name its kind in the "controlKind" property.
QString ControlKind(const QWidget* w)
{
    // The property wins over the widget's class. "FolderList" and "Keep" can come only from here,
    // as the class tests below do not produce them.
    QVariant k = w->property("controlKind");
    if (k.isValid()) return k.toString();
    if (qobject_cast<const QScrollBar*>(w)) return "ScrollBar";
    if (qobject_cast<const QListWidget*>(w)) return "ListBox";
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPushButton*>(w)
        || qobject_cast<const QCheckBox*>(w))
        return "CommandButton";
    // Must follow the QListWidget test: a list is itself a scroll area and would otherwise count
    // as a picture box, which gets no font.
    if (qobject_cast<const QAbstractScrollArea*>(w)) return "PictureBox";
    return "Other";
}
} // namespace

void SetDialogFonts(QWidget* form)
{
    if (!form) return;
    // A blank language counts as not English here, although LibraryText reads the English prompts
    // for it.
    const bool english = platform::UCase(platform::Trim(Lib().DialogLanguage)) == "ENGLISH";
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // The parts of a composite control (a list's viewport, a combo's field) follow their control's font.
        bool part = false;
        // The walk stops below the form, so a form that is itself a scroll area does not turn its
        // children into parts.
        for (QWidget* a = w->parentWidget(); a && a != form; a = a->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(a) || qobject_cast<QComboBox*>(a)) part = true;
        if (part) continue;
        const QString kind = ControlKind(w);
        if (kind == "ScrollBar" || kind == "PictureBox" || kind == "Keep") continue;
        if (kind == "ListBox") w->setFont(LegacyFont("FIXEDSYS", 9, false));
        else if (kind == "CommandButton") w->setFont(LegacyFont("Ms Sans Serif", 9, false));
        else if (kind == "FolderList") w->setFont(LegacyFont("Ms Sans Serif", 8, true));
        else w->setFont(LegacyFont(english ? "Courier New" : "FIXEDSYS", 9, false));
    }
}

std::string ParentFolder(const std::string& path)
{
    // A trailing separator counts as the last one: "a/b/" gives "a/b", not "a".
    size_t p = path.find_last_of("\\/");
    if (path.empty() || p == std::string::npos) return std::string();
    // The only separator leads the path, as in "/a"; cutting at 0 would return an empty text
    // instead of the root.
    if (p == 0) return "/";
    return path.substr(0, p);
}

void ClampPenNumber(int32_t& penNumber)
{
    if (penNumber < 1) penNumber = 1;
    else if (penNumber > 255) penNumber = 250;
}

void PenWidthToDrawWidth(float penWidth, float& screenWidth) { screenWidth = penWidth < 0.5f ? 1.0f : 2.0f; }

void ChkPrinterInstalled(int16_t& failed, int32_t& errorNumber, std::string& message)
{
    errorNumber = 0;
    message.clear();
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        failed = 0;
        return;
    }
    failed = 1;
    // This is the prompt in code-page bytes, not the Unicode that Prompt gives. errorNumber stays
    // 0 here too, so failed alone tells the outcome.
    message = Lib().DialogPrompts[56];
}

QPrinter& CurrentPrinter()
{
    // Made on the first call rather than at load time, because a QPrinter needs the application
    // object to exist.
    static QPrinter printer;
    return printer;
}

void OpenLineRecordFile(int& fileNo, const std::string& path, int& recordLength, long& recordCount)
{
    if (fileNo <= 0) fileNo = platform::FreeFile();
    // Lets a caller pass the number of an earlier open again to move on to another file.
    platform::Close(fileNo);
    platform::OpenRandom(fileNo, path, 500);
    recordLength = 500;
    recordCount = platform::RecordCount(fileNo);
}

void OpenSymbolFile(int& fileNo, const std::string& folder, const std::string& name, int& recordLength,
                    long& recordCount)
{
    // The name rule the symbol was made under: nothing is opened, or made, under a name it refuses.
    if (!platform::IsUsableName(name, std::string::npos))
        throw platform::RuntimeError(platform::ErrBadFileName, "Bad symbol name: " + name);
    // Reached only with an accepted name, so a refused one leaves the caller's number, and a file
    // open under it, as they were.
    if (fileNo <= 0) fileNo = platform::FreeFile();
    platform::Close(fileNo);
    platform::OpenRandom(fileNo, platform::JoinPath(folder, name + ".Sym"), 687);
    recordLength = 687;
    recordCount = platform::RecordCount(fileNo);
}

QString LibraryText(int gnrlLine, const char* fallback)
{
    // The program's prompt files (in the language the program set for the library, else English); the English
    // text when the line cannot be read.
    std::vector<std::string> lines(2);
    // ReadPromptLines returns 0 for a blank language without trying the English file, so the name
    // is filled in here.
    const std::string language = platform::Trim(Lib().DialogLanguage).empty() ? std::string("ENGLISH") : Lib().DialogLanguage;
    // A line that exists but is blank also leads to the fallback, as does a language the reader
    // does not know.
    if (basedll::ReadPromptLines(platform::ExecutableFolder(), language, "GNRL", gnrlLine, 1, lines) == 1 &&
        !platform::Trim(lines[1]).empty())
        return platform::ToUnicode(platform::Trim(lines[1]));
    return QString::fromLatin1(fallback);
}

QString UnsafeNameMessage()
{
    return LibraryText(1169, "The name may not contain a path separator (\\ or /), a colon or \"..\".");
}

} // namespace formsdll
