/*
 * Runs a modal text editor over one file at a time. START builds the window, hands it
 * EditorFilePath through showFile and blocks in exec until Exit closes the dialog. The constructor
 * leaves the text box hidden and Save off; showFile fills the box and turns Save on. It also keeps
 * the path and whether reading failed, and save relies on both, so showFile has to run first. The
 * box holds bare line feeds and the disk CR LF, converted on the way in and out.
 */
#include "shell/forms/EditAsc.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Units.h"
#include "platform/ui/Dialogs.h"
#include "state/Prompts.h"
#include "shell/forms/FormServices.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace shell::forms {

namespace {

// A caption from a prompt array, or the English text when the prompts are not loaded.
QString Caption(const state::PromptArray& prompts, std::size_t k, const char* english)
{
    if (k < prompts.size()) {
        std::string t = platform::Trim(prompts[k]);
        // A prompt that is there but blank counts as missing too.
        if (!t.empty()) return platform::ToUnicode(t);
    }
    return QString::fromLatin1(english);
}

// The box shows lines ended by '\n'; the file holds CR LF. The one line end that saving adds after the text is
// taken off again when the file is read, so that reading and saving leave a file as it was.
QString TextOfFile(const std::string& bytes)
{
    QString t = platform::ToUnicode(bytes);
    // The pairs go first, or each CR LF would end up as two line feeds. "A\r\nB\r\n" becomes
    // "A\nB\n" here and "A\nB" after the chop.
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    if (t.endsWith('\n')) t.chop(1);
    return t;
}

} // namespace

EditAsc::EditAsc(QWidget* parent) : QDialog(parent)
{
    buildWindow();
}

void EditAsc::buildWindow()
{
    setWindowTitle("EditAscii");
    setObjectName("EDITASC");
    // Fixed in place, without a control box: the window is left by its Exit command.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* file = bar->addMenu(Caption(state::Prompts.Global, 46, "File"));
    toolbar_ = new QToolBar(this);
    layout->addWidget(toolbar_);

    struct Item {
        const char* key;
        QString caption;
        const char* tip;
        QStyle::StandardPixmap icon;
    };
    const Item items[] = {
        {"new", Caption(state::Prompts.Global, 61, "New"), "New", QStyle::SP_FileIcon},
        {"open", Caption(state::Prompts.Global, 62, "Open"), "Open", QStyle::SP_DialogOpenButton},
        {"print", Caption(state::Prompts.Global, 40, "Print"), "Print", QStyle::SP_FileDialogDetailedView},
        {"delete", Caption(state::Prompts.Global, 38, "Delete"), "Delete", QStyle::SP_TrashIcon},
        {"save", Caption(state::Prompts.Global, 37, "Save"), "Save", QStyle::SP_DialogSaveButton},
        {"saveas", Caption(state::Prompts.Graphics, 13, "Save As"), "Save as", QStyle::SP_DriveFDIcon},
        {"exit", Caption(state::Prompts.Global, 41, "Exit"), "Exit", QStyle::SP_DialogCloseButton},
    };
    for (const Item& it : items) {
        auto* a = new QAction(style()->standardIcon(it.icon), it.caption, this);
        a->setToolTip(it.tip);
        a->setObjectName(it.key);
        commands_[it.key] = a;
        toolbar_->addAction(a);
        file->addAction(a);
        if (QString(it.key) == "new") {
            // A row of dashes serves as the dividing line; it is disabled so that it cannot be
            // chosen, and stays out of commands_ and the toolbar.
            QAction* line = file->addAction(QString(19, '-'));
            line->setEnabled(false);
        }
    }
    // Operator [] would insert a null action for an unknown key, so the keys here and in showFile
    // must be spelt as in the items table.
    for (const char* key : {"print", "delete", "save", "saveas"}) commands_[key]->setEnabled(false);
    connect(commands_["save"], &QAction::triggered, this, [this] { save(); });
    connect(commands_["exit"], &QAction::triggered, this, [this] { close(); });

    text_ = new QPlainTextEdit(this);
    text_->setObjectName("TXTBOXSHOW");
    QFont f("Courier New");
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(QApplication::font().pointSizeF());
    text_->setFont(f);
    QPalette pal = text_->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    text_->setPalette(pal);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setVisible(false);
    layout->addWidget(text_, 1);

    if (QScreen* screen = QApplication::primaryScreen()) {
        // The window fills the work area below a strip of 630 twips. At 96 pixels to the inch the
        // strip is 42 pixels, so an area 1040 high leaves 998; the height does not drop below 200.
        QRect area = screen->availableGeometry();
        setGeometry(area.left(), area.top() + platform::TwipsToPixelsY(630), area.width(),
                    std::max(200, area.height() - platform::TwipsToPixelsY(630)));
    }
}

QAction* EditAsc::command(const QString& key) const
{
    auto it = commands_.find(key);
    // Uses find, not [], so that asking for an unknown key gives null and adds nothing to the map.
    return it == commands_.end() ? nullptr : it->second;
}

void EditAsc::showFile(const std::string& path)
{
    path_ = path;
    commands_["new"]->setEnabled(false);
    commands_["open"]->setEnabled(false);
    commands_["save"]->setEnabled(true);

    std::string bytes;
    // Cleared for each file, so that one failed read does not block saving the next. A path where
    // nothing exists leaves it false: the box opens empty and Save may create the file.
    readFailed_ = false;
    if (platform::FileExists(path)) {
        if (!platform::ReadWholeFile(path, bytes)) {
            readFailed_ = true;
            bytes.clear();
        }
    } else if (platform::PathExists(path)) {
        readFailed_ = true;  // a folder, say: nothing to show and nothing to write over
    }
    text_->setPlainText(TextOfFile(bytes));
    text_->setVisible(true);
}

bool EditAsc::save()
{
    if (readFailed_) {
        platform::ui::MsgBox(GnrlText(1488) + "\n" + QString::fromStdString(path_),
                   platform::ui::OkOnly | platform::ui::Exclamation, windowTitle(), this);
        return false;
    }
    QString t = text_->toPlainText();
    t.replace('\n', "\r\n");
    // The added line end is the one TextOfFile takes off: "A\nB" in the box is written as
    // "A\r\nB\r\n". After a failure the box keeps its text, so Save can be tried again.
    if (!platform::WriteFileAtomic(path_, platform::FromUnicode(t) + "\r\n")) {
        platform::ui::MsgBox(GnrlText(1489) + "\n" + QString::fromStdString(path_), platform::ui::OkOnly | platform::ui::Exclamation,
                   windowTitle(), this);
        return false;
    }
    return true;
}

void EditAsc::START()
{
    EditAsc w(QApplication::activeWindow());
    w.showFile(EditorFilePath);
    w.exec();
}

void EditAsc::START(const std::string& path)
{
    EditorFilePath = path;
    START();
}

} // namespace shell::forms
