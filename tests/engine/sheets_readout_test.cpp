// The coordinate read-out, the typed coordinates, the status lines and the tool lists of the sheet editor,
// checked against values worked by hand.
#include "sheets_test_support.h"

#include "sheets/Readout.h"

using namespace sheets;

class ReadoutTest : public SheetsTest {};

TEST_F(ReadoutTest, LengthAngleAndAreaFromTheReferencePoint)
{
    struct Case {
        const char* name;
        float x, y, refX, refY;
        int mode;
        std::vector<PolygonPoint> polygon;
        const char *length, *angle, *area;
    };
    const Case cases[] = {
        {"same point", 0, 0, 0, 0, 1, {}, " 0.00", " 0.0", "0"},
        {"straight below", 0, -5, 0, 0, 1, {}, " 5.00", " 270.0", "0"},
        {"straight left", -5, 0, 0, 0, 1, {}, " 5.00", " 180.0", "0"},
        {"straight above", 0, 5, 0, 0, 1, {}, " 5.00", " 90.0", "0"},
        // 3-4-5 triangle: atan(4/3) = 53.1301 degrees, cut to 53.13 and shown with one decimal.
        {"three four five", 4, 5, 1, 1, 1, {}, " 5.00", " 53.1", "0"},
        // Below and right: 360 - 45.
        {"down right", 3, -3, 0, 0, 1, {}, " 4.24", " 315.0", "0"},
        // Square of side 10 closed through the current point (0, 10).
        {"square", 0, 10, 10, 10, 1, {{0, 0}, {10, 0}, {10, 10}}, " 10.00", " 180.0", "100"},
        // Rectangle band left of and below the reference point: 3 x 4 = 12, positive.
        {"rectangle left below", 2, 1, 5, 5, 2, {}, " 5.00", " 233.1", "12"},
        {"circle band", 3, 4, 0, 0, 3, {}, " 5.00", " 53.1", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadoutInput in;
        in.x = c.x;
        in.y = c.y;
        in.refX = c.refX;
        in.refY = c.refY;
        in.rubberBandMode = c.mode;
        in.polygon = &c.polygon;
        const Readout r = ComputeReadout(in);
        EXPECT_EQ(r.length, c.length);
        EXPECT_EQ(r.angle, c.angle);
        EXPECT_EQ(r.area, c.area);
    }
}

TEST_F(ReadoutTest, CoordinatesInMetricFeetAndPlotSimulation)
{
    ReadoutInput in;
    in.x = 100;
    in.y = -12.5f;
    in.refX = 90;
    in.refY = -2.5f;
    in.rubberBandMode = 2;   // 10 x 10 band: area 100 cm2
    Readout r = ComputeReadout(in);
    EXPECT_EQ(r.x, " 100.000");
    EXPECT_EQ(r.y, "-12.500");
    EXPECT_EQ(r.area, "100");

    // Feet units: 0.12 / 0.3048 = 0.3937008 inches per cm; 100 cm = 39.37008 inches; area / 6.4516.
    SetUnitFactors(sheets::Editor.units, 2, 0.3048f);
    r = ComputeReadout(in);
    EXPECT_EQ(r.x, " 39.370");
    EXPECT_EQ(r.length, " 5.56");     // 14.1421 cm x 0.3937008 = 5.5678 -> cut to 5.56
    EXPECT_EQ(r.area, "15.5");        // 100 / 6.4516 = 15.50003 -> cut to 4 decimals 15.5

    // Plot simulation at scale 50: X / 50, length / 50, area / 50 (once, not squared).
    SetUnitFactors(sheets::Editor.units, 1, 1);
    sheets::Editor.plotSimulation.active = 1;
    sheets::Editor.plotSimulation.scale = 50;
    r = ComputeReadout(in);
    EXPECT_EQ(r.x, " 2.000");
    EXPECT_EQ(r.length, " .28");      // 14.14 / 50 = 0.2828 shown with its standard text
    EXPECT_EQ(r.area, "2");
    sheets::Editor.plotSimulation.active = 0;

    // Mode 0: coordinates only.
    in.rubberBandMode = 0;
    r = ComputeReadout(in);
    EXPECT_EQ(r.length, "");
    EXPECT_EQ(r.currentLength, 0);
}

TEST_F(ReadoutTest, FixedDecimalsCutAndPad)
{
    EXPECT_EQ(FixedDecimals(12.0f, 3), " 12.000");
    EXPECT_EQ(FixedDecimals(12.34567f, 3), " 12.345");
    EXPECT_EQ(FixedDecimals(12.5f, 3), " 12.500");
    EXPECT_EQ(FixedDecimals(-3.25f, 1), "-3.2");
    EXPECT_EQ(FixedDecimals(0.0f, 2), " 0.00");
}

TEST_F(ReadoutTest, TypedCoordinatesAndLengthAngle)
{
    float x = 0, y = 0;
    TypedXY("12.5", "7", x, y);
    EXPECT_FLOAT_EQ(x, 12.5f);
    EXPECT_FLOAT_EQ(y, 7);
    // Feet: the boxes are inches; 12.5 in = 31.75 cm, 7 in = 17.78 cm.
    SetUnitFactors(sheets::Editor.units, 2, 0.3048f);
    TypedXY("12.5", "7", x, y);
    EXPECT_NEAR(x, 31.75, 1e-3);
    EXPECT_NEAR(y, 17.78, 1e-3);
    SetUnitFactors(sheets::Editor.units, 1, 1);
    TypedXY("", "abc", x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    double length = 0, angle = 0;
    TypedLengthAngle("10", "90", 2, 3, x, y, length, angle);
    EXPECT_NEAR(x, 2, 1e-4);
    EXPECT_NEAR(y, 13, 1e-4);
    EXPECT_DOUBLE_EQ(length, 10);
    TypedLengthAngle("10", "180", 2, 3, x, y, length, angle);
    EXPECT_NEAR(x, -8, 1e-4);
    EXPECT_NEAR(y, 3, 1e-4);
    TypedLengthAngle("", "45", 2, 3, x, y, length, angle);   // empty length: the last point itself
    EXPECT_FLOAT_EQ(x, 2);
    EXPECT_FLOAT_EQ(y, 3);
}

TEST_F(ReadoutTest, StatusLinesAndToolLists)
{
    const std::string hundred = std::string(50, 'a') + std::string(50, 'b');
    EXPECT_EQ(StatusLineText(hundred), hundred.substr(0, 79));
    EXPECT_EQ(StatusLineText(hundred, 1), hundred.substr(21));
    EXPECT_EQ(StatusLineText(""), std::string(79, ' '));
    EXPECT_EQ(StatusLineText("Pick", 1), std::string(75, ' ') + "Pick");

    EXPECT_EQ(ToolCodeList("20,25,07,38,71,"), (std::vector<int>{20, 25, 7, 38, 71}));
    EXPECT_EQ(ToolCodeList("20,25,"), (std::vector<int>{20, 25}));
    EXPECT_EQ(ToolCodeList("20,25"), (std::vector<int>{20, 25}));
    EXPECT_TRUE(ToolCodeList("").empty());
    EXPECT_TRUE(PickCodeAllowed("08,09,", 9));
    EXPECT_FALSE(PickCodeAllowed("08,09,", 10));
    EXPECT_FALSE(PickCodeAllowed("", 8));

    // Every tool code of the strip has one button; codes no button carries have none.
    for (int code : {7, 12, 20, 45, 94}) EXPECT_GT(ToolButtonIndex(code), 0) << code;
    for (int code : {8, 34, 40}) EXPECT_EQ(ToolButtonIndex(code), 0) << code;
}
