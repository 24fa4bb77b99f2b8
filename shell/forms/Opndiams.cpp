// The bar-diameter picker and the routine that fills and shows it.
#include "shell/forms/Opndiams.h"

#include "shell/forms/FormServices.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/Units.h"
#include "platform/ui/Dialogs.h"
#include "state/Program.h"
#include "state/Prompts.h"
#include "tables/ReferenceRecords.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>

namespace shell::forms {

// Lays the controls out by hand: positions are given in twips and turned into pixels, while the
// list is measured with the dialog's own font. The size is fixed at the end, so a change to the
// list's height must flow through buttonsTop and frameHeight or the buttons fall outside the
// window.
Opndiams::Opndiams(const std::vector<float>& diameters, float current, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Opndiams"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(platform::ToUnicode(platform::Trim(state::Prompts.Global.size() > 3 ? state::Prompts.Global[3] : std::string())));
    QFontMetrics fm(font());
    auto count = static_cast<int>(diameters.size());
    // Height in text lines: 1 entry gets 1 line, 4 entries get 5, and 25 entries get 10 with the
    // rest reached by scrolling.
    int lines = count > 10 ? 10 : (count == 1 ? 1 : count + 1);
    int listTop = platform::TwipsToPixelsY(100 + 200), listLeft = platform::TwipsToPixelsX(100 + 300);
    int listHeight = fm.height() * lines + 2 * fm.leading() + 4;
    int listWidth = fm.horizontalAdvance("123456789012345") * 10 / 15 + 8;
    list_ = new QListWidget(this);
    list_->setGeometry(listLeft, listTop, listWidth, listHeight);
    for (std::size_t i = 0; i < diameters.size(); ++i) {
        list_->addItem(platform::ToUnicode(platform::NumText(diameters[i])));
        // An exact float comparison: a current value that is not in the list selects no row, and
        // OK then waits for a choice.
        if (diameters[i] == current) list_->setCurrentRow(static_cast<int>(i));
    }
    int buttonsTop = listTop + listHeight + platform::TwipsToPixelsY(200);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ok->setGeometry(platform::TwipsToPixelsX(100 + 75), buttonsTop, platform::TwipsToPixelsX(800), ok->sizeHint().height());
    cancel->setGeometry(platform::TwipsToPixelsX(100 + 945), buttonsTop, platform::TwipsToPixelsX(800), cancel->sizeHint().height());
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &Opndiams::accept);
    connect(cancel, &QPushButton::clicked, this, &Opndiams::reject);
    // Where the platform activates items by double-click, both signals fire and accept runs twice;
    // the second run stores the same value from the same row.
    connect(list_, &QListWidget::itemActivated, this, &Opndiams::accept);
    connect(list_, &QListWidget::itemDoubleClicked, this, &Opndiams::accept);
    int frameHeight = listTop - platform::TwipsToPixelsY(100) + listHeight + platform::TwipsToPixelsY(800);
    int frameWidth = std::max(listWidth + platform::TwipsToPixelsX(600), platform::TwipsToPixelsX(945 + 800 + 200));
    setFixedSize(frameWidth + platform::TwipsToPixelsX(300), frameHeight + platform::TwipsToPixelsY(600) - platform::TwipsToPixelsY(400));
}

// OK, activation and double-click all end here. A row can be current without being selected, so
// both are tested. The value is parsed back from the row's text, so picked_ has the precision that
// NumText wrote and may differ slightly from the catalogue's float.
void Opndiams::accept()
{
    QListWidgetItem* item = list_->currentItem();
    if (!item || !item->isSelected()) return; // nothing chosen: the list stays open until a choice or Cancel
    picked_ = static_cast<float>(platform::Val(platform::FromUnicode(item->text())));
    accepted_ = true;
    QDialog::accept();
}

// Loads the catalogue on every call, so a changed catalogue shows at the next opening. After
// Cancel the diameter is 0, the picker's starting value, so callers must test accepted before they
// use it.
BarDiameterChoice PickBarDiameter(float current, QWidget* parent, const QWidget* box)
{
    BarDiameterChoice choice;
    tables::BarDiameterList list = tables::LoadBarDiameterList(state::Program.GeneralPath());
    if (list.catalogueEmpty) {
        platform::ui::MsgBox(GlobalText(4), platform::ui::OkOnly, QString(), parent);
        return choice;
    }
    Opndiams picker(list.diameters, current, parent);
    // Beside the box it fills: the one named, else the one the user is in (a double-click or Enter in the box
    // opens it).
    PlaceBeside(&picker, box ? box : QApplication::focusWidget());
    picker.exec();
    choice.accepted = picker.accepted();
    choice.diameter = picker.picked();
    return choice;
}

} // namespace shell::forms
