// The sheet editor with the images command and the digitising tablet: a rectangle hatched from General /
// images (screenshot), and a tablet on a pseudo-terminal pair made by socat whose packets give a waiting
// point input its point.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/qezforms_support.h"
#include "tests/forms/walk_sheets.h"

#include "app/forms/MdiQEZ.h"
#include "drawing/DrawingGlobals.h"
#include "sheets/redraw/SheetRedraw.h"
#include "platform/Paths.h"
#include "sheets/CommandLoop.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "support/TestHost.h"
#include "sheets/PointInput.h"
#include "sheets/records/SheetItemFile.h"
#include "sheets/forms/Graphics.h"
#include "state/Program.h"
#include "state/Project.h"
#include "tests/engine/outside_tools.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <fstream>
#include <memory>

using namespace mwt;

namespace {

struct Editor {
    ProgramFolder program;
    testsupport::TempFolder projects;
    std::string project;
    std::unique_ptr<app::forms::MdiQEZ> main;
    std::unique_ptr<TestHost> host;   // over the program's host, made with the main window
    explicit Editor(const std::string& digitizerSettings = std::string())
    {
        project = program.makeProject(projects.path(), "S.prj", "", 1, "Sheets");
        program.writeLastProject(projects.path(), "S.prj");
        if (!digitizerSettings.empty()) {
            platform::MakeFolder(state::Program.Path + "/GENERAL");
            std::ofstream(state::Program.Path + "/GENERAL/DIGITZER.DAT", std::ios::binary) << digitizerSettings;
        }
        main = std::make_unique<app::forms::MdiQEZ>();
        host = std::make_unique<TestHost>(TestHost::Covering);
    }
    ~Editor()
    {
        host.reset();
        if (auto* g = sheets::forms::Graphics::Loaded()) g->close();
        main->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    sheets::forms::Graphics* open()
    {
        main->MenuClick(QStringLiteral("menu0"), 5);
        QApplication::processEvents();
        return sheets::forms::Graphics::Loaded();
    }
};

sheets::InputEvent Typed(float x, float y)
{
    sheets::InputEvent e;
    e.kind = sheets::EvTyped;
    e.typedX = x;
    e.typedY = y;
    return e;
}

sheets::InputEvent Tool(int code)
{
    sheets::InputEvent e;
    e.kind = sheets::EvTool;
    e.toolCode = code;
    return e;
}

} // namespace

TEST(SheetImages, GeneralImagesHatchesARectangleOnTheSheet)
{
    Editor e;
    sheets::forms::Graphics* g = e.open();
    ASSERT_TRUE(g);
    g->show();
    QApplication::processEvents();
    for (QMenu* m : g->findChildren<QMenu*>()) emit m->aboutToShow();
    QAction* images = g->menuAction("Menu3_1");
    ASSERT_TRUE(images->isEnabled());

    const drawing::WorldRect v = drawing::SheetView.window.view;
    const float w = v.xmax - v.xmin, h = v.ymax - v.ymin;
    const float x0 = v.xmin + w * 0.2f, y0 = v.ymin + h * 0.2f, x1 = v.xmin + w * 0.6f, y1 = v.ymin + h * 0.7f;
    int dialogs = 0;
    e.host->onFieldInput = [&](int16_t& accepted, int16_t&, state::PromptArray&, std::vector<float>& values, state::PromptArray&,
                                  state::PromptArray&, state::PromptArray&) {
        values[1] = (y1 - y0) / 12;
        accepted = ++dialogs == 1 ? 1 : 0;
    };
    e.host->onInputText = [](const std::string&, const std::string&, std::string& text, const sheets::InputFormat& format) {
        EXPECT_GE(format.length, 1) << "a box with no room for its answer";
        text = "45";
        return true;
    };
    sheetwalk::WaitingDriver driver({
        [&] { sheets::PostInputEvent(Tool(30)); },
        [&] { sheets::PostInputEvent(Typed(x0, y0)); },
        [&] { sheets::PostInputEvent(Typed(x1, y0)); },
        [&] { sheets::PostInputEvent(Typed(x1, y1)); },
        [&] { sheets::PostInputEvent(Typed(x0, y1)); },
        [&] { sheets::PostInputEvent(Tool(34)); },   // Enter closes the boundary
        [&] {
            sheets::InputEvent esc;
            esc.kind = sheets::EvCancel;
            sheets::PostInputEvent(esc);   // no direction points: the box's 45 degrees
        },
        [&] { qft::Shot(g, "sheets_images_hatch"); },
        [&] {
            sheets::InputEvent esc;
            esc.kind = sheets::EvCancel;
            sheets::PostInputEvent(esc);   // ends the images command
        },
    });
    images->trigger();
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(dialogs, 2);
    // The hatch lines are image items of the sheet now.
    int lines = 0;
    sheets::redraw::ForEachSheetItem(sheets::records::KindImage, [&](const sheets::records::SheetItemRecord& it) {
        if (it.subtype == 1 && it.pointCount == 2) ++lines;
        return true;
    });
    EXPECT_GT(lines, 10);
    EXPECT_FALSE(platform::FileExists(state::Project.Path + "/Stm"));
}

TEST(SheetImages, ATabletOnAPseudoTerminalGivesAWaitingPointInputItsPoint)
{
    const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
    ASSERT_FALSE(socat.isEmpty()) << "socat is not installed (the test script installs it)";
    testsupport::TempFolder links;
    const QString a = QString::fromStdString(links.file("tabletA")), b = QString::fromStdString(links.file("tabletB"));
    outside::OutsideProcess pair;
    ASSERT_TRUE(pair.start(socat, {QStringLiteral("pty,raw,echo=0,link=") + a, QStringLiteral("pty,raw,echo=0,link=") + b}));
    // The waits on the far process end as soon as it answers; they are long so that a busy machine never fails them.
    QElapsedTimer t;
    t.start();
    while (!(QFileInfo::exists(a) && QFileInfo::exists(b)) && t.elapsed() < 30000) QThread::msleep(20);
    ASSERT_TRUE(QFileInfo::exists(a) && QFileInfo::exists(b));

    // The far end of the line, as the tablet sees it.
    const int far = ::open(b.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(far, 0);
    {
        // Five numbers (format 2), then the port as a device path and its settings.
        Editor e("36,48,2,10,100\r\n" + a.toStdString() + "\r\n9600\r\nEven\r\n7\r\n2\r\n\r\n\r\n\r\n\r\n");
        sheets::forms::Graphics* g = e.open();
        ASSERT_TRUE(g);
        // The opening asks the tablet to send with "@".
        char got = 0;
        pollfd pfd{far, POLLIN, 0};
        ASSERT_GT(::poll(&pfd, 1, 30000), 0);
        ASSERT_EQ(::read(far, &got, 1), 1);
        EXPECT_EQ(got, '@');

        // A packet with button 1 (a point), X 4099 counts of 0.0025, then the start of the next packet.
        const unsigned char packet[] = {64, 1, 3, 0, 1, 0, 0, 0, 64};
        QTimer::singleShot(400, [far, &packet] { (void)!::write(far, packet, sizeof packet); });
        QTimer stop;
        stop.setSingleShot(true);
        QObject::connect(&stop, &QTimer::timeout, [] {
            sheets::InputEvent f2;
            f2.kind = sheets::EvStopKey;
            sheets::PostInputEvent(f2);
        });
        stop.start(30000);
        sheets::PointRequest q;
        q.pointX = 1;
        q.pointY = 1;
        sheets::GetGraphicPoint(q);
        stop.stop();
        EXPECT_EQ(drawing::Redraw.stopRequest, 0) << "no point came from the tablet in time";
        EXPECT_EQ(q.keyCode, 32);
        EXPECT_EQ(q.result, 1);
        EXPECT_NEAR(q.pointX, 10.2475f * sheets::Editor.drawingScale, 1e-3);
        EXPECT_NEAR(q.pointY, 0, 1e-3);
        sheets::ResetGraphicInput();
        drawing::Redraw.stopRequest = 0;
    }
    ::close(far);
    pair.process.terminate();
    pair.process.waitForFinished(3000);
}
