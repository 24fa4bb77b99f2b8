#pragma once
// The picture the sheet editor keeps in the project folder (DRAW.BMP) is shown when the editor opens only while it
// shows the sheet as it now stands. Beside it, DRAW.KEY notes what it was made from: the sheet's name, its file's
// length and contents, and what its placed items draw from (PlacedItemSources). A picture kept before the program
// was stopped, before another sheet or session changed the items, or before a beam was detailed again (its bar
// file, its record, its rows renumbered) is then older than what it shows, and the editor draws the sheet afresh
// instead of showing it.
#include <string>

namespace sheets {

// What the placed items of a sheet draw from besides the sheet file, as a text that changes whenever any of it
// changes: the project folder's files a located detail reads (the slabs, the beam records and bar files, the
// main ribs' bar files, the columns, column groups and necks, the footing groups, the sheets and their index, the
// project record the title blocks show), each by name, length and time, and the steel quantities' rows (the marks
// come from them) by their contents. The store's own files are not keyed by their times: the store rewrites them
// when it is taken and let go with nothing changed in its rows. Empty without a project.
std::string PlacedItemSources();

// Notes that the kept picture now shows the current sheet of state::Project as its file stands (after the
// picture was saved), drawn from `sources` (PlacedItemSources as they stood when it was drawn). Nothing without
// a project; a note that cannot be written only costs the next opening a redraw, so it is not told.
void NoteKeptPicture(const std::string& sources);
// The same with the sources as they stand now.
void NoteKeptPicture();
// True when the kept picture `picturePath` (a file of the project folder) may be shown for the current sheet: it
// exists, is not older than the sheet file, and its note names the sheet as its file now stands and the sources
// as they now stand.
bool KeptPictureShowsSheet(const std::string& picturePath);
// Forgets the note (the picture then shows nothing that can be trusted).
void ForgetKeptPicture();

} // namespace sheets
