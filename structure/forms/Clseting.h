#pragma once
// The column settings form: edits the program-wide column settings or the settings copy of one column group,
// with a tab of per-shape values (one frame per column shape) and a tab of general values and materials.
#include "structure/ColumnSettings.h"
#include "structure/SettingsFiles.h"
#include "structure/forms/SettingsWidgets.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;

namespace structure::forms {

using structure::ColumnSettingsRecord;

class Clseting : public QDialog {
    Q_OBJECT
public:
    explicit Clseting(QWidget* parent = nullptr);

    // mode 1: GENERAL/COLSSET.DAT; mode 2: the copy inside record groupRecordNo of the project's column group
    // file (COLSGRP.<state::Project.SlabNo>, or FCOLSGRP.DAT when forFootingColumns is not 0). Any other mode loads
    // nothing. Shows the form modally and returns when it is closed.
    void START(int mode, int groupRecordNo = 0, int forFootingColumns = 0);
    void prepare(int mode, int groupRecordNo = 0, int forFootingColumns = 0);

    void selectMainTab(int tab);   // 1 shapes, 2 general
    void selectShape(int shape);   // 1..7
    int mainTab() const { return mainTab_; }
    int currentShape() const { return shape_; }
    GradeGroup* concrete() const { return grades_[0]; }
    GradeGroup* mainSteel() const { return grades_[1]; }
    GradeGroup* tieSteel() const { return grades_[2]; }

    void fillDefaults();   // the Default button: nothing written
    bool save();           // false (form stays open) when a box is refused

protected:
    void showEvent(QShowEvent* e) override;

private:
    void buildShapeFrame(int k, QStackedWidget* stack);
    QWidget* buildGeneralPage();
    void setCaptions();
    void showRecord(const ColumnSettingsRecord& s);
    bool collect(ColumnSettingsRecord& s);
    bool loadProgram();
    bool loadGroup();
    bool writeGroup();
    structure::SettingsCopyPlace copyPlace() const;
    std::string groupFilePath() const;
    NumberBox* box(const QString& name, const QString& allowed, int maxLength);

    std::vector<std::string> prompts_;
    int mode_ = 0;
    int groupRecordNo_ = 0;
    int forFootingColumns_ = 0;
    bool loaded_ = false;
    int mainTab_ = 1;
    int shape_ = 1;
    FieldTable<ColumnSettingsRecord> fields_;

    QTabBar* mainTabs_ = nullptr;    // MTabStrip
    QTabBar* shapeTabs_ = nullptr;   // TabStrip1
    QStackedWidget* pages_ = nullptr;
    QStackedWidget* shapeStack_ = nullptr;
    std::array<NumberBox*, 7> bars_{};
    std::array<QRadioButton*, 2> hoop_{};     // StirupTypeOpt(1), (2)
    std::array<QRadioButton*, 2> braced_{};   // BracedOpt(1), (2)
    std::array<GradeGroup*, 3> grades_{};
    SettingsButtons buttons_;
    std::vector<std::pair<QLabel*, int>> promptLabels_;   // labels captioned by a prompt of the form
};

} // namespace structure::forms
