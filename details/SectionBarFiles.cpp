/*
 * Writes sheet-drawn bars into records of an element's bar file, frees such records, and looks up
 * a beam's record number by name. The save and clear routines share one path: open the file
 * through shell, settle a record number, read that record, change some fields and put it back. A
 * failed open or a platform::RuntimeError goes to TellNotStored, whose false they return.
 * FindBeamByName differs in that it works on a file its caller has already opened, and leaves it
 * open.
 */
#include "details/SectionBarFiles.h"

#include "beams/BarRecord.h"
#include "beams/BarUtils.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Openers.h"
#include "shell/NameLookup.h"
#include "shell/Prompts.h"

#include <algorithm>

namespace details {

namespace {

// Closes the file however the routine ends.
struct OpenFile {
    int16_t no = 0;
    ~OpenFile()
    {
        // A number still at 0 means nothing was opened, so there is nothing to close.
        if (no > 0) platform::Close(no);
    }
};

void CopyPoints(beams::BarRecord& r, const DrawnBar& bar, bool roundValue1)
{
    // The length of x alone sets the count, and points past the limit are dropped: with a limit of
    // 15, a bar of 18 x values stores its first 15. Slots after n keep what the record held
    // before, so PointCount must be respected when reading.
    const int n = std::min(bar.count(), beams::MaxBarPoints);
    r.PointCount = static_cast<int16_t>(n);
    for (int i = 1; i <= n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        r.PointX(i) = bar.x[k];
        // The other lists may be shorter than x; their missing values are stored as 0 instead of
        // being read past the end.
        r.PointY(i) = k < bar.y.size() ? bar.y[k] : 0;
        r.PointCodes(i) = k < bar.codes.size() ? bar.codes[k] : 0;
        float v1 = k < bar.value1.size() ? bar.value1[k] : 0;
        if (roundValue1) beams::RoundUpValue(v1);
        r.PointValues(i, 1) = v1;
        r.PointValues(i, 2) = k < bar.value2.size() ? bar.value2[k] : 0;
    }
}

constexpr int BarsNotStoredLine = 1658;   // GNRL

// The bar file that could not be opened or written, told by its name (a slab not in the project by the slab's).
bool TellNotStored(const std::string& projectFolder, const std::string& slabName, const std::string& fileBase)
{
    std::string slab = slabName;
    const int16_t n = shell::FindSlabNo(slab);
    const std::string what =
        n == 0 ? platform::Trim(slabName) : platform::JoinPath(projectFolder, fileBase + "." + std::to_string(n));
    platform::TellUser(platform::Trim(shell::PromptLine("GNRL", BarsNotStoredLine)) + " " + what);
    return false;
}

// Needed for the message only; the opener is given the slab and beam names themselves.
std::string BeamFileBase(const std::string& beamName) { return "I_" + platform::Trim(beamName); }

} // namespace

bool SaveBeamSectionBars(const std::string& projectFolder, std::string slabName, std::string beamName, int16_t key,
                         int16_t extraValue, int16_t drawingId, const DrawnBar& bar)
{
    OpenFile f;
    int16_t len = 0, n = 0;
    if (!shell::OpenBeamIronFile(f.no, projectFolder, slabName, beamName, len, n) || f.no <= 0)
        return TellNotStored(projectFolder, slabName, BeamFileBase(beamName));
    try {
        long chosen = 0;
        // chosen stays 0 until a step settles it, and each later step tests that first, so the
        // order of the steps is their priority.
        if (n <= 0) chosen = 1;
        for (long i = 1; chosen == 0 && i <= n; ++i) {
            const beams::BarRecord r = beams::GetBar(f.no, i);
            if (r.isLive() && r.Origin == beams::OriginSection && r.BarNumber == drawingId) chosen = i;
        }
        // Free records wait until the whole file has been searched for the drawing id. With record
        // 1 free and record 3 holding the id, record 3 is rewritten; taking record 1 would leave
        // two live records for one drawing.
        for (long i = 1; chosen == 0 && i <= n; ++i)
            if (beams::GetBar(f.no, i).Flag == '0') chosen = i;
        if (chosen == 0) chosen = n + 1;
        beams::BarRecord r = beams::GetBar(f.no, chosen);
        CopyPoints(r, bar, false);
        r.BarNumber = drawingId;
        r.Origin = beams::OriginSection;
        r.SectionVariant = extraValue;
        r.BarClass = beams::ClassSpan;
        r.BarSpan = key;
        r.Flag = '1';
        beams::PutBar(f.no, chosen, r);
    } catch (const platform::RuntimeError&) {
        return TellNotStored(projectFolder, slabName, BeamFileBase(beamName));
    }
    return true;
}

bool SaveMainRipSectionBars(const std::string& projectFolder, std::string slabName, int16_t& recordNo,
                            int16_t extraValue, float length, int16_t drawingId, const DrawnBar& bar)
{
    // The lookup and the opener get this copy, so slabName stays as passed for the messages.
    std::string name = slabName;
    OpenFile f;
    int16_t len = 0, n = 0;
    if (shell::FindSlabNo(name) == 0 || !shell::OpenRibIronFile(f.no, projectFolder, name, len, n) || f.no <= 0)
        return TellNotStored(projectFolder, slabName, "IMRip");
    try {
        // Settled before the read because GetBar and PutBar must use the same number, which the
        // caller also gets back.
        if (recordNo <= 0 || n <= 0) recordNo = 1;
        beams::BarRecord r = beams::GetBar(f.no, recordNo);
        CopyPoints(r, bar, true);
        r.BarNumber = drawingId;
        r.SectionVariant = extraValue;
        r.Origin = beams::OriginSection;
        r.BarLength = length;
        r.Flag = '1';
        beams::PutBar(f.no, recordNo, r);
    } catch (const platform::RuntimeError&) {
        return TellNotStored(projectFolder, slabName, "IMRip");
    }
    return true;
}

bool ClearMainRipSectionBars(const std::string& projectFolder, std::string slabName, int16_t& recordNo)
{
    OpenFile f;
    int16_t len = 0, n = 0;
    if (!shell::OpenRibIronFile(f.no, projectFolder, slabName, len, n) || f.no <= 0)
        return TellNotStored(projectFolder, slabName, "IMRip");
    // Nothing is stored, so there is nothing to free: this counts as success and recordNo stays as
    // it came.
    if (n <= 0) return true;
    try {
        if (recordNo <= 0) recordNo = 1;
        beams::BarRecord r = beams::GetBar(f.no, recordNo);
        r.PointCount = 0;
        r.BarSpan = 0;
        r.BarNumber = 0;
        // The record is marked free in place and not removed, so the numbers of the records behind
        // it do not shift.
        r.Flag = '0';
        beams::PutBar(f.no, recordNo, r);
    } catch (const platform::RuntimeError&) {
        return TellNotStored(projectFolder, slabName, "IMRip");
    }
    return true;
}

void FindBeamByName(int fileNo, long recordCount, std::string& slabName, std::string& beamName, int16_t& recordNo)
{
    // Set before the first return, so that a failed search cannot leave the caller's old number
    // standing.
    recordNo = 0;
    slabName = platform::Trim(slabName);
    beamName = platform::Trim(beamName);
    if (slabName.empty() || beamName.empty() || recordCount <= 0) return;
    const std::string wanted = platform::UCase(beamName);
    // The names of the file are read once (only the flag and the name of each record: a beam record is 16.7 KB)
    // and kept while the file stays as it is.
    const std::string path = platform::OpenPath(fileNo);
    // The answer goes back as an int16_t, so records past 32767 are not searched.
    const long count = std::min<long>(recordCount, 32767);
    // A negative number means the kept names gave no answer and the file itself is searched; 0 is
    // an answer too, no match.
    int found = platform::RecordLength(fileNo) == shell::RecordLengths::Beam ? shell::KeptRecordByName(path, shell::RecordLengths::Beam, 1, 20, wanted) : -1;
    if (found < 0) found = shell::RecordByName(static_cast<int16_t>(fileNo), count, path, 1, 20, wanted);
    // The kept names were not told the count, so their number is checked against it here.
    if (found < 1 || found > count) return;
    recordNo = static_cast<int16_t>(found);
}

} // namespace details
