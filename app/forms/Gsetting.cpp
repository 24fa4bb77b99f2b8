/*
 * Runs the modal form that edits the software settings, and the picker that chooses its logo
 * picture. START fills the fields from the settings file and then shows the form. The calculation
 * code and the logo path go into state::Settings as soon as they are chosen, while the company
 * lines, language and number boxes are collected only in csave. The file decides in the end: csave
 * writes it, and leaving reads it back over whatever is in memory. The form and the picker pass
 * the logo path through PickedPicturePath, which must be set before the picker is built.
 */
#include "app/forms/Gsetting.h"

#include "BASEDLL/PromptFiles.h"
#include "FORMSDLL/forms/FolderLists.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/forms/WindowState.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Settings.h"
#include "app/GnSubs.h"
#include "shell/Prompts.h"
#include "app/Startup.h"
#include "shell/forms/FormServices.h"
#include "app/forms/MdiQEZ.h"
#include "structure/forms/SettingsWidgets.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace app::forms {

using shell::forms::GlobalText;
using shell::forms::SetStatusLabels;

namespace {

// Gives a null pixmap for a blank path, a missing file or a picture that cannot be read, so
// callers test isNull instead of catching an error.
QPixmap LoadPicture(const std::string& path)
{
    if (platform::Trim(path).empty() || !platform::FileExists(platform::Trim(path))) return QPixmap();
    QImageReader reader(QString::fromStdString(platform::ResolvePath(platform::Trim(path))));
    // The format is taken from the file's bytes, so a PNG named logo.bmp still loads.
    reader.setDecideFormatFromContent(true);
    return QPixmap::fromImage(reader.read());
}

// Fills the whole box without keeping proportions: a 400 by 400 picture becomes 160 by 120 in the
// form's logo box, while the start face shrinks the same picture in proportion.
void ShowStretched(QLabel* box, const std::string& path)
{
    QPixmap p = LoadPicture(path);
    if (p.isNull()) return;
    box->setPixmap(p.scaled(box->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Reads the language into state::Settings.LanguageName, unlike fillFields, which reads it into
// ChosenLanguageName. The code page is set afterwards because it is derived from the name just
// read.
void ReadSettingsIntoProgram()
{
    ReadSoftwareSettings(state::Program.GeneralDirName, state::Settings.CompanyName, state::Settings.CompanyAddress, state::Settings.CompanyTelFax, state::Settings.LanguageName, state::Settings.AccuracySetting,
                         state::Settings.RoundSteelLength, state::Settings.CalculationCode, state::Settings.LogoPicturePath);
    app::ApplyLanguageCodePage();
}

// Element 0 is a filler so that an index equals the number of its radio button. The names must
// stay in capitals: fillFields compares them with an upper-cased name.
const char* const LanguageNames[4] = {"", "ENGLISH", "ARABIC", "HEBREW"};

} // namespace

// Builds the widgets only. Captions and values come from fillFields, and the panel stays hidden
// until that has run.
Gsetting::Gsetting(QWidget* parent) : QDialog(parent)
{
    setObjectName("Gsetting");
    setProperty("tag", "Gsetting");
    state::Project.FormPath = state::Project.Path;
    prompts_ = shell::LoadFormPrompts("GNRL", 168, 17);

    auto* outer = new QVBoxLayout(this);
    frmMain_ = new QGroupBox(this);
    frmMain_->setObjectName("FRMMAIN");
    // The panel keeps the ordinary window colours on the form's dark back colour.
    // Each colour group is set apart: a language that cannot be chosen shows greyed.
    QPalette panel = QApplication::palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (auto role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text, QPalette::Button,
                          QPalette::ButtonText})
            panel.setColor(group, role, QApplication::palette().color(group, role));
    frmMain_->setPalette(panel);
    frmMain_->setAutoFillBackground(true);
    frmMain_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    frmMain_->hide();
    outer->addWidget(frmMain_, 0, Qt::AlignCenter);

    auto* grid = new QGridLayout(frmMain_);
    // Labels 1 to 3 belong to the company lines, 4 to the language, 5 to the accuracy and 6 to the
    // steel length. Label 0 belongs to the calculation code, which stands below them in grid row
    // 6.
    for (int i = 0; i < 7; ++i) {
        lbl_[static_cast<std::size_t>(i)] = new QLabel(frmMain_);
        lbl_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("LBL%1").arg(i));
    }
    for (int i = 1; i <= 3; ++i) {
        auto* t = new QLineEdit(frmMain_);
        t->setObjectName(QStringLiteral("TXT%1").arg(i));
        // The limit also cuts text set by the program: a line of 30 characters in the settings
        // file shows its first 25, and a save then writes those 25.
        t->setMaxLength(25);
        t->setMinimumWidth(280);
        company_[static_cast<std::size_t>(i)] = t;
        grid->addWidget(lbl_[static_cast<std::size_t>(i)], i - 1, 0);
        grid->addWidget(t, i - 1, 1);
    }
    auto* lngPnl = new QWidget(frmMain_);
    lngPnl->setObjectName("LngPnl");
    auto* lngRow = new QHBoxLayout(lngPnl);
    lngRow->setContentsMargins(0, 0, 0, 0);
    // The languages and the calculation codes each have a button group, so checking a button in
    // one never unchecks a button in the other.
    auto* lngGroup = new QButtonGroup(this);
    for (int i = 1; i <= 3; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(LanguageNames[i]), lngPnl);
        o->setObjectName(QStringLiteral("LngOpt%1").arg(i));
        lngGroup->addButton(o);
        lngRow->addWidget(o);
        language_[static_cast<std::size_t>(i)] = o;
    }
    // Why a language cannot be chosen, under the languages.
    languageNote_ = new QLabel(lngPnl);
    languageNote_->setObjectName("LngNote");
    languageNote_->setWordWrap(true);
    languageNote_->hide();
    auto* lngColumn = new QVBoxLayout;
    lngColumn->addWidget(lngPnl);
    lngColumn->addWidget(languageNote_);
    grid->addWidget(lbl_[4], 3, 0, Qt::AlignTop);
    grid->addLayout(lngColumn, 3, 1);
    accuracy_ = new structure::forms::NumberBox("TXT5", structure::forms::DigitsOnly, 1, frmMain_);
    steel_ = new structure::forms::NumberBox("TXT6", structure::forms::DigitsOnly, 2, frmMain_);
    for (auto* b : {accuracy_, steel_}) b->setMaximumWidth(60);
    grid->addWidget(lbl_[5], 4, 0);
    grid->addWidget(accuracy_, 4, 1, Qt::AlignLeft);
    grid->addWidget(lbl_[6], 5, 0);
    grid->addWidget(steel_, 5, 1, Qt::AlignLeft);
    auto* codeRow = new QHBoxLayout;
    auto* codeGroup = new QButtonGroup(this);
    for (int i = 1; i <= 2; ++i) {
        auto* o = new QRadioButton(frmMain_);
        o->setObjectName(QStringLiteral("OptCode%1").arg(i));
        codeGroup->addButton(o);
        codeRow->addWidget(o);
        code_[static_cast<std::size_t>(i)] = o;
        // Choosing a code takes effect at once; leaving without saving reads the file's code back.
        connect(o, &QRadioButton::clicked, this, [i] { state::Settings.CalculationCode = static_cast<int16_t>(i); });
    }
    grid->addWidget(lbl_[0], 6, 0);
    grid->addLayout(codeRow, 6, 1);

    logo_ = new QLabel(frmMain_);
    logo_->setObjectName("Logopic");
    logo_->setFrameShape(QFrame::Box);
    // The fixed size gives the label its final size at once. fillFields scales the logo to that
    // size before the form is shown and laid out.
    logo_->setFixedSize(160, 120);
    select_ = new QPushButton(frmMain_);
    select_->setObjectName("Slctpict");
    clear_ = new QPushButton(frmMain_);
    clear_->setObjectName("Clrpict");
    auto* logoColumn = new QVBoxLayout;
    logoColumn->addWidget(logo_);
    logoColumn->addWidget(select_);
    logoColumn->addWidget(clear_);
    logoColumn->addStretch();
    // The logo column spans grid rows 0 to 6 beside the fields, which leaves row 7 for the buttons
    // across all three columns.
    grid->addLayout(logoColumn, 0, 2, 7, 1);

    save_ = new QPushButton(frmMain_);
    save_->setObjectName("csave");
    exit_ = new QPushButton(frmMain_);
    exit_->setObjectName("exitm");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(exit_);
    grid->addLayout(buttons, 7, 0, 1, 3);

    connect(select_, &QPushButton::clicked, this, &Gsetting::Slctpict);
    connect(clear_, &QPushButton::clicked, this, &Gsetting::Clrpict);
    connect(save_, &QPushButton::clicked, this, &Gsetting::csave);
    connect(exit_, &QPushButton::clicked, this, &Gsetting::exitm);

    SetStatusLabels("Gsetting");
    shell::forms::PlaceChildForm(this);
    shell::forms::SetControlFonts(this);
}

QString Gsetting::prompt(int k) const { return structure::forms::PromptText(prompts_, k); }

// Reads the file again, so the form starts from what is stored. The language goes to
// ChosenLanguageName, and the running program keeps its own language while the form is open.
void Gsetting::fillFields()
{
    ReadSoftwareSettings(state::Program.GeneralDirName, state::Settings.CompanyName, state::Settings.CompanyAddress, state::Settings.CompanyTelFax, ChosenLanguageName,
                         state::Settings.AccuracySetting, state::Settings.RoundSteelLength, state::Settings.CalculationCode, state::Settings.LogoPicturePath);
    // Label i takes prompt i + 2, so label 1 shows prompt 3 and label 6 shows prompt 8. Changing
    // the order of the prompt lines changes the captions.
    for (int i = 1; i <= 6; ++i) lbl_[static_cast<std::size_t>(i)]->setText(prompt(i + 2));
    lbl_[0]->setText(prompt(12));
    code_[1]->setText(prompt(13));
    code_[2]->setText(prompt(14));
    select_->setText(prompt(15));
    clear_->setText(prompt(16));
    save_->setText(GlobalText(37));
    exit_->setText(GlobalText(41));
    // The test keeps the index inside the array. With any other stored code neither button is
    // checked, and csave brings the value into range.
    if (state::Settings.CalculationCode == 1 || state::Settings.CalculationCode == 2) code_[static_cast<std::size_t>(state::Settings.CalculationCode)]->setChecked(true);
    company_[1]->setText(platform::ToUnicode(state::Settings.CompanyName));
    company_[2]->setText(platform::ToUnicode(state::Settings.CompanyAddress));
    company_[3]->setText(platform::ToUnicode(state::Settings.CompanyTelFax));
    // Kept in capitals and trimmed for two comparisons: below, to find the button to check, and in
    // exitm, to see whether the language changed. "English" and "ENGLISH" therefore count as the
    // same language.
    languageOnEntry_ = platform::UCase(platform::Trim(ChosenLanguageName));
    // Only a language whose prompt files are installed can be chosen; the one in the settings stays shown.
    // Those without one are shown disabled, with the reason beside them and on each.
    const QString notInstalled = prompt(9);
    bool anyMissing = false;
    for (int i = 1; i <= 3; ++i) {
        QRadioButton* option = language_[static_cast<std::size_t>(i)];
        const bool current = languageOnEntry_ == LanguageNames[i];
        if (current) option->setChecked(true);
        const bool choosable = current || basedll::PromptFilesInstalled(state::Program.Path, LanguageNames[i]);
        option->setEnabled(choosable);
        option->setToolTip(choosable ? QString() : notInstalled);
        anyMissing = anyMissing || !choosable;
    }
    languageNote_->setText(notInstalled);
    // The note appears when at least one language is disabled, and only if the prompt gives a
    // reason to show.
    languageNote_->setVisible(anyMissing && !notInstalled.isEmpty());
    accuracy_->setText(QString::number(state::Settings.AccuracySetting));
    steel_->setText(QString::number(state::Settings.RoundSteelLength));
    ShowStretched(logo_, state::Settings.LogoPicturePath);
    frmMain_->show();
}

void Gsetting::START()
{
    fillFields();
    exec();
}

// The current path is handed over before the picker is built, because its constructor opens on
// that file. After Cancel the same path comes back, so the assignment changes nothing. The new
// path is in memory only until csave writes it.
void Gsetting::Slctpict()
{
    PickedPicturePath = state::Settings.LogoPicturePath;
    PicView picker(this);
    picker.exec();
    state::Settings.LogoPicturePath = PickedPicturePath;
    ShowStretched(logo_, state::Settings.LogoPicturePath);
}

// The file keeps its logo path until csave. The start face is cleared here because DrawFace loads
// a logo when a path is set but does not remove the old one when the path is empty.
void Gsetting::Clrpict()
{
    PickedPicturePath.clear();
    state::Settings.LogoPicturePath.clear();
    logo_->clear();
    if (MdiQEZ* main = ProgramWindow()) main->face()->clearLogo();
}

// Gathers the fields into the settings, writes them, and leaves only if the write succeeded.
void Gsetting::csave()
{
    // With no code chosen and 0 in the file, 1 is saved; a stored 5 becomes 2.
    state::Settings.CalculationCode = std::clamp<int16_t>(state::Settings.CalculationCode, 1, 2);
    state::Settings.CompanyName = platform::FromUnicode(company_[1]->text());
    state::Settings.CompanyAddress = platform::FromUnicode(company_[2]->text());
    state::Settings.CompanyTelFax = platform::FromUnicode(company_[3]->text());
    // If no button is checked, ChosenLanguageName keeps the name fillFields read.
    for (int i = 1; i <= 3; ++i)
        if (language_[static_cast<std::size_t>(i)]->isChecked()) ChosenLanguageName = LanguageNames[i];
    // A box left empty keeps its setting: an empty box is no number, and 0 digits or a 0 cm step is a choice
    // of its own that nobody made.
    if (!accuracy_->text().trimmed().isEmpty())
        state::Settings.AccuracySetting = static_cast<int16_t>(platform::Val(platform::FromUnicode(accuracy_->text())));
    if (!steel_->text().trimmed().isEmpty())
        state::Settings.RoundSteelLength = static_cast<int16_t>(platform::Val(platform::FromUnicode(steel_->text())));
    // Reached when the file named no language and none was chosen. exitm then sees "ENGLISH"
    // against an empty entry name and reloads the main window's texts.
    if (platform::Trim(ChosenLanguageName).empty()) ChosenLanguageName = "English";
    if (!WriteSoftwareSettings(state::Program.GeneralDirName, state::Settings.CompanyName, state::Settings.CompanyAddress, state::Settings.CompanyTelFax, ChosenLanguageName,
                               state::Settings.AccuracySetting, state::Settings.RoundSteelLength, state::Settings.CalculationCode, state::Settings.LogoPicturePath)) {
        // The form stays open with the typed values, so the user can try again or leave.
        platform::ui::MsgBox(GlobalText(113), platform::ui::OkOnly | platform::ui::Exclamation, windowTitle(), this);
        return;
    }
    // The start face shows the logo and all three company lines as saved.
    if (MdiQEZ* main = ProgramWindow()) main->BuildFace();
    exitm();
}

// The settings are read first because ReadAllPrompts takes its language from
// state::Settings.LanguageName, which csave does not set itself. Without a save ChosenLanguageName
// still equals the entry language, and no texts are reloaded.
void Gsetting::exitm()
{
    ReadSettingsIntoProgram();
    shell::forms::UnloadChildForm(this);
    if (platform::UCase(platform::Trim(ChosenLanguageName)) != languageOnEntry_)
        if (MdiQEZ* main = ProgramWindow()) main->ReadAllPrompts();
}

void Gsetting::changeEvent(QEvent* e)
{
    // Once unload has given the status labels back to the main window, a late activation event
    // must not put this form's name there again.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !unloaded_) SetStatusLabels("Gsetting");
    QDialog::changeEvent(e);
}

// QDialog sends accept, reject and the Esc key through done, so the clean-up in unload runs for
// these too, not only for the exit button.
void Gsetting::done(int r)
{
    unload();
    QDialog::done(r);
}

// The flag lets the body run once, however many ways of closing lead here. It is set before the
// labels change, so changeEvent already sees the form as closed.
void Gsetting::unload()
{
    if (unloaded_) return;
    unloaded_ = true;
    prompts_.clear();
    ReadSettingsIntoProgram();
    SetStatusLabels(shell::forms::MainWindowState.Tag);
}

// The logo picker.

const QStringList& PicView::PicturePatterns()
{
    static const QStringList patterns = {"*.emf", "*.wmf", "*.jpg", "*.rle", "*.bmp", "*.ico", "*.pcx", "*.gif",
                                         "*.png", "*.jpeg"};
    return patterns;
}

// Opens on the folder of PickedPicturePath with that file selected and previewed, or on the
// program folder when the path is blank or its file is gone.
PicView::PicView(QWidget* parent) : QDialog(parent)
{
    setObjectName("PicView");
    setWindowTitle("Select Logo");
    auto* grid = new QGridLayout(this);
    drives_ = new formsdll::forms::DriveList(this);
    drives_->setObjectName("Drive1");
    folders_ = new formsdll::forms::FolderList(this);
    folders_->setObjectName("Dir1");
    files_ = new QListWidget(this);
    files_->setObjectName("File1");
    files_->setProperty("controlKind", "FileListBox");
    preview_ = new QLabel(this);
    preview_->setObjectName("open");
    preview_->setFrameShape(QFrame::Box);
    preview_->setFixedSize(200, 160);
    path_ = new QLabel(this);
    path_->setObjectName("Label1");
    path_->setFrameShape(QFrame::Box);
    auto* ok = new QPushButton(GlobalText(35), this);
    ok->setObjectName("CmdOk");
    auto* cancel = new QPushButton(GlobalText(41), this);
    cancel->setObjectName("CmdCncl");
    grid->addWidget(drives_, 0, 0);
    grid->addWidget(folders_, 1, 0);
    grid->addWidget(files_, 0, 1, 2, 1);
    grid->addWidget(preview_, 0, 2, 2, 1);
    grid->addWidget(path_, 2, 0, 1, 3);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    grid->addLayout(row, 3, 0, 1, 3);

    formsdll::forms::ConnectFolderLists(drives_, folders_, nullptr);
    connect(folders_, &formsdll::forms::FolderList::pathChanged, this, &PicView::fillFiles);
    connect(files_, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { showFile(i->text()); });
    // A double click previews just as a single click does; only the OK button accepts the choice.
    connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { showFile(i->text()); });
    connect(ok, &QPushButton::clicked, this, &PicView::CmdOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    shell::forms::SetControlFonts(this);

    const std::string picked = platform::Trim(PickedPicturePath);
    if (!picked.empty() && platform::FileExists(picked)) {
        const QString full = QString::fromStdString(platform::ResolvePath(picked));
        QFileInfo info(full);
        drives_->setDriveOf(info.absolutePath());
        folders_->setPath(info.absolutePath());
        // fillFiles empties the list first, so it does no harm if the folder list's signal has
        // filled it already.
        fillFiles(info.absolutePath());
        for (int i = 0; i < files_->count(); ++i)
            if (files_->item(i)->text().compare(info.fileName(), Qt::CaseInsensitive) == 0) {
                // Selecting a row in code does not emit itemClicked, so showFile is called
                // directly to set the path and the preview.
                files_->setCurrentRow(i);
                showFile(files_->item(i)->text());
                break;
            }
    } else {
        const QString program = QString::fromStdString(state::Program.Path);
        drives_->setDriveOf(program);
        folders_->setPath(program);
        fillFiles(program);
    }
}

// Gathers the names pattern by pattern and skips one already in the list, so a file that two
// patterns find appears once.
void PicView::fillFiles(const QString& folder)
{
    files_->clear();
    QStringList names;
    for (const QString& pattern : PicturePatterns())
        for (const std::string& n : platform::ListFiles(folder.toStdString(), pattern.toStdString()))
            if (!names.contains(QString::fromStdString(n))) names << QString::fromStdString(n);
    // Without the sort the names would stand grouped by pattern, with b.bmp before a.png.
    names.sort(Qt::CaseInsensitive);
    files_->addItems(names);
}

// The path label is more than display: CmdOk reads the chosen path from it, so it is set even when
// no preview can be shown.
void PicView::showFile(const QString& name)
{
    QString folder = folders_->path();
    // A root such as "C:/" already ends in a slash and gets no second one, while "C:/Logos" and
    // "a.png" give "C:/Logos/a.png".
    QString full = folder.endsWith('/') ? folder + name : folder + '/' + name;
    path_->setText(full);
    QPixmap p = LoadPicture(full.toStdString());
    // A picture this system cannot read shows no preview; it may still be chosen.
    if (p.isNull()) preview_->clear();
    else preview_->setPixmap(p.scaled(preview_->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Stores the path before accept, since Slctpict reads PickedPicturePath as soon as exec returns.
void PicView::CmdOk()
{
    PickedPicturePath = platform::Trim(path_->text().toStdString());
    accept();
}

} // namespace app::forms
