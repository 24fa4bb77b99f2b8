#pragma once
// The foundation settings form: edits the program-wide foundation settings or the settings copy of one footing
// group, one tab per footing kind and a tab of general values and materials.
#include "structure/FootingSettings.h"
#include "structure/SettingsFiles.h"
#include "structure/forms/SettingsWidgets.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace structure::forms {

using structure::FootingSettingsRecord;

class FtSeting : public QDialog {
    Q_OBJECT
public:
    explicit FtSeting(QWidget* parent = nullptr);

    // mode 1: GENERAL/FOOTSSET.DAT; mode 2: the copy inside record groupRecordNo of the project's FootsGRP.Dat.
    // Any other mode loads nothing. Shows the form modally and returns when it is closed.
    void START(int mode, int groupRecordNo = 0);
    void prepare(int mode, int groupRecordNo = 0);

    // The project's soil bearing capacity (kg/cm2) that the defaults take; 0 or no reader gives 2.5.
    static void SetProjectBearingCapacityReader(std::function<float()> reader);

    QTabWidget* tabs() const { return tabs_; }
    int currentKind() const { return kind_; }
    GradeGroup* concrete() const { return grades_[0]; }
    GradeGroup* mainSteel() const { return grades_[1]; }
    GradeGroup* stirrupSteel() const { return grades_[2]; }

    void fillDefaults();   // the Default button: nothing written
    bool save();           // false (form stays open) when a box is refused

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* buildKindTab(int k);
    QWidget* buildGeneralTab();
    void setCaptions();
    void showRecord(const FootingSettingsRecord& s);
    bool collect(FootingSettingsRecord& s);
    bool loadProgram();
    bool loadGroup();
    bool writeGroup();
    NumberBox* box(const QString& name, const QString& allowed, int maxLength);
    QLabel* label(const QString& name, int prompt, QWidget* parent);

    std::vector<std::string> prompts_;
    int mode_ = 0;
    int groupRecordNo_ = 0;
    bool loaded_ = false;
    int kind_ = 1;
    float bearingCapacity_ = structure::DefaultSoilBearingCapacity;
    FieldTable<FootingSettingsRecord> fields_;

    QTabWidget* tabs_ = nullptr;   // SSTab1
    std::array<std::array<QRadioButton*, 3>, 5> barShape_{};   // BarShpOpt1..3 of each kind (none for kind 3)
    std::array<QRadioButton*, 2> pileStirrups_{};   // StirrupTypeOpt(1), (2)
    std::array<QRadioButton*, 2> pileType_{};       // PileTypeOpt(1), (2)
    std::array<GradeGroup*, 3> grades_{};
    SettingsButtons buttons_;
    std::vector<std::pair<QLabel*, int>> promptLabels_;
};

} // namespace structure::forms
