#pragma once
// The slab list: makes a slab of the open project current, copies the current slab under a new name, or
// deletes it. The current slab changes as soon as a line is clicked.
#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace structure::forms {

class Ciel : public QDialog {
    Q_OBJECT
public:
    enum Mode { Select = 1, SaveAs = 2, Delete = 5 };

    explicit Ciel(QWidget* parent = nullptr);

    // Fills the list and shows the form modally. Without a slab in the project it says so, clears the current
    // slab and returns without showing anything.
    void START();
    // Everything START does before showing the form: false when the project has no slab.
    bool prepare();

    void chooseMode(int mode);   // as a click on the mode's option
    void selectLine(int row);    // as a click on a line of the list
    void ok();                   // the OK button

    QListWidget* list() const { return list_; }
    int mode() const { return mode_; }

private:
    bool fillList();
    void saveAsNewSlab();
    void deleteCurrentSlab();
    void currentFromSelection();

    std::vector<std::string> prompts_;
    int mode_ = Select;
    QWidget* panel_ = nullptr;            // CIELLING_Panel
    QListWidget* list_ = nullptr;         // ciel_List1
    QRadioButton* options_[6] = {};       // cielotp(1..5)
    QPushButton* okButton_ = nullptr;     // OKCIEL
    QPushButton* exitButton_ = nullptr;   // EXCIEL
};

} // namespace structure::forms
