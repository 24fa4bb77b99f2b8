/*
 * Opens the structure manager, selects the first structure and judges its preview by counting the
 * pixels drawn in two pen colours. The checks on the image run inside the dialog's handler, which
 * then closes the manager; the flag tested after the menu click proves that the handler ran at
 * all.
 */
#include "tests/forms/walk_beams_preview.h"

#include "drawing/Pens.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/walk_support.h"
#include "structure/forms/Stdesign.h"
#include "tests/forms/qezforms_support.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

void WalkStructurePreview(app::forms::MdiQEZ& main, const QString& projectFolder)
{
    (void)projectFolder;
    bool opened = false;
    qft::OnDialog("STDESIGN", [&opened](QDialog* d) {
        opened = true;
        auto* form = qobject_cast<structure::forms::Stdesign*>(d);
        ASSERT_NE(form, nullptr);
        ASSERT_GT(form->structureList()->count(), 0);
        form->structureList()->setCurrentRow(0);
        form->selectStructure(0);
        const QImage img = form->preview()->pixmap().toImage();
        QDir().mkpath(QString::fromUtf8(VELQO_ARTIFACT_DIR));
        img.save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/structure_preview_walk.png");
        // Counts exact colour matches. The mask drops the alpha byte, and pixels blended with the
        // background at a line's edge do not count, so the limits below ask for just over 20
        // pixels and not for an exact figure.
        auto count = [&img](platform::Color c) {
            const QRgb want = qRgb(platform::ColorRed(c), platform::ColorGreen(c), platform::ColorBlue(c));
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xffffff) == (want & 0xffffff);
            return n;
        };
        EXPECT_GT(count(drawing::PenColors[7]), 20) << "supports and their texts";
        EXPECT_GT(count(drawing::PenColors[5]), 20) << "joints, dimension lines and section icons";
        d->done(0);
    });
    walk::Click(main, "Menu3", 4);
    QApplication::processEvents();
    EXPECT_TRUE(opened);
}
