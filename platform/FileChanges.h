#pragma once
// How many changes this process has made to the file at a resolved path through the path routines and the
// numbered files (a write, a truncation, the file made, renamed or removed; a folder tree removed counts for
// every file). A lookup may keep what it read of a file while this count and the file's identity, size and
// times stay as they were.
#include <string>

namespace rt {

unsigned long long FileChangeCount(const std::string& resolvedPath);
void NoteFileChange(const std::string& resolvedPath);

} // namespace rt
