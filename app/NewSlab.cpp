/*
 * Builds a slab record filled with starting values, appends it to the open project's slab file and
 * makes it the current slab. The typed name is checked first, then compared with the live records,
 * and the new record's position in the file becomes the slab number. Leftover files under that
 * number are cleared before the first rows of the filling and mesh tables are fetched and the
 * record is put together. The shared project state changes only after the record has been written,
 * so each refusal leaves the current slab as it was.
 */
#include "app/NewSlab.h"

#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "shell/Openers.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "structure/SlabFiles.h"
#include "structure/Slabs.h"

#include <cstdint>
#include <optional>

using structure::SlabRecord;

namespace app {

namespace {

constexpr std::size_t SlabNameLength = 20;   // the slab record's name field

// The first record of a reference table, when the table has one.
std::optional<platform::Record> FirstRecord(bool (*open)(int16_t&, const std::string&, int16_t&, int16_t&))
{
    int16_t fileNo = 0, recLen = 0, count = 0;
    bool opened = open(fileNo, state::Program.GeneralPath(), recLen, count);
    std::optional<platform::Record> rec;
    // An opened table may still be empty and then has no record 1 to read. The result stays empty
    // in that case, as it does when opening fails, and the built-in values are used.
    if (opened && count != 0) rec = platform::GetRecord(fileNo, 1);
    platform::Close(fileNo);
    return rec;
}

} // namespace

std::string SlabNameField(const std::string& typed)
{
    // Trimming comes before padding, so leading blanks don't use up the width: "  roof " becomes
    // "ROOF" followed by 16 blanks.
    return platform::UCase(platform::FixedWidth(platform::Trim(typed), SlabNameLength));
}

SlabRecord NewSlabRecord(const std::string& nameField, const std::string& description, int16_t calculationCode,
                         const platform::Record* fillingRecord1, const platform::Record* netIronRecord1)
{
    // Starts from an unfilled record of full length, so a field not set below still has a defined
    // value.
    SlabRecord s = SlabRecord::decode(platform::Record(SlabRecord::Length));
    s.Flag = '1';
    s.Name = platform::FixedWidth(nameField, 20);
    s.Description = platform::FixedWidth(description, 30);
    s.FloorHeight = 300.0f;
    s.Repetitions = 1;
    s.LoadFactor = 1.5f;

    // Code 1 gives the two steel strengths different values, 4100 and 2400, while code 2 gives
    // both 3500.
    if (calculationCode == 1 || calculationCode == 2) {
        bool first = calculationCode == 1;
        s.Thickness = first ? 25.0f : 26.0f;
        s.ConcreteStrength = first ? 250 : 160;
        s.SteelStrengths[1] = first ? 4100 : 3500;
        s.SteelStrengths[2] = first ? 2400 : 3500;
        s.CoverHc = first ? 8.0f : 6.0f;
    }

    // Positions count from 1. The last value read starts at byte 43 and takes four, ending at 46,
    // so the length test keeps every read inside the record.
    if (fillingRecord1 && fillingRecord1->size() >= 47 && fillingRecord1->isLive()) {
        s.FillingDescription = fillingRecord1->rawText(1, 30);
        s.FillingWeight = fillingRecord1->f32(31);
        s.FillingW = fillingRecord1->f32(35);
        s.FillingH = fillingRecord1->f32(39);
        s.FillingL = fillingRecord1->f32(43);
    } else {
        // Only the three sizes have built-in values; the description and weight keep what the
        // unfilled record gave them.
        s.FillingW = 40.0f;
        s.FillingH = 20.0f;
        s.FillingL = 20.0f;
    }
    s.RibB = 12.0f;

    s.RibStirrupType = 1;
    s.RibWidth = 20.0f;
    s.TopBarCount = 2.0f;
    s.TopBarDiameter = 12.0f;
    s.BottomBarCount = 2.0f;
    s.BottomBarDiameter = 12.0f;
    s.MainBarLength = 600.0f;
    s.RibStirrupDiameter = 8.0f;
    s.RibStirrupSpacing = 30.0f;

    s.MeshCount = 0;
    // The same guard as for the filling: the last value read ends at byte 24.
    if (netIronRecord1 && netIronRecord1->size() >= 25 && netIronRecord1->isLive()) {
        s.MeshDiameter = netIronRecord1->f32(1);
        s.MeshSpacingX = netIronRecord1->f32(5);
        s.MeshSpacingY = netIronRecord1->f32(9);
        s.MeshWidth = netIronRecord1->f32(13);
        s.MeshLength = netIronRecord1->f32(17);
        s.MeshWelded = netIronRecord1->f32(21);
    } else {
        s.MeshDiameter = 8.0f;
        s.MeshSpacingX = 50.0f;
        s.MeshSpacingY = 50.0f;
        s.MeshWidth = 6.0f;
        s.MeshLength = 7.0f;
        s.MeshWelded = 1.0f;
    }

    s.SolidStirrupDiameter = 12.0f;
    s.SolidStirrupSpacing = 100.0f;
    s.SolidStirrupLength = 0.0f;
    return s;
}

NewSlabResult AddNewSlabRecord(const std::string& typedName, std::vector<std::string>* leftFiles)
{
    if (platform::Trim(typedName).empty()) return NewSlabResult::BlankName;
    // The same rule as a slab saved under a new name, its length included: a longer name is refused, not cut.
    if (structure::CheckNewName(typedName, {}, SlabNameLength) != structure::NameCheck::Ok) return NewSlabResult::UnsafeName;
    std::string name = SlabNameField(typedName);

    int16_t fileNo = 0, recLen = 0, count = 0;
    if (!shell::OpenSlabsFile(fileNo, state::Project.Path, recLen, count)) return NewSlabResult::NoProject;
    // Closes the file on the returns below that don't close it themselves, such as Full and
    // FilesLeft.
    platform::ScopedFile file(fileNo);
    std::vector<std::string> liveNames;
    // The counter is an int because count may be 32767, a value an int16_t counter could never
    // pass to end the loop.
    for (int i = 1; i <= count; ++i) {
        platform::Record rec = platform::GetRecord(fileNo, i);
        // Names of records that are not live are left out, so such a name can be used again.
        if (rec.isLive()) liveNames.push_back(rec.rawText(45, 20));
    }
    // Both sides are the padded 20-character field. Only Duplicate matters here, since the typed
    // text has already passed the other rules.
    if (structure::CheckNewName(name, liveNames, name.size()) == structure::NameCheck::Duplicate) {
        file.close();
        return NewSlabResult::Duplicate;
    }
    // The opener counts no further: a record after the last counted one would be out of a slab number's reach,
    // or would overwrite one that is there.
    if (count >= INT16_MAX) return NewSlabResult::Full;
    // Records that are not live count too: with five records, one of them dead, the new slab is
    // number 6 and the dead one is not refilled.
    const int16_t m = static_cast<int16_t>(count + 1);
    // Files that an earlier slab of this number left behind must not become the new slab's.
    if (!structure::DeleteSlabNumberedFiles(state::Project.Path, m)) {
        // Listed after the attempt, so it names what is still there; the caller may pass null.
        if (leftFiles) *leftFiles = structure::SlabNumberedFiles(state::Project.Path, m);
        return NewSlabResult::FilesLeft;
    }
    auto filling = FirstRecord(&shell::OpenFillingFile);
    auto netIron = FirstRecord(&shell::OpenNetIronFile);
    // A prompt list too short to have entry 20 gives an empty description instead of a read past
    // its end.
    std::string description = state::Prompts.Global.size() > 20 ? state::Prompts.Global[20] : std::string();
    SlabRecord s = NewSlabRecord(name, description, state::Settings.CalculationCode, filling ? &*filling : nullptr,
                                 netIron ? &*netIron : nullptr);
    platform::PutRecord(fileNo, m, s.toRecord());
    file.close();
    // The current name is the padded upper-case field, not the text as typed, so comparisons with
    // it must allow for the trailing blanks.
    state::Project.SlabName = name;
    state::Project.SlabNo = m;
    structure::CurrentSlab = s;
    state::Settings.BeamSnapOn = -1;
    return NewSlabResult::Added;
}

} // namespace app
