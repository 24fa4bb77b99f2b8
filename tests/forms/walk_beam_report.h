#pragma once
// The engineer's road through the beam report: Reports > Beam/Rip opens the report window on the current slab
// and its first beam; "All sections" ticks and locks the seven boxes; with the output left on the RTF file, OK
// writes <slab>_<beam>.rtf in the work folder and opens it in the rich-text editor, which is looked at and closed;
// Exit closes the window.
#include <QString>

namespace app::forms {
class MdiQEZ;
}

// Preconditions: a project is open with a current slab whose BEAMS file holds, as its first structure, a beam with
// one load case that is analysed and designed (its calculation sheet exists). Checks: the RTF file holds the
// section titles, the sheet's lines and six pictures (four of 500 x 107 pixels, the steel areas, the structure
// with the shear table of 500 x 227); the slab's BEAMS file, the case files and the beam's sheets are byte for
// byte as before; the current slab and beam are as before. Saves beam_report_window.png and
// beam_report_document.png as artifacts.
void WalkBeamReport(app::forms::MdiQEZ& main, const QString& projectFolder);
