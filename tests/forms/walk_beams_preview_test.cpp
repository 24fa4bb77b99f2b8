// The preview walk from a fresh main window: a project with a slab and one stored beam.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/walk_beams_preview.h"

#include "app/NewSlab.h"
#include "app/forms/MdiQEZ.h"
#include "structure/BeamStructures.h"
#include "state/Project.h"

TEST(WalkBeamsPreview, StructureManagerShowsTheStaticSystem)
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
    state::Project.SlabNo = 1;
    // A beam of two spans on three hinged supports, on the editor's axis (world y 150).
    structure::BeamRecord b;
    b.Flag = "1";
    b.Name = "B1";
    b.Kind = 1;
    b.LoadMode = 1;
    b.JointCount = 3;
    for (int j = 1; j <= 3; ++j) {
        b.JointCoords(j, 1) = 100 + 450.0f * (j - 1);
        b.JointCoords(j, 2) = 150;
        b.JointKind(j) = structure::JointSupport;
        b.SupportFixity(j) = structure::FixityHinged;
        b.SupportWidth(j) = 30;
        b.JointName(j) = "C-" + std::to_string(j);
    }
    for (int i = 1; i <= 2; ++i) {
        b.SpanLength(i) = 450;
        b.SpanLine(i, 1) = 100 + 450.0f * (i - 1) + 15;
        b.SpanLine(i, 3) = 100 + 450.0f * i - 15;
        b.SectionType(i) = 1;
        b.SectionDims(i, 2) = 25;
        b.SectionDims(i, 4) = 60;
    }
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, b));
    WalkStructurePreview(main, QString::fromStdString(a));
}
