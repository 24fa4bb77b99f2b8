/*
 * Turns bar groups into fixed-length binary records and back, and finds, names, opens and tidies
 * the files that hold them. decode and encode share one table of byte offsets, so a field moved in
 * one is moved in the other; reading and writing single bars or a whole file goes through them. A
 * beam's bar file is opened only after its name is accepted, and its bars are handed out only if
 * the beam's own record does not disown them. Clearing temporaries first lets interrupted changes
 * finish, since those may still need some of the files.
 */
#include "beams/BarRecord.h"

#include "beams/BeamChange.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Project.h"
#include "structure/ElementLists.h"
#include "shell/Openers.h"
#include "structure/BeamStructures.h"

#include <algorithm>

namespace beams {

namespace {
// Each offset is the one before plus the bytes of its field: the codes start at 157 and take 15 *
// 2 bytes, so the values start at 187; these take 2 * 15 * 4 bytes, so the number starts at 307.
constexpr std::size_t OffClass = 1, OffSpan = 3, OffText = 5, OffCount = 35, OffX = 37, OffY = 97, OffCodes = 157,
                      OffValues = 187, OffNumber = 307, OffBarCount = 309, OffDiameter = 311, OffSpacing = 315,
                      OffSets = 319, OffLength = 321, OffLayer = 325, OffShape = 327, OffPosition = 329,
                      OffOrigin = 331, OffVariant = 333;
constexpr std::size_t TextWidth = 30;
} // namespace

BarRecord BarRecord::decode(const platform::Record& in)
{
    // The input is const, so a copy is lengthened. This must come before the text is read, because
    // that takes 30 bytes through a raw pointer.
    platform::Record rec = in;
    if (rec.size() < static_cast<std::size_t>(Length)) rec.resize(Length);
    BarRecord b;
    b.Flag = static_cast<char>(rec.u8(0));
    b.BarClass = rec.i16(OffClass);
    b.BarSpan = rec.i16(OffSpan);
    b.BarText.assign(reinterpret_cast<const char*>(rec.bytes().data()) + OffText, TextWidth);
    b.PointCount = rec.i16(OffCount);
    for (int k = 1; k <= MaxBarPoints; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        b.PointX(k) = rec.f32(OffX + 4 * i);
        b.PointY(k) = rec.f32(OffY + 4 * i);
        b.PointCodes(k) = rec.i16(OffCodes + 2 * i);
        b.PointValues(k, 1) = rec.f32(OffValues + 4 * i);
        // The second column starts 60 bytes (15 floats of 4) after the first: for k = 2 the end
        // point lies at 187 + 60 + 4 = 251.
        b.PointValues(k, 2) = rec.f32(OffValues + 60 + 4 * i);
    }
    b.BarNumber = rec.i16(OffNumber);
    b.BarCount = rec.i16(OffBarCount);
    b.BarDiameter = rec.f32(OffDiameter);
    b.BarSpacing = rec.f32(OffSpacing);
    b.BarSets = rec.i16(OffSets);
    b.BarLength = rec.f32(OffLength);
    b.Layer = rec.i16(OffLayer);
    b.BarShape = rec.i16(OffShape);
    b.Position = rec.i16(OffPosition);
    b.Origin = rec.i16(OffOrigin);
    b.SectionVariant = rec.i16(OffVariant);
    return b;
}

// A record longer than 335 bytes keeps its length and the bytes past the last field; a BarText
// longer than 30 bytes is cut.
void BarRecord::encode(platform::Record& rec) const
{
    if (rec.size() < static_cast<std::size_t>(Length)) rec.resize(Length);
    rec.setU8(0, static_cast<uint8_t>(Flag));
    rec.setI16(OffClass, BarClass);
    rec.setI16(OffSpan, BarSpan);
    // The text goes back byte for byte; a shorter text set by a caller is padded with blanks.
    for (std::size_t i = 0; i < TextWidth; ++i)
        rec.setU8(OffText + i, static_cast<uint8_t>(i < BarText.size() ? BarText[i] : ' '));
    rec.setI16(OffCount, PointCount);
    for (int k = 1; k <= MaxBarPoints; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        rec.setF32(OffX + 4 * i, PointX(k));
        rec.setF32(OffY + 4 * i, PointY(k));
        rec.setI16(OffCodes + 2 * i, PointCodes(k));
        rec.setF32(OffValues + 4 * i, PointValues(k, 1));
        rec.setF32(OffValues + 60 + 4 * i, PointValues(k, 2));
    }
    rec.setI16(OffNumber, BarNumber);
    rec.setI16(OffBarCount, BarCount);
    rec.setF32(OffDiameter, BarDiameter);
    rec.setF32(OffSpacing, BarSpacing);
    rec.setI16(OffSets, BarSets);
    rec.setF32(OffLength, BarLength);
    rec.setI16(OffLayer, Layer);
    rec.setI16(OffShape, BarShape);
    rec.setI16(OffPosition, Position);
    rec.setI16(OffOrigin, Origin);
    rec.setI16(OffVariant, SectionVariant);
}

platform::Record BarRecord::toRecord() const
{
    platform::Record r(Length);
    encode(r);
    return r;
}

BarRecord GetBar(int fileNo, long recordNo) { return BarRecord::decode(platform::GetRecord(fileNo, recordNo)); }

void PutBar(int fileNo, long recordNo, const BarRecord& bar) { platform::PutRecord(fileNo, recordNo, bar.toRecord()); }

// Free records are returned too, so element i is record i + 1 of the file.
std::vector<BarRecord> ReadBars(int fileNo)
{
    std::vector<BarRecord> out;
    const long n = platform::RecordCount(fileNo);
    if (n < 1) return out;
    // The whole file in one read.
    out.reserve(static_cast<std::size_t>(n));
    for (const platform::Record& r : platform::GetRecords(fileNo, 1, n)) out.push_back(BarRecord::decode(r));
    return out;
}

// An empty result means the name was refused, so callers must test for it before using it as a
// file name. For " B1 " and slab 2 the name checked is "I_B1.2".
std::string BeamBarFileName(const std::string& beamName, int slabNo)
{
    const std::string trimmed = platform::Trim(beamName);
    if (trimmed.empty()) return {};
    std::string name = "I_" + trimmed + "." + std::to_string(slabNo);
    if (!platform::IsPlainName(name)) return {};
    return shell::FileNameNow(name);
}

void RemoveLeftBarTemporaries(const std::string& folder)
{
    const std::string resolved = platform::ResolvePath(folder);
    // A change killed between its first rename and its rows' commit is finished or put back first: its journal
    // names the temporaries it still needs.
    const std::vector<std::string> needed = FinishLeftChanges(resolved);
    for (const platform::DirEntry& e : platform::ListFolder(resolved)) {
        if (e.isDir || std::find(needed.begin(), needed.end(), e.name) != needed.end()) continue;
        const std::string target = platform::TemporaryTarget(e.name);
        const std::string upper = platform::UCase(target);
        // rfind from position 0 can match only at the start, so this is a prefix test, made in
        // upper case so that "beams.3" passes as well.
        if (upper.rfind("I_", 0) != 0 && upper.rfind("BEAMS.", 0) != 0) continue;
        if (platform::ProcessRunning(platform::TemporaryOwner(e.name))) continue;
        platform::RemoveFile(platform::JoinPath(resolved, e.name));
    }
}

std::string RibBarFileName(int slabNo) { return "IMRip." + std::to_string(slabNo); }

// Element 2 alone decides, whatever the rest of the frame holds.
bool BeamRecordMarksBars(const structure::BeamRecord& beam) { return beam.DetailFrame[2] != 0; }

bool OpenBarFileOf(const std::string& slabName, const std::string& beamName, int& fileNo, long& recordCount)
{
    int16_t no = 0, len = 0, count = 0;
    std::string slab = slabName;
    // Slab number 1 serves just to run the name check before anything is opened.
    if (BeamBarFileName(beamName, 1).empty()) return false;
    if (!shell::OpenBeamIronFile(no, state::Project.Path, slab, beamName, len, count)) return false;
    // An empty bar file is handed out without this check, as it has no bars to disown.
    if (count > 0) {
        std::string s = slab, b = beamName;
        int16_t beamNo = 0;
        structure::FindBeamIndex(s, b, beamNo);
        structure::BeamRecord beam;
        // A beam that is not found or whose record cannot be read does not block the opening; only
        // a record that was read and lacks the mark does.
        if (beamNo > 0 && structure::ReadStructure(state::Project.Path, shell::FindSlabNo(s), beamNo, beam) && !BeamRecordMarksBars(beam)) {
            platform::Close(no);
            return false;
        }
    }
    // The outputs are set on success alone; after a false return they hold what the caller put
    // there.
    fileNo = no;
    recordCount = count;
    return true;
}

} // namespace beams
