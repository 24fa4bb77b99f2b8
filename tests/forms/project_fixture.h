#pragma once
// Set-up the window tests of one project share: the project A.prj ("Tower A") made the last one and opened by a
// new main window, with the slab GROUND added and current.
#include "state/Project.h"
#include "app/NewSlab.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/mainwindow_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace mwt {

// project: the project's folder. A failed step fails the test's set-up.
inline void OpenProjectOnGround(ProgramFolder& program, const testsupport::TempFolder& projects, std::string& project,
                                std::unique_ptr<app::forms::MdiQEZ>& main)
{
    project = program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
    program.writeLastProject(projects.path(), "A.prj");
    main = std::make_unique<app::forms::MdiQEZ>();
    ASSERT_EQ(state::Project.Path, project);
    program.closeProjectData.timer.stop();
    ASSERT_EQ(app::AddNewSlabRecord("GROUND"), app::NewSlabResult::Added);
    state::Project.SlabName = "GROUND";
    state::Project.SlabNo = 1;
}

} // namespace mwt
