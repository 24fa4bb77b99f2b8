/*
 * Builds a modal text editor around one text box, with menus and a toolbar that call the same
 * commands. Loading turns an RTF or plain file into the box's document, and saving turns it back,
 * with the file name's ending choosing the format each way. The RTF header and page setup cannot
 * live in the box, so they are held beside it from load to save. Edits set a changed flag that
 * New, Open and closing consult before they discard text. Cursor moves copy the format at the
 * cursor into the toolbar, and the toolbar merges its settings into the text; a second flag stops
 * the first from setting off the second.
 */
#include "shell/forms/FrmEdit.h"

#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Units.h"
#include "platform/ui/Dialogs.h"
#include "state/Project.h"
#include "shell/forms/RtfTextDocument.h"
#include "shell/rtf/RtfReader.h"
#include "shell/rtf/RtfWriter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace shell::forms {

namespace {

// openDocument compares the window title with this prefix plus the path, so the caption is working
// state as well as display.
const QString CaptionPrefix = QStringLiteral("Text Editor: ");
// Labels and patterns alternate, parted by bars. Both the Open and the Save As dialogs use this
// list.
const QString FileFilter = QStringLiteral("Rich Text Format Files (*.rtf)|*.rtf|Text Files (*.txt)|*.txt");

// These two are shared by every editor window in the process. While one is empty, the command
// concerned falls back to the default printer or the standard colour dialog.
FrmEdit::PrintHandler g_print;
FrmEdit::ColourChooser g_chooseColour;

// Looks at the last four characters without regard to case, so "Report.Rtf" counts as rich text.
// Loading and saving both decide by this test, which keeps a file's content in step with its name.
bool IsRtfName(const QString& path) { return path.right(4).toUpper() == ".RTF"; }
bool IsTextName(const QString& path) { return path.right(4).toUpper() == ".TXT"; }

void PrintOnDefaultPrinter(QTextDocument& doc)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return;  // no printer: the command ends without a word
    QPrinter printer(info, QPrinter::HighResolution);
    doc.print(&printer);
}

std::optional<QColor> ChooseWithDialog(std::optional<QColor> start, QWidget* parent)
{
    // The dialog needs some starting colour, so black stands in when none is given. It returns an
    // invalid colour when cancelled, which becomes an empty result here.
    QColor c = QColorDialog::getColor(start.value_or(Qt::black), parent);
    if (!c.isValid()) return std::nullopt;
    return c;
}

// One attribute over a selection: the value, or mixed when the selection holds more than one.
template <class T>
struct Uniform {
    // The first value added. It stays set after the attribute turns out to be mixed, so callers
    // ask known() before using it.
    std::optional<T> value;
    bool mixed = false;
    // Mixed is final: adding 9, 12 and 9 again gives mixed at the second value, and the third is
    // ignored.
    void add(const T& v)
    {
        if (mixed) return;
        if (!value) value = v;
        else if (!(*value == v)) mixed = true;
    }
    // False in two cases: nothing was added, or the values differed.
    bool known() const { return value && !mixed; }
};

// Gathers the toolbar's attributes and the text colour over one or more runs of text, each judged
// separately. A selection can thus be all bold and still mixed in size.
struct SelectionFormat {
    Uniform<QString> font;
    Uniform<double> size;
    Uniform<bool> bold, italic, underline, strike;
    Uniform<QRgb> color;

    // A run's format holds only the properties that were set on it. Family, size, weight and
    // italic fall back to the document's default font, and colour to black, so unformatted text
    // still compares with formatted text.
    void add(const QTextCharFormat& f, const QFont& base)
    {
        const QStringList fam = f.fontFamilies().toStringList();
        font.add(!fam.isEmpty() && !fam.front().isEmpty() ? fam.front() : base.family());
        // An unset point size reads as 0, hence the test for a positive number.
        size.add(f.fontPointSize() > 0 ? f.fontPointSize() : base.pointSizeF());
        // Weights above Medium count as bold: DemiBold does, Medium does not. The toolbar can show
        // only on or off.
        bold.add(f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() > QFont::Medium : base.bold());
        italic.add(f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : base.italic());
        underline.add(f.fontUnderline());
        strike.add(f.fontStrikeOut());
        color.add(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().rgb() : QColor(Qt::black).rgb());
    }
};

// Walks the text blocks from the one holding the selection's start and adds the format of every
// fragment that overlaps the selection. Without a selection, the result is the format at the
// cursor.
SelectionFormat ReadSelection(const QTextCursor& cursor)
{
    SelectionFormat s;
    const QTextDocument* doc = cursor.document();
    const QFont base = doc->defaultFont();
    if (!cursor.hasSelection()) {
        s.add(cursor.charFormat(), base);
        return s;
    }
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // The selection is half open. For a selection from 5 to 10, a fragment at 2 of length
            // 3 ends at 5 and is skipped, as is one that starts at 10.
            if (f.position() + f.length() <= start || f.position() >= end) continue;
            s.add(f.charFormat(), base);
        }
    }
    // A selection that spans only empty paragraphs has no fragments. The cursor's format is used
    // then, so the result always holds at least one value.
    if (!s.font.value) s.add(cursor.charFormat(), base);
    return s;
}

} // namespace

void FrmEdit::SetPrintHandler(PrintHandler handler) { g_print = std::move(handler); }
void FrmEdit::SetColourChooser(ColourChooser chooser) { g_chooseColour = std::move(chooser); }

// The order matters: buildMenus needs the layout, and fillFontBoxes ends by writing to the text
// box and reading the style buttons, so all of them must exist first. The text box's signals are
// connected last, so that this setup is not taken for an edit.
FrmEdit::FrmEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmEdit");
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    txtEdit_ = new QTextEdit(this);
    txtEdit_->setObjectName("txtEdit");
    txtEdit_->setAcceptRichText(true);
    buildMenus();
    buildToolbar();
    layout->addWidget(toolbar_);
    layout->addWidget(txtEdit_, 1);

    // A right margin of twice the screen's width: lines do not wrap at the window's edge.
    const int screenWidth = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry().width() : 1024;
    txtEdit_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // A 1920 pixel wide screen gives lines of 3840 pixels; with no screen known, the width is
    // 2048.
    txtEdit_->setLineWrapColumnOrWidth(2 * screenWidth);

    setCaption(QString());
    // This name has neither the .rtf nor the .txt ending, so a first save from the toolbar asks
    // for a file name.
    documentPath_ = QString::fromStdString(state::Project.Path) + "/Untitled";
    fillFontBoxes();

    connect(txtEdit_, &QTextEdit::textChanged, this, [this] { documentChanged_ = true; });
    connect(txtEdit_, &QTextEdit::cursorPositionChanged, this, &FrmEdit::showSelectionFormat);
    connect(txtEdit_, &QTextEdit::selectionChanged, this, &FrmEdit::showSelectionFormat);
    documentChanged_ = false;
}

int FrmEdit::message(const QString& text, int buttons)
{
    return platform::ui::MsgBox(text, buttons, QApplication::applicationName().isEmpty()
                                         ? QStringLiteral("VELQO - Text Editor")
                                         : QApplication::applicationName() + " - Text Editor",
                      this);
}

void FrmEdit::buildMenus()
{
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    // Creates an item, connects it and files it under its object name, the key by which menuItem
    // finds it. The slot's type is left open so that each call can pass its own lambda.
    auto item = [this](QMenu* menu, const QString& name, const QString& caption, auto slot) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        menuItems_[name] = a;
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    fileMenu_ = bar->addMenu("&File");
    item(fileMenu_, "mnuFileItem0", "&New", [this] { newDocument(); });
    item(fileMenu_, "mnuFileItem1", "&Open", [this] { openCommand(); });
    item(fileMenu_, "mnuFileItem2", "Save &As", [this] { saveAs(false); });
    item(fileMenu_, "mnuFileItem3", "&Print", [this] { printDocument(); });
    fileMenu_->addSeparator();
    item(fileMenu_, "mnuFileItem5", "E&xit", [this] { close(); });
    // Entries for opened documents are appended to the end of this menu, so they land below this
    // separator. addRecentFile shows it with the first one.
    recentSeparator_ = fileMenu_->addSeparator();
    recentSeparator_->setVisible(false);

    editMenu_ = bar->addMenu("&Edit");
    item(editMenu_, "mnuEditItem0", "Cu&t", [this] { cut(); });
    item(editMenu_, "mnuEditItem1", "C&opy", [this] { copy(); });
    item(editMenu_, "mnuEditItem2", "&Pase", [this] { paste(); });
    item(editMenu_, "mnuEditItem3", "&Undo", [] {})->setEnabled(false);
    // Cut and Copy are set afresh each time the menu opens, so selection changes need not be
    // followed in between.
    connect(editMenu_, &QMenu::aboutToShow, this, [this] {
        const bool selected = txtEdit_->textCursor().hasSelection();
        menuItems_["mnuEditItem0"]->setEnabled(selected);
        menuItems_["mnuEditItem1"]->setEnabled(selected);
        menuItems_["mnuEditItem2"]->setEnabled(true);
    });

    QMenu* settings = bar->addMenu("&Settings");
    QMenu* colors = settings->addMenu("&Colors");
    item(colors, "mnuColorsItem0", "&Font Color", [this] { fontColor(); });
    item(colors, "mnuColorsItem1", "&Back Color", [this] { backColor(); });
}

void FrmEdit::buildToolbar()
{
    toolbar_ = new QToolBar(this);
    // One row of the toolbar's description. The key is both the object name and the index into
    // buttons_.
    struct Button {
        const char* key;
        const char* tip;
        QStyle::StandardPixmap icon;  // SP_CustomBase: a text button
        const char* text;
        bool check;
    };
    auto add = [this](const Button& b) {
        QAction* a = b.icon == QStyle::SP_CustomBase ? toolbar_->addAction(b.text)
                                                      : toolbar_->addAction(style()->standardIcon(b.icon), b.text);
        a->setObjectName(b.key);
        a->setToolTip(b.tip);
        a->setCheckable(b.check);
        buttons_[b.key] = a;
        return a;
    };
    toolbar_->addSeparator();
    add({"new", "New File", QStyle::SP_FileIcon, "New", false});
    add({"open", "Open File", QStyle::SP_DialogOpenButton, "Open", false});
    add({"save", "Save File", QStyle::SP_DialogSaveButton, "Save", false});
    add({"print", "Print File", QStyle::SP_FileDialogDetailedView, "Print", false});
    toolbar_->addSeparator();
    add({"cut", "Cut", QStyle::SP_CustomBase, "Cut", false});
    add({"copy", "Copy", QStyle::SP_CustomBase, "Copy", false});
    add({"paste", "Paste", QStyle::SP_CustomBase, "Paste", false});
    toolbar_->addSeparator();
    combo1_ = new QComboBox(toolbar_);
    combo1_->setObjectName("Combo1");
    combo1_->setToolTip("Font Name");
    combo1_->setEditable(true);
    combo1_->lineEdit()->setReadOnly(true);  // a font is chosen from the list, never typed
    // A twip is 1/1440 inch, so 1500 twips come to about 100 pixels at 96 dpi. The added pixels
    // widen the box beyond that.
    combo1_->setFixedWidth(platform::TwipsToPixelsX(1500) + 40);
    toolbar_->addWidget(combo1_);
    combo2_ = new QComboBox(toolbar_);
    combo2_->setObjectName("Combo2");
    combo2_->setToolTip("Font Size");
    combo2_->setEditable(true);
    combo2_->setFixedWidth(platform::TwipsToPixelsX(700) + 30);
    toolbar_->addWidget(combo2_);
    toolbar_->addSeparator();
    add({"bold", "Bold", QStyle::SP_CustomBase, "B", true});
    add({"italic", "Italic", QStyle::SP_CustomBase, "I", true});
    add({"undrln", "Under line", QStyle::SP_CustomBase, "U", true});
    add({"strikthr", "Strik thru", QStyle::SP_CustomBase, "S", true});
    toolbar_->addSeparator();
    add({"fontclr", "Font color", QStyle::SP_CustomBase, "Font color", false});
    add({"backclr", "Back color", QStyle::SP_CustomBase, "Back color", false});
    toolbar_->addSeparator();
    toolbar_->addSeparator();
    add({"exit", "Exit", QStyle::SP_DialogCloseButton, "Exit", false});

    connect(buttons_["new"], &QAction::triggered, this, [this] { newDocument(); });
    connect(buttons_["open"], &QAction::triggered, this, [this] { openCommand(); });
    connect(buttons_["save"], &QAction::triggered, this, [this] { saveAs(true); });
    connect(buttons_["print"], &QAction::triggered, this, [this] { printDocument(); });
    connect(buttons_["cut"], &QAction::triggered, this, [this] { cut(); });
    connect(buttons_["copy"], &QAction::triggered, this, [this] { copy(); });
    connect(buttons_["paste"], &QAction::triggered, this, [this] { paste(); });
    connect(buttons_["fontclr"], &QAction::triggered, this, [this] { fontColor(); });
    connect(buttons_["backclr"], &QAction::triggered, this, [this] { backColor(); });
    connect(buttons_["exit"], &QAction::triggered, this, [this] { close(); });
    for (const char* key : {"bold", "italic", "undrln", "strikthr"}) {
        const QString k = key;
        // The triggered signal comes from the user's action and not from setChecked.
        // showSelectionFormat can therefore update these buttons without the style being applied
        // back to the text.
        connect(buttons_[k], &QAction::triggered, this, [this, k](bool on) { applyStyle(k, on); });
    }
    // The activated signal is not sent when code changes the index, which is why resetFontState
    // calls applyFontName itself.
    connect(combo1_, QOverload<int>::of(&QComboBox::activated), this, &FrmEdit::applyFontName);
    // This signal also fires when code sets the text, so the flag must be up around such changes.
    // Otherwise merely moving the cursor would write a size into the document.
    connect(combo2_, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (!updatingBoxes_) applySizeText(t);
    });
    // Choosing the size already shown changes no text and sends no editTextChanged. This
    // connection applies it all the same, for instance over a selection of mixed sizes.
    connect(combo2_, QOverload<int>::of(&QComboBox::activated), this,
            [this](int i) { applySizeText(combo2_->itemText(i)); });
}

// The flag is raised because adding items can change an editable box's text. The name box starts
// empty, so a family's place in the list is also its row, and courierFontIndex_ can serve as a box
// index.
void FrmEdit::fillFontBoxes()
{
    updatingBoxes_ = true;
    const QStringList families = QFontDatabase::families();
    courierFontIndex_ = -1;
    for (int i = 0; i < families.size(); ++i) {
        combo1_->addItem(families[i]);
        if (families[i].trimmed().toUpper() == "COURIER NEW") courierFontIndex_ = i;
    }
    // Each entry has a leading space, which applySizeText trims before reading the number.
    for (int size = 8; size <= 72; ++size) combo2_->addItem(" " + QString::number(size));
    updatingBoxes_ = false;
    resetFontState();
}

// Puts boxes and text format back to Courier New 9. With a selection the merge alters the selected
// text and raises the changed flag, so the flag's earlier value is put back at the end.
void FrmEdit::resetFontState()
{
    txtEdit_->setVisible(false);
    const bool changed = documentChanged_;
    updatingBoxes_ = true;
    combo1_->setEditText("Courier New");
    combo2_->setEditText("9");
    updatingBoxes_ = false;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{"Courier New"});
    f.setFontPointSize(9);
    txtEdit_->mergeCurrentCharFormat(f);
    // The index is -1 when the family is not installed. The name then still stands in the box and
    // in the format merged above.
    if (courierFontIndex_ != -1) {
        combo1_->setCurrentIndex(courierFontIndex_);
        applyFontName(courierFontIndex_);
    }
    QTextCursor c = txtEdit_->textCursor();
    c.clearSelection();
    txtEdit_->setTextCursor(c);
    txtEdit_->setVisible(true);
    documentChanged_ = changed;
}

// Besides the family, this sets bold, italic, underline and strikeout from the buttons, so a
// selection takes on their state along with the font. Size and colour are not in the merged format
// and stay as they are.
void FrmEdit::applyFontName(int index)
{
    if (index < 0 || index >= combo1_->count()) return;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{combo1_->itemText(index)});
    f.setFontWeight(buttons_["bold"]->isChecked() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(buttons_["italic"]->isChecked());
    f.setFontUnderline(buttons_["undrln"]->isChecked());
    f.setFontStrikeOut(buttons_["strikthr"]->isChecked());
    txtEdit_->mergeCurrentCharFormat(f);
}

// Runs on every keystroke in the size box: typing 12 applies 1 first and then 12.
void FrmEdit::applySizeText(const QString& text)
{
    // The leading number of the text; sizes beyond what a font can take are held to the list's range.
    const double size = platform::Val(text.trimmed().toStdString());
    // An empty box or text without a positive number changes nothing, so the box can be cleared
    // while a new size is typed.
    if (!(size > 0)) return;
    QTextCharFormat f;
    // Only the upper end is limited: 2000 becomes 1638, while 100 passes although the list stops
    // at 72.
    f.setFontPointSize(std::min(size, 1638.0));
    txtEdit_->mergeCurrentCharFormat(f);
}

// Only the property named by the key is put in the format, so the merge leaves the other styles
// alone. An unknown key merges an empty format, which changes nothing.
void FrmEdit::applyStyle(const QString& key, bool on)
{
    QTextCharFormat f;
    if (key == "bold") f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    if (key == "italic") f.setFontItalic(on);
    if (key == "undrln") f.setFontUnderline(on);
    if (key == "strikthr") f.setFontStrikeOut(on);
    txtEdit_->mergeCurrentCharFormat(f);
}

// Runs on each cursor or selection change. An attribute that is mixed leaves its box or button as
// it was: over 9 and 12 point text, the size box keeps its last number.
void FrmEdit::showSelectionFormat()
{
    const bool changed = documentChanged_;
    updatingBoxes_ = true;
    const SelectionFormat s = ReadSelection(txtEdit_->textCursor());
    if (s.font.known()) combo1_->setEditText(*s.font.value);
    if (s.size.known()) combo2_->setEditText(QString::number(*s.size.value));
    if (s.bold.known()) buttons_["bold"]->setChecked(*s.bold.value);
    if (s.italic.known()) buttons_["italic"]->setChecked(*s.italic.value);
    if (s.underline.known()) buttons_["undrln"]->setChecked(*s.underline.value);
    if (s.strike.known()) buttons_["strikthr"]->setChecked(*s.strike.value);
    updatingBoxes_ = false;
    documentChanged_ = changed;
}

void FrmEdit::setCaption(const QString& path) { setWindowTitle(CaptionPrefix + path); }

QAction* FrmEdit::button(const QString& key) const
{
    // A lookup with find leaves the map alone, whereas indexing would add a null entry for an
    // unknown key.
    auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

QAction* FrmEdit::menuItem(const QString& name) const
{
    auto it = menuItems_.find(name);
    return it == menuItems_.end() ? nullptr : it->second;
}

// Gives the stored paths, not the menu captions, in the order the files were first opened.
QStringList FrmEdit::recentFiles() const
{
    QStringList l;
    for (QAction* a : recentEntries_) l << a->data().toString();
    return l;
}

// Expects documentPath_ to hold the newly opened path already. A path already listed keeps its
// place and gets no second entry.
void FrmEdit::addRecentFile()
{
    recentSeparator_->setVisible(true);
    for (QAction* a : recentEntries_)
        if (a->data().toString() == documentPath_) return;
    QString shown = documentPath_;
    // A single ampersand in a menu caption marks a shortcut letter, so "R&D.rtf" is shown through
    // "R&&D.rtf". The action's data keeps the real path for reopening.
    QAction* a = fileMenu_->addAction(shown.replace('&', "&&"));
    a->setData(documentPath_);
    a->setObjectName(QString("mnuFileArray%1").arg(recentEntries_.size() + 1));
    connect(a, &QAction::triggered, this, [this, a] { openDocument(a->data().toString()); });
    recentEntries_.push_back(a);
}

// The file is read in full before the text box is touched, so a failed read leaves the current
// text, header and path in place.
bool FrmEdit::openDocument(const QString& path)
{
    if (windowTitle() == CaptionPrefix + path) {
        message("This file already opened", platform::ui::OkOnly | platform::ui::Exclamation);
        return false;
    }
    const std::string file = path.toStdString();
    std::string bytes;
    shell::rtf::Document doc;
    const bool rich = IsRtfName(path);
    // A rich-text file is read by the RTF codec's own file reader; a plain one as its bytes.
    bool ok = platform::FileExists(file) && (rich ? shell::rtf::LoadFile(file, doc) : platform::ReadWholeFile(file, bytes));
    if (!ok) {
        message("Error encountered while trying to open file, please retry.", platform::ui::OkOnly | platform::ui::Exclamation);
        return false;
    }
    if (rich) {
        shell::forms::ToTextDocument(doc, *txtEdit_->document());
        // saveDocument puts these two back into the file. Without them, saving an opened RTF file
        // would drop its header and page setup.
        header_ = doc.header;
        pageSetup_ = doc.page;
    } else {
        // Clears what an earlier RTF file left behind, so that it cannot end up in this document
        // if it is later saved as RTF.
        header_.clear();
        pageSetup_.reset();
        // Plain text carries no format of its own, so it is shown in the font and size that the
        // toolbar boxes hold at this moment.
        QFont f(combo1_->currentText().trimmed());
        const double size = platform::Val(combo2_->currentText().trimmed().toStdString());
        if (size > 0) f.setPointSizeF(size);
        txtEdit_->document()->setDefaultFont(f);
        QString text = platform::ToUnicode(bytes);
        // The pairs must go first. Were lone carriage returns replaced first, each CR LF would
        // become two line breaks.
        text.replace("\r\n", "\n");
        text.replace('\r', '\n');
        txtEdit_->setPlainText(text);
    }
    documentPath_ = path;
    addRecentFile();
    setCaption(path);
    txtEdit_->update();
    // Loading the text fires textChanged and raises this flag, so it is lowered only after the
    // load.
    documentChanged_ = false;
    return true;
}

// Writes the document without touching the path, caption or changed flag, which saveAs updates
// after success. Names not ending in .rtf are written as plain text, without formatting, header or
// page setup.
bool FrmEdit::saveDocument(const QString& path)
{
    bool ok = false;
    if (IsRtfName(path)) {
        // The RTF codec writes its own files (by way of a temporary file).
        shell::rtf::Document doc = shell::forms::FromTextDocument(*txtEdit_->document(), platform::CurrentCodePage());
        doc.header = header_;
        doc.page = pageSetup_;
        ok = shell::rtf::SaveFile(path.toStdString(), doc);
    } else {
        QString text = txtEdit_->document()->toPlainText();
        // Pictures appear in the plain text as this placeholder character, which would mean
        // nothing in a text file.
        text.remove(QChar(QChar::ObjectReplacementCharacter));
        text.replace('\n', "\r\n");
        ok = platform::WriteFileAtomic(path.toStdString(), platform::FromUnicode(text));
    }
    if (!ok) {
        message("Error occurred while trying to close file, please retry.", platform::ui::OkOnly | platform::ui::Exclamation);
        return false;
    }
    return true;
}

FrmEdit::SaveResult FrmEdit::saveAs(bool withoutDialog)
{
    QString path = documentPath_;
    // Even a save without the dialog asks for a name unless the current one ends in .rtf or .txt,
    // as with "Untitled".
    if (!withoutDialog || (!IsRtfName(path) && !IsTextName(path))) {
        platform::ui::FileRequest req;
        req.save = true;
        req.title = "Save As";
        req.startFolder = documentPath_;
        req.filter = FileFilter;
        path = platform::ui::ChooseFile(req, this);
        if (path.isEmpty()) return SaveResult::Cancelled;
    }
    // A failed save leaves the name, the caption and the changed mark as they were, so the edits are not
    // taken for saved.
    if (!saveDocument(path)) return SaveResult::Failed;
    documentPath_ = path;
    setCaption(path);
    txtEdit_->update();
    documentChanged_ = false;
    return SaveResult::Saved;
}

// True means the command may go on: nothing had changed, the user declined to save, or the save
// succeeded.
bool FrmEdit::askToSaveFirst()
{
    if (!documentChanged_) return true;
    const int answer = message("Save changes ?", platform::ui::YesNoCancel);
    if (answer == platform::ui::AnsCancel) return false;
    if (answer == platform::ui::AnsNo) return true;
    // Edits that were not saved (dialog cancelled, write failed) are not thrown away by the command.
    return saveAs(false) == SaveResult::Saved;
}

void FrmEdit::newDocument()
{
    if (!askToSaveFirst()) return;
    txtEdit_->clear();
    header_.clear();
    pageSetup_.reset();
    documentPath_ = "Untitled";
    setCaption("Untitled");
    txtEdit_->setFocus();
    documentChanged_ = false;
}

void FrmEdit::openCommand()
{
    if (!askToSaveFirst()) return;
    platform::ui::FileRequest req;
    req.title = "Open";
    req.startFolder = documentPath_;
    req.filter = FileFilter;
    const QString chosen = platform::ui::ChooseFile(req, this);
    if (chosen.isEmpty()) return;
    // Must come before the load, because openDocument takes a plain file's font from the boxes set
    // here.
    resetFontState();
    openDocument(chosen);
    txtEdit_->setFocus();
    documentChanged_ = false;
}

void FrmEdit::printDocument()
{
    // A copy of the document (with its pictures) cut down to the selection when there is one.
    std::unique_ptr<QTextDocument> doc(txtEdit_->document()->clone());
    const QTextCursor sel = txtEdit_->textCursor();
    if (sel.hasSelection()) {
        QTextCursor c(doc.get());
        // The tail is removed before the head so that the selection's positions stay valid. For a
        // selection from 5 to 10 in a text of 20, 10 to 20 goes first and then 0 to 5; the other
        // way round, the end would have shifted to 5.
        c.setPosition(sel.selectionEnd());
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.setPosition(0);
        c.setPosition(sel.selectionStart(), QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    if (g_print) g_print(*doc);
    else PrintOnDefaultPrinter(*doc);
}

void FrmEdit::cut()
{
    copy();
    txtEdit_->textCursor().removeSelectedText();
    txtEdit_->update();
}

void FrmEdit::copy()
{
    QClipboard* clip = QApplication::clipboard();
    clip->clear();
    const QTextCursor c = txtEdit_->textCursor();
    // Only plain text reaches the clipboard, so fonts and colours are not carried over.
    if (c.hasSelection()) clip->setText(c.selection().toPlainText());
    txtEdit_->update();
}

void FrmEdit::paste()
{
    // Replaces the selection if there is one. The clipboard is read as plain text, so the new text
    // takes the format at the cursor.
    txtEdit_->textCursor().insertText(QApplication::clipboard()->text());
    txtEdit_->update();
}

void FrmEdit::fontColor()
{
    const SelectionFormat s = ReadSelection(txtEdit_->textCursor());
    std::optional<QColor> start;
    // ReadSelection always yields a colour, so an unknown one means that the selection mixes
    // several, and the chooser gets no start colour.
    if (s.color.known()) start = QColor::fromRgb(*s.color.value);
    const std::optional<QColor> chosen = g_chooseColour ? g_chooseColour(start, this) : ChooseWithDialog(start, this);
    // A cancelled choice leaves the colour as it was.
    if (!chosen) return;
    QTextCharFormat f;
    f.setForeground(*chosen);
    txtEdit_->mergeCurrentCharFormat(f);
}

void FrmEdit::backColor()
{
    // The back colour belongs to the text box's palette and not to the document. It is therefore
    // neither saved nor counted as a change.
    const QColor current = txtEdit_->palette().color(QPalette::Base);
    const std::optional<QColor> chosen = g_chooseColour ? g_chooseColour(current, this) : ChooseWithDialog(current, this);
    if (!chosen) return;
    QPalette pal = txtEdit_->palette();
    pal.setColor(QPalette::Base, *chosen);
    txtEdit_->setPalette(pal);
}

// QDialog also sends the window's close button through here and ignores the close when the dialog
// is still visible afterwards. Returning early is thus enough to keep the window open.
void FrmEdit::reject()
{
    if (documentChanged_) {
        const int answer = message("Save changes ?", platform::ui::YesNoCancel);
        if (answer == platform::ui::AnsCancel) return;
        // The window stays open when the save did not happen, so the edits are not lost.
        if (answer == platform::ui::AnsYes && saveAs(true) != SaveResult::Saved) return;
    }
    QDialog::reject();
}

// The window lives on the stack, and exec keeps it there until it is closed. A file that does not
// exist brings up the empty untitled document without a message.
void FrmEdit::START(const std::string& FileName1)
{
    FrmEdit w(QApplication::activeWindow());
    if (platform::FileExists(FileName1)) {
        w.resetFontState();
        w.openDocument(QString::fromStdString(FileName1));
        w.documentChanged_ = false;
    }
    w.setWindowState(Qt::WindowMaximized);
    w.exec();
}

} // namespace shell::forms
