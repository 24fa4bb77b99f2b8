#pragma once
// A project folder with an empty steel quantities store, the messages the store tells collected, and small
// row builders.
#include "shell_fixture.h"
#include "support/TestHost.h"
#include "quantities/SteelQuantities.h"
#include "state/Project.h"

#include <filesystem>
#include <string>
#include <vector>

class QuantitiesStore : public ShellFolders {
protected:
    TestHost host;
    void SetUp() override
    {
        ShellFolders::SetUp();
        quantities::CloseIronMdb();
        host.onTellUser = [this](const std::string& t) { told.push_back(t); };
        quantities::SetWriteFailureForTest(nullptr);
        state::Project.BarMarkNumbering = 2;
        state::Project.SheetNo = 0;
    }
    void TearDown() override
    {
        quantities::SetWriteFailureForTest(nullptr);
        quantities::UseDriverStatementsOnlyForTest(false);
        quantities::CloseIronMdb();
        ShellFolders::TearDown();
    }

    // A row of (kind, slab, element, bar) keyed on keySheet, with SHTINDX sheet (keySheet when not given).
    static quantities::SteelRow row(int kind, int slab, int element, int bar, int keySheet, int sheet = -1)
    {
        quantities::SteelRow r;
        r.MainKey = quantities::IronMainKey(kind, slab, element, bar, keySheet);
        r.BldClBeam = r.MainKey.substr(0, 10);
        r.SubBuildNo = static_cast<int16_t>(kind);
        r.CielIndex = static_cast<int16_t>(slab);
        r.BeamIndex = static_cast<int16_t>(element);
        r.IronIndex = bar;
        r.General = 2;
        r.Quantity = 2;
        r.IronType = 2;
        r.Diameter = 12;
        r.Length = 300;
        r.Shape = 1;
        r.ShtIndx = static_cast<int16_t>(sheet < 0 ? keySheet : sheet);
        r.Description = "ROW";
        return r;
    }

    // BEAMS.<n> with the given (flag, name) records.
    void writeBeams(int slabNo, const std::vector<std::pair<char, std::string>>& beams) const
    {
        std::vector<platform::Record> recs;
        for (const auto& [flag, name] : beams) recs.push_back(named(16699, flag, 1, 20, name));
        writeRecords(project("BEAMS." + std::to_string(slabNo)), 16699, recs);
    }

    std::vector<std::string> told;
};
