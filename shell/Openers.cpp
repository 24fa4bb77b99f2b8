#include "shell/Openers.h"

#include "state/Program.h"
#include "state/Project.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <string>

namespace {

bool NoFolder(const std::string& folder) { return rt::Trim(folder).empty(); }

// Steps shared by every opener: a free number when asked for, close it, the record length.
void TakeNumber(int16_t& FileNo, int16_t recLen, int16_t& RecLen)
{
    if (FileNo < 1) FileNo = static_cast<int16_t>(rt::FreeFile());
    rt::Close(FileNo);
    RecLen = recLen;
}

// The refusal of an opener: the number is free, nothing was created, no records.
bool Refuse(int16_t& FileNo, int16_t recLen, int16_t& RecLen, int16_t& RecCount)
{
    TakeNumber(FileNo, recLen, RecLen);
    RecCount = 0;
    return false;
}

bool OpenOn(int16_t& FileNo, const std::string& path, int16_t recLen, int16_t& RecLen, int16_t& RecCount,
            bool createWhenMissing = true)
{
    TakeNumber(FileNo, recLen, RecLen);
    if (!createWhenMissing && !rt::FileExists(path)) {
        RecCount = 0;
        return false;
    }
    rt::OpenRandom(FileNo, path, recLen);
    RecCount = rt::CIntClamped(static_cast<double>(rt::RecordCount(FileNo)));
    return true;
}

bool OpenInFolder(int16_t& FileNo, const std::string& Folder, const std::string& name, int16_t recLen,
                  int16_t& RecLen, int16_t& RecCount, bool createWhenMissing = true)
{
    if (NoFolder(Folder)) return Refuse(FileNo, recLen, RecLen, RecCount);
    return OpenOn(FileNo, rt::JoinPath(Folder, name), recLen, RecLen, RecCount, createWhenMissing);
}

// A slab's own file ("<base>.<n>"): refused when the slab is not in the project, so no file of slab 0 appears.
bool OpenSlabFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, const char* base,
                  int16_t recLen, int16_t& RecLen, int16_t& RecCount)
{
    if (NoFolder(Folder)) return Refuse(FileNo, recLen, RecLen, RecCount);
    int16_t n = FindSlabNo(SlabName);
    if (n == 0) return Refuse(FileNo, recLen, RecLen, RecCount);
    return OpenInFolder(FileNo, Folder, std::string(base) + "." + std::to_string(n), recLen, RecLen, RecCount);
}

} // namespace

void FindSlabNo(std::string& SlabName, int16_t& SlabNo)
{
    SlabNo = 0;
    SlabName = rt::Trim(SlabName);
    if (SlabName.empty()) return;
    int16_t fileNo = 0, recLen = 0, count = 0;
    if (!OpenSlabsFile(fileNo, state::Project.Path, recLen, count)) return;
    std::string wanted = rt::UCase(SlabName);
    rt::ScopedFile file(fileNo);
    for (int16_t i = 1; i <= count; ++i) {
        rt::Record rec = rt::GetRecord(fileNo, i);
        if (!rec.isLive()) continue;
        if (rt::UCase(rec.text(45, 20)) == wanted) {
            SlabNo = i;
            break;
        }
    }
    file.close();
}

int16_t FindSlabNo(std::string& SlabName)
{
    int16_t n = 0;
    FindSlabNo(SlabName, n);
    return n;
}

bool OpenSlabsFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    RecCount = 0;
    return OpenInFolder(FileNo, Folder, "CIELS.DAT", RecordLengths::Slab, RecLen, RecCount);
}

bool OpenBeamsFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, int16_t& RecLen,
                   int16_t& RecCount)
{
    return OpenSlabFile(FileNo, Folder, SlabName, "BEAMS", RecordLengths::Beam, RecLen, RecCount);
}

bool OpenColumnsFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, int16_t& RecLen,
                     int16_t& RecCount, int16_t NecksFlag)
{
    if (NecksFlag != 0)
        return OpenInFolder(FileNo, Folder, "FCOLUMNS.DAT", RecordLengths::Column, RecLen, RecCount);
    return OpenSlabFile(FileNo, Folder, SlabName, "COLUMNS", RecordLengths::Column, RecLen, RecCount);
}

bool OpenColumnGroupsFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, int16_t& RecLen,
                          int16_t& RecCount, int16_t NecksFlag)
{
    if (NecksFlag != 0)
        return OpenInFolder(FileNo, Folder, "FCOLSGRP.DAT", RecordLengths::ColumnGroup, RecLen, RecCount);
    return OpenSlabFile(FileNo, Folder, SlabName, "COLSGRP", RecordLengths::ColumnGroup, RecLen, RecCount);
}

bool OpenFootingGroupsFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "FootsGRP.Dat", RecordLengths::FootingGroup, RecLen, RecCount);
}

bool OpenBeamSettingsFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "BMSETING.DAT", RecordLengths::BeamSettings, RecLen, RecCount);
}

bool OpenColumnSettingsFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "COLSSET.DAT", RecordLengths::ColumnSettings, RecLen, RecCount);
}

bool OpenFootingSettingsFile(int16_t& FileNo, std::string& PathOut, int16_t& RecLen, int16_t& RecCount)
{
    PathOut = rt::JoinPath(state::Program.GeneralPath(), "FOOTSSET.DAT");
    if (NoFolder(state::Program.Path)) return Refuse(FileNo, RecordLengths::FootingSettings, RecLen, RecCount);
    return OpenOn(FileNo, PathOut, RecordLengths::FootingSettings, RecLen, RecCount);
}

bool OpenBeamIronFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, const std::string& BeamName,
                      int16_t& RecLen, int16_t& RecCount)
{
    if (NoFolder(Folder)) return false;
    int16_t n = FindSlabNo(SlabName);
    if (n == 0) return false;
    std::string name = "I_" + rt::Trim(BeamName) + "." + std::to_string(n);
    if (!rt::IsPlainName(name)) return false;
    return OpenInFolder(FileNo, Folder, name, RecordLengths::Bar, RecLen, RecCount);
}

bool OpenRibIronFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, int16_t& RecLen,
                     int16_t& RecCount)
{
    if (NoFolder(Folder)) return false;
    int16_t n = FindSlabNo(SlabName);
    if (n == 0) return false;
    return OpenInFolder(FileNo, Folder, "IMRip." + std::to_string(n), RecordLengths::Bar, RecLen, RecCount);
}

bool OpenRoundBarFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "ROUNDBAR.DAT", RecordLengths::RoundBar, RecLen, RecCount);
}

bool OpenSpacingFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "SPACING.DAT", RecordLengths::Spacing, RecLen, RecCount);
}

bool OpenFillingFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "FILLING.DAT", RecordLengths::Filling, RecLen, RecCount, false);
}

bool OpenNetIronFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "NETIRON.DAT", RecordLengths::NetIron, RecLen, RecCount, false);
}

bool OpenDefParamFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    // Each step that fails is passed over; the caller never sees an error.
    RecLen = RecordLengths::DefParam;
    try {
        if (FileNo < 1) FileNo = static_cast<int16_t>(rt::FreeFile());
    } catch (const rt::RuntimeError&) {
        // No free number: the false result below tells the caller the file is not open.
    }
    if (FileNo >= 1) {
        try {
            rt::Close(FileNo);
        } catch (const rt::RuntimeError&) {
            // Whatever was open on the number before is let go; the file is opened afresh below.
        }
    }
    if (NoFolder(Folder) || FileNo < 1) {
        RecCount = 0;
        return false;
    }
    try {
        rt::OpenRandom(FileNo, rt::JoinPath(Folder, "DEFPARAM.DAT"), RecLen);
    } catch (const rt::RuntimeError&) {
        RecCount = 0;
        return false;
    }
    RecCount = rt::CIntClamped(static_cast<double>(rt::RecordCount(FileNo)));
    return true;
}

DefParamRecord DefParamRecord::decode(const rt::Record& in)
{
    rt::Record rec = in;
    if (rec.size() < static_cast<std::size_t>(Length)) rec.resize(Length);
    DefParamRecord d;
    d.Flag = static_cast<char>(rec.u8(0));
    for (std::size_t i = 1; i <= 10; ++i) {
        d.Values[i] = rec.f32(1 + 4 * (i - 1));
        d.Texts[i] = rec.rawText(41 + 20 * (i - 1), 20);
    }
    return d;
}

void DefParamRecord::encode(rt::Record& rec) const
{
    if (rec.size() < static_cast<std::size_t>(Length)) rec.resize(Length);
    rec.setU8(0, static_cast<uint8_t>(Flag));
    for (std::size_t i = 1; i <= 10; ++i) {
        rec.setF32(1 + 4 * (i - 1), Values[i]);
        rec.setText(41 + 20 * (i - 1), 20, Texts[i]);
    }
}
