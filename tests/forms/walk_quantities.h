#pragma once
// The engineer's road through the steel quantities, driven from the main window's menus with real widgets:
// Quantities > Steel update opens the row editor; an extra item of the project is added, changed and listed,
// and, when the project has a slab, a general item of its first slab is added. The rows are checked in the
// project's Iron.MDB afterwards. Call with a project open (projectFolder is state::Project.Path).
#include <QString>

namespace app::forms {
class MdiQEZ;
}

void WalkQuantities(app::forms::MdiQEZ& main, const QString& projectFolder);
