// The printer-or-file chooser: where a report goes, under which file name, appended or replacing.
#include "FORMSDLL/DialogLibrary.h"
#include "FORMSDLL/forms/Dialogs.h"
#include "FORMSDLL/forms/LegacyDialog.h"
#include "platform/Paths.h"
#include "platform/ui/Dialogs.h"
#include "state/Prompts.h"

#include <QAbstractPrintDialog>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

namespace formsdll::forms {

namespace {

constexpr int MaxPrintFileName = 32;

// Holds the choice as output_ (1 printer, 2 file) and mode_ (1 append, 2 replace). Both are
// brought into that range on opening and then follow the controls, while name_ keeps the given
// name until accept_ takes over the typed one.
class FilePrinterDialog : public LegacyDialog {
public:
    FilePrinterDialog(int output, int mode, const std::string& name)
        : LegacyDialog("FilePrtr"), output_(output), mode_(mode), name_(name)
    {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(192, 192, 192));
        setPalette(pal);
        auto* frame = new QGroupBox(this);
        frame->setObjectName("FRM1");
        frame->setProperty("container", true);
        // Both radio buttons have the frame as parent, which makes Qt treat them as one exclusive
        // group: checking one unchecks the other.
        printer_ = new QRadioButton(frame);
        printer_->setObjectName("PRTR");
        printerName_ = new QLabel(frame);
        printerName_->setObjectName("lblprtname");
        printerName_->setStyleSheet("color: rgb(0, 128, 128);");
        select_ = MakeButton(frame, "SLCT", ">>>");
        file_ = new QRadioButton(frame);
        file_->setObjectName("FIL");
        fileName_ = new QLineEdit(frame);
        fileName_->setObjectName("FILNAM");
        // Set before the name is filled in, so a given name longer than 32 characters is cut as
        // well.
        fileName_->setMaxLength(MaxPrintFileName);
        append_ = new QCheckBox(frame);
        append_->setObjectName("ApndChk");
        auto* ok = MakeButton(this, "ok", QString(), true);
        auto* cancel = MakeButton(this, "cmdExit", QString());
        setCancelButton(cancel);
        placeTwips(frame, 120, 120, 3765, 2190);
        placeTwips(printer_, 165, 165, 2865, 255);
        placeTwips(printerName_, 345, 420, 3315, 285);
        placeTwips(select_, 3135, 120, 585, 330);
        placeTwips(file_, 165, 765, 3060, 255);
        placeTwips(fileName_, 480, 1125, 2775, 315);
        placeTwips(append_, 240, 1590, 3450, 270);
        placeTwips(ok, 690, 2595, 1000, 375);
        placeTwips(cancel, 2250, 2595, 1000, 375);
        resizeTwips(3945, 3180);

        SetDialogFonts(this);
        // StartFilePrinter takes 0 as cancelled. Only accept_ sets 1, so closing the window
        // without a button leaves the caller's values alone too.
        Lib().ProjectDialogFlag = 0;
        moveTwips(2025, 1700);
        setWindowTitle(Prompt(53));
        ok->setText(Prompt(35));
        cancel->setText(Prompt(36));
        printer_->setText(Prompt(54));
        file_->setText(Prompt(55));
        append_->setText(Prompt(57));
        select_->setToolTip(Prompt(58));
        frame->setTitle(QString());
        fileName_->setText(Uni(name_));
        // Connected before the first setChecked below, so that opening the dialog also runs the
        // handler and enables the right controls. toggled fires for the button being switched off
        // too, hence the test of on.
        connect(printer_, &QRadioButton::toggled, this, [this](bool on) { if (on) printerChosen(); });
        connect(file_, &QRadioButton::toggled, this, [this](bool on) { if (on) fileChosen(); });
        // Any value above 1 means file and everything else printer: 5 becomes 2, and 0 becomes 1.
        if (output_ > 1) {
            output_ = 2;
            file_->setChecked(true);
        } else {
            output_ = 1;
            printer_->setChecked(true);
        }
        fillPrinterName();
        if (mode_ <= 1) {
            mode_ = 1;
            append_->setChecked(true);
        } else {
            append_->setChecked(false);
        }
        // clicked comes from the user and not from setChecked, so the starting state set above
        // does not pass through here.
        connect(append_, &QCheckBox::clicked, this, [this] { mode_ = append_->isChecked() ? 1 : 2; });
        connect(select_, &QPushButton::clicked, this, [this] { selectPrinter(); });
        connect(ok, &QPushButton::clicked, this, [this] { accept_(); });
        connect(cancel, &QPushButton::clicked, this, [this] {
            Lib().ProjectDialogFlag = 0;
            done(0);
        });
    }

    int output() const { return output_; }
    int mode() const { return mode_; }
    const std::string& name() const { return name_; }

private:
    // The file controls are only disabled. Their content stays and is there again when the user
    // goes back to file output.
    void printerChosen()
    {
        output_ = 1;
        select_->setEnabled(true);
        fillPrinterName();
        append_->setEnabled(false);
        fileName_->setEnabled(false);
    }
    void fileChosen()
    {
        output_ = 2;
        fillPrinterName();
        select_->setEnabled(false);
        append_->setEnabled(true);
        fileName_->setEnabled(true);
    }
    void fillPrinterName()
    {
        printerName_->clear();
        // The name is asked for afresh each time because the print dialog works on the same
        // printer object and may have changed it.
        printerName_->setText(CurrentPrinter().printerName());
    }
    // No printer: says so and switches to file output. True when a printer is there.
    bool checkPrinter()
    {
        int16_t failed = 0;
        int32_t number = 0;
        std::string message;
        ChkPrinterInstalled(failed, number, message);
        if (!failed) return true;
        platform::ui::MsgBox(Uni(message), platform::ui::OkOnly, QString(), this);
        // Checking the button fires toggled, so fileChosen sets output_ to 2 and enables the file
        // name without further calls.
        file_->setChecked(true);
        return false;
    }
    void selectPrinter()
    {
        if (!checkPrinter()) return;
        // The dialog works directly on the object behind CurrentPrinter(), so an accepted choice
        // counts at once and is not held back until ok is pressed here.
        QPrintDialog dialog(&CurrentPrinter(), this);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.exec();   // a cancel leaves printer and copies as they were
        fillPrinterName();
    }
    // Each failed test returns before name_ and the flag are written, and the dialog stays open.
    // Without a printer, checkPrinter has by then switched to file output, so the next press of ok
    // takes the file branch.
    void accept_()
    {
        QString text = fileName_->text();
        if (output_ == 1) {
            if (!checkPrinter()) return;
        } else {
            // Only file output trims and tests the name: "  REP1 " becomes "REP1", and blanks
            // alone do nothing. For printer output the text is handed back as it stands.
            text = text.trimmed();
            if (text.isEmpty()) return;
            // The name is joined to the project folder when the report is written: it must stay a name there.
            if (!platform::IsUsableName(Bytes(text), std::string::npos)) {
                platform::ui::MsgBox(UnsafeNameMessage(), platform::ui::OkOnly, QString(), this);
                return;
            }
        }
        name_ = Bytes(text);
        Lib().ProjectDialogFlag = 1;
        done(1);
    }

    int output_;
    int mode_;
    // Written only by accept_, after its tests have passed.
    std::string name_;
    QRadioButton* printer_;
    QRadioButton* file_;
    QLabel* printerName_;
    QPushButton* select_;
    QLineEdit* fileName_;
    QCheckBox* append_;
};

} // namespace

// BFROM is written only after an accepted dialog. On a cancel it keeps what the caller put there,
// so a caller that tests it must set it beforehand.
void StartFilePrinter(int16_t& PrtFilePrt, int16_t& FilApndRplac, std::string& PrtFILeN, int16_t& BFROM,
                      PromptArray& PGNRL)
{
    CopyPromptArray(PGNRL, Lib().DialogPrompts);
    FilePrinterDialog dlg(PrtFilePrt, FilApndRplac, PrtFILeN);
    dlg.runModal();
    if (Lib().ProjectDialogFlag == 0) return;   // cancelled: the caller's values stay
    BFROM = Lib().ProjectDialogFlag;
    PrtFilePrt = static_cast<int16_t>(dlg.output());
    FilApndRplac = static_cast<int16_t>(dlg.mode());
    PrtFILeN = dlg.name();
}

} // namespace formsdll::forms
