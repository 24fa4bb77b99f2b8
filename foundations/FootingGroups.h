#pragma once
// The footing groups file FootsGRP.Dat of a project as whole operations: reading and writing one group, making
// a new group (always appended: a record number is the group's identity and is never reused), and preparing one
// group per live column-neck group (the only step besides delete-all that renumbers: the whole file is
// replaced through a scratch file, so a failure keeps the old groups).
#include "foundations/FootingGroupRecord.h"

#include "structure/SettingsFiles.h"

#include <functional>
#include <string>

namespace foundations {

std::string FootingGroupsPath(const std::string& projectFolder);
int FootingGroupCount(const std::string& projectFolder);   // 0 when the file is missing

// Record n of the file (zeros beyond its end). False when the file cannot be read.
bool ReadFootingGroup(const std::string& projectFolder, int recordNo, FootingGroupRecord& out);
// Writes group n whole over what the file holds there. False, and the file as it was, on a failure.
bool WriteFootingGroup(const std::string& projectFolder, int recordNo, const FootingGroupRecord& g);

// The group's own copy of the foundation settings as the settings form edits it, read and written through the
// group record. A copy never set gets the factory settings of the calculation code, written into the group at
// once, so the design uses what the form showed even when the form is left without saving.
struct FootingGroupSettingsCopy {
    bool found = false;             // record recordNo exists
    bool defaultsWritten = false;   // the copy was unset and took the factory settings
    bool writeFailed = false;       // ... and writing them failed (the file is as it was)
    int type = 1;                   // the group's footing type; 0 or a value outside 1..5 is taken as 1
    structure::FootingSettingsRecord settings;
};
FootingGroupSettingsCopy LoadFootingGroupSettings(const std::string& projectFolder, int recordNo, int calculationCode,
                                                  float bearingCapacity);
// The group is read again and edit() changes its copy as the file holds it now (false refuses: nothing is
// written); the group is then written back with every other field as it was read.
structure::SaveCopyResult SaveFootingGroupSettings(const std::string& projectFolder, int recordNo,
                                                   const std::function<bool(structure::FootingSettingsRecord&)>& edit);

// A group name may be used for a file name: the program's name rule (platform::IsUsableName) with the record's 20
// characters; a longer name is refused, not cut.
bool IsSafeFootingGroupName(const std::string& name);

enum class FootingCreateStatus { Created, BadName, WriteFailed };
struct FootingCreateResult {
    FootingCreateStatus status = FootingCreateStatus::WriteFailed;
    int recordNo = 0;
};
// A new group at record count + 1: the name (cut to 20 characters), one repetition, the type, the clear step,
// a first write, the copy of the foundation settings of generalFolder (when FOOTSSET.DAT has a record), a second
// write; the copy then takes the project's soil bearing capacity when the project data gives one.
FootingCreateResult CreateFootingGroup(const std::string& projectFolder, const std::string& generalFolder,
                                       const std::string& name, int type);

// The soil bearing capacity of the project data (kg/cm2); 0 when the project gives none.
float ProjectSoilBearingCapacity();

struct FootingPrepareResult {
    bool ok = false;
    int count = 0;   // groups made
};
// Replaces FootsGRP.Dat with one group per live record of FCOLSGRP.DAT, in record order: "Gr-Ft<n>", the neck
// group's ColumnCount as repetitions, its Pu, its length as the depth of foundation (replaced by the settings'
// FoundationDepth when FOOTSSET.DAT has a record), column 1 linked to it; type 0 is taken as 1.
FootingPrepareResult PrepareFootingGroupsFromNecks(const std::string& projectFolder, const std::string& generalFolder,
                                                   int type);

} // namespace foundations
