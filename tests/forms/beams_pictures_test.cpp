// The beam pictures on real images: the structure manager's preview shows the static system drawn by the
// static-system module, and the four result pictures of an analysed beam lie under its static system. The
// images are saved as test artifacts.
#include "../engine/beams_fixture.h"

#include "beams/Diagrams.h"
#include "beams/PictureSurface.h"
#include "beams/StDraw.h"
#include "platform/Paths.h"
#include "drawing/Pens.h"
#include "app/NewSlab.h"
#include "shell/Prompts.h"
#include "structure/BeamStructures.h"
#include "structure/forms/Stdesign.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>

using drawing::PenColors;

using namespace beamtest;

namespace {

QString Artifact(const QString& name)
{
    QDir().mkpath(QString::fromUtf8(VELQO_ARTIFACT_DIR));
    return QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/" + name;
}

// Pixels of one colour within a rectangle of an image.
int Count(const QImage& img, QRect r, QRgb colour)
{
    int n = 0;
    r = r.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += (img.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return n;
}

// A beam of three joints at x 100, 600, 1000 on the axis (world y 150): a fixed left end, hinged supports, a
// uniform load on span 1, a point load on span 2, a joint force at joint 2.
structure::BeamRecord PreviewBeam()
{
    structure::BeamRecord b = MakeBeam({500, 400});
    for (int j = 1; j <= 3; ++j) {
        b.JointCoords(j, 2) = 150;
        b.SupportWidth(j) = 30;
    }
    b.SupportFixity(1) = structure::FixityFixed;
    b.SpanLine(1, 1) = 115;
    b.SpanLine(1, 3) = 585;
    b.SpanLine(2, 1) = 615;
    b.SpanLine(2, 3) = 985;
    AddUniform(b, 1, 25);
    AddPoint(b, 2, 1, 4000, 150);
    b.JointLoadKind(2) = 1;
    b.JointLoad(2) = 2000;
    return b;
}

} // namespace

class BeamPictures : public BeamProject {
protected:
    void SetUp() override
    {
        BeamProject::SetUp();
        saved = PenColors;
        PenColors = drawing::DefaultPalette();
    }
    void TearDown() override
    {
        PenColors = saved;
        structure::forms::Stdesign::SetHooks({});
        BeamProject::TearDown();
    }
    std::array<platform::Color, 256> saved{};
};

TEST_F(BeamPictures, StructureManagerPreviewShowsTheStaticSystem)
{
    testsupport::TempFolder program;
    state::Program.Path = program.path();
    QDir().mkpath(QString::fromStdString(state::Program.GeneralPath()));
    QDir().mkpath(QString::fromStdString(state::Program.Path + "/ENGLISH"));
    for (const char* f : {"EGNRL.TXT", "EGLBLPRM.TXT"})
        QFile::copy((QString::fromUtf8(VELQO_SOURCE_DIR) + QStringLiteral("/data/ENGLISH/")) + f,
                    QString::fromStdString(state::Program.Path + "/ENGLISH/" + f));
    state::Settings.LanguageName = "English";
    state::Settings.CalculationCode = 1;
    testsupport::TempFolder projects;
    state::Project.Path = projects.path() + "/HOUSE.prj";
    QDir().mkpath(QString::fromStdString(state::Project.Path));
    state::Prompts.Global = shell::LoadFormPrompts("GLBLPRM", 49, 120);
    ASSERT_EQ(app::AddNewSlabRecord("GROUND"), app::NewSlabResult::Added);
    state::Project.SlabName = "GROUND";
    state::Project.SlabNo = 1;
    structure::BeamRecord b = PreviewBeam();
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, b));

    structure::forms::Stdesign form;
    int16_t erri = 1;
    form.START(erri);
    ASSERT_EQ(erri, 0);
    form.selectStructure(0);
    const QImage img = form.preview()->pixmap().toImage();
    ASSERT_FALSE(img.isNull());
    img.save(Artifact("structure_manager_preview.png"));
    form.show();
    QApplication::processEvents();
    form.grab().save(Artifact("structure_manager_with_preview.png"));

    // The window: x from 50 to 1050 over the picture's width, y 0..300 over its height; the base line at half.
    const double sx = 1000.0 / img.width(), sy = 300.0 / img.height();
    auto px = [&](double x) { return static_cast<int>(std::lround((x - 50) / sx)); };
    auto py = [&](double y) { return static_cast<int>(std::lround(img.height() - y / sy)); };
    // Pen 5 (blue) joint dots at the joints; pen 7 (black) support shapes: the fixed left end's wall at joint 1,
    // the hinged triangle under joint 3.
    auto rgb = [](platform::Color c) { return qRgb(platform::ColorRed(c), platform::ColorGreen(c), platform::ColorBlue(c)); };
    const QRgb blue = rgb(PenColors[5]), black = rgb(PenColors[7]), red = rgb(PenColors[1]);
    for (double x : {100.0, 600.0, 1000.0}) EXPECT_GT(Count(img, QRect(px(x) - 2, py(150) - 2, 5, 5), blue), 0) << x;
    EXPECT_GT(Count(img, QRect(px(100) - 5, py(150) - 10, 6, 21), black), 5);
    EXPECT_GT(Count(img, QRect(px(1000) - 9, py(150) + 7, 19, 3), black), 10);
    // The uniform load of span 1 (pen 1, red): its top 25 cm above the base line plus 10, over the span.
    const int top = static_cast<int>(std::lround(img.height() / 2.0 - 35 / sy));
    EXPECT_GT(Count(img, QRect(px(200), top - 1, px(500) - px(200), 3), red), px(500) - px(200) - 5);
}

TEST_F(BeamPictures, ResultPicturesLieUnderTheStaticSystem)
{
    // Two spans of 500 and 400 cm, a fixed left end, uniform and point loads: analyse, then draw the static
    // system and the four pictures of the case at the same left edge and width.
    structure::BeamRecord b = PreviewBeam();
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
    const structure::BeamRecord r = stored();

    const int width = 800;
    beams::EditorView view;
    view.setPictureSize(width, 200);
    view.FitWorldToStructure(r);
    auto system = beams::NewPictureSurface(QSize(width, 200));
    beams::stdraw::SetDrawWindow(0, 0, width, 200, view.WorldX0, 0, view.WorldX1, 300);
    beams::stdraw::DrawBeamSystem(5, 100, *system, r);
    auto mom = beams::NewPictureSurface(QSize(width, 75));
    auto shr = beams::NewPictureSurface(QSize(width, 70));
    auto strip = beams::NewPictureSurface(QSize(width, 25));
    auto defl = beams::NewPictureSurface(QSize(width, 60));
    beams::DrawCaseMomentDiagram(view, r, engine.momentTable(), {mom.get(), 75});
    beams::DrawCaseShearDiagram(view, r, engine.shearTable(), {shr.get(), 70}, {strip.get(), 25});
    beams::DrawCaseDeflectionDiagram(view, r, engine.deflectionTable(), {defl.get(), 60});

    QImage all(width, 200 + 75 + 70 + 25 + 60, QImage::Format_RGB32);
    all.fill(Qt::white);
    {
        QPainter p(&all);
        int y = 0;
        for (auto* s : {system.get(), mom.get(), shr.get(), strip.get(), defl.get()}) {
            s->finish();
            p.drawImage(0, y, s->imageRef());
            y += s->imageRef().height();
            p.setPen(QColor(220, 220, 220));
            p.drawLine(0, y - 1, width, y - 1);
        }
    }
    all.save(Artifact("beam_result_pictures.png"));

    // Under every joint: the curves' end verticals and the joint marks stand at the joint's pixel column.
    const QRgb magenta = qRgb(128, 0, 128), black = qRgb(0, 0, 0);
    const QImage m = mom->imageRef();
    for (int j : {1, 3}) {
        const int x = static_cast<int>(view.BeamXToScreen(r.JointCoords(j, 1)));
        EXPECT_GT(Count(m, QRect(x - 1, 0, 3, 75), magenta) + Count(m, QRect(x - 1, 0, 3, 75), black), 3) << j;
    }
    const int x2 = static_cast<int>(view.BeamXToScreen(r.JointCoords(2, 1)));
    EXPECT_GT(Count(m, QRect(x2 - 1, 0, 3, 75), black), 3);
    EXPECT_GT(Count(shr->imageRef(), QRect(x2 - 1, 0, 3, 70), magenta), 3);
}

TEST(PictureText, TurnedTextReadsUpwardsFromItsCorner)
{
    // A text turned by 90 degrees at (100, 150), the top-left corner before turning: it reads upwards from there,
    // the tops of its letters on the line x = 100 facing left, so its ink lies right of x = 100 and above
    // y = 150; unturned, it lies right of and below its corner.
    auto picture = beams::NewPictureSurface(QSize(200, 200));
    drawing::Pen pen;
    pen.color = platform::RGB(0, 0, 0);
    picture->setPen(pen);
    drawing::SurfaceFont font{"Courier New", 6.75};
    font.angleDegrees = 90;
    picture->text({100, 150}, "12345", font);
    font.angleDegrees = 0;
    picture->text({20, 20}, "12345", font);
    picture->finish();
    const QImage img = picture->imageRef();
    img.save(Artifact("turned_text.png"));
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_GT(Count(img, QRect(100, 110, 12, 40), black), 10);
    EXPECT_EQ(Count(img, QRect(60, 100, 40, 100), black), 0);
    EXPECT_EQ(Count(img, QRect(60, 151, 100, 40), black), 0);
    EXPECT_EQ(Count(img, QRect(112, 100, 60, 60), black), 0);
    EXPECT_GT(Count(img, QRect(20, 20, 40, 12), black), 10);
}
