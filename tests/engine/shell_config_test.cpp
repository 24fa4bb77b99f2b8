// Plotter and digitiser settings, and the shell's small calculations.
#include "shell_fixture.h"
#include "shell/DeviceConfig.h"
#include "shell/SmallCalcs.h"
#include "platform/TextFields.h"
#include "state/Program.h"

#include <array>
#include <vector>

using shell::FindPenIndexByColour;
using shell::GetArrayMinMax;
using shell::PlotterConfig;
using shell::ReadPlotterConfig;

namespace {

// Adds a writer for the plotter file to the temporary folders. The tests write through general(),
// which resolves to GENERAL under Program.Path, and hand the reader state::Program.GeneralDirName,
// so both sides meet in the same folder.
class Devices : public ShellFolders {
protected:
    // Plotter.DAT as its writer lays it out: one number per line for lines 1 to 4, four text lines, then the
    // table rows with their five numbers in 14-column print zones. rows = how many table lines to write.
    void writePlotter(const std::string& port, int rows) const
    {
        platform::PrintItems p;
        // These land in PlotterValues[1] to [4], and index 0 stays 0. The test reads 200 back as
        // UnitsPerCm(), and the last value, 2, goes with table B as the active page table.
        for (float v : {1.0f, 0.0f, 200.0f, 2.0f}) p.num(v).newLine();
        p.text(port).newLine();
        p.text("4800,E,7,1").newLine();
        p.text("4800,E,7,1,P").newLine();
        p.text("HP DesignJet 750C").newLine();
        for (int line = 1; line <= rows; ++line) {
            int r = (line + 1) / 2;
            bool tableA = line % 2 == 1;
            for (int c = 1; c <= 5; ++c) {
                // The value spells out its own position: table A, row 15, column 5 is 100 + 15 +
                // 0.5 = 115.5. A reader that mixes up tables, rows or columns therefore returns a
                // visibly different number.
                float v = (tableA ? 100.0f : 200.0f) + r + c / 10.0f;
                if (c > 1) p.zone();
                p.num(v);
            }
            p.newLine();
        }
        writeFile(general("Plotter.DAT"), p.str());
    }
};

} // namespace

TEST_F(Devices, PlotterSettingsInPrintZoneLayout)
{
    writePlotter("COM2:", 30);
    // Row 1 of table A: the second number starts in column 15.
    ASSERT_NE(readFile(general("Plotter.DAT")).find("\n 101.1 " + std::string(7, ' ') + " 101.2 "), std::string::npos);
    PlotterConfig cfg;
    int16_t ok = 0;
    ReadPlotterConfig(state::Program.GeneralDirName, cfg, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cfg.PlotterValues, (std::array<float, 5>{0, 1, 0, 200, 2}));
    EXPECT_FLOAT_EQ(cfg.UnitsPerCm(), 200.0f);
    EXPECT_EQ(cfg.PlotterPort, "COM2:");
    EXPECT_EQ(cfg.PlotterPortSettings, "4800,E,7,1");
    EXPECT_EQ(cfg.PlotterPortSettings2, "4800,E,7,1,P");
    EXPECT_EQ(cfg.PlotterOutputDevice, "HP DesignJet 750C");
    EXPECT_FLOAT_EQ(cfg.PageTableA[1][1], 101.1f);
    EXPECT_FLOAT_EQ(cfg.PageTableA[15][5], 115.5f);
    EXPECT_FLOAT_EQ(cfg.PageTableB[7][3], 207.3f);
    EXPECT_FLOAT_EQ(cfg.PageTableB[15][5], 215.5f);
    // Compares addresses, so ActivePageTable() has to return a reference to the member itself; an
    // equal copy would fail.
    EXPECT_EQ(&cfg.ActivePageTable(), &cfg.PageTableB);
}

TEST_F(Devices, ShortOrMissingPlotterSettingsKeepTheDefaults)
{
    PlotterConfig cfg;
    // The output device has no default of its own: with no file to read, whatever the caller put
    // there must survive, while the other settings checked below take built-in values.
    cfg.PlotterOutputDevice = "caller's model";
    int16_t ok = 1;
    ReadPlotterConfig(state::Program.GeneralDirName, cfg, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(cfg.PlotterValues, (std::array<float, 5>{0, 1, 1, 400, 1}));
    EXPECT_EQ(cfg.PlotterPort, "COM1:");
    EXPECT_EQ(cfg.PlotterPortSettings, "9600,N,8,1,RS,CS65535,DS,CD");
    EXPECT_EQ(cfg.PlotterPortSettings2, "9600,N,8,1,P");
    EXPECT_EQ(cfg.PlotterOutputDevice, "caller's model");
    EXPECT_FLOAT_EQ(cfg.PageTableA[1][1], 27.95f);
    EXPECT_FLOAT_EQ(cfg.PageTableA[4][1], 83.66f);
    EXPECT_FLOAT_EQ(cfg.PageTableB[9][2], 84.1f);
    EXPECT_FLOAT_EQ(cfg.PageTableA[10][1], 0.0f);
    EXPECT_FLOAT_EQ(cfg.HpglLevel(), 1.0f);
    EXPECT_FLOAT_EQ(cfg.PageTableB[12][1], 0.0f);
    EXPECT_FLOAT_EQ(cfg.PageTableA[3][3], 3.9f);
    EXPECT_FLOAT_EQ(cfg.PageTableB[3][4], 0.5f);

    // The file ends after row 9 of table A: rows read so far replace the defaults, the read fails.
    writePlotter("COM2:", 17);
    ReadPlotterConfig(state::Program.GeneralDirName, cfg, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_FLOAT_EQ(cfg.PageTableA[9][1], 109.1f);
    EXPECT_FLOAT_EQ(cfg.PageTableB[8][1], 208.1f);
    EXPECT_FLOAT_EQ(cfg.PageTableB[9][1], 118.9f);
    EXPECT_FLOAT_EQ(cfg.PageTableA[10][3], 3.9f);
}

TEST_F(Devices, AnEmptyPlotterPortReadsAsCom1)
{
    writePlotter("", 30);
    PlotterConfig cfg;
    int16_t ok = 0;
    ReadPlotterConfig(state::Program.GeneralDirName, cfg, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cfg.PlotterPort, "COM1:");
}

TEST_F(Devices, DigitizerSettings)
{
    struct Case {
        const char* content; // nullptr: no file
        int16_t status;
        std::array<float, 6> values;
        std::array<const char*, 10> texts;
    };
    // Status runs the other way from the plotter's ok: 0 means that all 5 numbers and 9 texts were
    // read, 1 that some were not. Fields read before the end of the file stay, so "7,8,9" replaces
    // three numbers and leaves 10 and 100 at their defaults. An empty first text reads as COM1:.
    const Case cases[] = {
        {nullptr, 1, {0, 36, 48, 2, 10, 100}, {"", "COM1:", "9600", "Even", "7", "2", "", "", "", ""}},
        {"1, 1, 3, 0, 0\r\nCOM2:, 4800, Odd, 7, 1\r\n", 1, {0, 1, 1, 3, 0, 0},
         {"", "COM2:", "4800", "Odd", "7", "1", "", "", "", ""}},
        {"1,2,3,4,5\r\n,19200,None,8,1,a,b,c,d\r\n", 0, {0, 1, 2, 3, 4, 5},
         {"", "COM1:", "19200", "None", "8", "1", "a", "b", "c", "d"}},
        {"7,8,9\r\n", 1, {0, 7, 8, 9, 10, 100}, {"", "COM1:", "9600", "Even", "7", "2", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "no file");
        // The cases share one folder, so the file of the case before has to go; otherwise a case
        // without a file would depend on its place in the table.
        std::remove(general("DIGITZER.DAT").c_str());
        if (c.content) writeFile(general("DIGITZER.DAT"), c.content);
        shell::DigitizerConfig cfg;
        int16_t status = -1;
        shell::ReadDigitizerConfig(status, state::Program.GeneralDirName, cfg);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(cfg.DigitizerValues, c.values);
        for (std::size_t j = 1; j <= 9; ++j) EXPECT_EQ(cfg.DigitizerTexts[j], c.texts[j]) << j;
    }
}

TEST(SmallCalcs, PenOfAColour)
{
    // Pens 7 and 12 share a colour to show that the lowest index wins. A colour that is absent
    // gives 250, itself a valid index here, so the result alone does not reveal a miss.
    std::vector<int32_t> pens(256, 0);
    pens[7] = 0x00FF00;
    pens[12] = 0x00FF00;
    pens[255] = 0x123456;
    EXPECT_EQ(FindPenIndexByColour(0x00FF00, pens), 7);
    EXPECT_EQ(FindPenIndexByColour(0x123456, pens), 255);
    EXPECT_EQ(FindPenIndexByColour(0xABCDEF, pens), 250);
    int32_t index = 0;
    FindPenIndexByColour(0x00FF00, index, std::span<const int32_t>(pens.data(), 10));
    EXPECT_EQ(index, 7);
}

TEST(SmallCalcs, ExtentOfAPointList)
{
    // Points count from 1 and hold x and y at [1] and [2]. Entry 0 stays all zero, so if it were
    // counted, the single point (3, -4) would give an xMin of 0 instead of 3.
    std::vector<std::array<float, 3>> points(4);
    float xMin, yMin, xMax, yMax;
    // With no points the starting limits come back untouched, minimum above maximum. The start of
    // yMax is -1.701E+20, slightly different from that of xMax, and the test pins that down.
    GetArrayMinMax(0, points, xMin, yMin, xMax, yMax);
    EXPECT_FLOAT_EQ(xMin, 1.701412E+20f);
    EXPECT_FLOAT_EQ(yMin, 1.701412E+20f);
    EXPECT_FLOAT_EQ(xMax, -1.701412E+20f);
    EXPECT_FLOAT_EQ(yMax, -1.701E+20f);
    points[1] = {0, 3, -4};
    GetArrayMinMax(1, points, xMin, yMin, xMax, yMax);
    EXPECT_EQ((std::array<float, 4>{xMin, yMin, xMax, yMax}), (std::array<float, 4>{3, -4, 3, -4}));
    points[2] = {0, -1, 10};
    points[3] = {0, 8, 2};
    GetArrayMinMax(3, points, xMin, yMin, xMax, yMax);
    EXPECT_EQ((std::array<float, 4>{xMin, yMin, xMax, yMax}), (std::array<float, 4>{-1, -4, 8, 10}));
}

TEST(SmallCalcs, RoundUpToAStep)
{
    struct Case {
        float step, value, result;
    };
    // Rounding goes towards plus infinity, so -12 becomes -10. A small excess over a multiple is
    // forgiven: 10.0004 stays 10 but 10.001 goes to 15. A step of 0 returns the value unchanged.
    for (Case c : {Case{5, 12, 15}, Case{5, 10, 10}, Case{5, 10.0004f, 10}, Case{5, 10.001f, 15}, Case{5, 0, 0},
                   Case{0, 7.3f, 7.3f}, Case{2.5f, 0.1f, 2.5f}, Case{5, -12, -10}}) {
        EXPECT_FLOAT_EQ(shell::RoundUpToStep(c.step, c.value), c.result) << c.step << " " << c.value;
    }
}
