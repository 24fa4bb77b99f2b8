#include "tests/forms/walk_quantities.h"

#include "quantities/SteelQuantities.h"
#include "shell/ElementLists.h"
#include "shell/forms/MdiQEZ.h"
#include "tests/forms/qezforms_support.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void Click(QDialog* d, const char* button)
{
    auto* b = qft::Child<QPushButton>(d, button);
    if (b) QTest::mouseClick(b, Qt::LeftButton);
}

void Type(QDialog* d, const char* box, const char* text)
{
    auto* e = qft::Child<QLineEdit>(d, box);
    if (!e) return;
    e->selectAll();
    QTest::keyClicks(e, QString::fromLatin1(text));
}

} // namespace

void WalkQuantities(MdiQEZ& main, const QString& projectFolder)
{
    int16_t slabCount = 0;
    ElementList slabs;
    ListSlabs(slabCount, slabs);
    bool walked = false;
    qft::OnDialog(QStringLiteral("SteelUpd"), [&](QDialog* d) {
        // Extra items of the project: a new row of 12 bars of 16 mm, 6 m long.
        qft::Child<QTabWidget>(d, "SSTab1")->setCurrentIndex(0);
        qft::ClickBox(qft::Child<QRadioButton>(d, "Extraopt_1"));
        Click(d, "MainOk");
        Click(d, "TNEW");
        Type(d, "QNTTXT_0", "12");
        Type(d, "DiamTxt", "16");
        Type(d, "QNTTXT_1", "600");
        Type(d, "DescTxt", "Walk extra bars");
        Click(d, "SV");
        auto* list = qft::Child<QListWidget>(d, "ItemsList");
        EXPECT_EQ(list->count(), 1);
        // Update it: 14 bars instead of 12.
        list->setCurrentRow(0);
        Click(d, "UPD");
        Type(d, "QNTTXT_0", "14");
        Click(d, "SV");
        EXPECT_TRUE(list->item(0)->text().contains(QStringLiteral("Walk extra bars")));
        Click(d, "QnCncl");
        if (!slabs.empty()) {
            // The first slab's general items: one row.
            qft::Child<QTabWidget>(d, "SSTab1")->setCurrentIndex(1);
            qft::ClickBox(qft::Child<QRadioButton>(d, "Cielopt_1"));
            Click(d, "MainOk");
            Click(d, "TNEW");
            Type(d, "QNTTXT_0", "4");
            Type(d, "QNTTXT_1", "250");
            Type(d, "DescTxt", "Walk slab item");
            Click(d, "SV");
            EXPECT_EQ(list->count(), 1);
            Click(d, "QnCncl");
        }
        qft::Shot(d, QStringLiteral("walk_steel_update"));
        Click(d, "MainExit");
        walked = true;
    });
    QAction* item = main.menuItem(QStringLiteral("Menu6"), 0);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(walked);

    quantities::IronStore store(projectFolder.toStdString());
    ASSERT_TRUE(store.ok());
    const std::vector<quantities::SteelRow> extras = store.rowsOfElement("00.000.000");
    ASSERT_FALSE(extras.empty());
    const quantities::SteelRow& r = extras.back();
    EXPECT_EQ(r.Quantity, 14.0f);
    EXPECT_EQ(r.Diameter, 16.0f);
    EXPECT_EQ(r.Length, 600.0f);
    EXPECT_EQ(r.Description, "Walk extra bars");
    EXPECT_EQ(r.General, 1);
    if (!slabs.empty()) {
        const std::vector<quantities::SteelRow> items = store.rowsOfElement(quantities::ElementKey(0, slabs[0].RecordNo, 0));
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back().Description, "Walk slab item");
        EXPECT_EQ(items.back().General, 2);
    }
}
