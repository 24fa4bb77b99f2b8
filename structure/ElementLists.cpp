/*
 * Reads names and design data out of the project's record files for pickers and forms. The list
 * routines share one scanning helper and differ in the opener, name field and filter they hand it.
 * The slab getters share one lookup by name, which also leaves the record in the shared
 * CurrentSlab, and they report through Err. Beam lookup tries names already kept for the file
 * before it opens it, and the cover routines read one fixed table layout from either the settings
 * file or a beam record.
 */
#include "structure/ElementLists.h"

#include "state/Program.h"
#include "state/Project.h"
#include "shell/Openers.h"
#include "shell/NameLookup.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <functional>
#include <optional>

namespace structure {

using shell::ElementList;

namespace {

// Offsets of the fields these lists read in records that other subsystems own.
constexpr std::size_t BeamNameOff = 1, BeamNameWidth = 20;
constexpr std::size_t GroupNameOff = 1, GroupNameWidth = 20, GroupDesignedOff = 53;
constexpr std::size_t FootingNameOff = 7, FootingNameWidth = 20, FootingDesignedOff = 59;
constexpr std::size_t BeamSettingsInBeamOff = 15983;
// The flag is compared for equality, so a nonzero value other than -1 does not count as designed.
constexpr int16_t Designed = -1;

using Opener = std::function<bool(int16_t& fileNo, int16_t& recLen, int16_t& count)>;

// Both outputs are reset before the open, so a file that fails to open or holds no records gives
// an empty list, not the caller's old one. Without designedOff, being live is the sole filter.
void ListRecords(const Opener& open, std::size_t nameOff, std::size_t nameWidth,
                 std::optional<std::size_t> designedOff, int16_t& Count, ElementList& List,
                 const std::function<void(const platform::Record&)>& keep = {})
{
    List.clear();
    Count = 0;
    int16_t fileNo = 0, recLen = 0, count = 0;
    bool opened = open(fileNo, recLen, count);
    // The file number is handed over before the result is tested, so the early return below is
    // covered as well as the normal end.
    platform::ScopedFile closer{fileNo};
    if (!opened || count <= 0) return;
    for (int i = 1; i <= count; ++i) {
        platform::Record rec = platform::GetRecord(fileNo, i);
        // This runs ahead of both filters, so the callback also sees records that are not listed.
        // ListSlabs relies on it to leave the last record read in CurrentSlab, live or not.
        if (keep) keep(rec);
        if (!rec.isLive()) continue;
        if (designedOff && rec.i16(*designedOff) != Designed) continue;
        // The entry carries the record number, not its place in the list: with records 1 and 3
        // live and 2 deleted, the entries are 1 and 3 and Count is 2.
        List.push_back({static_cast<int16_t>(i), rec.text(nameOff, nameWidth)});
    }
    Count = static_cast<int16_t>(List.size());
}

// The record of a slab by name, for the getters, which leave it in CurrentSlab; false when the slab is not in the
// project.
bool ReadSlab(std::string& SlabName, SlabRecord& out)
{
    // The qualified name calls the public reader, which does not touch CurrentSlab; the shared
    // record therefore changes only after a successful read.
    if (!structure::ReadSlabRecord(SlabName, out)) return false;
    CurrentSlab = out;
    return true;
}

} // namespace

// The name is resolved before the file is opened, and out is assigned as the last step, so no
// failure path leaves it half filled.
bool ReadSlabRecord(std::string& SlabName, SlabRecord& out)
{
    int16_t n = shell::FindSlabNo(SlabName);
    if (n == 0) return false;
    int16_t fileNo = 0, recLen = 0, count = 0;
    bool opened = shell::OpenSlabsFile(fileNo, state::Project.Path, recLen, count);
    platform::ScopedFile closer{fileNo};
    if (!opened || count <= 0) return false;
    out = SlabRecord::decode(platform::GetRecord(fileNo, n));
    return true;
}

void ListSlabs(int16_t& Count, ElementList& List)
{
    // Slab names are read from offset 45, 20 characters wide. Slabs have no designed filter here.
    ListRecords([](int16_t& f, int16_t& l, int16_t& c) { return shell::OpenSlabsFile(f, state::Project.Path, l, c); }, 45, 20,
                std::nullopt, Count, List, [](const platform::Record& r) { CurrentSlab = SlabRecord::decode(r); });
}

void ListSlabBeams(std::string& SlabName, int16_t& Count, ElementList& List)
{
    ListRecords([&](int16_t& f, int16_t& l, int16_t& c) { return shell::OpenBeamsFile(f, state::Project.Path, SlabName, l, c); },
                BeamNameOff, BeamNameWidth, std::nullopt, Count, List);
}

void ListColumnGroups(std::string& SlabName, int16_t& Count, ElementList& List, int16_t NecksFlag)
{
    ListRecords(
        [&](int16_t& f, int16_t& l, int16_t& c) {
            return shell::OpenColumnGroupsFile(f, state::Project.Path, SlabName, l, c, NecksFlag);
        },
        GroupNameOff, GroupNameWidth, GroupDesignedOff, Count, List);
}

void ListFootingGroups(int16_t& Count, ElementList& List)
{
    ListRecords([](int16_t& f, int16_t& l, int16_t& c) { return shell::OpenFootingGroupsFile(f, state::Project.Path, l, c); },
                FootingNameOff, FootingNameWidth, FootingDesignedOff, Count, List);
}

// BeamNo is zeroed first, so each early return means "none". The names are trimmed in place, but
// SlabName stays untrimmed when the beam name is blank, since that return comes first.
void FindBeamIndex(std::string& SlabName, std::string& BeamName, int16_t& BeamNo)
{
    BeamNo = 0;
    BeamName = platform::Trim(BeamName);
    if (BeamName.empty()) return;
    SlabName = platform::Trim(SlabName);
    if (SlabName.empty()) return;
    // The slab's beams file as its opener names it; its names are read once while it stays as it is.
    const std::string wanted = platform::UCase(BeamName);
    std::string path;
    // Without a project path no file path can be built, so path stays empty, the kept names are
    // not consulted and the opener decides.
    if (!platform::Trim(state::Project.Path).empty()) {
        const int16_t slabNo = shell::FindSlabNo(SlabName);
        if (slabNo == 0) return;
        path = platform::JoinPath(state::Project.Path, shell::FileNameNow("BEAMS." + std::to_string(slabNo)));
        const int kept = shell::KeptRecordByName(path, shell::RecordLengths::Beam, BeamNameOff, BeamNameWidth, wanted);
        // Zero is a real answer here, meaning the kept names hold no such beam, and it returns
        // without opening the file. Only a negative value falls through to reading the file.
        if (kept >= 0) {
            BeamNo = static_cast<int16_t>(kept);
            return;
        }
    }
    int16_t fileNo = 0, recLen = 0, count = 0;
    bool opened = shell::OpenBeamsFile(fileNo, state::Project.Path, SlabName, recLen, count);
    platform::ScopedFile closer{fileNo};
    if (!opened) return;
    BeamNo = static_cast<int16_t>(shell::RecordByName(fileNo, count, path, BeamNameOff, BeamNameWidth, wanted));
}

void GetSlabMaterials(std::string& SlabName, int16_t& ConcreteStrength, int16_t& MainSteel, int16_t& StirrupSteel,
                      float& Thickness, float& FloorHeight, int16_t& Repetitions, int16_t& Err)
{
    // Err starts as failure and is cleared after the last output is set, a pattern the other slab
    // getters follow.
    Err = 1;
    SlabRecord s;
    if (!ReadSlab(SlabName, s)) return;
    ConcreteStrength = s.ConcreteStrength;
    // Element 1 is the main steel and element 2 the stirrup steel; element 0 is not used here.
    MainSteel = s.SteelStrengths[1];
    StirrupSteel = s.SteelStrengths[2];
    Thickness = s.Thickness;
    FloorHeight = s.FloorHeight;
    Repetitions = s.Repetitions;
    Err = 0;
}

void GetSlabStirrupDefaults(std::string& SlabName, float& Diameter, float& Spacing, float& Length, int16_t& Err)
{
    Err = 1;
    // These are set before the lookup, so a caller still gets usable values when the slab is not
    // found and Err stays 1.
    Diameter = 6.0f;
    Spacing = 20.0f;
    Length = 600.0f;
    SlabRecord s;
    if (!ReadSlab(SlabName, s)) return;
    Diameter = s.SolidStirrupDiameter;
    Spacing = s.SolidStirrupSpacing;
    Length = s.SolidStirrupLength;
    Err = 0;
}

void GetSlabFilling(std::string& SlabName, std::string& Description, float& Weight, float& W, float& H, float& L,
                    float& B, float& Hc, int16_t& Err)
{
    Err = 1;
    SlabRecord s;
    if (!ReadSlab(SlabName, s)) return;
    Description = s.FillingDescription;
    Weight = s.FillingWeight;
    W = s.FillingW;
    H = s.FillingH;
    L = s.FillingL;
    B = s.RibB;
    Hc = s.CoverHc;
    Err = 0;
}

void GetSlabRibSteel(std::string& SlabName, float& TotalLength, float& RibWidth, int16_t& StirrupType,
                     int16_t& TopBarCount, float& TopBarDiameter, float& MainBarLength, int16_t& BottomBarCount,
                     float& BottomBarDiameter, int16_t& Spare, float& StirrupDiameter, float& StirrupSpacing,
                     int16_t& Err)
{
    Err = 1;
    SlabRecord s;
    if (!ReadSlab(SlabName, s)) return;
    TotalLength = s.RibTotalLength;
    RibWidth = s.RibWidth;
    StirrupType = s.RibStirrupType;
    // The bar counts and the spare value are stored as reals but returned as 16-bit integers; a
    // stored 2.5 comes back as 2 and 3.5 as 4.
    TopBarCount = platform::CIntClamped(s.TopBarCount);
    TopBarDiameter = s.TopBarDiameter;
    MainBarLength = s.MainBarLength;
    BottomBarCount = platform::CIntClamped(s.BottomBarCount);
    BottomBarDiameter = s.BottomBarDiameter;
    Spare = platform::CIntClamped(s.RibSpare);
    StirrupDiameter = s.RibStirrupDiameter;
    StirrupSpacing = s.RibStirrupSpacing;
    Err = 0;
}

void GetSlabMesh(std::string& SlabName, int16_t& MeshCount, float& Diameter, float& SpacingX, float& SpacingY,
                 float& Width, float& Length, int16_t& Welded, int16_t& Err)
{
    Err = 1;
    SlabRecord s;
    if (!ReadSlab(SlabName, s)) return;
    MeshCount = s.MeshCount;
    Diameter = s.MeshDiameter;
    SpacingX = s.MeshSpacingX;
    SpacingY = s.MeshSpacingY;
    Width = s.MeshWidth;
    Length = s.MeshLength;
    Welded = platform::CIntClamped(s.MeshWelded);
    Err = 0;
}

void ReadDefaultCovers(CoverTable& Covers)
{
    // Only rows 1 and 2 are filled, here and below; row 3 and the zero indexes keep what the
    // caller had in them.
    for (int k = 1; k <= 2; ++k)
        for (int s = 1; s <= 4; ++s) Covers[k][s] = 2.5f;
    int16_t fileNo = 0, recLen = 0, count = 0;
    bool opened = shell::OpenBeamSettingsFile(fileNo, state::Program.GeneralPath(), recLen, count);
    platform::ScopedFile closer{fileNo};
    if (!opened || count == 0) return;
    platform::Record rec = platform::GetRecord(fileNo, 1);
    // Kinds lie 4 bytes apart and sides 12 apart: kind 2, side 3 gives 488 + (2 * 3 + 1) * 4 =
    // 516.
    for (int k = 1; k <= 2; ++k)
        for (int s = 1; s <= 4; ++s) Covers[k][s] = rec.f32(CoverOffset(k, s));
}

void GetBeamCoverTable(const platform::Record& Beam, CoverTable& Table)
{
    // A working copy lets a short record be lengthened to full size before the reads, while the
    // caller's record stays as it is.
    platform::Record beam = Beam;
    if (beam.size() < static_cast<std::size_t>(shell::RecordLengths::Beam)) beam.resize(shell::RecordLengths::Beam);
    // The beam's settings copy has the same layout, shifted by its start: kind 3, side 4 is at
    // 15983 + 532 = 16515.
    for (int k = 1; k <= 3; ++k)
        for (int s = 1; s <= 4; ++s) Table[k][s] = beam.f32(BeamSettingsInBeamOff + CoverOffset(k, s));
}

} // namespace structure
