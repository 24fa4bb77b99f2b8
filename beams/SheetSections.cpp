/*
 * Reads calculation sheets as text and rewrites them in two ways. ReplaceSheetSection and
 * PutSheetNote each build the complete new text in memory and hand it to WriteSheet, which does
 * the writing. The first cuts the text at a marker line and so loses what followed; the second
 * works on split lines and keeps the sections after the note. Both share IsSectionMarker with
 * SheetHasSection as the test of where a section starts.
 */
#include "beams/SheetSections.h"

#include "platform/Paths.h"

#include <fstream>

namespace beams {

// The operations are looked up at each write, so a rename set here holds from the next write until
// it is set back.
SheetFileOps& SheetFileServices()
{
    static SheetFileOps ops;
    return ops;
}

bool IsSectionMarker(const std::string& line, const std::string& marker)
{
    // Only spaces are cut, not tabs. For "  ^ ^ " a stops at 2 and b at 5, which leaves "^ ^": it
    // equals the deflection marker but not "^", because the whole trimmed text must match.
    std::size_t a = 0, b = line.size();
    while (a < b && line[a] == ' ') ++a;
    while (b > a && line[b - 1] == ' ') --b;
    return line.compare(a, b - a, marker) == 0 && b - a == marker.size();
}

namespace {

std::string ScratchPathOf(const std::string& sheetPath)
{
    const std::size_t dot = sheetPath.find_last_of('.');
    const std::size_t slash = sheetPath.find_last_of("/\\");
    // A dot before the last slash belongs to a folder: "v1.2/b1" becomes "v1.2/b1.Analy0", while
    // "s/b1.Analy" becomes "s/b1.Analy0".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return sheetPath + ".Analy0";
    return sheetPath.substr(0, dot) + ".Analy0";
}

// The sheet replaced by `bytes` through its scratch copy.
bool WriteSheet(const std::string& sheetPath, const std::string& bytes)
{
    const std::string scratch = ScratchPathOf(sheetPath);
    if (platform::PathExists(scratch) && !platform::RemoveFile(platform::ResolvePath(scratch))) return false;
    {
        // The inner block closes the stream before the rename, which Windows can refuse on an open
        // file. Binary mode keeps the "\r\n" ends from being translated a second time.
        std::ofstream out(platform::ResolvePath(scratch), std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed before the test, so that an error still waiting in the buffer, such as a full
        // disk, stops the replacement here.
        out.flush();
        if (!out) {
            out.close();
            platform::RemoveFile(platform::ResolvePath(scratch));
            return false;
        }
    }
    const auto& rename = SheetFileServices().rename;
    const std::string target = platform::FileExists(sheetPath) ? platform::ResolvePath(sheetPath) : sheetPath;
    const bool renamed = rename ? rename(platform::ResolvePath(scratch), target) : platform::RenameFile(platform::ResolvePath(scratch), target);
    if (!renamed) {
        platform::RemoveFile(platform::ResolvePath(scratch));
        return false;
    }
    return true;
}

// The sheet's lines without their ends.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // "\r\n" is one line end and a lone '\r' or '\n' is one too: "a\r\n\r\nb" gives "a", "",
        // "b". An end after the last line adds no empty line.
        std::size_t end = text.find_first_of("\r\n", pos);
        std::size_t next = end;
        if (end == std::string::npos) end = next = text.size();
        else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') next = end + 2;
        else next = end + 1;
        lines.push_back(text.substr(pos, end - pos));
        pos = next;
    }
    return lines;
}

} // namespace

bool PutSheetNote(const std::string& sheetPath, const std::string& heading, const std::vector<std::string>& lines)
{
    std::vector<std::string> old;
    if (platform::FileExists(sheetPath)) {
        std::string text;
        if (!platform::ReadWholeFile(sheetPath, text)) return false;
        old = SplitLines(text);
    } else if (lines.empty()) {
        return true;
    }
    std::vector<std::string> kept;
    bool removed = false;
    for (std::size_t k = 0; k < old.size(); ++k) {
        // The heading must match exactly, without trimming. The scan covers the whole sheet, so
        // repeated notes of the same heading all go.
        if (old[k] == heading && !heading.empty()) {
            // The earlier note: its heading, its lines and the blank line that closes it.
            while (k < old.size() && !old[k].empty()) ++k;
            removed = true;
            continue;
        }
        kept.push_back(old[k]);
    }
    // With nothing to add and nothing removed the file is not touched, which also leaves its line
    // ends alone; a rewrite turns them all into "\r\n".
    if (lines.empty() && !removed) return true;
    // Without a section marker the note goes to the end.
    std::size_t at = kept.size();
    for (std::size_t k = 0; k < kept.size(); ++k)
        if (IsSectionMarker(kept[k], ShearSectionMarker) || IsSectionMarker(kept[k], DeflectionSectionMarker)) {
            at = k;
            break;
        }
    std::vector<std::string> note;
    if (!lines.empty()) {
        note.push_back(heading);
        note.insert(note.end(), lines.begin(), lines.end());
        // This blank line is what the removal loop stops at on the next call; without it the
        // following text would be removed with the note.
        note.emplace_back();
    }
    kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(at), note.begin(), note.end());
    std::string bytes;
    for (const std::string& l : kept) bytes += l + "\r\n";
    return WriteSheet(sheetPath, bytes);
}

bool SheetHasSection(const std::string& sheetPath, const std::string& marker)
{
    std::string text;
    if (!platform::FileExists(sheetPath) || !platform::ReadWholeFile(sheetPath, text)) return false;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        if (IsSectionMarker(text.substr(pos, end - pos), marker)) return true;
        // Steps over one character only, so "\r\n" yields an extra empty line here, which matches
        // no non-empty marker.
        pos = end + 1;
    }
    return false;
}

bool ReplaceSheetSection(const std::string& sheetPath, const std::string& marker,
                         const std::vector<std::string>& section)
{
    std::string bytes;
    if (platform::FileExists(sheetPath)) {
        std::string old;
        if (!platform::ReadWholeFile(sheetPath, old)) return false;
        // Lines kept as they stand, line ends included, up to the first marker line.
        std::size_t pos = 0;
        while (pos < old.size()) {
            std::size_t end = old.find_first_of("\r\n", pos);
            std::size_t next = end;
            if (end == std::string::npos) {
                end = next = old.size();
            } else if (old[end] == '\r' && end + 1 < old.size() && old[end + 1] == '\n') {
                next = end + 2;
            } else {
                next = end + 1;
            }
            if (IsSectionMarker(old.substr(pos, end - pos), marker)) break;
            bytes.append(old, pos, next - pos);
            // Without this end the section's first line would be joined to the last kept line, and
            // its marker would no longer be found.
            if (next == old.size() && end == old.size()) bytes += "\r\n";   // a last line without its end
            pos = next;
        }
    }
    for (const std::string& line : section) bytes += line + "\r\n";

    return WriteSheet(sheetPath, bytes);
}

} // namespace beams
