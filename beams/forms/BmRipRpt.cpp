/*
 * Lets the user pick a slab, a beam and report sections, then writes the report as an RTF file or
 * prints it. Choosing a slab refills the beam list and takes its first beam; the choice is held as
 * names and record numbers that the paths, the viewers and the report job share. A run packs that
 * choice into a job, makes the chosen beam current program-wide, and passes the report writer a
 * factory for pictures drawn by an unshown beam editor. Afterwards the current beam and the
 * project files are put back. prepare() must succeed before the window is shown.
 */
#include "beams/forms/BmRipRpt.h"

#include "beams/SheetFormat.h"
#include "beams/forms/BmDesign.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Settings.h"
#include "shell/Openers.h"
#include "shell/forms/EditAsc.h"
#include "shell/forms/ReportForms.h"
#include "structure/BeamStructures.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace beams::forms {

namespace rpt = beams::report;

namespace {

QString U(const std::string& s) { return platform::ToUnicode(s); }

// The beam editor of the current slab and beam, run unshown: START and the analysis once, the design for the
// steel-area picture, its images. The editor is laid out so that its structure picture has the report
// picture's size (500 x 107 pixels) and its diagrams its width: the report cuts every picture to that size, and
// the editor's own size would leave only an empty corner of the structure. Its structure and diagrams are taken
// at once, so the design (drawn at the editor's usual size) does not change them.
class EditorPictures : public rpt::PictureSource {
public:
    // The window closes its files (and removes the case files of a multi-case run) as it goes.
    ~EditorPictures() override = default;
    // Fails only when the editor's START does. An analysis that shows no diagrams still counts as
    // success: the structure image is taken and slots 1 to 3 stay null images.
    bool start() override
    {
        w_ = std::make_unique<beams::forms::BmDesign>();
        size(QSize(775, 260));   // structure (775 - 108) x 0.75 = 500 wide, (260 - 46) / 2 = 107 high
        if (!w_->START()) return false;
        w_->Connect();
        images_[0] = w_->structureImage();
        if (w_->diagramsShown()) {
            images_[1] = w_->diagramImage(0);
            images_[2] = w_->diagramImage(1);
            // Diagram 2, the reactions, is passed over, so slot 3 holds diagram 3, the
            // deflections.
            images_[3] = w_->diagramImage(3);
        }
        return true;
    }
    // Needs a successful start() first, because it works on the window and the analysis made
    // there. The result is true even when no design panel appears; the steel-area image is then
    // simply null.
    bool design() override
    {
        size(QSize(1200, 820));
        w_->cont_ast_Click(beams::DesignMode::OffScreen);
        if (w_->designPanelShown()) images_[4] = w_->steelPictureImage();
        return true;
    }
    QImage picture(rpt::EditorPicture which) override
    {
        switch (which) {
        case rpt::EditorPicture::Structure: return images_[0];
        case rpt::EditorPicture::Moments: return images_[1];
        case rpt::EditorPicture::Shears: return images_[2];
        case rpt::EditorPicture::Deflections: return images_[3];
        case rpt::EditorPicture::SteelAreas: return images_[4];
        }
        // Reached only by a value outside the enumeration; the caller gets a null image.
        return {};
    }

private:
    // The window lays itself out as a resize tells it, shown or not.
    void size(QSize s)
    {
        // Qt holds back the resize event of a hidden widget until it is shown, which never happens
        // here. Sending the event directly makes the layout run before this returns, so the next
        // drawing already has the new size.
        const QSize old = w_->size();
        w_->resize(s);
        QResizeEvent e(s, old);
        QCoreApplication::sendEvent(w_.get(), &e);
    }
    std::unique_ptr<beams::forms::BmDesign> w_;
    // Slots in order: structure, moments, shears, deflections, steel areas. A slot that was never
    // drawn stays a null image.
    std::array<QImage, 5> images_;
};

// The program-wide current slab and beam, put back when the run ends.
class KeepCurrent {
public:
    // Takes its copies on construction, so the object must exist before the globals are changed.
    // The destructor puts them back on every way out of the scope, an exception included.
    KeepCurrent()
        : slab_(state::Project.SlabName), slabNo_(state::Project.SlabNo), beam_(state::Project.BeamName), beamNo_(state::Project.BeamNo)
    {
    }
    ~KeepCurrent()
    {
        state::Project.SlabName = slab_;
        state::Project.SlabNo = slabNo_;
        state::Project.BeamName = beam_;
        state::Project.BeamNo = beamNo_;
    }

private:
    std::string slab_;
    int16_t slabNo_;
    std::string beam_;
    int16_t beamNo_;
};

// Gives exactly n bytes: with n = 20, "B1" gets 18 blanks after it, and a name of 25 bytes loses
// its last 5.
std::string Padded(const std::string& s, std::size_t n)
{
    std::string r = s.substr(0, n);
    r.resize(n, ' ');
    return r;
}

} // namespace

std::unique_ptr<rpt::PictureSource> NewEditorPictureSource() { return std::make_unique<EditorPictures>(); }

// Builds the controls and their connections only; both lists stay empty until prepare() fills
// them.
BmRipRpt::BmRipRpt(QWidget* parent) : QDialog(parent)
{
    shell::forms::SetUpReportWindow(this, QStringLiteral("BmRipRpt"));
    texts_ = rpt::LoadReportTexts();
    fontName_ = shell::forms::ReportFontName();
    const auto R = [this](int k) { return U(texts_.reportText(k)); };
    const auto G = [this](int k) { return U(texts_.globalText(k)); };
    const auto O = [this](int k) { return U(texts_.ownText(k)); };
    setWindowTitle(R(1));

    auto* root = new QVBoxLayout(this);
    auto* frame = new QWidget(this);
    root->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(2, 0, 0, 0);   // the frame stands 30 twips from the left edge

    auto* slabLabel = new QLabel(G(14), frame);
    slabLabel->setObjectName(QStringLiteral("Ciellbl"));
    slabs_ = new QComboBox(frame);
    slabs_->setObjectName(QStringLiteral("CielCombo"));
    slabs_->setEditable(false);   // typed characters are discarded
    auto* beamLabel = new QLabel(U(platform::Trim(texts_.globalText(93)) + "/" + platform::Trim(texts_.globalText(94)) + "-"), frame);
    beamLabel->setObjectName(QStringLiteral("Beamlbl"));
    beams_ = new QComboBox(frame);
    beams_->setObjectName(QStringLiteral("BeamCombo"));
    beams_->setEditable(false);
    grid->addWidget(slabLabel, 0, 0);
    grid->addWidget(slabs_, 0, 1);
    grid->addWidget(beamLabel, 1, 0);
    grid->addWidget(beams_, 1, 1);
    // The activated signal comes only from a user's choice, not from setCurrentIndex. Code that
    // sets an index therefore has to call chooseSlab or chooseBeam itself.
    connect(slabs_, qOverload<int>(&QComboBox::activated), this, [this](int i) { chooseSlab(i); });
    connect(beams_, qOverload<int>(&QComboBox::activated), this, [this](int i) { chooseBeam(i); });

    auto* box = new QGroupBox(frame);
    auto* bl = new QVBoxLayout(box);
    // Boxes are numbered from 1, so slot 0 of checks_ stays null. Captions lie one further on: box
    // 1 takes report text 2, box 8 takes text 9.
    for (int k = 1; k <= 8; ++k) {
        auto* c = shell::forms::MakeSectionBox(box, R(k + 1), k);
        checks_[static_cast<std::size_t>(k)] = c;
        bl->addWidget(c);
        // clicked, unlike toggled, is not raised by setChecked, so setting a box from code does
        // not come back into tick().
        connect(c, &QCheckBox::clicked, this, [this, k](bool on) { tick(k, on); });
    }
    grid->addWidget(box, 2, 0, 1, 2);

    auto* sheet = new QPushButton(R(10), frame);
    sheet->setObjectName(QStringLiteral("CmdAnaly"));
    connect(sheet, &QPushButton::clicked, this, [this] { viewSheet(); });
    grid->addWidget(sheet, 3, 0, 1, 2);
    notesLabel_ = new QLabel(frame);
    notesLabel_->setObjectName(QStringLiteral("LblReptxt"));
    auto* notes = shell::forms::MakeNotesButton(frame, texts_.reportText(23));
    connect(notes, &QPushButton::clicked, this, [this] { editNotes(); });
    grid->addWidget(notesLabel_, 4, 0);
    grid->addWidget(notes, 4, 1);

    auto* out = new QGroupBox(frame);
    auto* ol = new QHBoxLayout(out);
    const shell::forms::OutputChoice output =
        shell::forms::MakeOutputChoice(out, O(rpt::OwnFileOption), O(rpt::OwnPrinterOption), O(rpt::OwnEditFile));
    toFile_ = output.toFile;
    toPrinter_ = output.toPrinter;
    ol->addWidget(toFile_);
    ol->addWidget(toPrinter_);
    connect(output.viewRtf, &QPushButton::clicked, this, [this] { viewRtfFile(); });
    ol->addWidget(output.viewRtf);
    grid->addWidget(out, 5, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    const shell::forms::OkExit okExit = shell::forms::MakeOkExit(this, frame, G(35), G(41));
    ok_ = okExit.ok;
    connect(ok_, &QPushButton::clicked, this, [this] { ok(); });
    buttons->addWidget(ok_);
    buttons->addWidget(okExit.exit);
    grid->addLayout(buttons, 6, 0, 1, 2);
}

void BmRipRpt::message(const QString& text) { platform::ui::MsgBox(text, platform::ui::OkOnly, U(state::Program.Title), this); }

// Without a current slab the user gets a message; an empty slab list ends it silently. Both tests
// come before the combo boxes are touched.
bool BmRipRpt::prepare()
{
    if (platform::Trim(state::Project.SlabName).empty() || state::Project.SlabNo == 0) {
        message(U(texts_.globalText(78)));
        return false;
    }
    int16_t count = 0;
    slabList_.clear();
    structure::ListSlabs(count, slabList_);
    if (count < 1 || slabList_.empty()) return false;
    shell::forms::RefreshProjectData();
    notesLabel_->setText(U(platform::NativePath(state::Project.Path + "/Report.txt")));
    slabs_->clear();
    // The combo is filled in the order of slabList_, so its index is also the list index. With
    // record numbers 3, 7, 9 and current slab 7, index 1 is selected; if the current slab is not
    // in the list, the first one is.
    int current = 0;
    for (std::size_t i = 0; i < slabList_.size(); ++i) {
        slabs_->addItem(U(slabList_[i].Name));
        if (slabList_[i].RecordNo == state::Project.SlabNo) current = static_cast<int>(i);
    }
    slabs_->setCurrentIndex(current);
    chooseSlab(current);
    return true;
}

void BmRipRpt::START(QWidget* parent)
{
    BmRipRpt w(parent);
    if (w.prepare()) w.exec();
}

void BmRipRpt::chooseSlab(int index)
{
    // An index outside the list, such as the -1 of an empty combo, leaves the earlier choice as it
    // was.
    if (index < 0 || static_cast<std::size_t>(index) >= slabList_.size()) return;
    chosenSlab_ = slabList_[static_cast<std::size_t>(index)].Name;
    chosenSlabNo_ = slabList_[static_cast<std::size_t>(index)].RecordNo;
    beams_->clear();
    beamList_.clear();
    // Cleared before the beams are listed, so a slab without beams leaves an empty name and number
    // 0. makeJob() and the view commands take that as no beam chosen.
    chosenBeam_.clear();
    chosenBeamNo_ = 0;
    int16_t count = 0;
    std::string slab = chosenSlab_;
    structure::ListSlabBeams(slab, count, beamList_);
    if (count < 1) return;
    for (const shell::ElementRow& r : beamList_) beams_->addItem(U(r.Name));
    beams_->setCurrentIndex(0);
    chooseBeam(0);
}

void BmRipRpt::chooseBeam(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= beamList_.size()) return;
    chosenBeam_ = beamList_[static_cast<std::size_t>(index)].Name;
    chosenBeamNo_ = beamList_[static_cast<std::size_t>(index)].RecordNo;
}

void BmRipRpt::tick(int box, bool on) { shell::forms::TickSection(checks_, sections_, box, on); }

// ok() reads only toFile_, so choosing the printer relies on radio buttons with a common parent
// unchecking each other.
void BmRipRpt::setToFile(bool file) { (file ? toFile_ : toPrinter_)->setChecked(true); }

std::string BmRipRpt::rtfFilePath() const { return rpt::RtfReportPath(state::Project.Path, chosenSlab_, chosenBeam_); }
std::string BmRipRpt::sheetFilePath() const
{
    return beams::CalculationSheetPath(state::Project.Path, chosenSlab_, chosenBeam_, ".Analy");
}

void BmRipRpt::viewSheet()
{
    if (chosenBeam_.empty()) return;
    shell::forms::EditAsc::START(sheetFilePath());
}

void BmRipRpt::editNotes() { shell::forms::EditAsc::START(state::Project.Path + "/Report.txt"); }

void BmRipRpt::viewRtfFile()
{
    // With no beam chosen the opener is not tried at all; the user sees the same message as when
    // it fails.
    if (chosenBeam_.empty() || !shell::forms::OpenRtfReport(rtfFilePath()))
        message(U(texts_.ownText(rpt::OwnNoFileYet)));
}

// The job may be used only when ok comes back true. It is set last, after the beam record has been
// read, so each early return hands back an incomplete job with ok false.
rpt::ReportJob BmRipRpt::makeJob(bool& ok) const
{
    rpt::ReportJob job;
    ok = false;
    if (chosenBeam_.empty() || chosenBeamNo_ < 1) return job;
    if (!structure::ReadStructure(state::Project.Path, chosenSlabNo_, chosenBeamNo_, job.beam)) return job;
    job.texts = texts_;
    job.project = rpt::ProjectFromGlobals();
    job.slabName = chosenSlab_;
    job.beamName = chosenBeam_;
    job.notesPath = state::Project.Path + "/Report.txt";
    job.sheetPath = sheetFilePath();
    job.fontName = fontName_;
    job.calculationCode = state::Settings.CalculationCode;
    ok = true;
    return job;
}

void BmRipRpt::ok() { run(toFile_->isChecked()); }

void BmRipRpt::run(bool toFile)
{
    // Only file output insists on a ticked section; printing goes on without this test.
    if (toFile && !rpt::AnySection(sections_)) {
        message(U(texts_.ownText(rpt::OwnNoSection)));
        return;
    }
    bool ok = false;
    const rpt::ReportJob job = makeJob(ok);
    if (!ok) {
        message(U(texts_.ownText(rpt::OwnNoBeam)));
        return;
    }
    std::unique_ptr<platform::Printer> printer;
    if (!toFile) {
        printer = shell::forms::ChooseReportPrinter(this);
        // No printer was returned: the run ends quietly, before the current beam or a project file
        // has been touched.
        if (!printer) return;
    }
    const rpt::PictureSourceFactory factory = NewEditorPictureSource;

    shell::rtf::Document doc;
    // Declared outside the block because the list is shown after the keeper has gone.
    std::vector<std::string> notRestored;
    {
        // The chosen slab and beam are current for the editor's run; the project's beam files are kept.
        rpt::FileKeeper keeper(rpt::ReportTouchedFiles(state::Project.Path, chosenSlabNo_, chosenSlab_, chosenBeam_));
        {
            // Lives in the inner block, so the former slab and beam are current again before
            // restore() puts the files back.
            KeepCurrent keep;
            state::Project.SlabName = chosenSlab_;
            state::Project.SlabNo = static_cast<int16_t>(chosenSlabNo_);
            state::Project.BeamNo = static_cast<int16_t>(chosenBeamNo_);
            state::Project.BeamName = Padded(chosenBeam_, 20);
            if (toFile) rpt::WriteBeamRtfReport(job, sections_, factory, doc);
            else rpt::PrintBeamReport(job, sections_, factory, *printer);
        }
        notRestored = keeper.restore();
    }
    // The printer is let go before a message box can hold up the run.
    printer.reset();
    for (const std::string& p : notRestored) message(U(texts_.ownText(rpt::OwnNotRestored)) + " " + U(platform::NativePath(p)));
    if (!toFile) return;
    const std::string path = rtfFilePath();
    // A failed save ends here, so an older report at that path is not opened as if it were the new
    // one.
    if (!shell::rtf::SaveFile(platform::ResolvePath(path), doc)) {
        message(U(texts_.ownText(rpt::OwnNotWritten)) + " " + U(platform::NativePath(path)));
        return;
    }
    viewRtfFile();
}

} // namespace beams::forms
