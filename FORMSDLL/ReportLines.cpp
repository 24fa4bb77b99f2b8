/*
 * Copies a text report into a file of fixed-length records, keeps its lines in memory, and moves a
 * viewer's position over them. CopyReportToLineFile fills a ReportCopy, which goes to
 * CloseReportCopy at the end to close and remove the work file. ColumnView and PlainView change
 * their positions T and U within the limits and return whether anything moved. CellsOfTaggedLine
 * takes the cell tags out of one line.
 */
#include "FORMSDLL/ReportLines.h"

#include "FORMSDLL/DialogLibrary.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>

namespace formsdll {

// Joins the cell texts without their tags: "@0:ab@1:cd" gives "abcd". The first missing next
// number ends the search, so in "@0:a@2:b" the whole "a@2:b" is one cell.
std::string CellsOfTaggedLine(std::string_view s)
{
    std::string out;
    const long len = static_cast<long>(s.size());
    for (int n = 0; n <= MaxReportCell; ++n) {
        const std::string tag = "@" + std::to_string(n) + ":";
        const std::string next = "@" + std::to_string(n + 1) + ":";
        long at = platform::InStr(s, tag);
        long start = at > 0 ? at + static_cast<long>(tag.size()) : static_cast<long>(tag.size());
        long end = platform::InStr(s, next);
        const bool last = end == 0;
        // The last cell runs to the line's end, its last character included.
        if (last) end = std::max(len, static_cast<long>(LineRecordLength)) + 1;
        // A next tag standing before the cell's start (tags out of order) gives an empty cell.
        if (end > start) out += platform::Mid(s, start, end - start);
        if (last) break;
    }
    return out;
}

ReportCopy CopyReportToLineFile(const std::string& folder, const std::string& reportFile)
{
    ReportCopy copy;
    const std::string name = platform::Trim(reportFile);
    if (name.empty() || !platform::FileExists(name)) return copy;
    copy.lineFilePath = platform::JoinPath(folder, "TMP.REC");
    // Removed first, so no records of an earlier report stay behind the new ones.
    if (platform::FileExists(copy.lineFilePath)) platform::RemoveFile(copy.lineFilePath);
    int recordLength = 0;
    long count = 0;
    OpenLineRecordFile(copy.fileNo, copy.lineFilePath, recordLength, count);
    const int in = platform::FreeFile();
    platform::ScopedFile input(in);
    platform::OpenInput(in, name);
    while (!platform::Eof(in)) {
        std::string line = platform::LineInput(in);
        ++copy.lineCount;
        // Measured on the line as read, before it goes into a record of LineRecordLength.
        copy.longestLine = std::max(copy.longestLine, static_cast<long>(line.size()));
        platform::Record rec(LineRecordLength);
        rec.setText(0, LineRecordLength, line);
        platform::PutRecord(copy.fileNo, copy.lineCount, rec);
    }
    input.close();
    copy.lines.reserve(copy.lineCount);
    for (long i = 1; i <= copy.lineCount; ++i)
        copy.lines.push_back(platform::GetRecord(copy.fileNo, i).rawText(0, LineRecordLength));
    return copy;
}

void CloseReportCopy(ReportCopy& copy)
{
    if (copy.fileNo > 0) platform::Close(copy.fileNo);
    // Zero marks the file as closed, so a second call won't close the number again.
    copy.fileNo = 0;
    if (!copy.lineFilePath.empty() && platform::FileExists(copy.lineFilePath)) platform::RemoveFile(copy.lineFilePath);
}

bool ColumnView::apply(ViewerKey key)
{
    switch (key) {
    case ViewerKey::Up: if (T <= 0) return false; --T; return true;
    case ViewerKey::Down: if (T + P >= N) return false; ++T; return true;
    case ViewerKey::PageUp: if (T <= 0) return false; T = std::max(0L, T - P); return true;
    case ViewerKey::PageDown: if (T + P >= N) return false; T = std::min(N - P, T + P); return true;
    case ViewerKey::Home: if (T <= 0) return false; T = 0; return true;
    // With N = 100 and P = 30, T stops at 70. T counts from 0 here; PlainView counts from 1 and
    // stops at 71.
    case ViewerKey::End: if (T + P >= N) return false; T = N - P; return true;
    case ViewerKey::Left: if (!(L > C && U > 0)) return false; U = std::max(0L, U - 10); return true;
    case ViewerKey::Right:
        if (!(L > C && U + C != L)) return false;
        U += 10;
        // The last step is cut short to end at L: with L = 95, C = 80 and U = 10, U becomes 20 and
        // then 15.
        if (U + C >= L) U = L - C;
        return true;
    }
    return false;
}

bool PlainView::apply(ViewerKey key)
{
    switch (key) {
    case ViewerKey::Up: if (T <= 1) return false; --T; return true;
    case ViewerKey::Down: if (bottom() >= N) return false; ++T; return true;
    case ViewerKey::PageUp: if (T <= 1) return false; T = std::max(1L, T - P); return true;
    case ViewerKey::PageDown: if (bottom() >= N) return false; T = std::min(N - P + 1, T + P); return true;
    case ViewerKey::Home: if (T <= 1) return false; T = 1; return true;
    case ViewerKey::End: if (bottom() >= N) return false; T = N - P + 1; return true;
    case ViewerKey::Left: if (!(L > Columns && U > 1)) return false; U = std::max(1L, U - 10); return true;
    case ViewerKey::Right:
        if (!(L > Columns && right() != L)) return false;
        U += 10;
        if (right() >= L) U = L - Columns + 1;
        return true;
    }
    return false;
}

bool PlainView::stepVertical(long v)
{
    if (v < T && T > 1) { --T; return true; }
    // One call moves T by one at most, however far v lies from it; v equal to T counts as
    // downward.
    if (v >= T && bottom() < N) { ++T; return true; }
    return false;
}

bool PlainView::stepHorizontal(long v)
{
    if (L <= Columns) return false;
    if (v > U && right() != L) {
        U += 10;
        if (right() > L) U = L - Columns + 1;
        return true;
    }
    // Unlike the vertical step, a v equal to the current position moves back here, by ten but not
    // below 1.
    if (v <= U && U != 1) { U = std::max(1L, U - 10); return true; }
    return false;
}

} // namespace formsdll
