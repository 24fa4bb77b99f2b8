/*
 * Lets a test build a project on disk from short C++ lists and read its columns back.
 * ColumnsProject extends the shell fixture's folders; its write helpers turn typed records into
 * raw ones and hand them to writeRecords with the record length of that file. Beam and Column only
 * build records in memory, so nothing reaches the disk until writeBeams or writeColumns is called.
 * The global state::Project holds the current slab, so writeSlabs or setCurrent has to run before
 * code that works on the current slab.
 */
#pragma once
// A project with slabs, analysed beams whose joints carry column names and support reactions, and columns
// files, for the tests of the column loads, the columns table and the grouping.
#include "shell_fixture.h"

#include "columns/ColumnFiles.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "columns/ColumnRecord.h"
#include "platform/Files.h"
#include "state/Project.h"
#include "structure/BeamRecord.h"
#include "structure/ColumnSettings.h"
#include "structure/FootingSettings.h"
#include "structure/SlabRecord.h"

#include <string>
#include <vector>

// One supported joint of a beam: the column's name, the two parts of the reaction (kg), the support width.
struct TestJoint {
    std::string name;
    float r1 = 0;
    float r2 = 0;
    float width = 0;
    int16_t kind = 2;   // 1 free (no support), 2 support
};

class ColumnsProject : public ShellFolders {
protected:
    void SetUp() override
    {
        // The base set-up runs first; a derived fixture that overrides SetUp again must call this
        // one before it writes files.
        ShellFolders::SetUp();
        platform::CloseAll();
    }

    struct Slab {
        std::string name;
        float floorHeight = 300;
        int16_t repetitions = 1;
        char flag = '1';
    };
    // CIELS.DAT with these slabs, records 1..n; the first live one becomes current.
    void writeSlabs(const std::vector<Slab>& slabs)
    {
        std::vector<platform::Record> recs;
        for (const Slab& s : slabs) {
            structure::SlabRecord r;
            r.Flag = s.flag;
            r.Name = s.name;
            r.Description = "Floor " + s.name;
            r.FloorHeight = s.floorHeight;
            r.Repetitions = s.repetitions;
            recs.push_back(r.toRecord());
        }
        writeRecords(project("CIELS.DAT"), 241, recs);
        // front() needs at least one slab in the list. The front entry becomes current as record
        // 1, so list the slab under test first.
        setCurrent(slabs.front().name, 1);
    }
    void setCurrent(const std::string& name, int16_t no)
    {
        state::Project.SlabName = name;
        state::Project.SlabNo = no;
    }

    static structure::BeamRecord Beam(const std::vector<TestJoint>& joints, int16_t kind = 1, int16_t analysed = -1)
    {
        structure::BeamRecord b;
        b.Flag = "1";
        b.Name = "B";
        b.Kind = kind;
        b.Analysed = analysed;
        b.JointCount = static_cast<int16_t>(joints.size());
        for (std::size_t i = 0; i < joints.size(); ++i) {
            // Joints in the record count from 1 and the vector from 0: joints[0] becomes joint 1.
            int j = static_cast<int>(i) + 1;
            b.JointKind(j) = joints[i].kind;
            b.JointName(j) = joints[i].name;
            // The two parts stay separate in the record and are added up later: 20000 and 10000 kg
            // give a column load of 30.
            b.SupportShears(j, 1) = joints[i].r1;
            b.SupportShears(j, 2) = joints[i].r2;
            b.SupportWidth(j) = joints[i].width;
        }
        return b;
    }
    void writeBeams(int slabNo, const std::vector<structure::BeamRecord>& beams)
    {
        std::vector<platform::Record> recs;
        for (const auto& b : beams) recs.push_back(b.toRecord());
        // The file extension is the slab's record number, so slab 1 has BEAMS.1 and COLUMNS.1.
        writeRecords(project("BEAMS." + std::to_string(slabNo)), structure::BeamRecordLength, recs);
    }

    // The load nd and the beams' share beamsLoad are set independently, so a test can tell which
    // of the two a result came from. Pass '0' as flag for a dead record.
    static columns::ColumnRecord Column(const std::string& name, int16_t shape, float a, float b, float nd = 0,
                                        float beamsLoad = 0, char flag = '1')
    {
        columns::ColumnRecord c;
        c.Flag = std::string(1, flag);
        c.ColumnName = name;
        c.Shape = shape;
        c.Length = 300;
        c.DimA = a;
        c.DimB = b;
        c.Nd = nd;
        c.BeamsLoad = beamsLoad;
        return c;
    }
    std::string columnsPath(int slabNo) const { return project("COLUMNS." + std::to_string(slabNo)); }
    std::string necksPath() const { return project("FCOLUMNS.DAT"); }
    void writeColumns(const std::string& path, const std::vector<columns::ColumnRecord>& cols)
    {
        std::vector<platform::Record> recs;
        for (const auto& c : cols) recs.push_back(c.toRecord());
        writeRecords(path, columns::ColumnRecordLength, recs);
    }
    std::vector<columns::ColumnRecord> columnsOf(const std::string& path) const { return columns::ReadColumns(path); }
    // Returns the first live match or null. The pointer points into the caller's vector, so keep
    // that vector in a variable; a pointer into a temporary result of columnsOf would dangle.
    static const columns::ColumnRecord* find(const std::vector<columns::ColumnRecord>& cols, const std::string& key)
    {
        for (const auto& c : cols)
            if (c.isLive() && c.key() == key) return &c;
        return nullptr;
    }

    void writeFootingDepth(float depth)
    {
        structure::FootingSettingsRecord s;
        s.SettingsFlag = "1";
        s.FoundationDepth = depth;
        writeRecords(general("FOOTSSET.DAT"), structure::FootingSettingsRecordLength, {s.toRecord()});
    }
    void writeColumnSettings(float loadIncrement)
    {
        // Starts from the factory defaults and changes only the load step, so the other settings
        // stay at known values.
        structure::ColumnSettingsRecord s = structure::ColumnFactoryDefaults(1);
        s.LoadIncr = loadIncrement;
        writeRecords(general("COLSSET.DAT"), structure::ColumnSettingsRecordLength, {s.toRecord()});
    }
};
