/*
 * Drives the steel row editor through its widgets, then reads the saved rows back through
 * IronStore, so that the list on screen and the stored data are checked separately. The editing
 * happens in a handler given to OnDialog before the menu click that brings up the dialog; it
 * shares slabs and walked with the function by reference. Once walked shows that the handler ran,
 * the rows are looked up by element key.
 */
#include "tests/forms/walk_quantities.h"

#include "quantities/SteelQuantities.h"
#include "structure/ElementLists.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/walk_support.h"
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
    // Selecting the old text makes the typed keys replace it: a box showing 12 becomes 14, where
    // unselected text would stay beside the new digits.
    e->selectAll();
    QTest::keyClicks(e, QString::fromLatin1(text));
}

} // namespace

void WalkQuantities(app::forms::MdiQEZ& main, const QString& projectFolder)
{
    int16_t slabCount = 0;
    shell::ElementList slabs;
    structure::ListSlabs(slabCount, slabs);
    bool walked = false;
    qft::OnDialog(QStringLiteral("SteelUpd"), [&](QDialog* d) {
        // Extra items of the project: a new row of 12 bars of 16 mm, 6 m long.
        qft::Child<QTabWidget>(d, "SSTab1")->setCurrentIndex(0);
        qft::ClickBox(qft::Child<QRadioButton>(d, "Extraopt_1"));
        Click(d, "MainOk");
        auto* list = qft::Child<QListWidget>(d, "ItemsList");
        // Counted after MainOk and not taken as zero, so the project may already hold extra items;
        // saving must add one to whatever was listed.
        const int before = list->count();
        Click(d, "TNEW");
        Type(d, "QNTTXT_0", "12");
        Type(d, "DiamTxt", "16");
        Type(d, "QNTTXT_1", "600");
        Type(d, "DescTxt", "Walk extra bars");
        Click(d, "SV");
        EXPECT_EQ(list->count(), before + 1);
        // Update it: 14 bars instead of 12.
        const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("Walk extra bars"), Qt::MatchContains);
        EXPECT_EQ(found.size(), 1);
        if (!found.isEmpty()) list->setCurrentItem(found.front());
        Click(d, "UPD");
        Type(d, "QNTTXT_0", "14");
        Click(d, "SV");
        // Still one match after saving: UPD has to change the row selected above, and a second
        // match would mean the bars were added again.
        EXPECT_EQ(list->findItems(QStringLiteral("Walk extra bars"), Qt::MatchContains).size(), 1);
        Click(d, "QnCncl");
        if (!slabs.empty()) {
            // The first slab's general items: one row.
            qft::Child<QTabWidget>(d, "SSTab1")->setCurrentIndex(1);
            qft::ClickBox(qft::Child<QRadioButton>(d, "Cielopt_1"));
            Click(d, "MainOk");
            const int slabRows = list->count();
            Click(d, "TNEW");
            Type(d, "QNTTXT_0", "4");
            Type(d, "QNTTXT_1", "250");
            Type(d, "DescTxt", "Walk slab item");
            Click(d, "SV");
            EXPECT_EQ(list->count(), slabRows + 1);
            Click(d, "QnCncl");
        }
        qft::Shot(d, QStringLiteral("walk_steel_update"));
        Click(d, "MainExit");
        walked = true;
    });
    walk::Click(main, "Menu6", 0);
    QApplication::processEvents();
    ASSERT_TRUE(walked);

    quantities::IronStore store(projectFolder.toStdString());
    ASSERT_TRUE(store.ok());
    // Points into extras, so that vector has to stay alive and unchanged until the last use of r.
    const quantities::SteelRow* walkRow = nullptr;
    const std::vector<quantities::SteelRow> extras = store.rowsOfElement("00.000.000");
    for (const quantities::SteelRow& e : extras)
        if (e.Description == "Walk extra bars") walkRow = &e;
    ASSERT_NE(walkRow, nullptr);
    const quantities::SteelRow& r = *walkRow;
    // 14 and not the 12 typed first, which shows that the update reached the store as well as the
    // list.
    EXPECT_EQ(r.Quantity, 14.0f);
    EXPECT_EQ(r.Diameter, 16.0f);
    EXPECT_EQ(r.Length, 600.0f);
    EXPECT_EQ(r.Description, "Walk extra bars");
    EXPECT_EQ(r.General, 1);
    if (!slabs.empty()) {
        int made = 0;
        for (const quantities::SteelRow& e : store.rowsOfElement(quantities::ElementKey(0, slabs[0].RecordNo, 0)))
            if (e.Description == "Walk slab item") {
                ++made;
                EXPECT_EQ(e.General, 2);
                EXPECT_EQ(e.Quantity, 4.0f);
            }
        // At least one, not exactly one: rows of this description already stored under the slab
        // are accepted, but each must have General 2 and quantity 4.
        EXPECT_GE(made, 1);
    }
}
