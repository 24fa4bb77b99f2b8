// The beam editor's way on to the bars in the running program: its messages reach the user through the program's
// message boxes once the main window has started.
#include "beams/BarsCommand.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/mainwindow_support.h"
#include "state/Project.h"

using namespace mwt;

TEST(BarsCommand, ItsMessagesAreShownOverTheMainWindow)
{
    ProgramFolder program;
    testsupport::TempFolder projects;
    std::filesystem::create_directories(program.path("GENERAL"));
    program.dir.write("GENERAL/SWC", "\r\n\r\n\r\nENGLISH\r\n2\r\n0\r\n2\r\n\r\n");
    program.makeProject(projects.path(), "P.prj", "", 1, "Bars");
    program.writeLastProject(projects.path(), "P.prj");
    app::forms::MdiQEZ main;
    Messages shown;
    // No slab of that name: the beam cannot be read; the user is told and nothing is written.
    state::Project.SlabName = "NO SUCH SLAB";
    state::Project.BeamNo = 1;
    state::Project.BeamName = "B1";
    EXPECT_TRUE(beams::BarsCommandAvailable());
    EXPECT_EQ(beams::RunBarsCommand(), 2);
    ASSERT_EQ(shown.texts.size(), 1);
    EXPECT_EQ(shown.texts[0], QStringLiteral("The beam record could not be read."));
}
