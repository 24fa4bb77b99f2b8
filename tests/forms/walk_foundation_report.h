#pragma once
// The engineer's road through the foundation report: from the main window's Reports menu, "Foundations groups":
// the first footing group is selected, every section is ticked through "All sections", the report goes to an RTF
// file, which opens in the rich-text editor; the editor and the window are closed again.
#include <QString>

namespace app::forms {
class MdiQEZ;
}

// Needs an open project whose current slab is set, whose FootsGRP.Dat has a designed first group and whose
// TMPDIR holds that group's calculation sheet (the footing design writes both). Opens the report window (Menu8 3)
// and checks with gtest expectations that TMPDIR/FtGrp_<group>.rtf was written, reads back with the group's name,
// its sections and its sketch, and was shown in the editor. Messages are answered by the caller's responder.
void WalkFoundationReport(app::forms::MdiQEZ& main, const QString& projectFolder);
