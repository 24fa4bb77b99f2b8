#pragma once
// The beam and rib settings form: edits the program-wide beam settings or the settings copy of one beam, one
// page per structure kind (beams, ribs, solid) with a frame per section type, and a page of general values.
#include "structure/BeamSettings.h"
#include "structure/SettingsFiles.h"
#include "structure/forms/SettingsWidgets.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace structure::forms {

using structure::BeamSettingsRecord;

// What the form edits.
enum BeamSettingsTarget { EditProgramBeamSettings = 1, EditBeamCopy = 2 };

class Bmseting : public QDialog {
    Q_OBJECT
public:
    explicit Bmseting(QWidget* parent = nullptr);

    // Target 1: GENERAL/BMSETING.DAT; target 2: the copy inside record beamRecordNo of the current slab's
    // BEAMS.<state::Project.SlabNo> in the project folder. Any other target loads nothing (Save then only closes).
    // Shows the form modally and returns when it is closed.
    void START(int beamSettingsTarget, int beamRecordNo = 0);
    // Everything START does before showing the form (for callers that show it themselves).
    void prepare(int beamSettingsTarget, int beamRecordNo = 0);

    // Page handling as the tab clicks do it.
    void selectKindPage(int page);   // 1 beams, 2 ribs, 3 solid, 4 general
    void selectInnerTab(int tab);    // 1..4
    int kindPage() const { return kindPage_; }
    int innerTab() const;
    int shownSectionType() const;    // 1..7, 0 on the general page

    void fillDefaults();   // the Default button: the factory settings of the calculation code, nothing written
    bool save();           // the Save button: false (form stays open) when a box is refused

protected:
    void showEvent(QShowEvent* e) override;

private:
    void buildSectionFrame(int k, QStackedWidget* stack);
    void buildKindFrame(int g, QStackedWidget* stack);
    QWidget* buildGeneralPages();
    void setCaptions();
    void showRecord(const BeamSettingsRecord& s);
    bool collect(BeamSettingsRecord& s);
    bool loadProgram();
    bool loadBeam(int beamRecordNo);
    void writeProgram(const BeamSettingsRecord& s);
    bool writeBeam(const BeamSettingsRecord& s);
    structure::SettingsCopyPlace copyPlace() const;
    void revealBox(NumberBox* box);
    NumberBox* box(const QString& name, const QString& allowed, int maxLength);
    QCheckBox* check(const QString& name);

    std::vector<std::string> prompts_;
    int target_ = 0;
    int beamRecordNo_ = 0;
    int beamKind_ = 1;
    bool loaded_ = false;
    int kindPage_ = 1;
    std::array<QString, 4> innerCaptions_;
    FieldTable<BeamSettingsRecord> fields_;

    QTabBar* kindTabs_ = nullptr;    // MTabStrip
    QTabBar* innerTabs_ = nullptr;   // TabStrip1
    QWidget* filling_ = nullptr;     // frmfilling
    QStackedWidget* sectionStack_ = nullptr;
    QStackedWidget* kindStack_ = nullptr;
    QGroupBox* design_ = nullptr;    // DsgnFrm
    QGroupBox* loads_ = nullptr;     // GNRLFrm
    QGroupBox* barSet_ = nullptr;    // BarSetFrm
    std::array<QCheckBox*, 7> cutNegative_{};
    std::array<QCheckBox*, 3> continuousSteel_{};
    std::array<QCheckBox*, 3> checkThickness_{};
    QCheckBox* reduceMoment_ = nullptr;
    QCheckBox* reduceShear_ = nullptr;
    SettingsButtons buttons_;
    std::vector<std::pair<QLabel*, int>> promptLabels_;   // labels captioned by a prompt of the form
};

} // namespace structure::forms
