#pragma once
// The engineer's road through the beam editor: from the main window's Beam menu the structure manager opens on
// the current slab, option 2 opens the beam editor on the first structure, a two-span beam is entered by a click
// and typed distances, given a 25 x 60 section and 2 t/m on both spans, analysed and designed; the editor is
// left to the bars when the detailing is part of the program (else by its exit), and the stored beam is
// analysed.
#include <QString>

namespace app::forms {
class MdiQEZ;
}

// Preconditions: a project is open with a current slab whose BEAMS file holds a first structure with no joints,
// one load case. loadMode 2 or 3 chooses dead and live loads apart in the manager first (0.8 t/m live and
// 1.2 t/m dead are entered instead of 2 t/m). Saves beam_editor_walk_structure.png and
// beam_editor_walk_design.png as artifacts.
void WalkBeamEditor(app::forms::MdiQEZ& main, const QString& projectFolder, int loadMode = 1);
