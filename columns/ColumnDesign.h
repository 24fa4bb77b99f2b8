#pragma once
// The design of column groups without a window: the strength of a rectangular section with bars in layers by
// strain compatibility (steel layer forces, balanced point, plain axial strength, pure bending, the search at
// an eccentricity), the section designs for axial load and for axial load with bending (minimum steel, then a
// 5 cm larger dimension a when the section is too small), the slenderness and moment magnification of the
// design run with its calculation sheet, the ties and bar lengths after a run, and the interaction diagram's
// points stored dimensionless in the group. Units: kg, cm, kg/cm2 inside; the record keeps Pu in t, moments in
// t.m, Pd in kg and Md in kg.cm.
#include "beams/BarUtils.h"
#include "columns/ColumnGroupRecord.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace columns {

constexpr double SteelModulus = 2040000.0;      // kg/cm2
constexpr int MaxBarLayers = 10;
// How far the eccentricity search may widen its tolerance before it gives up, and how far a section may grow.
constexpr double MaxSearchTolerance = 0.10;
constexpr float MaxGrownDimension = 500.0f;     // cm

// The tuning of the eccentricity search, held by the groups window: 0.03 and 100 when it starts.
struct SearchTuning {
    double IterationTolerance = 0.03;
    int IterationSteps = 100;
};

// Stress-block factor: 0.85 up to 280 kg/cm2, 0.05 less per 70 above, never below 0.65.
double Beta1(double fc);

// A rectangular section with its bar layers (layer 1 at the compression face).
struct BarSection {
    double h = 0, b = 0, cover = 0, fc = 0, fy = 0, Es = SteelModulus;
    int n = 0;
    std::array<double, MaxBarLayers> y{};   // depth of layer i from the compression face
    std::array<double, MaxBarLayers> A{};   // steel area of layer i
    double beta1() const { return Beta1(fc); }
    double d() const { return h - cover; }
};

// Layers from a bar-count text ("2,4,4") and the area of one bar: y(i) = d' + (i-1)(h - 2d')/(n-1). False when
// the text gives fewer than two or more than ten layers (no spacing can be formed).
bool MakeBarLayers(BarSection& s, const std::string& barCounts, double oneBarArea);
// The counts of a bar-count text, one per comma-separated piece (a piece that is no number counts 0).
std::vector<int> SplitBarCounts(const std::string& text);

struct SteelForces {
    double SumF = 0;   // kg, compression positive
    double SumM = 0;   // kg.cm about mid-depth
    std::array<double, MaxBarLayers> fs{};
};
SteelForces CalcSteelForces(const BarSection& s, double c);

struct BalancedPoint {
    double cb = 0, ab = 0, Pnb = 0, Mnb = 0, eb = 0;
};
BalancedPoint CalcBalancedPoint(const BarSection& s);
double CalcPlainAxialStrength(double fc, double fy, double b, double h, double As);
// The pure-bending strength from the outer layers; false when the quadratic has no real root (K^2 < Q).
bool CalcPureBendingStrength(const BarSection& s, double& Mn0);

struct EccentricityPoint {
    bool converged = false;
    double phi = 0, Pn = 0, Mn = 0, e = 0, phiPn = 0, phiMn = 0;
};
// The search of the nominal strength at eccentricity eTarget (cm) from the balanced depth. Mode 1 (design)
// takes phi from the factored load Pu (t), mode 2 (diagram) from Pn. The neutral axis never reaches 0, the
// tolerance grows by 0.005 per failed pass up to MaxSearchTolerance, and the tuning's tolerance is the same
// after the call. converged false when no pass meets its tolerance.
EccentricityPoint AnalyseAtEccentricity(int mode, const BarSection& s, const BalancedPoint& bp, double Pu,
                                        double eTarget, SearchTuning& tuning);

// The strength the bending design grants at the load's eccentricity eT (cm, above 0): the search's point in
// mode 1, held along its ray to the axial capacity cap (kg) that the axial design grants the same section and
// steel. Below the eccentricity at which the design curve reaches its axial limit (the cap, or, when the curve
// stays below it, the point whose stress block fills the section's depth) the strength is that limit at eT,
// found without the search, whose relative tolerance cannot meet a target near zero.
EccentricityPoint DesignStrengthAtEccentricity(const BarSection& s, const BalancedPoint& bp, double Pu, double eT,
                                               double cap, SearchTuning& tuning);

// The design state shared by the driver, the section designs and the diagram.
struct DesignState {
    int EnlargeSection = 0;
    int MomentCheckFailed = 0;
    float FailedMoment = 0;
    int StrengthCheckFailed = 0;
    int DesignResult = 0;     // 0 designed, 1 not designed, 2 section too small, 3 too slender (driver), 4 stop
};

// What a design needs beside the group.
struct DesignContext {
    beams::BarList bars;
    SearchTuning tuning;
    std::function<void(const std::string&)> message;   // an OK-only message for the user
    void tell(const std::string& text) const
    {
        if (message) message(text);
    }
};

// The calculation sheet's text with the print conventions of the sheets: tab to a column, number items in the
// general format with a trailing blank, fmt() through the mask "###.## ".
class SheetText {
public:
    SheetText& tab(int column);
    SheetText& text(const std::string& t);
    SheetText& num(double v);
    SheetText& fmt(double v);
    SheetText& end();                            // ends the line
    SheetText& line(std::initializer_list<std::string> items);   // tab(3), items, end
    SheetText& empty() { return end(); }
    std::string str() const;                     // lines joined by CR LF, the open line included
    const std::vector<std::string>& lines() const { return lines_; }
    static std::string N(double v);              // a number item as text
    static std::string F(double v);              // fmt(v)

private:
    std::vector<std::string> lines_;
    std::string cur_;
    bool open_ = false;
};

// The sheet's type text of a shape and its dimension lines.
std::string ShapeTypeText(int shape);

// The axial design's required concrete area (cm2) of a group for its load, and the axial capacity (kg) it grants
// a section of area Ac with the minimum steel ratio: phi_s psi Ac (k fc (1 - rho) + rho fy).
double AxialRequiredArea(const ColumnGroupRecord& g);
double AxialCapacity(const ColumnGroupRecord& g, double Ac);

// The section designs on the group in memory; the record is written by the caller.
void DesignAxialSection(ColumnGroupRecord& g, DesignState& st, DesignContext& ctx, SheetText& sheet);
void DesignBendingSection(ColumnGroupRecord& g, float Mu, float deltaB, float Pc, DesignState& st,
                          DesignContext& ctx, SheetText& sheet);

// Grows the section by 5 cm in a (a tee keeps a = 2c + e, growing c by 2.5). False, with nothing changed, when
// growing cannot raise the section's area or would pass MaxGrownDimension.
bool GrowSection(ColumnGroupRecord& g);

// The slenderness and moment magnification of a rectangle (shape 1) as the driver works them out.
struct Slenderness {
    double Cm = 1, Ec = 0, Ix = 0, Iy = 0, rx = 0, ry = 0, klrx = 0, klry = 0;
    double klr = 0, limit = 22;
    bool tooSlender = false;   // kl/ry > 100, or kl/rx > 100 when braced
    bool longColumn = false;
    double EIx = 0, EIy = 0, Pcx = 0, Pcy = 0;
    double Pc = 0, deltaB = 0, e = 0, Mu = 0;
    bool unstable = false;     // Pu at or above phi*Pc (or no critical load)
};
Slenderness WorkOutSlenderness(const ColumnGroupRecord& g);

// One attempt of the design of a group (steps 3 to 11 of the driver) on the record in memory. sheet gets the
// whole calculation sheet of the attempt; hasSheet false when no sheet is written (missing data, too slender).
void DesignGroupOnce(ColumnGroupRecord& g, DesignState& st, DesignContext& ctx, SheetText& sheet, bool& hasSheet);
// The design of a group until it stops growing: the sheet of the last attempt. DesignResult 0 designed, 1 not
// designed (shapes 5..7, or a told failure), 2 missing data, 3 too slender.
DesignState DesignGroup(ColumnGroupRecord& g, DesignContext& ctx, SheetText& sheet, bool& hasSheet);

// Ties, main-bar length, steel kinds and the axial strength of a group without moment, after a design run.
// False, the group untouched, when its shape is none of 1..7 (the settings hold seven). The tie count is kept
// within 0..1000000 whatever length and spacing are stored.
bool UpdateGroupDetail(ColumnGroupRecord& g, bool necks, float neckAnchorLength);

// Calculation sheet paths in the project's work folder. Empty when the group's name is not safe: the program's name
// rule (platform::IsUsableName) with the group record's 20 characters.
bool IsSafeGroupName(const std::string& name);
std::string GroupSheetPath(const std::string& projectFolder, const std::string& slabName,
                           const std::string& groupName, bool necks);

// The design run over a group file.
struct DesignRun {
    std::string projectFolder;
    std::string groupsPath;
    std::string slabName;
    bool necks = false;
    float neckAnchorLength = 0;
    DesignContext ctx;
    DesignState lastState;    // of the last group designed
};
struct RunOutcome {
    int lastCode = 0;        // 2 missing data, 3 too slender: the run stopped at stopRecord
    int stopRecord = 0;
    int designed = 0;
    bool readFailed = false;
    bool groupsUnreadable = false;   // the group file is there but cannot be read (told; readFailed too)
};
// Designs every live group (allGroups) or the group of record selectedRecord; writes each group once with its
// sheet; then the details of the run's groups (when it did not stop). A group file that exists but cannot be
// read (a folder, say) is told with its path and gives readFailed.
RunOutcome DesignColumnGroups(DesignRun& run, bool allGroups, int selectedRecord);
// UpdateGroupDetail over the file for the run's groups, each with its section ties stored (StoreSectionTies); a
// group of no known shape is told by name and left as stored.
void UpdateGroupDetails(DesignRun& run, bool allGroups, int selectedRecord);

// One group record of a group file, read or written in place. False on a failure.
bool GetGroup(const std::string& path, int recordNo, ColumnGroupRecord& g);
// What reading a group record found: the group; no such group (no file, a record number outside it); or a file
// that is there and cannot be read, which a caller tells rather than take for no group.
enum class GroupRead { Read, NoGroup, Unreadable };
GroupRead ReadGroup(const std::string& path, int recordNo, ColumnGroupRecord& g);
bool PutGroup(const std::string& path, int recordNo, const ColumnGroupRecord& g);

// The ten base points of the interaction diagram (rectangles) stored in the group; false with a message when
// the steel ratio is outside its bounds, the bar layers are not usable or a point does not converge.
bool CalcInteractionPoints(ColumnGroupRecord& g, DesignContext& ctx);
// One more point at eccentricity e (0 plain axial, 1000 pure bending); false with a message after 20 points.
bool AddInteractionPoint(ColumnGroupRecord& g, double e, DesignContext& ctx);

// The texts of the design's messages.
std::string DesignPrompt(int k);   // k = 1.. of the column design's own prompt lines

} // namespace columns
