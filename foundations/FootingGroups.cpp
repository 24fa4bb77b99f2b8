/*
 * Reads, writes, adds and regenerates the footing groups of a project, which lie as fixed-length
 * records in one file. Work on a single group goes through WithGroupsFile, which opens the file,
 * runs the given step and closes it again, so no file number outlives a call. Changes to a group's
 * settings read the whole group, alter its settings in memory and write the whole group back.
 * Preparing groups from the necks instead builds all records in memory and then replaces the file.
 */
#include "foundations/FootingGroups.h"
#include "state/Project.h"

#include "columns/ColumnFiles.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Openers.h"

#include <exception>
#include <filesystem>
#include <vector>

namespace foundations {

std::string FootingGroupsPath(const std::string& projectFolder) { return platform::JoinPath(projectFolder, "FootsGRP.Dat"); }

int FootingGroupCount(const std::string& projectFolder)
{
    // With the error code a missing file gives 0 instead of an exception, and asking for the size
    // does not create the file, as opening it would.
    std::error_code ec;
    const auto size = std::filesystem::file_size(FootingGroupsPath(projectFolder), ec);
    if (ec) return 0;
    return static_cast<int>(platform::RecordCountOf(static_cast<long long>(size), FootingGroupLength));
}

namespace {

// Runs f(fileNo) with FootsGRP.Dat open; false when it cannot be opened or f raises.
template <class F> bool WithGroupsFile(const std::string& projectFolder, F&& f)
{
    int16_t fileNo = 0, len = 0, count = 0;
    try {
        if (!shell::OpenFootingGroupsFile(fileNo, projectFolder, len, count)) {
            platform::Close(fileNo);
            return false;
        }
        const bool ok = f(static_cast<int>(fileNo), static_cast<int>(count));
        platform::Close(fileNo);
        return ok;
    } catch (const platform::RuntimeError&) {
        // A number still at 0 means the failure came before a file was opened, so there is nothing
        // to close.
        if (fileNo > 0) platform::Close(fileNo);
        return false;
    }
}

} // namespace

bool ReadFootingGroup(const std::string& projectFolder, int recordNo, FootingGroupRecord& out)
{
    // Record numbers start at 1; this refuses 0 and negative numbers before the file is opened,
    // and so before it could be created.
    if (recordNo < 1) return false;
    return WithGroupsFile(projectFolder, [&](int fileNo, int) {
        out = FootingGroupRecord::decode(platform::GetRecord(fileNo, recordNo));
        return true;
    });
}

bool WriteFootingGroup(const std::string& projectFolder, int recordNo, const FootingGroupRecord& g)
{
    if (recordNo < 1) return false;
    return WithGroupsFile(projectFolder, [&](int fileNo, int) {
        platform::Record rec = platform::GetRecord(fileNo, recordNo);
        g.encode(rec);
        platform::PutRecord(fileNo, recordNo, rec);
        return true;
    });
}

FootingGroupSettingsCopy LoadFootingGroupSettings(const std::string& projectFolder, int recordNo, int calculationCode,
                                                  float bearingCapacity)
{
    FootingGroupSettingsCopy r;
    FootingGroupRecord g;
    // A missing record is reported, not read as zeros: opening the file would otherwise create it.
    if (recordNo < 1 || recordNo > FootingGroupCount(projectFolder) || !ReadFootingGroup(projectFolder, recordNo, g))
        return r;
    r.found = true;
    // The accepted range is wider than the FootingType enum: 4 and 5 pass through unchanged, while
    // 0 or 6 becomes 1.
    r.type = g.FootingType >= 1 && g.FootingType <= 5 ? g.FootingType : 1;
    r.settings = g.Settings;
    // A copy that is already set is returned as stored; neither the calculation code nor the
    // bearing capacity passed in touches it.
    if (!g.Settings.isUnset()) return r;
    structure::ApplyFootingFactoryDefaults(r.settings, calculationCode, bearingCapacity);
    r.settings.SettingsFlag = "1";
    r.defaultsWritten = true;
    g.Settings = r.settings;
    // The defaults stay in r.settings even when this write fails, so the caller gets found and
    // usable values together with writeFailed.
    r.writeFailed = !WriteFootingGroup(projectFolder, recordNo, g);
    return r;
}

structure::SaveCopyResult SaveFootingGroupSettings(const std::string& projectFolder, int recordNo,
                                                   const std::function<bool(structure::FootingSettingsRecord&)>& edit)
{
    FootingGroupRecord g;
    if (recordNo < 1 || recordNo > FootingGroupCount(projectFolder) || !ReadFootingGroup(projectFolder, recordNo, g))
        return structure::SaveCopyResult::Failed;
    // edit() works on the group in memory only, so a refusal after it has changed some fields
    // still leaves the file alone.
    if (!edit(g.Settings)) return structure::SaveCopyResult::Refused;
    return WriteFootingGroup(projectFolder, recordNo, g) ? structure::SaveCopyResult::Written
                                                         : structure::SaveCopyResult::Failed;
}

bool IsSafeFootingGroupName(const std::string& name) { return platform::IsUsableName(name, 20); }

float ProjectSoilBearingCapacity()
{
    return state::Project.SoilBearingCapacity > 0 ? state::Project.SoilBearingCapacity : 0.0f;
}

namespace {
// A new group is designed for the project's soil when the project data gives its bearing capacity; otherwise
// the copy keeps the program settings' value.
void TakeProjectBearingCapacity(float projectCapacity, platform::Record& rec)
{
    // A capacity of 0 or below is no value to take over, and the record is left exactly as it
    // came.
    if (!(projectCapacity > 0)) return;
    FootingGroupRecord g = FootingGroupRecord::decode(rec);
    g.Settings.BearingCapacity = projectCapacity;
    g.encode(rec);
}
} // namespace

FootingCreateResult CreateFootingGroup(const std::string& projectFolder, const std::string& generalFolder,
                                       const std::string& name, int type)
{
    FootingCreateResult r;
    if (!IsSafeFootingGroupName(name)) {
        r.status = FootingCreateStatus::BadName;
        return r;
    }
    const float projectCapacity = ProjectSoilBearingCapacity();
    const bool ok = WithGroupsFile(projectFolder, [&](int fileNo, int count) {
        const int n = count + 1;
        platform::Record rec = platform::GetRecord(fileNo, n);
        FootingGroupRecord g = FootingGroupRecord::decode(rec);
        g.UsedFlag = "1";
        g.GroupName = platform::Trim(name).substr(0, 20);
        g.Repetitions = 1;
        g.FootingType = static_cast<int16_t>(type);
        // The type, name, flag and repetitions are set before this call because it keeps them; the
        // other values left in the decoded record are wiped.
        ClearFootingGroup(g);
        g.encode(rec);
        platform::PutRecord(fileNo, n, rec);
        // The settings are copied into the raw record, not into g, so this must follow
        // g.encode(rec), which would otherwise put g's own settings over them.
        structure::CopyFootSettingsToGroup(generalFolder, rec);
        // This comes after the copy, which would otherwise replace the project's capacity with the
        // one from the program settings.
        TakeProjectBearingCapacity(projectCapacity, rec);
        platform::PutRecord(fileNo, n, rec);
        r.recordNo = n;
        return true;
    });
    r.status = ok ? FootingCreateStatus::Created : FootingCreateStatus::WriteFailed;
    // The step sets recordNo before the file is closed, so a failure in closing would leave a
    // number behind for a group reported as not created.
    if (!ok) r.recordNo = 0;
    return r;
}

FootingPrepareResult PrepareFootingGroupsFromNecks(const std::string& projectFolder, const std::string& generalFolder,
                                                   int type)
{
    FootingPrepareResult r;
    const std::vector<columns::ColumnGroupRecord> necks =
        columns::ReadGroups(columns::GroupsFilePath(projectFolder, columns::ColumnLevel{0, true}));
    std::vector<platform::Record> records;
    const float projectCapacity = ProjectSoilBearingCapacity();
    for (std::size_t i = 0; i < necks.size(); ++i) {
        const columns::ColumnGroupRecord& neck = necks[i];
        // Deleted necks are skipped, so group and neck numbers can drift apart: with neck 2 of 3
        // deleted, neck 3 becomes group 2, named "Gr-Ft2", with 3 as its link.
        if (!neck.isLive()) continue;
        const int n = static_cast<int>(records.size()) + 1;
        platform::Record rec(FootingGroupLength);
        FootingGroupRecord g = FootingGroupRecord::decode(rec);
        g.UsedFlag = "1";
        g.GroupName = "Gr-Ft" + std::to_string(n);
        // Pu, FootingDF and the neck link are filled in after this call, because it sets them to
        // 0.
        ClearFootingGroup(g);
        g.Repetitions = neck.ColumnCount;
        g.FootingType = static_cast<int16_t>(type == 0 ? 1 : type);
        g.Pu = neck.Pu;
        g.FootingDF = neck.Length;
        g.NeckGroupNos = {static_cast<int16_t>(i + 1), 0};
        g.encode(rec);
        structure::CopyFootSettingsToGroup(generalFolder, rec);
        TakeProjectBearingCapacity(projectCapacity, rec);
        records.push_back(std::move(rec));
    }
    const std::string path = FootingGroupsPath(projectFolder);
    // The file is touched only now, when every record is complete; on failure the result keeps ok
    // false and count 0.
    if (!columns::ReplaceRecordFile(path, platform::JoinPath(projectFolder, "FootsGRP.tmp"), records)) return r;
    r.ok = true;
    r.count = static_cast<int>(records.size());
    return r;
}

} // namespace foundations
