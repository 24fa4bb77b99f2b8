/*
 * Runs the designs over the footing group file, for one group or for all in record order. Each
 * live group has its old results cleared in the file, is read back, gets its column sections, and
 * is designed by its type; the sheet is written before the records. The first group that does not
 * finish ends the run, and its number and message go back to the caller. The current footing group
 * and the current column group are shared program state and are replaced along the way.
 */
#include "foundations/FootingDriver.h"

#include "columns/ColumnFiles.h"
#include "foundations/FootingGroups.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Program.h"
#include "state/Project.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"
#include "structure/BeamRecord.h"
#include "state/Prompts.h"

#include <filesystem>

namespace foundations {

namespace {
constexpr int GroupsUnreadableLine = 1403;   // GNRL: the footing group file cannot be read (the path follows)
}

std::string FootingSheetPath(const std::string& projectFolder, const std::string& groupName)
{
    // The same file name the report reads the sheet back from (FootingReport's ReportSheetPath).
    return platform::JoinPath(platform::JoinPath(projectFolder, state::Program.TmpDirName), "FtGrp_" + platform::FileNamePart(groupName) + ".Analy");
}

// A positive neck group number takes the section from the column groups file; otherwise the
// footing group's own sizes are used. The linked case also replaces the current column group, even
// with an empty record when the reading failed.
ColumnSection ReadFootingColumn(const std::string& projectFolder, const FootingGroupRecord& g, int k)
{
    const std::size_t i = static_cast<std::size_t>(k - 1);
    ColumnSection c;
    const int neck = g.NeckGroupNos[i];
    if (neck > 0) {
        const std::string path = columns::GroupsFilePath(projectFolder, columns::ColumnLevel{0, true});
        // Declared before the try so that a file that does not open, or a failed read, leaves a
        // default record to go on with. Only the thrown error is told to the user.
        columns::ColumnGroupRecord r;
        int16_t fileNo = 0, len = 0, count = 0;
        try {
            std::string slab = state::Project.SlabName;
            if (shell::OpenColumnGroupsFile(fileNo, projectFolder, slab, len, count, 1))
                r = columns::ColumnGroupRecord::decode(platform::GetRecord(fileNo, neck));
        } catch (const platform::RuntimeError&) {
            // The footing would be designed on a neck of no size.
            platform::TellUser(shell::PromptLine("GNRL", 1347) + " " + path);
        }
        // Placed after the catch so that the file is released on both paths; 0 means no file was
        // opened.
        if (fileNo > 0) platform::Close(fileNo);
        columns::CurrentColumnGroup = r;
        c.shape = r.shape();
        c.dims = {r.DimA, r.DimB, r.DimC, r.DimD, r.DimE};
    } else {
        // A stored shape of 0 is read as a rectangle. The linked neck's shape is taken as it
        // stands.
        c.shape = g.ColumnShapes[i] == 0 ? 1 : g.ColumnShapes[i];
        c.dims = {g.ColumnDimA[i], g.ColumnDimB[i], g.ColumnDimC[i], g.ColumnDimD[i], g.ColumnDimE[i]};
    }
    return c;
}

namespace {

// Turns a file error into false, so that the caller can stop with a message naming the group.
bool WriteSheet(const std::string& path, const std::vector<std::string>& lines)
{
    int fileNo = 0;
    try {
        std::error_code ec;
        // The error code keeps a failure here from throwing; a folder that is still absent then
        // shows up when the file is opened.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        fileNo = platform::FreeFile();
        platform::OpenOutput(fileNo, path);
        for (const std::string& l : lines) platform::PrintLine(fileNo, l);
        platform::Close(fileNo);
        return true;
    } catch (const platform::RuntimeError&) {
        if (fileNo > 0) platform::Close(fileNo);
        return false;
    }
}

} // namespace

// With allGroups equal to 1 every record is visited, otherwise only selectedGroupNo. The result is
// that of the last group handled, and designed counts the groups that finished with a type of 1 to
// 3.
FootingDriverResult DesignFootingGroups(const std::string& projectFolder, int allGroups, int selectedGroupNo,
                                        const beams::BarList& bars, float maxRatioFactor, const FootingMessage& message)
{
    FootingDriverResult out;
    // The message is kept in the result as well, so it is not lost when no callback was given.
    auto tell = [&](const std::string& text) {
        out.message = text;
        if (message) message(text);
    };
    // A group file that is there but is no file (a folder in its place) cannot be read: that is not "no groups".
    const std::string groupsPath = FootingGroupsPath(projectFolder);
    std::error_code ec;
    const auto kind = std::filesystem::status(platform::ResolvePath(groupsPath), ec).type();
    if (!platform::Trim(projectFolder).empty() && kind != std::filesystem::file_type::not_found &&
        kind != std::filesystem::file_type::regular) {
        out.result = 2;
        const state::PromptArray p = shell::LoadFormPrompts("GNRL", GroupsUnreadableLine, 1);
        tell((p.size() > 1 ? platform::RTrim(p[1]) : std::string()) + " " + groupsPath);
        return out;
    }
    int16_t fileNo = 0, len = 0, count = 0;
    try {
        // A file that does not open or holds no groups is no error here: the result goes back as
        // it was constructed, without a message.
        if (!shell::OpenFootingGroupsFile(fileNo, projectFolder, len, count) || count == 0) {
            platform::Close(fileNo);
            return out;
        }
    } catch (const platform::RuntimeError&) {
        if (fileNo > 0) platform::Close(fileNo);
        return out;
    }
    const int first = allGroups == 1 ? 1 : selectedGroupNo;
    const int last = allGroups == 1 ? count : selectedGroupNo;
    try {
        // The test r >= 1 makes a selected number of 0 or less do nothing.
        for (int r = first; r <= last && r >= 1; ++r) {
            platform::Record raw = platform::GetRecord(fileNo, r);
            FootingGroupRecord g = FootingGroupRecord::decode(raw);
            if (!g.isLive()) continue;
            // Cleared in the file before the design starts, so a group whose design then stops
            // does not keep old steel areas and a designed flag beside changed data.
            g.AsRequired[0] = 0;
            g.AsRequired[1] = 0;
            g.DesignedFlag = 0;
            if (r == selectedGroupNo) out.selectedCleared = true;
            g.encode(raw);
            platform::PutRecord(fileNo, r, raw);
            // Read back so that the design starts from exactly what the file now holds.
            raw = platform::GetRecord(fileNo, r);
            g = FootingGroupRecord::decode(raw);
            CurrentFootingGroup = g;
            // Tested after the clearing, so a group without load loses its earlier results as
            // well.
            if (g.Pu == 0) {
                out.result = 2;
                out.stoppedGroup = r;
                tell(FootingDesignText(FtNoLoad) + " " + g.name());
                break;
            }
            FootingDesignInput in;
            in.group = g;
            in.recordNo = r;
            in.bars = bars;
            in.maxRatioFactor = maxRatioFactor;
            FootingDesignOutcome o;
            const int type = g.FootingType;
            if (type >= 1 && type <= 3) {
                in.columns[0] = ReadFootingColumn(projectFolder, g, 1);
                // Only the combined footing has a second column; it is read last, so a linked
                // column 2 is what stays as the current column group.
                if (type == CombinedFooting) in.columns[1] = ReadFootingColumn(projectFolder, g, 2);
                if (type == IsolatedFooting) o = DesignIsolatedFooting(in);
                else if (type == CombinedFooting) o = DesignCombinedFooting(in);
                else o = DesignPileFooting(in);
            } else {
                // Another type is not designed: it carries the run's result on unchanged and is
                // not counted, though an empty sheet is still written for it.
                o.result = out.result;
            }
            // The sheet goes first: if it cannot be written, no design result reaches the record.
            // It is also written for a design that stopped, since o.result is looked at only
            // further down.
            if (!WriteSheet(FootingSheetPath(projectFolder, g.GroupName), o.sheet)) {
                out.result = 2;
                out.stoppedGroup = r;
                tell(FootingDesignText(FtSheetNotWritten) + " " + g.name());
                break;
            }
            // All writes go to the same record in their order, so the last one is what the file
            // keeps.
            for (const FootingGroupRecord& w : o.writes) {
                w.encode(raw);
                platform::PutRecord(fileNo, r, raw);
                CurrentFootingGroup = w;
            }
            out.result = o.result;
            // Any result but 0 ends the run, so later groups keep their stored data, uncleared.
            // Result 1 ends it without a message.
            if (o.result != 0) {
                out.stoppedGroup = r;
                if (o.result == 2) tell(o.message);
                break;
            }
            if (type >= 1 && type <= 3) ++out.designed;
        }
    } catch (const platform::RuntimeError&) {
        out.result = 2;
        tell(FootingDesignText(FtGroupNotWritten) + " " + CurrentFootingGroup.name());
    }
    // Each break and the catch above lead here, so the group file is closed once on every path out
    // of the loop.
    platform::Close(fileNo);
    return out;
}

// Fills in the open project, the round bar catalogue and the ratio factor of the current beam, so
// the outcome can depend on which beam's settings are loaded.
FootingDriverResult DesignFootingGroups(int allGroups, int selectedGroupNo, const FootingMessage& message)
{
    beams::BarList bars;
    beams::ReadRoundBars(bars);
    return DesignFootingGroups(state::Project.Path, allGroups, selectedGroupNo, bars, structure::CurrentBeam.Settings.MaxSteelRatioFactor,
                               message);
}

} // namespace foundations
