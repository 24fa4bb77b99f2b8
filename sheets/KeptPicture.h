#pragma once
// The picture the sheet editor keeps in the project folder (DRAW.BMP) is shown when the editor opens only while it
// shows the sheet as its file now stands. Beside it, DRAW.KEY notes what it was made from: the sheet's name and
// its file's length and contents. A picture kept before the program was stopped (or before another sheet, or
// another session, changed the items) is then older than the sheet file or made from other items, and the
// editor draws the sheet afresh instead of showing it.
#include <string>

namespace sheets {

// Notes that the kept picture now shows the current sheet of state::Project as its file stands (after the
// picture was saved). Nothing without a project; a note that cannot be written only costs the next opening a
// redraw, so it is not told.
void NoteKeptPicture();
// True when the kept picture `picturePath` (a file of the project folder) may be shown for the current sheet: it
// exists, is not older than the sheet file, and its note names the sheet as its file now stands.
bool KeptPictureShowsSheet(const std::string& picturePath);
// Forgets the note (the picture then shows nothing that can be trusted).
void ForgetKeptPicture();

} // namespace sheets
