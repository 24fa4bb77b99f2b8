// The shear walk from a fresh main window: a project with a slab and one analysed, detailed beam.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/shear_beam_support.h"
#include "tests/forms/walk_shear.h"

#include "app/NewSlab.h"
#include "app/forms/MdiQEZ.h"
#include "structure/BeamStructures.h"
#include "state/Project.h"

#include <filesystem>

// The last project is written before the main window is built, because the window is expected to
// open it by itself; the path check confirms that.
TEST(WalkShear, LongTimeDeflectionAndShearDesignFromTheBeamMenu)
{
    mwt::ProgramFolder program;
    testsupport::TempFolder projects;
    const std::string a = program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
    program.writeLastProject(projects.path(), "A.prj");
    app::forms::MdiQEZ main;
    ASSERT_EQ(state::Project.Path, a);
    mwt::Messages messages;
    program.closeProjectData.timer.stop();
    ASSERT_EQ(app::AddNewSlabRecord("GROUND"), app::NewSlabResult::Added);
    state::Project.SlabName = "GROUND";
    // Slab 1 must agree with the numbers given to WriteStructure below, since the walk reads
    // structure 1 of this slab.
    state::Project.SlabNo = 1;
    std::filesystem::create_directories(a + "/TMPDIR");
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, sheartest::AnalysedBeam()));
    WalkShear(main, QString::fromStdString(a));
    // Both parts must finish without a message; any that came are printed, joined by "|".
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();
}
