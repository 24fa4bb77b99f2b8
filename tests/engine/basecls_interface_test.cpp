// The class's members keep their fixed order: callers that reach them by position depend on it.
#include "BASEDLL/BaseCls.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(BaseClsInterface, SixtyEightMembersInTheirFixedOrder)
{
    // A virtual member that is added, moved or renamed in the header needs the same change here,
    // in declaration order.
    const std::vector<std::string> order = {
        "ClearSpaceFrmStr", "GetCirclePointsAround", "GetRGBvalues", "ConvHexToDec", "AnyPicBoxNormalWindow",
        "arccos", "arcsin", "CalcAngleForHatchig", "CalcArea", "CalcCenterOfPolygon", "CalcChrHeightForPrt",
        "CalcCoefOfPoinT", "CalcDirLineWrt", "CalcPlotterP1P2", "CalcPx", "CalcRadus", "CalcStrLocinTrangle",
        "NEARLINE2D", "CalculateAngle", "CClcAngle", "CONVERT", "CONVXY", "CopyPointForNew", "DIST2", "DISTANCE",
        "EQDSTPL", "MPY", "GiveMePointInsudPolygon", "GetFilesMatchCriteria", "RotBefMPY", "ReadColores",
        "InOrOutPolygon", "PENPER", "ROTATE", "PolarDistFromXY", "POLINTR", "POLINTR2", "ReduceFromZomm",
        "InterpolateLine", "XSGN", "InterSecAndInLine", "LCROSS", "NORMC", "RADCEN", "SavARC3P", "SavARCCNT",
        "SavARCSER", "SavCARC", "SavCCIRCLE", "SavCCIRCLEWDegree", "SavCIRC3P", "SwapSngle", "LabelOriginLO",
        "SNAP", "VertPointOnline", "LCROSC", "PerpndDistOnLine", "SortXYVector", "UnitStringsEngOrHeb", "REXPP",
        "tcheb", "READPROMPTS", "FORMATST", "FORMATNO", "FindMaxMin", "CreatePath", "GetDir", "SWAP"};
    ASSERT_EQ(order.size(), 68u);

    // The header is read as text at run time, so the source tree must be present where the test
    // runs, not just the built program.
    std::ifstream in(std::string(VELQO_SOURCE_DIR) + "/BASEDLL/BaseCls.h");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string header = text.str();
    std::vector<std::string> declared;
    // This takes the name after "virtual" and a one-word return type. A destructor does not match,
    // and neither would a return type containing a space, "*" or "&", so such a member would go
    // missing from the declared list.
    const std::regex member(R"(virtual\s+[\w:<>]+\s+(\w+)\s*\()");
    for (auto it = std::sregex_iterator(header.begin(), header.end(), member); it != std::sregex_iterator(); ++it)
        declared.push_back((*it)[1].str());
    // Comparing whole vectors checks names, count and order at once; an overload would show up as
    // a repeated name.
    EXPECT_EQ(declared, order);
}

} // namespace
