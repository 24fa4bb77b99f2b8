#pragma once
// A placed beam's files written aside (its bar file and its slab's beam records, under temporaries of this process)
// go in place together with the change of its rows, so that the sheets' marks (read from the files) and the rows
// name the same bars at every point, a kill included. Two renames and a commit cannot be one step: a journal
// beside the files, written and on the disk before the first rename, names the files, the bytes they replace and
// the rows the commit makes; it goes once the rows are committed. A journal a killed change left is finished or
// put back when the project is opened next (FinishLeftChange), whichever keeps files and rows naming the same bars:
// the rows it names are in the store, so the files go in place; they are not, so the files go back as they were.
#include "quantities/SteelQuantities.h"

#include <string>
#include <vector>

namespace beams {

// A file written aside and the file it replaces, both paths in one folder.
struct FileAside {
    std::string aside, place;
};

// The journal of a change of the beam whose bar file is barFileName (its name in place), for this process.
std::string ChangeJournalPath(const std::string& folder, const std::string& barFileName);

// Puts the files (those whose aside exists) in place with the store's open change (begun, the element's rows as
// they will be in `rows`, not committed; null when no rows change with them): journal, renames, commit, journal
// removed. True when all is in place and committed. False when a step failed: the change is rolled back and the
// files in place are as they were (a file renamed in is put back from the journal, and the asides go with it); the
// journal stays only when that could not be done whole, for the next opening. Nothing is told here.
bool PutFilesInPlace(const std::string& journal, const std::vector<FileAside>& files, quantities::IronStore* store,
                     const std::string& element, const std::vector<quantities::SteelRow>& rows);

// What a journal left by a change cut short stands for, finished (the files in place, when its rows are in the
// store or no rows went with it) or put back (the files as they were); the journal then goes. False (the journal
// kept) when it cannot be read or the store cannot be read, or a file cannot be written.
bool FinishLeftChange(const std::string& journalPath);
// Every journal in the folder whose process no longer runs, finished or put back (a failure told, naming it). The
// names of the temporaries a journal kept still needs come back: they stay.
std::vector<std::string> FinishLeftChanges(const std::string& folder);

} // namespace beams
