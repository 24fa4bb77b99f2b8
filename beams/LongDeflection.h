#pragma once
// The long-time deflection check of a beam or rib analysed with its dead and live loads apart: service moments
// from the stored results, for every joint and member section the gross inertia Ig, the cracking moment Mcr,
// the cracked inertia Icr and Branson's effective inertia of four load states (live, dead, sustained, total),
// their averages along each member, the immediate deflections scaled by Ig / Ie, the creep and shrinkage part
// with the time factor of the live load's duration, and the member's limit span/n. Its section of the beam's
// calculation sheet (after the marker "^ ^") is built whole in memory and written only when the check ends;
// a check that stops writes no section.
//
// Units: cm, kg, kg·cm; the elastic deflections stored by the analysis are in mm (Ec = 15100·√fc enters only
// the modular ratio). The sheet's lines are plain English as the sheet has always had them.
#include "drawing/DrawSurface.h"
#include "beams/BarLayers.h"
#include "structure/BeamRecord.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace beams::ldef {

inline constexpr double SteelModulus = 2040000.0;   // kg/cm²

// One section's properties (cm⁴, kg·cm, cm²).
struct SectionResult {
    bool computed = false;
    float Ig = 0, Igr = 0, Mcr = 0, Icr = 0, Ac = 0, c = 0;
    float AST = 0, ASC = 0;
    float MDL = 0, MLL = 0;                     // service moments
    std::array<float, 4> Ie{};                  // LL, DL, Sus, Tot
};

struct MemberResult {
    std::array<float, 4> IeAvg{};               // LL, DL, Sus, Tot
    float InitDef = 0, DefDL = 0, DefLL = 0, DefSus = 0, DefTot = 0, DefLt = 0, LNDA = 0;   // cm
    float Limit = 0;        // L / n of the member: n of a cantilever end span for such a span, else of the kind
    int LimitDivisor = 0;
    bool exceeds = false;
};

enum class DeflectionStatus {
    Done,
    NotDue,          // not analysed, one load case or no span: nothing computed, nothing written
    NoTensionSteel,  // a section without tension steel: message, nothing written
    Undefined,       // months, fc, a load factor, a section or an average that the formulas cannot take
};

struct DeflectionResult {
    DeflectionStatus status = DeflectionStatus::NotDue;
    std::string message;            // shown for NoTensionSteel and Undefined
    int spans = 0;
    int nk = 360, nc = 100;
    float TF = 0, Fr = 0, Ec = 0, N = 0;
    std::vector<SectionResult> joints;    // 1..n+1 (element 0 unused)
    std::vector<SectionResult> members;   // 1..n
    std::vector<MemberResult> results;    // 1..n
    std::vector<std::string> sheet;       // the section's lines, "^ ^" first; complete only when Done
};

// Texts of the messages that are not the sheet's own: the check cannot be computed (followed by " Joint # j",
// " Member # i" or nothing).
struct DeflectionTexts {
    std::string undefined = "The long-time deflection cannot be computed; check the months, the concrete strength, "
                            "the load factors and the sections.";
};

// The time factor 0.305·ln(t) + 0.654 of t months.
float TimeFactor(float months);

// The check on a record (p: sustained live load in percent, t: months). The record is not changed.
// With the depths the beam's bars give (ReadTensionDepths), a section whose tension steel stands partly in a
// second layer takes d to its centroid, as the detailing designed it; else d is the depth less the cover.
DeflectionResult CalcLongTimeDeflection(const structure::BeamRecord& rec, float sustainedPercent, float months,
                                        const DeflectionTexts& texts = {}, const TensionDepths* depths = nullptr);

// The results picture, drawn into a surface in pixels of the given size: the row titles at the left edge, the
// beam's line along the rest (each span its share of the beam's length, and at least the room of its own column
// of figures between its joints' columns), rows y 0 at the top to 300 at the bottom. Each member's figures stand
// over its span, each joint's over the joint.
void DrawDeflectionResults(drawing::DrawSurface& picture, double width, double height,
                           const structure::BeamRecord& rec, const DeflectionResult& result);

// With the project's files: reads record beamNo of slab slabNo, stores p and t in it at once, runs the check
// and, when it ends, replaces the long-time deflection section of the beam's sheet. message gets the texts of
// the stops, of a record that could not be written (recordFailedText) and of a sheet that could not be written
// (sheetFailedText and the sheet's name).
struct DeflectionRun {
    bool recordRead = false;
    bool recordWritten = false;   // p and t stored
    bool sheetWritten = false;
    structure::BeamRecord record;
    DeflectionResult result;
};
DeflectionRun RunLongTimeDeflection(const std::string& projectPath, int slabNo, const std::string& slabName,
                                    int beamNo, float sustainedPercent, float months,
                                    const std::function<void(const std::string&)>& message,
                                    const DeflectionTexts& texts, const std::string& sheetFailedText,
                                    const std::string& recordFailedText = {});

} // namespace beams::ldef
