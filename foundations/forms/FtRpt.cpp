/*
 * Lets the user pick one footing group, preview it, tick report sections and send the report to an
 * RTF file or a printer. START refuses to open without a current slab, a slab count and footing
 * groups, then fills the list before showing the dialog modally. Selecting a row runs
 * showGroupPreview, which stores the record number, name and pictures that writeReport later hands
 * to the report code, so a preview must have run before a report is written. Ticked sections
 * collect in on_, which both the file and the printer path read.
 */
#include "foundations/forms/FtRpt.h"

#include "foundations/FootingGroups.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"
#include "shell/forms/EditAsc.h"
#include "shell/forms/FormServices.h"
#include "shell/forms/ReportForms.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace foundations::forms {

namespace rep = foundations::report;

namespace {

QString U(const std::string& s) { return platform::ToUnicode(s); }

// An index outside the prompt array gives an empty string instead of a bad access. The sign is
// tested first, because a negative k cast to size_t would become a huge number.
std::string Global(int k)
{
    return k >= 0 && static_cast<std::size_t>(k) < state::Prompts.Global.size() ? state::Prompts.Global[static_cast<std::size_t>(k)]
                                                                           : std::string();
}

// Loads a single prompt on each call and takes it from slot 1, so an array of one element or none
// yields an empty text.
std::string Own(int line)
{
    const state::PromptArray p = shell::LoadFormPrompts("GNRL", line, 1);
    return p.size() > 1 ? p[1] : std::string();
}

QString ShortNumber(float v) { return QString::number(static_cast<double>(v), 'g', 7); }

} // namespace

// Only a missing slab is reported to the user; with no slabs or no footing groups the call returns
// silently.
void FtRpt::START(QWidget* parent)
{
    if (platform::Trim(state::Project.SlabName).empty() || state::Project.SlabNo == 0) {
        platform::ui::MsgBox(U(Global(78)), platform::ui::OkOnly, QString(), parent);
        return;
    }
    // Only the count is wanted here. A failed open forces it to 0, and the file is closed whenever
    // a positive number came back, whether or not the open succeeded.
    int16_t fileNo = 0, len = 0, count = 0;
    if (!shell::OpenSlabsFile(fileNo, state::Project.Path, len, count)) count = 0;
    if (fileNo > 0) platform::Close(fileNo);
    if (count <= 0) return;
    if (foundations::FootingGroupCount(state::Project.Path) <= 0) return;
    FtRpt w(parent);
    w.listReportGroups();
    w.exec();
}

FtRpt::FtRpt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FtRpt"));
    setProperty("helpContext", 94);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    fontName_ = shell::forms::ReportFontName();
    // Must come before the first formText call, since the title and the section captions are read
    // from texts_.
    texts_ = rep::ReportTexts::Load();
    shell::forms::RefreshProjectData();
    setWindowTitle(U(texts_.formText(1)));

    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left);
    auto* listLbl = new QLabel(U(Own(1504)), this);
    listLbl->setObjectName(QStringLiteral("list2_Label"));
    left->addWidget(listLbl);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Grp_List"));
    list_->setProperty("controlKind", QStringLiteral("ListBox"));
    left->addWidget(list_, 1);
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("ImagePic"));
    preview_->setFixedSize(276, 261);
    preview_->setStyleSheet(QStringLiteral("background: white"));
    left->addWidget(preview_);
    auto* table = new QWidget(this);
    table->setObjectName(QStringLiteral("FtClDescripPnl"));
    auto* grid = new QGridLayout(table);
    const char* letters[5] = {"a", "b", "c", "d", "e"};
    // The label arrays are used from index 1. Letters a to e take 1 to 5 and the row headings
    // "(1)" and "(2)" take 6 and 7. Values run row by row, so row 2, column 3 is (2 - 1) * 5 + 3 =
    // 8.
    for (int i = 1; i <= 5; ++i) {
        letterLbl_[static_cast<std::size_t>(i)] = new QLabel(QString::fromLatin1(letters[i - 1]), table);
        letterLbl_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("ClShpLbl_%1").arg(i));
        grid->addWidget(letterLbl_[static_cast<std::size_t>(i)], 0, i);
    }
    for (int r = 1; r <= 2; ++r) {
        auto* l = new QLabel(QStringLiteral("(%1)").arg(r), table);
        l->setObjectName(QStringLiteral("ClShpLbl_%1").arg(5 + r));
        letterLbl_[static_cast<std::size_t>(5 + r)] = l;
        grid->addWidget(l, r, 0);
        for (int i = 1; i <= 5; ++i) {
            auto* v = new QLabel(table);
            const int k = (r - 1) * 5 + i;
            v->setObjectName(QStringLiteral("ClshpTxtLbl_%1").arg(k));
            valueLbl_[static_cast<std::size_t>(k)] = v;
            grid->addWidget(v, r, i);
        }
    }
    // Stays hidden until the first successful preview has values to show.
    table->setVisible(false);
    left->addWidget(table);

    auto* right = new QVBoxLayout;
    outer->addLayout(right);
    auto* frm = new QGroupBox(this);
    frm->setObjectName(QStringLiteral("Frmchk"));
    auto* fl = new QVBoxLayout(frm);
    // Maps a section number to its caption text, with slot 0 unused: section 4 takes form text 6.
    // The section number, not the caption number, is what tick receives.
    const int captions[7] = {0, 2, 3, 4, 6, 8, 9};
    for (int i = 1; i <= 6; ++i) {
        auto* c = shell::forms::MakeSectionBox(frm, U(texts_.formText(captions[i])), i);
        chk_[static_cast<std::size_t>(i)] = c;
        fl->addWidget(c);
        // Qt emits clicked for user actions but not for setChecked, so boxes changed from code do
        // not come back into tick.
        connect(c, &QCheckBox::clicked, this, [this, i](bool on) { tick(i, on); });
    }
    notesLbl_ = new QLabel(U(platform::NativePath(rep::ReportNotesPath(state::Project.Path))), frm);
    notesLbl_->setObjectName(QStringLiteral("LblReptxt"));
    notesLbl_->setWordWrap(true);
    fl->addWidget(notesLbl_);
    auto* analy = new QPushButton(U(texts_.formText(10)), frm);
    analy->setObjectName(QStringLiteral("CmdAnaly"));
    fl->addWidget(analy);
    auto* notes = shell::forms::MakeNotesButton(frm, texts_.formText(23));
    fl->addWidget(notes);
    right->addWidget(frm);
    const shell::forms::OutputChoice output =
        shell::forms::MakeOutputChoice(this, U(Own(1505)), U(Own(1506)), U(Own(1507)));
    toFile_ = output.toFile;
    toPrinter_ = output.toPrinter;
    right->addWidget(toFile_);
    right->addWidget(toPrinter_);
    right->addWidget(output.viewRtf);
    right->addStretch(1);
    const shell::forms::OkExit okExit = shell::forms::MakeOkExit(this, this, U(Global(35)), U(Global(41)));
    right->addWidget(okExit.ok);
    right->addWidget(okExit.exit);

    connect(list_, &QListWidget::currentRowChanged, this, [this](int) { showGroupPreview(); });
    connect(okExit.ok, &QPushButton::clicked, this, &FtRpt::writeReport);
    // The group name is read when the button is clicked, so the sheet opened follows the current
    // selection.
    connect(analy, &QPushButton::clicked, this, [this] {
        shell::forms::EditAsc::START(rep::ReportSheetPath(state::Project.Path, groupName_));
    });
    connect(notes, &QPushButton::clicked, this, [] { shell::forms::EditAsc::START(rep::ReportNotesPath(state::Project.Path)); });
    connect(output.viewRtf, &QPushButton::clicked, this, &FtRpt::viewRtfFile);
    shell::forms::SetControlFonts(this);
    // The integer divisions give 518 and 376, so the window opens at 558 by 436.
    resize(7770 / 15 + 40, 5640 / 15 + 60);
}

// Fills the list with the live groups and previews the first one; with none, the stored name and
// number are cleared.
void FtRpt::listReportGroups()
{
    // Signals are blocked so that clearing the list and setting the row do not start previews of
    // their own. The explicit showGroupPreview call at the end therefore does it once.
    const QSignalBlocker block(list_);
    list_->clear();
    const int count = foundations::FootingGroupCount(state::Project.Path);
    for (int j = 1; j <= count; ++j) {
        foundations::FootingGroupRecord g;
        if (!foundations::ReadFootingGroup(state::Project.Path, j, g) || !g.isLive()) continue;
        std::string stored = g.GroupName;
        stored.resize(20, ' ');
        auto* item = new QListWidgetItem(U(stored), list_);
        // Skipped records make row and record number differ, so the number travels with the item.
        // If record 2 of 3 is not live, the second row carries 3.
        item->setData(Qt::UserRole, j);
    }
    if (list_->count() == 0) {
        groupName_.clear();
        groupRecNo_ = 0;
        return;
    }
    list_->setCurrentRow(0);
    showGroupPreview();
}

void FtRpt::showGroupPreview()
{
    QListWidgetItem* item = list_->currentItem();
    if (!item) return;
    groupRecNo_ = item->data(Qt::UserRole).toInt();
    // The listed name was padded or cut to 20 characters, so the padding is trimmed off here.
    groupName_ = platform::Trim(platform::FromUnicode(item->text()));
    if (groupRecNo_ == 0) return;
    foundations::FootingGroupRecord g;
    if (!foundations::ReadFootingGroup(state::Project.Path, groupRecNo_, g)) return;
    // Type 0 is laid out like type 1, with one column row and one column icon.
    const int t = g.FootingType == 0 ? 1 : g.FootingType;
    rep::PreviewPictures pp = rep::MakePreviewPictures(state::Project.Path, g);
    // A type without a picture keeps the last footing picture.
    if (rep::FootingPictureIndex(g) == 0 && !pictures_.footing.isNull()) pp.footing = pictures_.footing;
    pictures_ = pp;

    // The fill step touches only the values of its own row, so the second row is hidden here;
    // otherwise a type 2 group's second column would stay visible under the next group.
    const std::size_t showSecond = t == 2;
    letterLbl_[7]->setVisible(showSecond);
    for (int i = 6; i <= 10; ++i) valueLbl_[static_cast<std::size_t>(i)]->setVisible(showSecond);
    // Shows the dimensions of column k, with column 2 offset by 5: its third dimension, dims[2],
    // goes to valueLbl_[8].
    auto fill = [&](int k) {
        const rep::ReportColumn col = rep::ReadReportColumn(state::Project.Path, g, k);
        const int base = k == 1 ? 0 : 5;
        for (int i = 1; i <= 5; ++i) {
            letterLbl_[static_cast<std::size_t>(i)]->setVisible(false);
            valueLbl_[static_cast<std::size_t>(base + i)]->setVisible(false);
        }
        const int n = rep::ShapeDimensionCount(col.shape);
        if (col.shape >= 1 && col.shape <= 7) {
            for (int i = 1; i <= n; ++i) {
                valueLbl_[static_cast<std::size_t>(base + i)]->setText(ShortNumber(col.dims[static_cast<std::size_t>(i - 1)]));
                valueLbl_[static_cast<std::size_t>(base + i)]->setVisible(true);
                letterLbl_[static_cast<std::size_t>(i)]->setVisible(true);
            }
            shapeLabelCounts_[static_cast<std::size_t>(k)] = n;
        }
        // Both rows share the letters, and filling row 2 hides those row 1 needed. With 4
        // dimensions in column 1 and 2 in column 2, the second pass shows a and b, then the
        // maximum of 4 brings back c and d.
        if (t == 2) {
            const int m = std::max(shapeLabelCounts_[1], shapeLabelCounts_[2]);
            for (int i = 1; i <= m; ++i) letterLbl_[static_cast<std::size_t>(i)]->setVisible(true);
        }
    };
    fill(1);
    if (t == 2) fill(2);

    // The icons are painted on a copy, because pictures_.footing goes into the report and may be
    // reused for a later group that has no picture.
    QImage shown = pictures_.footing.copy();
    {
        // The inner block ends the painter before the image is converted to a pixmap.
        QPainter p(&shown);
        // The factor is 37.8 pixels per unit, so the type 3 icon lands near (149, 26) and the
        // first icon of other types near (86, 141).
        const double px = 567.0 / 15.0;
        if (t == 3) {
            p.drawImage(QPointF(3.942 * px, 0.688 * px), pictures_.column1);
        } else {
            p.drawImage(QPointF(2.275 * px, 3.731 * px), pictures_.column1);
            if (t == 2) p.drawImage(QPointF(4.894 * px, 3.73 * px), pictures_.column2);
        }
    }
    preview_->setPixmap(QPixmap::fromImage(shown));
    // Found by object name, so the name given in the constructor and this one must change
    // together.
    findChild<QWidget*>(QStringLiteral("FtClDescripPnl"))->setVisible(true);
}

void FtRpt::tick(int index, bool on) { shell::forms::TickSection(chk_, on_, index, on); }

void FtRpt::message(const QString& text) { platform::ui::MsgBox(text, platform::ui::OkOnly, windowTitle(), this); }

// For a file, the report is composed in memory first, so nothing on disk is touched if composing
// fails.
void FtRpt::writeReport()
{
    rep::ReportJob job;
    job.projectFolder = state::Project.Path;
    job.groupRecNo = groupRecNo_;
    job.fontName = fontName_;
    job.texts = texts_;
    job.pictures = pictures_;
    rep::ReportOutcome r;
    if (toFile_->isChecked()) {
        shell::rtf::Document doc;
        r = rep::WriteRtfReport(job, on_, doc);
        if (!r.composed) return;
        const std::string path = rep::ReportRtfPath(state::Project.Path, r.groupName);
        // A project that cannot be written (a CD, a read-only share) is told so; its earlier report stays.
        if (!platform::CanWrite(state::Project.Path)) {
            message(U(shell::ProjectWriteRefusal(state::Project.Path)));
            return;
        }
        platform::MakeFolders(platform::JoinPath(state::Project.Path, state::Program.TmpDirName));
        // A failed section is named to the user but does not stop the report from being saved.
        for (const std::string& s : r.failedSections) message(U(Own(1502)) + QStringLiteral(" ") + U(s));
        const rep::ReportSave saved = rep::SaveRtfReport(path, doc);
        // The choice falls to 1501 for a successful save too, but the text is shown only when the
        // save failed.
        const int said = saved == rep::ReportSave::FailedEarlierRemoved ? 1500
                         : saved == rep::ReportSave::FailedEarlierKept  ? 1499
                                                                         : 1501;
        if (saved != rep::ReportSave::Saved) message(U(Own(said)) + QStringLiteral(" ") + U(platform::NativePath(path)));
        viewRtfFile();
        return;
    }
    std::unique_ptr<platform::Printer> printer = shell::forms::ChooseReportPrinter(this);
    // Without a printer the command ends quietly and nothing is printed.
    if (!printer) return;
    r = rep::PrintFootReport(job, on_, *printer);
    // The printer is released before the messages, which would otherwise hold it until the user
    // had answered each one.
    printer.reset();
    for (const std::string& s : r.failedSections) message(U(Own(1502)) + QStringLiteral(" ") + U(s));
}

// Serves both the view button and the end of a file report; message 1503 appears when the report
// cannot be opened.
void FtRpt::viewRtfFile()
{
    if (!shell::forms::OpenRtfReport(rep::ReportRtfPath(state::Project.Path, groupName_))) message(U(Own(1503)));
}

} // namespace foundations::forms
