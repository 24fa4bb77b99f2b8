// shtdata (the sheet data), the sheet picker and the Sheet menu's new, copy and delete, and their places in the
// sheet editor's menus.
#include "sheets/forms/SheetForms.h"

#include "app/ProjectRecord.h"
#include "shell/Host.h"
#include "drawing/DisplayList.h"
#include "sheets/records/SheetFiles.h"
#include "platform/Files.h"
#include "platform/Units.h"
#include "sheets/CommandLoop.h"
#include "sheets/EditorState.h"
#include "sheets/forms/Graphics.h"
#include "shell/DeviceConfig.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "plot/PlotterFile.h"
#include "sheets/SheetOperations.h"
#include "sheets/locate/WholeSheets.h"
#include "sheets/CurrentSheet.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "shell/Prompts.h"
#include "drawing/DrawingGlobals.h"
#include "shell/forms/DialogWrappers.h"
#include "shell/forms/FormServices.h"
#include "structure/forms/SettingsWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using sheets::records::SheetIndexRecord;
using shell::LoadFormPrompts;
using shell::forms::GlobalText;

namespace sheets::forms {

namespace {

// Limits for the length and width boxes only; the margins are not held to them.
constexpr double MinimumSheetSide = 0.01, MaximumSheetSide = 99999;

// Reads a single GNRL line on every call. The array counts from 1, so the wanted line is element
// 1; when nothing was loaded the text is empty.
QString GnrlText(int line)
{
    const state::PromptArray p = LoadFormPrompts("GNRL", line, 1);
    return platform::ToUnicode(p.size() > 1 ? p[1] : std::string());
}

QString NumberShown(float v) { return platform::ToUnicode(platform::CStr(v)); }

} // namespace

QString shtdata::prompt(int line) const
{
    const int k = line - 350;
    return k >= 1 && k < static_cast<int>(prompts_.size()) ? platform::ToUnicode(prompts_[static_cast<std::size_t>(k)]) : QString();
}

// Builds the controls only; LoadSheetEntry() fills them. The object names set here are also used
// for lookup, so a renamed control needs its lookups changed with it.
shtdata::shtdata(QWidget* parent) : QDialog(parent)
{
    setObjectName("shtdata");
    setProperty("tag", "shtdata");
    state::Project.FormPath = state::Project.Path;
    prompts_ = LoadFormPrompts("GRPUTIL", 351, 11);
    setWindowTitle(prompt(351));
    shell::forms::SetStatusLabels("shtdata");

    auto* outer = new QVBoxLayout(this);
    auto* main = new QWidget(this);
    main->setObjectName("FRMMAIN");
    auto* mainLayout = new QVBoxLayout(main);
    tabs_ = new QTabWidget(main);
    tabs_->setObjectName("SSTab1");
    // Made without a parent because addTab() takes ownership of the page further down; the titles
    // page works the same way.
    auto* sizes = new QWidget;
    auto* sg = new QGridLayout(sizes);
    static const char* const marginNames[4] = {"A", "B", "C", "D"};
    for (int i = 0; i < 6; ++i) {
        auto* box = new structure::forms::NumberBox(QStringLiteral("TxtSHT%1").arg(i), structure::forms::DigitsPoint, i < 2 ? 6 : 4, sizes);
        box->setSelectAllOnFocus(true);
        box->setMaximumWidth(80);
        boxes_[static_cast<std::size_t>(i)] = box;
        const QString caption = i == 0 ? prompt(355) : i == 1 ? prompt(354) : QString::fromLatin1(marginNames[i - 2]);
        auto* label = new QLabel(caption, sizes);
        label->setObjectName(QStringLiteral("LblSHT%1").arg(i));
        sg->addWidget(label, i, 0);
        sg->addWidget(box, i, 1);
        connect(box, &structure::forms::NumberBox::enterPressed, this, [this, i] {
            // Enter walks down the boxes and from the last one to the save button. That button is
            // found by name when Enter is pressed, since it does not exist yet when this handler
            // is connected.
            if (i < 5) boxes_[static_cast<std::size_t>(i + 1)]->setFocus();
            else findChild<QPushButton*>("saveshtdata")->setFocus();
        });
    }
    auto* orientLabel = new QLabel(prompt(359), sizes);
    orientLabel->setObjectName("LblSHT12");
    sg->addWidget(orientLabel, 0, 2);
    for (int i = 1; i <= 2; ++i) {
        auto* o = new QRadioButton(prompt(359 + i), sizes);
        o->setObjectName(QStringLiteral("OrientOpt%1").arg(i));
        sg->addWidget(o, i, 2);
        orient_[static_cast<std::size_t>(i)] = o;
        // clicked() comes from the user and not from setChecked(), so LoadSheetEntry() has to set
        // orientation_ itself besides checking a button.
        connect(o, &QRadioButton::clicked, this, [this, i](bool on) {
            if (on) orientation_ = static_cast<int16_t>(i);
        });
    }
    auto* paper = new QPushButton(GlobalText(44, "Paper"), sizes);
    paper->setObjectName("Shtselect");
    sg->addWidget(paper, 4, 2);
    connect(paper, &QPushButton::clicked, this, [this] { Shtselect(); });
    tabs_->addTab(sizes, prompt(352));

    auto* titles = new QWidget;
    auto* tg = new QGridLayout(titles);
    for (int i = 0; i < 7; ++i) {
        auto* t = new QLineEdit(titles);
        t->setObjectName(QStringLiteral("TxtTIT%1").arg(i));
        t->setMaxLength(30);
        t->setMinimumWidth(260);
        titles_[static_cast<std::size_t>(i)] = t;
        // Only the first three titles can be seen and edited. The other four boxes stay hidden but
        // are filled and read like the rest, so a save carries their texts along instead of
        // blanking them.
        if (i <= 2) {
            auto* l = new QLabel(prompt(356 + i), titles);
            l->setObjectName(QStringLiteral("LblTIT%1").arg(i));
            tg->addWidget(l, i, 0);
            tg->addWidget(t, i, 1);
        } else {
            t->hide();
        }
    }
    tabs_->addTab(titles, prompt(353));
    mainLayout->addWidget(tabs_);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(GlobalText(35, "OK"), main);
    save->setObjectName("saveshtdata");
    auto* exit = new QPushButton(GlobalText(41, "Exit"), main);
    exit->setObjectName("exitm");
    buttons->addWidget(save);
    buttons->addWidget(exit);
    mainLayout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { saveshtdata(); });
    connect(exit, &QPushButton::clicked, this, [this] { exitm(); });
    outer->addWidget(main);
    move(platform::TwipsToPixelsX(500), platform::TwipsToPixelsY(1100));
    shell::forms::SetControlFonts(this);
}

// Fills the window from the current sheet's index entry, or from the defaults when there is no
// name or no entry. What the entry held is kept in shown_ and storedOrientation_ for the
// comparison in saveshtdata(). Without an entry these stay 0, so any size above 0 counts as a
// change when it is saved.
void shtdata::LoadSheetEntry()
{
    changed_ = false;
    sheets::SheetFormValues v;   // 29.5 by 21, margins 1, lying
    shown_ = {};
    storedOrientation_ = 0;
    SheetIndexRecord entry;
    if (!platform::Trim(state::Project.SheetName).empty() && sheets::FindSheetEntry(state::Project.Path, state::Project.SheetName, &entry) != 0) {
        v = sheets::FormValuesOfEntry(entry);
        storedOrientation_ = entry.Orientation;
        shown_ = {entry.SheetLength, entry.SheetWidth, entry.MarginA, entry.MarginB, entry.MarginC, entry.MarginD};
    }
    orientation_ = v.orientation;
    // Any orientation other than 1 checks the second button.
    orient_[static_cast<std::size_t>(orientation_ == 1 ? 1 : 2)]->setChecked(true);
    const float values[6] = {v.lengthBox, v.widthBox, v.a, v.b, v.c, v.d};
    for (std::size_t i = 0; i < 6; ++i) boxes_[i]->setText(NumberShown(values[i]));
    for (std::size_t i = 0; i < 7; ++i) titles_[i]->setText(platform::ToUnicode(v.titles[i + 1]));
    tabs_->setCurrentIndex(0);
}

// Runs modally: exec() comes back once saveshtdata() or exitm() has hidden the dialog, and the
// outcome is then read from changed().
void shtdata::START()
{
    LoadSheetEntry();
    exec();
}

namespace {
// The cells of a head line of the page table: the texts after its markers @0: to @5:, trimmed.
std::array<std::string, 6> HeadCells(const std::string& line)
{
    std::array<std::string, 6> cells{};
    for (std::size_t c = 0; c < 6; ++c) {
        const std::string marker = "@" + std::to_string(c) + ":", next = "@" + std::to_string(c + 1) + ":";
        const std::size_t at = line.find(marker);
        if (at == std::string::npos) continue;
        // A cell ends at the marker with the next number, or at the end of the line. "@0:Paper
        // @1:Length" gives "Paper" and "Length". A marker that is absent leaves its own cell
        // empty, and the cell before it then runs on to the end of the line.
        const std::size_t from = at + marker.size(), to = line.find(next, from);
        cells[c] = platform::Trim(line.substr(from, to == std::string::npos ? std::string::npos : to - from));
    }
    return cells;
}
} // namespace

// Offers the ten papers of the active page table and copies the chosen one into the size boxes.
// Nothing is stored until the user saves, and the orientation is left alone. When the plotter
// settings cannot be read the button does nothing.
void shtdata::Shtselect()
{
    shell::PlotterConfig config;
    int16_t ok = 0;
    shell::ReadPlotterConfig(state::Program.GeneralDirName, config, ok);
    if (ok != 1) return;
    const auto& table = config.ActivePageTable();
    const state::PromptArray p = LoadFormPrompts("GNRL", 186, 30);
    auto line = [&p](int n) { return static_cast<std::size_t>(n - 185) < p.size() ? p[static_cast<std::size_t>(n - 185)] : std::string(); };
    const std::string title = platform::LTrim(line(197)) + line(config.PlotterValues[4] == 1.0f ? 198 : 199);
    // Rows and columns count from 1, so row 0 and column 0 stay unused. Column 1 takes the number
    // and column 2 the text; the first paper is preselected.
    formsdll::VariantTable items(11, std::vector<std::string>(4));
    formsdll::IntArray defaults(11, 0);
    defaults[1] = 1;
    // The cells of the list: the paper's name, then its length, width and three margins; over them the two head
    // lines of the page table. Each column is as wide as its widest head or value, so nothing is cut.
    std::array<std::array<std::string, 6>, 11> cells{};
    std::array<std::array<std::string, 6>, 2> heads{};
    std::array<std::size_t, 6> widths{};
    for (std::size_t h = 0; h < 2; ++h) {
        heads[h] = HeadCells(line(200 + static_cast<int>(h)));
        for (std::size_t c = 0; c < 6; ++c) widths[c] = std::max(widths[c], heads[h][c].size());
    }
    for (std::size_t r = 1; r <= 10; ++r) {
        cells[r][0] = platform::Trim(line(203 + static_cast<int>(r)));
        for (std::size_t c = 1; c <= 5; ++c) cells[r][c] = platform::Trim(platform::Str(plot::RoundHundredths(table[r][c])));
        for (std::size_t c = 0; c < 6; ++c) widths[c] = std::max(widths[c], cells[r][c].size());
    }
    // Pads each cell to its column's width behind two spaces: with a width of 6, "A4" becomes two
    // spaces, "A4" and four more. It reads widths by reference, so it may run only after the heads
    // and all ten rows have been measured; a width that grew later would put the columns out of
    // line.
    auto joined = [&widths](const std::array<std::string, 6>& row) {
        std::string text;
        for (std::size_t c = 0; c < 6; ++c) {
            std::string cell = row[c];
            cell.resize(widths[c], ' ');
            text += "  " + cell;
        }
        return platform::RTrim(text);
    };
    for (std::size_t r = 1; r <= 10; ++r) {
        items[r][1] = std::to_string(r);
        items[r][2] = joined(cells[r]);
    }
    const std::string heading = joined(heads[0]) + "\n" + joined(heads[1]);
    const std::size_t chosen = shell::forms::PickItemFromList(10, items, defaults, title, heading).firstSelected();
    if (chosen == 0) return;
    const auto& row = table[chosen];
    boxes_[0]->setText(NumberShown(row[1]));
    boxes_[1]->setText(NumberShown(row[2]));
    boxes_[2]->setText(NumberShown(row[3]));
    boxes_[3]->setText(NumberShown(row[4]));
    boxes_[4]->setText(NumberShown(row[5]));
    // The table has three margins for four boxes, so its fifth column fills both C and D.
    boxes_[5]->setText(NumberShown(row[5]));
}

// Checks every box before anything is written, so a refused value leaves the index and the project
// as they were and the window open. Returns true once the entry is stored, even if reloading the
// sheet fails afterwards.
bool shtdata::saveshtdata()
{
    const std::string name = platform::Trim(state::Project.SheetName);
    if (name.empty()) {
        // Entries are stored under the sheet's name, so without one the window closes and what was
        // typed is dropped.
        exitm();
        return false;
    }
    // A box that is empty, a lone point or two points holds no number: nothing is stored.
    float values[6];
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string t = platform::Trim(platform::FromUnicode(boxes_[i]->text()));
        if (!platform::IsNumeric(t)) {
            platform::ui::MsgBox(GnrlText(1427), platform::ui::OkOnly | platform::ui::Exclamation, platform::ToUnicode(state::Program.Title), this);
            // The user may have pressed the button on the titles page, so the sizes page is
            // brought forward before the focus goes to the box at fault.
            tabs_->setCurrentIndex(0);
            boxes_[i]->setFocus();
            return false;
        }
        values[i] = static_cast<float>(platform::Val(t));
    }
    // A sheet needs a length and a width; margins may be 0.
    for (std::size_t i = 0; i < 2; ++i) {
        if (values[i] < MinimumSheetSide || values[i] > MaximumSheetSide) {
            tabs_->setCurrentIndex(0);
            structure::forms::RefuseBox(boxes_[i], false, MinimumSheetSide, MaximumSheetSide, this);
            return false;
        }
    }
    sheets::SheetFormValues v;
    v.lengthBox = values[0];
    v.widthBox = values[1];
    v.a = values[2];
    v.b = values[3];
    v.c = values[4];
    v.d = values[5];
    v.orientation = orientation_;
    // Titles count from 1 in the record, so box 0 goes to element 1. The box limits the characters
    // typed; this cut limits the converted text to 30 bytes.
    for (std::size_t i = 0; i < 7; ++i) v.titles[i + 1] = platform::FromUnicode(titles_[i]->text()).substr(0, 30);
    // A result of 0 means nothing was stored. The window stays open with its contents, so the user
    // can try again.
    if (sheets::SaveSheetEntry(state::Project.Path, name, v) == 0) {
        platform::ui::MsgBox(GnrlText(1422), platform::ui::OkOnly | platform::ui::Critical, platform::ToUnicode(state::Program.Title), this);
        return false;
    }
    // The entry is built from the same values that were saved. The drawing globals and the
    // comparison below take its fields rather than the boxes, because shown_ was also filled from
    // entry fields.
    const SheetIndexRecord e = sheets::EntryOfFormValues(name, v);
    drawing::SheetView.sheetSize = drawing::SheetSizeData{e.SheetLength, e.SheetWidth, static_cast<float>(e.Orientation), e.MarginA, e.MarginB,
                              e.MarginC, e.MarginD};
    const float now[6] = {e.SheetLength, e.SheetWidth, e.MarginA, e.MarginB, e.MarginC, e.MarginD};
    // Only the size, the margins and the orientation count as a change. An edit of the titles
    // alone is stored and passed to the project below, but leaves changed_ false and so skips the
    // reload.
    changed_ = orientation_ != storedOrientation_;
    for (std::size_t i = 0; i < 6; ++i)
        if (now[i] != shown_[i]) changed_ = true;
    // Eight elements for seven titles: element 0 stays empty, and the others are padded to 30
    // characters.
    state::Project.SheetTitleTexts.assign(8, std::string());
    for (std::size_t k = 1; k <= 7; ++k) state::Project.SheetTitleTexts[k] = platform::FixedWidth(e.Titles[k], 30);
    // Hiding ends the modal loop once this method returns. Members are still read after the
    // unloading, so the object must outlive it; OpenSheetData() holds it as a local.
    hide();
    shell::forms::UnloadChildForm(this);
    if (changed_) {
        try {
            LoadSheetRecord(state::Project.SheetName);
            std::string sheet = state::Project.SheetName, path;
            // The window record is written only when the sheet file already exists. For a sheet
            // without one, MakeSheetCurrent() sees to the record when the sheet becomes current.
            if (platform::FileExists(platform::ResolvePath(platform::JoinPath(state::Project.Path, name + ".Sht")))) sheets::records::SaveSheetWindow(sheet, path);
        } catch (const platform::RuntimeError&) {
            platform::ui::MsgBox(GnrlText(1425), platform::ui::OkOnly | platform::ui::Critical, platform::ToUnicode(state::Program.Title));
        }
        // Reached after a failed reload too, because the index entry is already stored and the
        // editor has to hear of it.
        shell::TheSheetEditor().sheetChanged();
    }
    return true;
}

// Closes without storing; changed_ is still false from LoadSheetEntry(), so the caller sees no
// change.
void shtdata::exitm()
{
    hide();
    shell::forms::UnloadChildForm(this);
}

// True only after a save that altered the size, a margin or the orientation; leaving the window or
// editing just the titles gives false.
bool OpenSheetData(QWidget* parent)
{
    shtdata form(parent);
    form.START();
    return form.changed();
}

std::string SelectSheet(QWidget* parent)
{
    (void)parent;
    // An index shorter than one record holds no sheet, and the user is told so. An index whose
    // sheets are all gone passes this test and ends silently below with an empty name.
    if (platform::FileLen(platform::JoinPath(state::Project.Path, "Sheets.dat")) < SheetIndexRecord::Length) {
        platform::ui::MsgBox(GnrlText(1423), platform::ui::OkOnly, platform::ToUnicode(state::Program.Title), parent);
        return {};
    }
    const std::vector<std::string> names = sheets::LiveSheetNames(state::Project.Path);
    if (names.empty()) return {};
    // The pick list has an upper limit; names beyond it are not offered.
    const std::size_t n = std::min<std::size_t>(names.size(), shell::forms::MaxPickListItems);
    formsdll::VariantTable items(n + 1, std::vector<std::string>(4));
    formsdll::IntArray defaults(n + 1, 0);
    std::size_t pre = 1;
    for (std::size_t i = 1; i <= n; ++i) {
        items[i][1] = std::to_string(i);
        items[i][2] = names[i - 1];
        // Preselects the current sheet whatever its letter case, else the first row. With sheets
        // A, B and C and "b" current, pre becomes 2 and then stays, since it is no longer 1.
        if (platform::EqualsNoCase(names[i - 1], platform::Trim(state::Project.SheetName)) && pre == 1) pre = i;
    }
    defaults[pre] = 1;
    const shell::forms::ListPick pick = shell::forms::PickItemFromList(static_cast<int16_t>(n), items, defaults, shell::PromptLine("GNRL", 1517));
    if (!pick.accepted) return {};
    const std::size_t chosen = pick.firstSelected();
    // Rows count from 1 and names from 0, so row 3 is names[2]. Accepting with no row marked takes
    // the first sheet.
    return names[chosen >= 1 ? chosen - 1 : 0];
}

namespace {

// Asks a sheet name; empty after Cancel or when refused (the message is shown).
std::string AskSheetName(QWidget* parent, const QString& label)
{
    // A refused name is said and asked for again, with the refused text to mend; Cancel or an empty name ends.
    std::string typed;
    for (;;) {
        const shell::forms::InputAnswer answer = shell::forms::AskInputValue(0, "30.0", state::Program.Title, platform::FromUnicode(label), typed);
        if (!answer.accepted) return {};
        const std::string name = platform::Trim(answer.text);
        if (name.empty()) return {};
        if (sheets::IsValidSheetName(name)) return name;
        platform::ui::MsgBox(GnrlText(1424), platform::ui::OkOnly | platform::ui::Exclamation, platform::ToUnicode(state::Program.Title), parent);
        typed = answer.text;
    }
}

} // namespace

std::string NewSheetCommand(QWidget* parent)
{
    const std::string name = AskSheetName(parent, GnrlText(1428));
    if (name.empty()) return {};
    // Set before the window opens, because shtdata loads and stores under the project's current
    // name. An existing name is not refused here: its stored values are shown. The name is
    // returned even if the user leaves the window without saving.
    state::Project.SheetName = name;
    OpenSheetData(parent);
    return name;
}

// Returns the target's name only when the copy was made. The project's current sheet is not
// switched to it.
std::string CopySheetCommand(QWidget* parent)
{
    std::string source = SelectSheet(parent);
    if (source.empty()) return {};
    std::string target = AskSheetName(parent, GnrlText(1426));
    if (target.empty()) return {};
    // CopySheet() calls this when it needs consent to replace. The second button, No, is the
    // default, so a plain Enter does not overwrite.
    const sheets::SheetOpResult r = sheets::locate::CopySheet(state::Project.Path, source, target, [parent] {
        return platform::ui::MsgBox(GlobalText(31, "Replace it?"), platform::ui::YesNo | platform::ui::Critical | platform::ui::DefaultButton2, GlobalText(9),
                          parent) == platform::ui::AnsYes;
    });
    switch (r) {
    case sheets::SheetOpResult::Done: return target;
    case sheets::SheetOpResult::NoIndex:
        platform::ui::MsgBox(GlobalText(10), platform::ui::OkOnly, platform::ToUnicode(state::Program.Title), parent);
        break;
    case sheets::SheetOpResult::BadName:
        platform::ui::MsgBox(GnrlText(1424), platform::ui::OkOnly | platform::ui::Exclamation, platform::ToUnicode(state::Program.Title), parent);
        break;
    case sheets::SheetOpResult::Failed:
        platform::ui::MsgBox(GnrlText(1425), platform::ui::OkOnly | platform::ui::Critical, platform::ToUnicode(state::Program.Title), parent);
        break;
    // Any other result ends without a message and gives an empty name.
    default: break;
    }
    return {};
}

// Returns the deleted sheet's name, or an empty text when the user backed out or the deletion
// failed.
std::string DeleteSheetCommand(QWidget* parent)
{
    std::string name = SelectSheet(parent);
    if (name.empty()) return {};
    // The question names the sheet it deletes.
    if (platform::ui::MsgBox(GlobalText(31, "Delete?") + QStringLiteral("\n") + platform::ToUnicode(name),
                   platform::ui::YesNo | platform::ui::Critical | platform::ui::DefaultButton2, GlobalText(30), parent) != platform::ui::AnsYes)
        return {};
    switch (sheets::locate::DeleteSheet(state::Project.Path, name)) {
    case sheets::SheetOpResult::Done:
        // Deleting the current sheet leaves the project with none; the menu command tests for the
        // empty name to decide on a redraw.
        if (platform::EqualsNoCase(platform::Trim(state::Project.SheetName), name)) state::Project.SheetName.clear();
        return name;
    case sheets::SheetOpResult::NoIndex:
        platform::ui::MsgBox(GnrlText(1423), platform::ui::OkOnly, platform::ToUnicode(state::Program.Title), parent);
        break;
    case sheets::SheetOpResult::Failed:
        platform::ui::MsgBox(GnrlText(1691), platform::ui::OkOnly | platform::ui::Critical, platform::ToUnicode(state::Program.Title), parent);
        break;
    default: break;
    }
    return {};
}

void RedrawLoadedEditor()
{
    if (Graphics* g = Graphics::Loaded()) {
        try {
            // Cleared first, so nothing of the former sheet stays behind the new drawing.
            drawing::ClearDrawingArea(sheets::Editor.picture);
            g->RedrawSheet();
        } catch (const std::exception&) {
            // The picture only shows the stored sheet: nothing is lost, and the next redraw draws it again.
        }
    }
}

namespace {

// Makes a sheet the editor's current one: its index entry (made when missing), its file with the window
// record, the project's record, and the picture.
void MakeSheetCurrent(const std::string& name)
{
    // Set outside the try block, so the name stays current even when loading fails; the message
    // then names the sheet, and the redraw at the end runs in either case.
    state::Project.SheetName = name;
    try {
        LoadSheetRecord(name);
        int fileNo = 0, len = 0;
        std::string sheet = name, path;
        const long count = sheets::records::OpenSheetFile(fileNo, state::Project.Path, sheet, path, len);
        platform::Close(fileNo);
        // A count below 1 means the file has no window record yet, so one is written now that the
        // file is closed again.
        if (count < 1) sheets::records::SaveSheetWindow(sheet, path);
        app::RefreshProjectData();
    } catch (const platform::RuntimeError&) {
        platform::ui::MsgBox(GnrlText(1405) + QStringLiteral(" ") + platform::ToUnicode(name), platform::ui::OkOnly | platform::ui::Exclamation,
                   platform::ToUnicode(state::Program.Title), Graphics::Loaded());
    }
    RedrawLoadedEditor();
}

// The parent for the commands' dialogs, looked up when a command runs rather than when it is
// installed; null while no editor is loaded.
QWidget* Editor() { return Graphics::Loaded(); }

} // namespace

// Ties the sheet functions to their menu numbers in the editor's command registry. Only the new
// and select commands make another sheet current; copying ignores the returned name and leaves the
// picture alone.
void InstallSheetMenuCommands()
{
    sheets::CommandRegistry& r = sheets::EditorCommands();
    r.add(1, 1, [](sheets::CommandContext&) { OpenSheetData(Editor()); });
    r.add(1, 3, [](sheets::CommandContext& c) {
        const std::string keep = state::Project.SheetName;
        const std::string name = NewSheetCommand(Editor());
        if (name.empty()) {
            // No name was given, so the former sheet stays current and neither the files nor the
            // picture are touched.
            state::Project.SheetName = keep;
            c.leaveRunFunction = true;
            return;
        }
        MakeSheetCurrent(name);
    });
    r.add(1, 4, [](sheets::CommandContext&) { CopySheetCommand(Editor()); });
    r.add(1, 5, [](sheets::CommandContext&) {
        // The deletion has to run first, since it is what clears the current name. Deleting a
        // sheet other than the current one leaves the name standing, and the picture is not
        // redrawn.
        if (!DeleteSheetCommand(Editor()).empty() && platform::Trim(state::Project.SheetName).empty()) RedrawLoadedEditor();
    });
    r.add(-1, 2, [](sheets::CommandContext&) {
        const std::string name = SelectSheet(Editor());
        if (!name.empty()) MakeSheetCurrent(name);
    });
}

} // namespace sheets::forms
