#pragma once
// The engineer's road through the beam structure manager's preview: from the main window's Beam menu, the
// manager opens on the current slab, the first structure is selected and its static system is shown.
#include <QString>

namespace app::forms {
class MdiQEZ;
}

// Preconditions: a project is open with a current slab whose BEAMS file holds at least one structure of two or
// more joints. Opens the manager (Beam menu, item 4), selects the first structure, checks that the preview
// shows the static system (the pen-7 supports and the pen-5 joints are drawn), saves the preview as the
// artifact structure_preview_walk.png and closes the manager.
void WalkStructurePreview(app::forms::MdiQEZ& main, const QString& projectFolder);
