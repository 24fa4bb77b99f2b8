#pragma once
// Looking a record up by name in a project's record file without reading the file each time. The names of a
// file (the first live record of each name, blanks trimmed, letter case aside) are read once and kept while the
// file stays the one read: the same file, size, modification and change times, and no change made to it through
// the program's files since (platform::FileChangeCount).
#include <cstddef>
#include <cstdint>
#include <string>

namespace shell {

// The record number kept for the name in the file at Path (records RecLen long, the name at Offset, Width
// characters), 0 for none; -1 when no names are kept for the file as it is now.
int KeptRecordByName(const std::string& Path, int16_t RecLen, std::size_t Offset, std::size_t Width,
                     const std::string& UpperName);
// Reads the names from the file open on FileNo (named Path by its opener), keeps them, and answers among
// records 1..RecCount: the record number, 0 for none.
int RecordByName(int16_t FileNo, long RecCount, const std::string& Path, std::size_t Offset, std::size_t Width,
                 const std::string& UpperName);

} // namespace shell
