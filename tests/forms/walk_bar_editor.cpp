/*
 * Drives the bar editor with synthetic input and judges the result by decoding the bar file before
 * and after. The dialog handlers are nested: the manager's registers the editor's, which registers
 * the shear design's, in each case ahead of the action that opens the dialog. They share the
 * walk's locals by reference, so the snapshot taken in the manager's handler selects the bar to
 * click in the editor's and is also the baseline of the final comparison.
 */
#include "tests/forms/walk_bar_editor.h"

#include "beams/BarRecord.h"
#include "beams/forms/IrnChang.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "state/Project.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/walk_support.h"
#include "structure/forms/Stdesign.h"
#include "tests/forms/qezforms_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Cuts the file into slices of BarRecordLength bytes, so index r holds record r + 1. The loop's
// bound drops a trailing piece shorter than a record, and a file that cannot be opened gives an
// empty vector.
std::vector<beams::BarRecord> BarsOnDisk(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<beams::BarRecord> out;
    for (std::size_t off = 0; off + beams::BarRecordLength <= bytes.size(); off += beams::BarRecordLength)
        out.push_back(beams::BarRecord::decode(platform::Record(
            std::vector<uint8_t>(bytes.begin() + static_cast<long>(off),
                                 bytes.begin() + static_cast<long>(off + beams::BarRecordLength)))));
    return out;
}

} // namespace

void WalkBarEditor(app::forms::MdiQEZ& main, const QString& projectFolder)
{
    // A failed ASSERT in a handler returns from that handler only, so these flags are checked
    // after the menu click to show which dialogs were reached.
    bool managerOpened = false, editorOpened = false, shearOpened = false;
    std::string barFile;
    std::vector<beams::BarRecord> before;
    // One-based record number of the bar to delete; 0 means that no suitable bar has been found
    // yet, which also keeps the search loop running.
    long clicked = 0;

    qft::OnDialog("STDESIGN", [&](QDialog* d) {
        managerOpened = true;
        auto* manager = qobject_cast<structure::forms::Stdesign*>(d);
        ASSERT_NE(manager, nullptr);
        ASSERT_GT(manager->structureList()->count(), 0);
        manager->structureList()->setCurrentRow(0);
        manager->selectStructure(0);
        barFile = projectFolder.toStdString() + "/" + beams::BeamBarFileName(state::Project.BeamName, state::Project.SlabNo);
        // Must be read before the editor opens, while the file still holds the bar that the walk
        // deletes.
        before = BarsOnDisk(barFile);

        qft::OnDialog("irnchang", [&](QDialog* e) {
            editorOpened = true;
            auto* editor = qobject_cast<beams::forms::IrnChang*>(e);
            ASSERT_NE(editor, nullptr);
            // Mode 5 (delete) from the mode list.
            editor->modeList()->setCurrentIndex(4);
            // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the
            // signal is sent by hand.
            emit editor->modeList()->activated(4);
            EXPECT_EQ(editor->editMode(), 5);
            EXPECT_EQ(editor->line1()->text(), QStringLiteral("Pick the bar to delete"));
            // Click the middle of the first section of the first live bar of the detailing.
            editor->picture()->image();   // lays the view out
            for (std::size_t r = 0; r < before.size() && clicked == 0; ++r) {
                const beams::BarRecord& b = before[r];
                if (b.isLive() && b.Origin == beams::OriginDetailing && b.PointCount >= 2) clicked = static_cast<long>(r) + 1;
            }
            ASSERT_GT(clicked, 0) << "the bar file holds no bar of the detailing";
            const beams::BarRecord& b = before[static_cast<std::size_t>(clicked - 1)];
            int seg = 1;   // the longest section, so the click cannot land nearer another bar's end
            float best = -1;
            // Points count from 1 and section k joins points k and k + 1, so four points give
            // sections 1 to 3. The strict comparison keeps the first of equally long sections, and
            // the start value of -1 accepts even a section of zero length.
            for (int k = 1; k < b.PointCount; ++k) {
                const float l = std::hypot(b.PointX(k + 1) - b.PointX(k), b.PointY(k + 1) - b.PointY(k));
                if (l > best) {
                    best = l;
                    seg = k;
                }
            }
            // The middle is taken in the bar's own coordinates and then converted: a section from
            // (100, 20) to (500, 20) is clicked where (300, 20) falls on the widget.
            const QPointF at = editor->toWidget((b.PointX(seg) + b.PointX(seg + 1)) / 2, (b.PointY(seg) + b.PointY(seg + 1)) / 2);
            QTest::mouseMove(editor->picture(), at.toPoint());
            QTest::mouseClick(editor->picture(), Qt::LeftButton, {}, at.toPoint());
            QDir().mkpath(QString::fromUtf8(VELQO_ARTIFACT_DIR));
            editor->grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/bar_editor_walk.png");

            qft::OnDialog("sheardsn", [&](QDialog* s) {
                shearOpened = true;
                s->done(0);
            });
            // The first click ends the step; the second leaves for the shear design.
            QTest::mouseClick(editor->shearButton(), Qt::LeftButton);
            EXPECT_FALSE(editor->stepActive());
            QTest::mouseClick(editor->shearButton(), Qt::LeftButton);
        });
        manager->chooseOption(structure::forms::Stdesign::BarsThenShear);
        manager->ok();
        d->done(0);
    });
    walk::Click(main, "Menu3", 4);
    QApplication::processEvents();
    EXPECT_TRUE(managerOpened);
    EXPECT_TRUE(editorOpened);
    EXPECT_TRUE(shearOpened);

    const std::vector<beams::BarRecord> after = BarsOnDisk(barFile);
    // Deleting frees a record in place and does not shorten the file, so the same index means the
    // same bar in both vectors.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t r = 0; r < after.size(); ++r) {
        if (static_cast<long>(r) + 1 == clicked) {
            EXPECT_EQ(after[r].Flag, '0') << "the clicked bar is freed";
            beams::BarRecord kept = after[r];
            // With the old flag put back, the comparison that follows covers the rest of the
            // record.
            kept.Flag = before[r].Flag;
            EXPECT_EQ(kept, before[r]) << "a freed record keeps its data";
        } else {
            EXPECT_EQ(after[r], before[r]) << "record " << r + 1;
        }
    }
}
