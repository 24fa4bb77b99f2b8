#pragma once
// The engineer's road through the bar editor: from the main window's Beam menu the structure manager opens on
// the current slab, option 3 opens the bar editor on the first structure, one edit mode (delete) runs by a
// synthetic click on a bar, and the editor is left by its shear-design button, which opens the shear design
// (closed at once). The bar file is then checked: the clicked bar is freed and the others are untouched.
#include <QString>

namespace app::forms {
class MdiQEZ;
}

// Preconditions: a project is open whose current slab's first structure is analysed, designed and detailed
// (its bar file I_<beam>.<slab> holds at least one live bar made by the detailing). Saves the editor as the
// artifact bar_editor_walk.png.
void WalkBarEditor(app::forms::MdiQEZ& main, const QString& projectFolder);
