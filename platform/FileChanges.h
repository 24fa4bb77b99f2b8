#pragma once
// How many changes this process has made to the file at a resolved path through the path routines and the
// numbered files (a write, a truncation, the file made, renamed or removed; a folder tree removed counts for
// every file). A lookup may keep what it read of a file while this count and the file's identity, size and
// times stay as they were.
#include <string>
#include <string_view>

namespace platform {

unsigned long long FileChangeCount(const std::string& resolvedPath);
void NoteFileChange(const std::string& resolvedPath);

// A keeper of what it read of files may follow this process's own writes at a position through the numbered
// files instead of reading the file again: it is told just before a write (done false; the change is not yet
// counted) and just after it (done true, ok when every byte reached the system), with the file's descriptor.
// Every other change (a truncation, a whole-file rewrite, a rename or removal) is only counted.
using FileWriteWatcher = void (*)(const std::string& resolvedPath, int descriptor, long long at,
                                  std::string_view bytes, bool done, bool ok);
void WatchFileWrites(FileWriteWatcher watcher);

} // namespace platform
