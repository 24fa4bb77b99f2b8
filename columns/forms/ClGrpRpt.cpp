/*
 * Lets the user pick one column group, tick report sections and send the report to an RTF file or
 * a printer. START builds the window and shows it only if prepare succeeds, because prepare fixes
 * the slab-or-neck choice that the paths depend on and fills the list. Choosing a row stores the
 * record number and name, ticks collect in sections_, and run reads the record again and hands a
 * filled job to the report writer. Paths are worked out from the project globals and the chosen
 * group at each call, not stored.
 */
#include "columns/forms/ClGrpRpt.h"

#include "columns/ColumnDesign.h"
#include "columns/ColumnFiles.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "state/Program.h"
#include "state/Project.h"
#include "shell/Openers.h"
#include "shell/forms/EditAsc.h"
#include "shell/forms/ReportForms.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>

namespace columns::forms {

namespace rpt = columns::report;

namespace {
QString U(const std::string& s) { return platform::ToUnicode(s); }
} // namespace

// Builds the widgets and connections only. The group list stays empty until prepare fills it, so
// the window needs prepare before it is shown.
ClGrpRpt::ClGrpRpt(QWidget* parent) : QDialog(parent)
{
    shell::forms::SetUpReportWindow(this, QStringLiteral("ClGrpRpt"));
    // Must come before the R, G and O lambdas are used, as they read their captions from texts_.
    texts_ = rpt::LoadReportTexts();
    fontName_ = shell::forms::ReportFontName();
    const auto R = [this](int k) { return U(texts_.reportText(k)); };
    const auto G = [this](int k) { return U(texts_.globalText(k)); };
    const auto O = [this](int k) { return U(texts_.ownText(k)); };
    setWindowTitle(R(1));

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* listSide = new QVBoxLayout;
    auto* listLabel = new QLabel(O(rpt::OwnSelectGroup), this);
    listLabel->setObjectName(QStringLiteral("list2_Label"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Grp_List"));
    list_->setMinimumWidth(150);
    list_->setMaximumHeight(90);
    listSide->addWidget(listLabel);
    listSide->addWidget(list_);
    top->addLayout(listSide);
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("ImagePic"));
    // Twips are 1/1440 inch, so at 96 dots per inch 15 twips make one pixel.
    picture_->setFixedSize(rpt::PictureWidthTwips / 15, rpt::PictureHeightTwips / 15);
    picture_->setStyleSheet(QStringLiteral("background: white"));
    top->addWidget(picture_, 0, Qt::AlignTop);
    auto* dims = new QGroupBox(this);
    dims->setObjectName(QStringLiteral("ClDescripPnl"));
    auto* dl = new QGridLayout(dims);
    dl->setContentsMargins(4, 4, 4, 4);
    // Letters a to e, one per row, stored under index k so that they match the record's dim(k).
    // They start hidden, and chooseGroup shows as many as the shape needs.
    for (int k = 1; k <= 5; ++k) {
        auto* l = new QLabel(QString(QChar('a' + k - 1)), dims);
        l->setObjectName(QStringLiteral("ClShpLbl_%1").arg(k));
        auto* v = new QLabel(dims);
        v->setObjectName(QStringLiteral("ClshpTxtLbl_%1").arg(k));
        v->setStyleSheet(QStringLiteral("background: white"));
        v->setMinimumWidth(40);
        dl->addWidget(l, k - 1, 0);
        dl->addWidget(v, k - 1, 1);
        shapeLabels_[static_cast<std::size_t>(k)] = l;
        dimLabels_[static_cast<std::size_t>(k)] = v;
        l->hide();
        v->hide();
    }
    top->addWidget(dims, 0, Qt::AlignTop);
    root->addLayout(top);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { chooseGroup(row); });

    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("Frmchk"));
    auto* bl = new QGridLayout(box);
    // Text numbers by box, with index 0 as padding: box 1 takes report text 2, and box 4 takes
    // text 34, not 5.
    const std::array<int, 7> captions{0, 2, 3, 4, 34, 8, 9};
    for (int k = 1; k <= 6; ++k) {
        auto* c = shell::forms::MakeSectionBox(box, R(captions[static_cast<std::size_t>(k)]), k);
        checks_[static_cast<std::size_t>(k)] = c;
        bl->addWidget(c, k - 1, 0);
        // clicked is emitted for user clicks but not for setChecked, so code that changes a box
        // does not come back into tick.
        connect(c, &QCheckBox::clicked, this, [this, k](bool on) { tick(k, on); });
    }
    auto* sheet = new QPushButton(R(10), box);
    sheet->setObjectName(QStringLiteral("CmdAnaly"));
    connect(sheet, &QPushButton::clicked, this, [this] { viewSheet(); });
    bl->addWidget(sheet, 0, 1);
    auto* notes = shell::forms::MakeNotesButton(box, texts_.reportText(23));
    connect(notes, &QPushButton::clicked, this, [this] { editNotes(); });
    bl->addWidget(notes, 3, 1);
    notesLabel_ = new QLabel(box);
    notesLabel_->setObjectName(QStringLiteral("LblReptxt"));
    notesLabel_->setStyleSheet(QStringLiteral("color: #800000"));
    bl->addWidget(notesLabel_, 6, 0, 1, 2);
    root->addWidget(box);

    auto* out = new QGroupBox(this);
    out->setObjectName(QStringLiteral("Frame1"));
    auto* ol = new QHBoxLayout(out);
    const shell::forms::OutputChoice output =
        shell::forms::MakeOutputChoice(out, O(rpt::OwnFileOption), O(rpt::OwnPrinterOption), O(rpt::OwnEditFile));
    toFile_ = output.toFile;
    toPrinter_ = output.toPrinter;
    toFile_->setStyleSheet(QStringLiteral("color: #008000"));
    setTabOrder(toPrinter_, toFile_);   // Printer stands first here
    ol->addWidget(toPrinter_);
    ol->addWidget(toFile_);
    connect(output.viewRtf, &QPushButton::clicked, this, [this] { viewRtfFile(); });
    ol->addWidget(output.viewRtf);
    root->addWidget(out);

    auto* buttons = new QHBoxLayout;
    const shell::forms::OkExit okExit = shell::forms::MakeOkExit(this, this, G(35), G(41));
    connect(okExit.ok, &QPushButton::clicked, this, [this] { ok(); });
    buttons->addWidget(okExit.ok);
    buttons->addWidget(okExit.exit);
    root->addLayout(buttons);
}

void ClGrpRpt::message(const QString& text) { platform::ui::MsgBox(text, platform::ui::OkOnly, U(state::Program.Title), this); }

std::string ClGrpRpt::groupsPath() const
{
    return columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{state::Project.SlabNo, necks_});
}

// Returns false when no slab is chosen, the slabs file has no records or the group file has none;
// the last case gives no message. Otherwise it loads the list and selects the first live group.
bool ClGrpRpt::prepare(int16_t ForFootsCols1)
{
    // Any non-zero value means necks. It is set first because groupsPath and notesFilePath below
    // both depend on it.
    necks_ = ForFootsCols1 != 0;
    if (platform::Trim(state::Project.SlabName).empty() || state::Project.SlabNo == 0) {
        message(U(texts_.globalText(78)));
        return false;
    }
    int16_t fileNo = 0, recLen = 0, count = 0;
    // The file is opened only to learn its record count and closed before the test, so neither
    // outcome leaves it open.
    shell::OpenSlabsFile(fileNo, state::Project.Path, recLen, count);
    platform::Close(fileNo);
    if (count < 1) {
        message(U(texts_.globalText(70)));
        return false;
    }
    if (columns::GroupRecordCount(groupsPath()) < 1) return false;
    shell::forms::RefreshProjectData();
    setProperty("helpContext", necks_ ? 93 : 92);
    notesLabel_->setText(U(platform::NativePath(notesFilePath())));

    // The live groups in record order, the first one chosen.
    const std::vector<columns::ColumnGroupRecord> groups = columns::ReadGroups(groupsPath());
    // Signals are held so that chooseGroup does not run on a half-built list. They are released
    // before setCurrentRow, whose signal is what loads the first group.
    list_->blockSignals(true);
    list_->clear();
    for (std::size_t j = 0; j < groups.size(); ++j) {
        if (groups[j].Flag != "1") continue;
        std::string name = groups[j].GroupName;
        name.resize(20, ' ');
        auto* item = new QListWidgetItem(U(name), list_);
        // Keeps the 1-based file position, which differs from the row once records are skipped: if
        // record 2 of 3 is not live, rows 0 and 1 carry 1 and 3.
        item->setData(Qt::UserRole, static_cast<int>(j + 1));
    }
    list_->blockSignals(false);
    if (list_->count() > 0) list_->setCurrentRow(0);
    return true;
}

void ClGrpRpt::START(int16_t ForFootsCols1, QWidget* parent)
{
    ClGrpRpt w(parent);
    if (w.prepare(ForFootsCols1)) w.exec();
}

// Row -1 means no current item and is ignored. The name loses its list padding here because the
// file paths are built from it.
void ClGrpRpt::chooseGroup(int row)
{
    QListWidgetItem* item = row >= 0 ? list_->item(row) : nullptr;
    if (!item) return;
    groupRecNo_ = item->data(Qt::UserRole).toInt();
    groupName_ = platform::Trim(platform::FromUnicode(item->text()));
    if (groupRecNo_ < 1) return;
    columns::ColumnGroupRecord g;
    if (!columns::GetGroup(platform::ResolvePath(groupsPath()), groupRecNo_, g)) return;
    CurrentColumnGroup = g;
    const int shape = g.shape();
    picture_->setPixmap(QPixmap::fromImage(rpt::ShapePicture(shape)));
    // Count of dimensions by shape number, with index 0 as padding: shape 2 shows only a, shape 3
    // shows a to e. A shape outside 1 to 7 gives 0 and hides them all.
    static const std::array<int, 8> shown{0, 2, 1, 5, 4, 4, 5, 4};
    const int n = shape >= 1 && shape <= 7 ? shown[static_cast<std::size_t>(shape)] : 0;
    for (int k = 1; k <= 5; ++k) {
        const bool on = k <= n;
        shapeLabels_[static_cast<std::size_t>(k)]->setVisible(on);
        dimLabels_[static_cast<std::size_t>(k)]->setVisible(on);
        dimLabels_[static_cast<std::size_t>(k)]->setText(on ? U(platform::NumText(g.dim(k))) : QString());
    }
}

void ClGrpRpt::tick(int box, bool on) { shell::forms::TickSection(checks_, sections_, box, on); }

std::string ClGrpRpt::rtfFilePath() const
{
    return rpt::GroupFilePath(state::Project.Path, state::Project.SlabName, groupName_, necks_, ".rtf");
}
std::string ClGrpRpt::sheetFilePath() const
{
    return rpt::GroupFilePath(state::Project.Path, state::Project.SlabName, groupName_, necks_, ".Analy");
}
std::string ClGrpRpt::notesFilePath() const { return rpt::NotesFilePath(state::Project.Path, necks_); }

void ClGrpRpt::viewSheet()
{
    const std::string path = sheetFilePath();
    if (path.empty()) return;
    shell::forms::EditAsc::START(path);
}

void ClGrpRpt::editNotes() { shell::forms::EditAsc::START(notesFilePath()); }

void ClGrpRpt::viewRtfFile()
{
    if (!shell::forms::OpenRtfReport(rtfFilePath())) message(U(texts_.ownText(rpt::OwnNoFileYet)));
}

void ClGrpRpt::ok() { run(toFile_->isChecked()); }

// Reports the chosen group with the ticked sections. It ends without a message when no record is
// chosen, the record cannot be read or its Designed is 0.
void ClGrpRpt::run(bool toFile)
{
    if (groupRecNo_ < 1) return;
    rpt::ReportJob job;
    // Read again, so the report uses what the file holds now, not what it held when the row was
    // chosen.
    if (!columns::GetGroup(platform::ResolvePath(groupsPath()), groupRecNo_, job.group)) return;
    CurrentColumnGroup = job.group;
    // Set before the job's paths are filled, since sheetFilePath and rtfFilePath use this name.
    groupName_ = platform::Trim(job.group.GroupName);
    if (job.group.Designed == 0) return;
    job.texts = texts_;
    job.project = rpt::ProjectFromGlobals();
    job.groupName = groupName_;
    job.notesPath = notesFilePath();
    job.sheetPath = sheetFilePath();
    job.fontName = fontName_;
    job.shapePicture = rpt::ShapePicture(job.group.shape());

    rpt::ReportOutcome outcome;
    if (toFile) {
        shell::rtf::Document doc;
        outcome = rpt::WriteColumnRtfReport(job, sections_, doc);
        // The old report of this name goes first, so that a failed save never leaves it to be opened as new.
        const std::string path = rtfFilePath();
        bool saved = false;
        if (!path.empty()) {
            std::error_code ec;
            const std::string resolved = platform::ResolvePath(path);
            // The error code keeps remove from throwing. The exists test then decides: a file that
            // was never there passes, while one that could not be removed stops the save.
            std::filesystem::remove(resolved, ec);
            saved = !std::filesystem::exists(resolved) && shell::rtf::SaveFile(resolved, doc);
        }
        // Section failures are told one by one, named by their box captions, and do not stop the
        // save.
        for (int k : outcome.failedSections) message(U(texts_.ownText(rpt::OwnSectionFailed)) + " " + checks_[static_cast<std::size_t>(k)]->text());
        if (!saved) {
            // With no path to show, the message names the group instead.
            message(U(texts_.ownText(rpt::OwnNotWritten)) + " " + U(platform::NativePath(path.empty() ? job.groupName : path)));
            return;
        }
        viewRtfFile();
        return;
    }
    std::unique_ptr<platform::Printer> printer = shell::forms::ChooseReportPrinter(this);
    // Without a printer the run ends before anything is produced.
    if (!printer) return;
    outcome = rpt::PrintColumnReport(job, sections_, *printer);
    // Releases the printer before the message boxes, which would otherwise hold it until the user
    // answers.
    printer.reset();
    for (int k : outcome.failedSections) message(U(texts_.ownText(rpt::OwnSectionFailed)) + " " + checks_[static_cast<std::size_t>(k)]->text());
}

} // namespace columns::forms
