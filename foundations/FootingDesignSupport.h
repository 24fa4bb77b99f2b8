#pragma once
// Shared pieces of the three footing designs (not for use outside foundations/).
#include "foundations/FootingDesign.h"

#include <string>
#include <vector>

namespace foundations {

// The first prompt line (block GNRL) of the designs' message texts.
constexpr int FootingTextFirstLine = 1261;
// ... and of the texts after the first run (FtFirstRunCount + 1 onwards).
constexpr int FootingTextSecondLine = 1289;
// ... and of the texts after the second run (FtSecondRunCount + 1 onwards).
constexpr int FootingTextThirdLine = 1546;

namespace detail {

struct Sheet {
    std::vector<std::string>& lines;
    void title(const std::string& s) { lines.push_back("         " + s); }
    void heading(const std::string& s, const std::string& underline)
    {
        lines.push_back(s);
        lines.push_back(underline);
    }
    void line(const std::string& s) { lines.push_back("  " + s); }
    void plain(const std::string& s) { lines.push_back(s); }
    void empty() { lines.emplace_back(); }
};

// The design values of a footing kind from the group's settings copy.
struct DesignValues {
    float qa = 0, cover = 0, anchor = 0, k = 0, minSpacing = 0, lf = 0;
    int minCount = 0;
    float firstDiameter = 0, minDepth = 0, minPerc = 0, rhoMin = 0;
    int barShape = 0;
    float fc = 0, fy = 0;
};
DesignValues TakeDesignValues(const FootingGroupRecord& g, int kind);
bool SettingsUsable(const DesignValues& v);
std::string Name20(const FootingGroupRecord& g);
std::string Refusal(FootingText t, const FootingGroupRecord& g);
// The refusal of column k (1 or 2) when a size its shape uses is 0, naming the size; empty when none is. The
// sheet gets the message too, so that it never holds only its title.
std::string ColumnSizeRefusal(const ColumnSection& c, int k, const FootingGroupRecord& g);
void WriteColumnLines(Sheet& sh, const ColumnSection& c);
// rho = (k Fc / Fy) (1 - sqrt(1 - 2.61 Mu / (Fc b d^2))) in single precision; false when the root's argument is
// below 0 (the section cannot carry the moment).
bool FlexuralRatio(double kFactor, double fc, double fy, double mu, double width, double depth, double& rho);

} // namespace detail
} // namespace foundations
