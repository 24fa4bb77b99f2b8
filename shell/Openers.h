#pragma once
// The one family of openers through which every subsystem opens the random-access record files of a project
// and of the program's settings folder. Each opener takes a file number (a value below 1 asks for a free one,
// which comes back in the same variable), closes whatever that number had open, opens the file with the
// record length of its record type and returns the record length and the record count (the file length
// divided by the record length, an exact half rounded to the even number). The caller closes the file.
//
// Every opener returns true when its file is open on FileNo. It returns false, creating and opening nothing,
// when there is no folder to open in (no project is open) or when the slab whose files it opens is not in the
// project: then RecCount is 0 and FileNo holds a number with nothing open on it (the bar-file openers leave
// all three arguments as they were). A folder that is missing or cannot be written raises platform::RuntimeError,
// except for OpenDefParamFile, which never raises.
#include "platform/Record.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Record lengths of the files the openers know.
namespace shell::RecordLengths {
constexpr int16_t Slab = 241;
constexpr int16_t Beam = 16699;
constexpr int16_t Column = 165;
constexpr int16_t ColumnGroup = 2857;
constexpr int16_t FootingGroup = 2502;
constexpr int16_t BeamSettings = 692;
constexpr int16_t ColumnSettings = 406;
constexpr int16_t FootingSettings = 407;
constexpr int16_t Bar = 335;
constexpr int16_t RoundBar = 45;
constexpr int16_t Spacing = 85;
constexpr int16_t Filling = 55;
constexpr int16_t NetIron = 25;
constexpr int16_t DefParam = 241;
} // namespace shell::RecordLengths

namespace shell {

// Project files.
bool OpenSlabsFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount);      // CIELS.DAT
bool OpenBeamsFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, int16_t& RecLen,
                   int16_t& RecCount);                                                                      // BEAMS.<n>
// NecksFlag 0: the slab's COLUMNS.<n> / COLSGRP.<n>; any other value: the foundation level's FCOLUMNS.DAT /
// FCOLSGRP.DAT whatever the slab name.
bool OpenColumnsFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, int16_t& RecLen,
                     int16_t& RecCount, int16_t NecksFlag);
bool OpenColumnGroupsFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, int16_t& RecLen,
                          int16_t& RecCount, int16_t NecksFlag);
bool OpenFootingGroupsFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount); // FootsGRP.Dat
// While a placed beam is changed its bar file and its slab's beam records are written aside, under temporary names
// of this process, and put in place only together with the rows that number the bars: meanwhile every opener of
// those files meets the temporaries. SetFilesAside({{name, aside}, ...}) starts that, SetFilesAside({}) ends it.
// FileNameNow gives the name a file is opened under now; FileInPlace the name a temporary stands for (the name
// itself when it is none).
void SetFilesAside(const std::vector<std::pair<std::string, std::string>>& names);
std::string FileNameNow(const std::string& name);
std::string FileInPlace(const std::string& name);
// I_<beam>.<n>: the beam name trimmed (BeamName itself is not changed). A beam name that would reach outside
// the folder is refused like an unknown slab.
bool OpenBeamIronFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, const std::string& BeamName,
                      int16_t& RecLen, int16_t& RecCount);
bool OpenRibIronFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, int16_t& RecLen,
                     int16_t& RecCount);                                                                    // IMRip.<n>
// DEFPARAM.DAT; every error is ignored (then RecCount is 0).
bool OpenDefParamFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount);

// Settings and reference tables (callers pass state::Program.Path + "/" + state::Program.GeneralDirName as Folder).
bool OpenBeamSettingsFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount);   // BMSETING.DAT
bool OpenColumnSettingsFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount); // COLSSET.DAT
// FOOTSSET.DAT of the program's settings folder; its path comes back in PathOut.
bool OpenFootingSettingsFile(int16_t& FileNo, std::string& PathOut, int16_t& RecLen, int16_t& RecCount);
bool OpenRoundBarFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount);       // ROUNDBAR.DAT
bool OpenSpacingFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount);        // SPACING.DAT
// FILLING.DAT and NETIRON.DAT are never created: when missing, false with RecCount 0.
bool OpenFillingFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount);
bool OpenNetIronFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount);

// The record number of the first live slab of CIELS.DAT in state::Project.Path whose trimmed name equals SlabName
// (trimmed in place), letter case aside; 0 for a blank name, an unknown name or no open project.
void FindSlabNo(std::string& SlabName, int16_t& SlabNo);
int16_t FindSlabNo(std::string& SlabName);

// One record of DEFPARAM.DAT (241 bytes). Only record 18 is used: the steel-quantities editor's list position
// in Values[1].
struct DefParamRecord {
    static constexpr int Length = 241;
    char Flag = '\0';
    std::array<float, 11> Values{};        // 1..10
    std::array<std::string, 11> Texts;     // 1..10, 20 bytes each, as stored

    bool isLive() const { return Flag == '1'; }
    static DefParamRecord decode(const platform::Record& rec);
    void encode(platform::Record& rec) const;
};
inline DefParamRecord CurrentDefParam;
inline int16_t DefParamFileNo = 0; // DEFPARAM.DAT of the start-up project, kept open for the run

} // namespace shell
