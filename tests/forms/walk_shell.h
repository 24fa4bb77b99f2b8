#pragma once
// The first part of the engineer's road through the main window: a projects folder and a new project with its
// project data, a slab with its data and the slab list, the design settings of beams, columns and foundations,
// the beam structure manager with the settings of one beam, the software settings, the reference tables, the
// help, and Exit. Each function drives the real forms from the menus, takes a screenshot of each form, and
// checks what the user would see.
#include <QString>

namespace app::forms {
class MdiQEZ;
}

namespace walk {

// Chooses projectsFolder as the projects folder (an empty folder: the program goes on to a new project),
// names the new project, and goes through its project data. Returns the new project's folder.
QString WalkNewProject(app::forms::MdiQEZ& main, const QString& projectsFolder);
// The Project menu: a second new project, the first one opened again, the second one deleted.
void WalkProjectMenu(app::forms::MdiQEZ& main, const QString& projectFolder);
// New slab (with the slab data it opens), the slab list, and the slab data from the menu.
void WalkSlabs(app::forms::MdiQEZ& main, const QString& projectFolder);
// The program-wide beam settings on every page, and the beam structure manager: a new beam structure and its
// own settings, after which the manager comes back.
void WalkBeams(app::forms::MdiQEZ& main, const QString& projectFolder);
// The program-wide column and foundation settings.
void WalkDesignSettings(app::forms::MdiQEZ& main, const QString& projectFolder);
// The software settings and the four reference tables of the Settings menu.
void WalkSettingsMenu(app::forms::MdiQEZ& main, const QString& projectFolder);
// Help from the menu and F1 in a form.
void WalkHelp(app::forms::MdiQEZ& main, const QString& projectFolder);
// Project data from the menu.
void WalkProjectData(app::forms::MdiQEZ& main, const QString& projectFolder);
// Exit: the program shuts down.
void WalkExit(app::forms::MdiQEZ& main, const QString& projectFolder);

} // namespace walk
