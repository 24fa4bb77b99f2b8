#pragma once
// The bar-diameter picker: a small modal list of the catalogue's diameters, offered wherever a bar diameter is
// typed (a double-click on the field, in some forms also Enter).
#include <QDialog>

#include <vector>

class QListWidget;

namespace shell::forms {

class Opndiams : public QDialog {
public:
    // The entries equal to current are selected (the last of them, as the list holds one selection).
    Opndiams(const std::vector<float>& diameters, float current, QWidget* parent = nullptr);
    bool accepted() const { return accepted_; }
    float picked() const { return picked_; }
    QListWidget* list() const { return list_; }

private:
    void accept() override;
    QListWidget* list_ = nullptr;
    bool accepted_ = false;
    float picked_ = 0;
};

struct BarDiameterChoice {
    bool accepted = false;
    float diameter = 0;    // the picked diameter, when accepted
};
// Reads the catalogue in the GENERAL folder and shows the picker beside `box` (none: beside the control that has
// the focus, where the user asked for it); an empty catalogue shows the "no bar catalogue" message instead and
// returns not accepted.
BarDiameterChoice PickBarDiameter(float current, QWidget* parent, const QWidget* box = nullptr);

} // namespace shell::forms
