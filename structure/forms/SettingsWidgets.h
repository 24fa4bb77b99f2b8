#pragma once
// Building blocks shared by the three design-settings forms: number boxes with key filters, the grade choice groups
// (three standard values and a free one), the bar-diameter picker hook, and a table of box-to-field bindings
// that shows a record, checks every box and stores them.
#include <QGroupBox>
#include <QLineEdit>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <string>
#include <vector>

class QBoxLayout;
class QDialog;
class QLabel;
class QPushButton;
class QRadioButton;

namespace structure::forms {

// Key filters of the number boxes.
inline const QString DigitsOnly = QStringLiteral("0123456789");
inline const QString DigitsPoint = QStringLiteral(".0123456789");
inline const QString SignedDigits = QStringLiteral("+-0123456789");
inline const QString DigitsComma = QStringLiteral(",0123456789");

// A text box that drops typed characters outside its filter (Backspace always passes; a typed character is
// trimmed of leading blanks first, so a blank passes) and stops typing at its maximum length, while text the
// form puts into it is never cut.
class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    NumberBox(const QString& objectName, const QString& allowed, int maxLength, QWidget* parent = nullptr);
    void setAllowed(const QString& allowed) { allowed_ = allowed; }
    void setTypingLimit(int maxLength) { typingLimit_ = maxLength; }
    void setSelectAllOnFocus(bool on) { selectAllOnFocus_ = on; }
    void setNumber(double v, bool integer);   // shortest decimal text of a single, or a whole number
signals:
    void enterPressed();
    void doubleClicked();
protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
private:
    QString allowed_;
    int typingLimit_;
    bool selectAllOnFocus_ = false;
};

// Text of a number as the boxes show it: a single in its shortest decimal form, a whole number as digits.
QString NumberText(double v, bool integer);

// Opens the host's bar-diameter picker (shell::Pickers::pickBarDiameter) for a box and puts the chosen diameter into it.
void PickDiameterInto(NumberBox* box);
// Wires a box's double click (and, when asked, its Enter key) to the picker.
void AttachDiameterPicker(NumberBox* box, bool alsoOnEnter);

// One grade group: options 1..3 with the standard values of the calculation code and option 4 with a free box.
class GradeGroup : public QGroupBox {
    Q_OBJECT
public:
    // Object names: <prefix>_1.._4 for the options and freeBoxName for the box.
    GradeGroup(const QString& optionPrefix, const QString& freeBoxName, QWidget* parent = nullptr);
    void setChoices(const std::array<int16_t, 3>& values, const std::array<QString, 4>& captions);
    void setHeading(const QString& text);
    // Selects the option whose value equals v; any other value selects option 4 and shows v in the enabled box.
    void showValue(int v);
    int selectedOption() const { return selected_; }
    void selectOption(int option);   // as a click: option 4 empties and enables the box, 1..3 empty and disable it
    QRadioButton* option(int i) const { return options_[static_cast<std::size_t>(i - 1)]; }
    NumberBox* freeBox() const { return free_; }
    // The value to store; false when option 4's box holds no whole number from 1 to 32767.
    bool value(int16_t& out) const;
private:
    std::array<QRadioButton*, 4> options_{};
    std::array<int16_t, 3> values_{};
    NumberBox* free_;
    int selected_ = 0;
    QLabel* heading_;
};

// A binding of one box to one number of a record. get/set move the value; min and max are the accepted range.
template <class Rec> struct NumberField {
    NumberBox* box = nullptr;
    bool integer = false;
    double min = 0;
    double max = 99999;
    std::function<double(const Rec&)> get;
    std::function<void(Rec&, double)> set;
};

// Builders for the usual bindings: element i of an array member, or a plain member.
template <class Rec, class T, std::size_t N>
NumberField<Rec> ElementField(NumberBox* box, std::array<T, N> Rec::*member, std::size_t i, double min, double max)
{
    NumberField<Rec> f;
    f.box = box;
    f.integer = std::is_integral_v<T>;
    f.min = min;
    f.max = max;
    f.get = [member, i](const Rec& r) { return static_cast<double>((r.*member)[i]); };
    f.set = [member, i](Rec& r, double v) { (r.*member)[i] = static_cast<T>(v); };
    return f;
}

template <class Rec, class T> NumberField<Rec> MemberField(NumberBox* box, T Rec::*member, double min, double max)
{
    NumberField<Rec> f;
    f.box = box;
    f.integer = std::is_integral_v<T>;
    f.min = min;
    f.max = max;
    f.get = [member](const Rec& r) { return static_cast<double>(r.*member); };
    f.set = [member](Rec& r, double v) { r.*member = static_cast<T>(v); };
    return f;
}

// Reads a box strictly: the whole text one number within [min, max] (and whole for an integer field).
// False when empty, not a number or out of range.
bool ReadBox(const NumberBox* box, bool integer, double min, double max, double& out);
// Shows which box is wrong: brings its page to the front, focuses it and says what it takes.
void RefuseBox(NumberBox* box, bool integer, double min, double max, QWidget* parent);

template <class Rec> class FieldTable {
public:
    void add(NumberField<Rec> f) { fields_.push_back(std::move(f)); }
    // Called with a refused box before it is pointed out, for pages the form shows and hides itself.
    void setReveal(std::function<void(NumberBox*)> reveal) { reveal_ = std::move(reveal); }
    void show(const Rec& r) const
    {
        for (const auto& f : fields_) f.box->setNumber(f.get(r), f.integer);
    }
    // Checks every box first; on the first bad one says so and stores nothing.
    bool store(Rec& r, QWidget* parent) const
    {
        std::vector<double> values;
        values.reserve(fields_.size());
        for (const auto& f : fields_) {
            double v = 0;
            // A box the form keeps hidden cannot be corrected by the user: it keeps what it was given.
            if (f.box->isHidden() && ReadBox(f.box, f.integer, -1e30, 1e30, v)) {
                values.push_back(v);
                continue;
            }
            if (!ReadBox(f.box, f.integer, f.min, f.max, v)) {
                if (reveal_) reveal_(f.box);
                RefuseBox(f.box, f.integer, f.min, f.max, parent);
                return false;
            }
            values.push_back(v);
        }
        for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i].set(r, values[i]);
        return true;
    }
    const std::vector<NumberField<Rec>>& fields() const { return fields_; }
private:
    std::vector<NumberField<Rec>> fields_;
    std::function<void(NumberBox*)> reveal_;
};

// The Default, Save and Exit buttons of a settings form, added to a row: Default runs onDefault, Save closes the
// form when onSave succeeds, Exit closes it without saving. None is a default button, so Enter in a box never
// saves.
struct SettingsButtons {
    QPushButton* defaults = nullptr;
    QPushButton* save = nullptr;
    QPushButton* exit = nullptr;
};
SettingsButtons AddSettingsButtons(QDialog* form, QBoxLayout* row, const QString& saveName,
                                   std::function<void()> onDefault, std::function<bool()> onSave);

// Puts a form's pages into a scroll area, so that showing a larger page never grows the form past its screen's
// work area: the buttons outside the area stay reachable. Returns the scroll area to add to the form's layout.
QWidget* ScrollingBody(QWidget* pages, QWidget* form);
// Keeps a form within the work area of its screen: caps its size and moves it back inside when it would reach
// past an edge. With wholeSize (as it is shown) it takes the size its pages ask for, as far as the screen allows;
// without, it grows to that size when it is smaller (a page that asks for more is shown whole), never shrinking.
// The pages of a ScrollingBody ask for this themselves whenever they ask for another size.
void FitToScreen(QWidget* form, bool wholeSize = false);

// Prompt k of a 1-based array as Unicode; empty when the array does not reach it.
QString PromptText(const std::vector<std::string>& prompts, int k);

} // namespace structure::forms
