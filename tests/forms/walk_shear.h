#pragma once
// The engineer's road through the long-time deflection check and the shear design of a beam.
#include <QString>

namespace app::forms {
class MdiQEZ;
}

// Preconditions: a project is open with a current slab whose BEAMS file holds, as its first structure, a beam
// analysed with dead and live loads apart (load mode 2 or 3) whose bars were detailed (provided steel stored).
// 1. Beam menu, item 5: the long-time deflection window opens without waiting on the first structure and runs
//    the check; OK runs it again; the sheet <slab>_<beam>.Analy gets its "^ ^" section; the window is saved as
//    the artifact ldefcalc_walk.png and closed by its Exit button.
// 2. Beam menu, item 4: the structure manager, first structure, option "Shear design", OK: the shear window opens
//    with the stored results; Back, OK designs the stirrups (the record holds a stirrup diameter for every span
//    and the sheet a "^" section); saved as sheardsn_walk.png; Exit closes it, and the manager is closed.
void WalkShear(app::forms::MdiQEZ& main, const QString& projectFolder);
