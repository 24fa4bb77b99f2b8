#pragma once
// The footing designs as pure functions: a footing group as read, the sections of its columns, the bar catalogue
// and the beam settings' maximum-ratio factor in; the design result, the message, the calculation sheet's lines
// and the records to write (in order) out. They read only the group's own copy of the foundation settings.
//
// Design result: 0 designed (the last record written carries DesignedFlag -1), 1 not finished without a message,
// 2 stopped with the message. A design writes the group twice: once with its final dimensions, once with every
// result; each stop with a message before the first write leaves the group as it was read.
#include "beams/BarUtils.h"
#include "foundations/FootingGroupRecord.h"

#include <array>
#include <string>
#include <vector>

namespace foundations {

// The section of one column under the footing: shape 1..7 and its dimensions a..e (cm).
struct ColumnSection {
    int shape = 0;
    std::array<float, 5> dims{};
};

struct FootingDesignInput {
    FootingGroupRecord group;
    int recordNo = 1;
    std::array<ColumnSection, 2> columns;   // columns 1 and 2 (linked neck group or the group's own data)
    beams::BarList bars;
    float maxRatioFactor = 0;               // of the current beam's settings; 0 taken as 0.5
};

struct FootingDesignOutcome {
    int result = 1;
    std::string message;
    std::vector<std::string> sheet;               // lines without their ends
    std::vector<FootingGroupRecord> writes;       // the group as each write stores it
    bool setsBearingCapacity = false;             // the design took the group's bearing capacity
    float bearingCapacity = 0;
};

// The column sections a footing is designed for: shapes 1..4 (rectangle, circle, tee, L).
constexpr int FootingColumnShapes = 4;
// Sheet texts of the shapes (empty for 5..7 and other codes) and their dimension counts.
std::string ColumnShapeName(int shape);
int ColumnShapeDimCount(int shape);

// Number text of the sheets: a blank (or "-"), the shortest form with at most seven significant digits and no
// zero before the point, and a blank.
std::string SheetNumber(double v);
// A number through a mask of the library (cut, not rounded).
std::string SheetMasked(double v, const char* mask);
// A number rounded to the decimals of the mask, then through it: for the lines whose numbers are multiplied out
// by the reader.
std::string SheetRounded(double v, const char* mask);

// The shared steps.
double Beta1(double fc);
double BalancedRatio(double fc, double fy, double beta1);
struct BarChoice {
    int count = 0;
    float diameter = 0;
    float provided = 0;
    double spacing = 0;
    bool ok = false;   // false when the catalogue has no bar for the area
};
// Bars for a required area across a width: the first diameter tried and larger ones until the centre spacing is
// at least the minimum distance between bars (or the largest listed diameter is reached).
BarChoice ChooseBarsAcrossWidth(double required, double width, double cover, int minCount, float firstDiameter,
                                double minSpacing, const beams::BarList& bars);

FootingDesignOutcome DesignIsolatedFooting(const FootingDesignInput& in);
FootingDesignOutcome DesignCombinedFooting(const FootingDesignInput& in);
FootingDesignOutcome DesignPileFooting(const FootingDesignInput& in);

// The length of one pile tie (cm): the hoop at the cover, pi (d - 2 c), and its two 5 cm hook ends, rounded up
// to a whole cm; 0 when the pile is no wider than two covers (no tie fits). The design's results, the pile cap's
// drawing and the quantity rows all take this one figure.
float PileTieLength(float pileDiameter, float cover);

// Message texts of the designs (prompt lines of the program with these English texts in their place).
enum FootingText {
    FtInputColumnDimension = 1,
    FtCheckYourData,
    FtPressureExceeds,
    FtExceed,
    FtKgPerCm2,
    FtChangeFootingDimension,
    FtTensionStresses,
    FtUnsafeBeamShear,
    FtUnsafePunching,
    FtChangeDimensionFor,
    FtChangeDimensionFor2,
    FtUnsafeBeamShearFor,
    FtBadSettings,
    FtNoBars,
    FtMinBarCount,
    FtShapeNotOnFooting,
    FtBadPileValues,
    FtNoCombinedLoad,
    FtSectionFails,
    FtNoLoad,
    FtSheetNotWritten,
    FtGroupNotWritten,
    FtFirstRunCount = FtGroupNotWritten,
    // Sheet texts: why the combined footing's length is not the one that centres the resultant.
    FtLengthRounded,
    FtLengthReachesColumn2,
    FtLengthGiven,
    FtSecondRunCount = FtLengthGiven,
    // A used size of a column is 0: "%1" the size's letter, "%2" the column; the group's name follows.
    FtColumnSizeMissing,
    FtTextCount = FtColumnSizeMissing
};
std::string FootingDesignText(FootingText t);

} // namespace foundations
