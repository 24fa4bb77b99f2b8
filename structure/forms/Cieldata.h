#pragma once
// The slab data form: general data, materials (grades by calculation code), filling blocks and ribs, the
// cross rib, the welded mesh and the stirrups of a solid slab of the current slab. Saving checks every box
// first and writes nothing while one is refused.
#include "structure/SlabRecord.h"
#include "structure/forms/SettingsWidgets.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace structure::forms {


class Cieldata : public QDialog {
    Q_OBJECT
public:
    explicit Cieldata(QWidget* parent = nullptr);

    // Loads the current slab and shows the form modally; says why and shows nothing when it cannot.
    void START();
    bool prepare();   // everything START does before showing the form

    bool save();              // the Save button: false (the form stays open) when a box is refused
    void chooseFillingBlock();  // Fselect: a block of the filling table
    void chooseMesh();          // Nselect: a mesh of the mesh table

    // Chooses one row of a table: returns its index, or -1 when nothing was chosen. Tests answer here.
    using RowPicker = std::function<int(const QStringList& rows, const QString& title, QWidget* parent)>;
    static void SetRowPicker(RowPicker picker);

    GradeGroup* concrete() const { return concrete_; }
    GradeGroup* mainSteel() const { return mainSteel_; }
    GradeGroup* stirrupSteel() const { return stirrupSteel_; }
    QTabWidget* tabs() const { return tabs_; }

private:
    bool loadSlab();
    void showSlab(const SlabRecord& s);
    void setCaptions();
    void updateFlangeWidth();
    NumberBox* box(const char* name, const QString& allowed, int maxLength);
    void bindStrict(NumberBox* b, float SlabRecord::*member);

    std::vector<std::string> prompts_;
    int slabNo_ = 0;
    QWidget* main_ = nullptr;         // FRMMAIN
    QLineEdit* description_ = nullptr;
    NumberBox* floorHeight_ = nullptr;
    NumberBox* thickness_ = nullptr;
    NumberBox* repetitions_ = nullptr;
    NumberBox* loadFactor_ = nullptr;
    GradeGroup* concrete_ = nullptr;
    GradeGroup* mainSteel_ = nullptr;
    GradeGroup* stirrupSteel_ = nullptr;
    QTabWidget* tabs_ = nullptr;      // SSTab1
    QLineEdit* fillingDescription_ = nullptr;
    NumberBox* weight_ = nullptr;
    NumberBox* blockW_ = nullptr;
    NumberBox* blockH_ = nullptr;
    NumberBox* blockL_ = nullptr;
    NumberBox* ribB_ = nullptr;
    NumberBox* coverHc_ = nullptr;
    QLabel* flangeWidth_ = nullptr;   // BfTotLbl
    std::array<NumberBox*, 10> rib_{};   // Txt(0..9); Txt(5) is not used
    std::array<QRadioButton*, 3> stirrupType_{};   // Slaptype(1), (2)
    std::array<NumberBox*, 6> mesh_{};   // NTxt(0..5)
    QCheckBox* welded_ = nullptr;
    std::array<NumberBox*, 4> solid_{};  // SolidTxt(1..3)
    structure::forms::FieldTable<SlabRecord> fields_;
    std::vector<std::pair<QWidget*, int>> captioned_;
};

} // namespace structure::forms
