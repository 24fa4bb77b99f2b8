/*
 * Carries a change of files and rows through as one. The bytes about to be replaced and the row
 * lines to be committed go into a text journal, then the asides are renamed, then the store
 * commits. When a rename or the commit fails, the store is rolled back and the old bytes are
 * written back. The next opening decodes a journal left behind, compares its row lines with those
 * in the store, and runs either the same renaming step or the same restoring step. Both steps skip
 * what is already done, so they can be run again after another interruption.
 */
#include "beams/BeamChange.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Host.h"
#include "shell/Prompts.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace beams {

namespace {

constexpr int MessageChangeLeft = 1630;
constexpr const char* Head = "VELQO beam change 1\n";
// The process number follows this mark in the file name, as in bars.dat.~jnl4711;
// FinishLeftChanges reads it back to tell a change still running from one cut short.
constexpr const char* JournalMark = ".~jnl";

std::string Folder(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A row as the journal names it: the fields that say which bar a mark names on which sheet.
std::string RowLine(const quantities::SteelRow& r)
{
    char buffer[160];
    // Nine significant digits are enough to tell any two single-precision values apart; fewer
    // could make two different rows read alike.
    std::snprintf(buffer, sizeof buffer, "%d %d %.9g %d %.9g %.9g %d", static_cast<int>(r.IronIndex),
                  static_cast<int>(r.ShtIndx), static_cast<double>(r.Quantity), static_cast<int>(r.IronType),
                  static_cast<double>(r.Diameter), static_cast<double>(r.Length), static_cast<int>(r.Shape));
    return platform::Trim(r.MainKey) + " " + buffer;
}

std::vector<std::string> RowLines(const std::vector<quantities::SteelRow>& rows)
{
    std::vector<std::string> lines;
    for (const quantities::SteelRow& r : rows) lines.push_back(RowLine(r));
    // Sorted because the journal's rows are compared with the store's as whole vectors, and the
    // order in which rows are read must not matter. Equal rows stay as separate lines, so their
    // number counts too.
    std::sort(lines.begin(), lines.end());
    return lines;
}

struct Journal {
    bool withRows = false;
    std::string element;
    std::vector<std::string> rows;   // sorted
    struct File {
        std::string aside, place;   // names in the journal's folder
        // Written as size -1 when false, which keeps a file that was absent apart from one that
        // was there and empty (size 0).
        bool existed = false;
        std::string before;
    };
    std::vector<File> files;
};

std::string Encode(const Journal& j)
{
    std::string out = Head;
    out += "element " + (j.withRows ? j.element : std::string("-")) + "\n";
    out += "rows " + std::to_string(j.rows.size()) + "\n";
    for (const std::string& r : j.rows) out += r + "\n";
    out += "files " + std::to_string(j.files.size()) + "\n";
    for (const Journal::File& f : j.files) {
        // A header line, then the bytes: an aside a.tmp for b.dat holding 5 bytes gives a.tmp,
        // tab, b.dat, tab, 5, then the 5 bytes and a newline. The count lets the bytes contain
        // newlines of their own.
        out += f.aside + "\t" + f.place + "\t" + (f.existed ? std::to_string(f.before.size()) : std::string("-1")) + "\n";
        out += f.before + "\n";
    }
    return out + "end\n";
}

// The next line from at (without its end); false at the end of the text.
bool Line(const std::string& text, std::size_t& at, std::string& line)
{
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) return false;
    line = text.substr(at, end - at);
    at = end + 1;
    return true;
}

bool Count(const std::string& line, const std::string& word, long long& n)
{
    if (line.rfind(word + " ", 0) != 0) return false;
    const std::string digits = line.substr(word.size() + 1);
    // Twelve digits at most keep the sum far inside long long. "rows 12" with the word "rows"
    // gives 12; "rows" alone, "rows -1" or "rows 1x" gives false.
    if (digits.empty() || digits.size() > 12) return false;
    n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return true;
}

// A journal read back; false for anything but a whole one (names that are not plain ones in its folder included).
bool Decode(const std::string& text, Journal& j)
{
    std::size_t at = 0;
    std::string line;
    if (text.rfind(Head, 0) != 0) return false;
    at = std::string(Head).size();
    if (!Line(text, at, line) || line.rfind("element ", 0) != 0) return false;
    j.element = line.substr(8);
    j.withRows = j.element != "-";
    long long n = 0;
    if (!Line(text, at, line) || !Count(line, "rows", n)) return false;
    for (long long i = 0; i < n; ++i) {
        if (!Line(text, at, line)) return false;
        j.rows.push_back(line);
    }
    std::sort(j.rows.begin(), j.rows.end());
    if (!Line(text, at, line) || !Count(line, "files", n)) return false;
    for (long long i = 0; i < n; ++i) {
        if (!Line(text, at, line)) return false;
        const std::size_t t1 = line.find('\t'), t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string::npos) return false;
        Journal::File f;
        f.aside = line.substr(0, t1);
        f.place = line.substr(t1 + 1, t2 - t1 - 1);
        if (!platform::IsPlainName(f.aside) || !platform::IsPlainName(f.place)) return false;
        const std::string size = line.substr(t2 + 1);
        long long bytes = 0;
        f.existed = size != "-1";
        // The "n " in front lets Count check the digits. For size -1 bytes stays 0, so the empty
        // body and its newline are still consumed below.
        if (f.existed && !Count("n " + size, "n", bytes)) return false;
        // The length is tested first, so the index behind it stays inside the text; the newline
        // must stand exactly after the counted bytes.
        if (at + static_cast<std::size_t>(bytes) + 1 > text.size() || text[at + static_cast<std::size_t>(bytes)] != '\n')
            return false;
        f.before = text.substr(at, static_cast<std::size_t>(bytes));
        at += static_cast<std::size_t>(bytes) + 1;
        j.files.push_back(std::move(f));
    }
    // A text cut off while being written lacks "end", and anything behind it is refused too, so a
    // partial journal is not acted on.
    return Line(text, at, line) && line == "end" && at == text.size();
}

// The files back as the journal holds them (a file that was not there removed), their asides gone.
bool PutBack(const std::string& folder, const Journal& j)
{
    // A failure does not stop the loop: the other files are still restored, and the result only
    // tells the caller to keep the journal.
    bool whole = true;
    for (const Journal::File& f : j.files) {
        const std::string place = platform::JoinPath(folder, f.place), aside = platform::JoinPath(folder, f.aside);
        std::string now;
        const bool exists = platform::ReadWholeFile(place, now);
        if (!f.existed) {
            if (exists && !platform::RemoveFile(place)) whole = false;
        } else if (!exists || now != f.before) {
            if (!platform::WriteFileAtomic(place, f.before)) whole = false;
        }
        if (platform::FileExists(aside) && !platform::RemoveFile(aside)) whole = false;
    }
    return whole;
}

// The files of the journal put in place (an aside no longer there went in already).
bool Finish(const std::string& folder, const Journal& j)
{
    bool whole = true;
    for (const Journal::File& f : j.files) {
        const std::string aside = platform::JoinPath(folder, f.aside);
        if (platform::FileExists(aside) && !platform::RenameFile(aside, platform::JoinPath(folder, f.place))) whole = false;
    }
    return whole;
}

} // namespace

std::string ChangeJournalPath(const std::string& folder, const std::string& barFileName)
{
    return platform::JoinPath(folder, barFileName + JournalMark + std::to_string(::getpid()));
}

bool PutFilesInPlace(const std::string& journal, const std::vector<FileAside>& files, quantities::IronStore* store,
                     const std::string& element, const std::vector<quantities::SteelRow>& rows)
{
    Journal j;
    j.withRows = store != nullptr;
    j.element = element;
    if (store) j.rows = RowLines(rows);
    for (const FileAside& f : files) {
        if (!platform::FileExists(f.aside)) continue;
        Journal::File k;
        k.aside = NameOf(f.aside);
        k.place = NameOf(f.place);
        k.existed = platform::ReadWholeFile(f.place, k.before);
        j.files.push_back(std::move(k));
    }
    if (j.files.empty()) {
        // Nothing waits aside: the commit alone is one step.
        if (!store || store->commit()) return true;
        store->rollback();
        return false;
    }
    // Nothing has been renamed yet, so undoing the open change is enough; the asides stay where
    // they are.
    if (!platform::WriteFileAtomic(journal, Encode(j))) {
        if (store) store->rollback();
        return false;
    }
    const std::string folder = Folder(journal);
    // The renames come before the commit because a rename can be undone from the journal's bytes,
    // while a committed change cannot be rolled back. A failed rename leaves the commit untried.
    bool done = Finish(folder, j);
    if (done && store) done = store->commit();
    if (done) {
        // A journal the removal leaves names what is in place: the next opening only removes it.
        platform::RemoveFile(journal);
        return true;
    }
    if (store) store->rollback();
    if (PutBack(folder, j)) platform::RemoveFile(journal);
    return false;
}

bool FinishLeftChange(const std::string& journalPath)
{
    std::string text;
    Journal j;
    if (!platform::ReadWholeFile(journalPath, text) || !Decode(text, j)) return false;
    const std::string folder = Folder(journalPath);
    // Committed when the store holds the rows it names (a project without a store holds none).
    bool committed = true;
    if (j.withRows) {
        std::vector<quantities::SteelRow> now;
        // Without a store file no rows are read, so the change counts as committed only if the
        // journal names no rows either.
        if (platform::FileExists(platform::JoinPath(folder, "Iron.MDB"))) {
            quantities::IronStore store(folder);
            if (!store.ok()) return false;
            now = store.rowsOfElement(j.element);
        }
        committed = RowLines(now) == j.rows;
    }
    if (!(committed ? Finish(folder, j) : PutBack(folder, j))) return false;
    return platform::RemoveFile(journalPath);
}

std::vector<std::string> FinishLeftChanges(const std::string& folder)
{
    std::vector<std::string> kept;
    const std::string resolved = platform::ResolvePath(folder);
    for (const platform::DirEntry& e : platform::ListFolder(resolved)) {
        const std::size_t mark = e.name.rfind(JournalMark);
        if (e.isDir || mark == std::string::npos) continue;
        const std::string digits = e.name.substr(mark + std::string(JournalMark).size());
        // Nine digits always fit the long that std::stol returns, so it cannot throw here.
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        // Its change may still be under way, and touching its files would break it; a journal of
        // this process is passed over for the same reason.
        if (platform::ProcessRunning(std::stol(digits))) continue;
        const std::string path = platform::JoinPath(resolved, e.name);
        if (platform::CanWrite(path) && FinishLeftChange(path)) continue;
        const state::PromptArray p = shell::LoadFormPrompts("GNRL", MessageChangeLeft, 1);
        shell::TellUser((p.size() > 1 ? p[1] : std::string()) + " " + platform::NativePath(path));
        std::string text;
        Journal j;
        if (platform::ReadWholeFile(path, text) && Decode(text, j))
            for (const Journal::File& f : j.files) kept.push_back(f.aside);
    }
    return kept;
}

} // namespace beams
