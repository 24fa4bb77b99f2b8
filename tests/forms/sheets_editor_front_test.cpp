// The sheet editor keeps the front through its commands: a dialog it opens gives the window back when it
// closes, and the editor is not closed under a running command, nor by the main menu's beam-structure manager,
// without asking.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/walk_sheets.h"

#include "app/forms/MdiQEZ.h"
#include "drawing/forms/SheetPictureWidget.h"
#include "platform/ui/Dialogs.h"
#include "sheets/EditorState.h"
#include "sheets/PointInput.h"
#include "sheets/forms/Graphics.h"
#include "shell/Prompts.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <filesystem>

using namespace mwt;

namespace {

class EditorFront : public ::testing::Test {
protected:
    void SetUp() override
    {
        project = program.makeProject(projects.path(), "F.prj", "", 1, "Front");
        program.writeLastProject(projects.path(), "F.prj");
        namespace fs = std::filesystem;
        fs::create_directories(program.path("GENERAL"));
        fs::copy(fs::path(VELQO_SOURCE_DIR) / "data" / "GENERAL", program.path("GENERAL"),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        main = std::make_unique<app::forms::MdiQEZ>();
        main->show();
        main->MenuClick(QStringLiteral("menu0"), 5);
        QApplication::processEvents();
        g = sheets::forms::Graphics::Loaded();
        ASSERT_TRUE(g);
        g->show();
        QApplication::setActiveWindow(g);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), g);
    }
    void TearDown() override
    {
        platform::ui::SetMessageResponder(nullptr);
        sheets::forms::CloseSheetEditor();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        main.reset();
    }
    // Answers the questions asked, keeping their texts.
    void answer(int reply)
    {
        platform::ui::SetMessageResponder([this, reply](const platform::ui::MessageRequest& r) {
            asked.push_back(r.text.toStdString());
            return reply;
        });
    }

    ProgramFolder program;
    testsupport::TempFolder projects;
    std::string project;
    std::unique_ptr<app::forms::MdiQEZ> main;
    sheets::forms::Graphics* g = nullptr;
    std::vector<std::string> asked;
};

TEST_F(EditorFront, TheEditorIsActiveAgainAfterTheTitleBlockList)
{
    // The list is a dialog of the program, owned by the main window: when it closes, the window system hands the
    // main window the focus (done here by the test). The editor must come back in front for the point input.
    qft::OnDialog("GRP_UT07", [this](QDialog* d) {
        QTest::mouseClick(qft::Child<QPushButton>(d, "OK"), Qt::LeftButton);
        main->activateWindow();
    });
    QWidget* activeAtPoint = nullptr;
    {
        sheetwalk::WaitingDriver d({[&] {
            for (int i = 0; i < 3; ++i) QApplication::processEvents();
            activeAtPoint = QApplication::activeWindow();
            QTest::keyClick(g->picture(), Qt::Key_Escape);
        }});
        g->menuAction("Menu3_6")->trigger();
        EXPECT_TRUE(d.done());
    }
    EXPECT_EQ(activeAtPoint, g) << "the window in front while the block is placed: "
                                << (activeAtPoint ? activeAtPoint->objectName().toStdString() : "none");
}

TEST_F(EditorFront, ClosingTheEditorInTheMiddleOfACommandAsksFirst)
{
    const std::string question = shell::PromptLine("GNRL", 1532);
    ASSERT_FALSE(question.empty());
    qft::OnDialog("GRP_UT07", [](QDialog* d) { QTest::mouseClick(qft::Child<QPushButton>(d, "OK"), Qt::LeftButton); });
    bool stillOpen = false, closedAfterYes = false;
    {
        sheetwalk::WaitingDriver d({[&] {
                                        // No: the command goes on and the editor stays.
                                        answer(platform::ui::AnsNo);
                                        g->close();
                                        for (int i = 0; i < 3; ++i) QApplication::processEvents();
                                        stillOpen = g->isVisible() && sheets::Input().running();
                                    },
                                    [&] {
                                        // Yes: the command ends and the editor closes.
                                        answer(platform::ui::AnsYes);
                                        g->close();
                                        closedAfterYes = true;
                                    }});
        g->menuAction("Menu3_6")->trigger();
        EXPECT_TRUE(d.done());
    }
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(closedAfterYes);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], question);
    EXPECT_EQ(sheets::forms::Graphics::Loaded(), nullptr);
}

TEST_F(EditorFront, TheBeamStructureManagerAsksBeforeItClosesTheEditor)
{
    const std::string question = shell::PromptLine("GNRL", 1533);
    ASSERT_FALSE(question.empty());
    // No: the editor stays, in front, and the manager does not open.
    answer(platform::ui::AnsNo);
    main->MenuClick(QStringLiteral("Menu3"), 4);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], question);
    ASSERT_EQ(sheets::forms::Graphics::Loaded(), g);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), g);

    // Yes: the editor closes (the manager that opens then is closed by the test).
    asked.clear();
    answer(platform::ui::AnsYes);
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    closer.start();
    main->MenuClick(QStringLiteral("Menu3"), 4);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    closer.stop();
    ASSERT_GE(asked.size(), 1u);
    EXPECT_EQ(asked[0], question);
    EXPECT_EQ(sheets::forms::Graphics::Loaded(), nullptr);
}

} // namespace
