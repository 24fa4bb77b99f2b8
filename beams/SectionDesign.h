#pragma once
// Flexural design of one section of a beam or rib, by calculation code 1 (ultimate strength, stress block
// 0.85 fc over β1·c, balanced ratio, φ) or code 2 (block of fc over at most half the effective depth), and the
// design moment capacity (MCD) without compression steel.
// Units: cm, kg/cm², moments in kg.cm at the interface, capacities in t.m.
#include "structure/BeamRecord.h"

namespace beams {

// What every section routine needs besides the section itself; built from the beam record and its own
// settings copy whenever a design runs.
struct DesignBasis {
    int code = 1;                 // calculation code
    double fc = 0, fy = 0;
    double topCover = 0, bottomCover = 0;   // d' = top cover, d = h - bottom cover
    double facRmax = 0.5, facRmin = 14.06, phi = 0.9, ldfact = 1.0;
    int spanCount = 0;
    int restrainedCount = 0;
    bool firstJointFree = false, lastJointFree = false;
};
DesignBasis MakeDesignBasis(const structure::BeamRecord& rec, int calculationCode);

enum FlangeCase { FlangeInCompression = 1, FlangeInTension = 2 };
enum SectionPosition { AtSupport = 1, InSpan = 2 };

struct SectionResult {
    bool designed = false;     // a section of a known type and code was designed
    bool fails = false;        // the section cannot carry the moment (no real solution)
    double As = 0, AsComp = 0; // cm²
    bool storesRatio = false;  // ratio and depth belong in the record
    double ratio = 0, depth = 0;
    double rhoMin = 0, rhoMax = 0;
};

struct CapacityResult {
    bool computed = false;
    double capacity = 0;       // t.m
    double depth = -100000;    // stress-block depth of a flanged section in compression (code 1), else -100000
};

CapacityResult CalcMomentCapacity(const structure::BeamRecord& rec, const DesignBasis& b, int span, int flangeCase);
// Tension steel of a section that needs no compression steel; the minimum steel rule unless skipMinimum.
SectionResult DesignSectionSingly(const structure::BeamRecord& rec, const DesignBasis& b, int joint, int span,
                                  double moment, int flangeCase, int position, bool skipMinimum);
// Tension and compression steel of a section whose moment exceeds its capacity (t.m).
SectionResult DesignSectionFlexure(const structure::BeamRecord& rec, const DesignBasis& b, int joint, int span,
                                   double moment, double capacity, int flangeCase, int position);
// Writes the ratios of a designed section into the record: MinSteelRatio, MaxSteelRatio and, when the routine
// stores them, JointDesignData / JointDesignData2 at (k, position), k the joint of a support, the span else.
void StoreSectionResult(structure::BeamRecord& rec, const SectionResult& r, int joint, int span, int position);

// The tension steel a span's section (joint 0) or the section over a joint needs when the centroid of its tension
// steel lies `centroid` cm from the tension face (d = h - centroid), designed as the beam's design designs it from
// the moments stored in the record: an end support by the hinged rule unless held fixed, a section the design gave
// compression steel with it again. `stored` is the area the design stored at its own depth: a section whose stored
// area this reading does not find again (a moment changed since, another code) keeps it.
double RequiredTensionSteel(const structure::BeamRecord& rec, int calculationCode, int joint, int span, double centroid,
                            double stored);

// The tension and compression steel such a section needs at d = h - centroid, as RequiredTensionSteel reads it:
// the compression steel from the same doubly reinforced design (0 for a section designed without it); a section
// whose stored areas this reading does not find again keeps both as stored.
struct SteelAtDepth {
    double tension = 0, compression = 0;   // cm²
};
SteelAtDepth RequiredSteelAtDepth(const structure::BeamRecord& rec, int calculationCode, int joint, int span,
                                  double centroid, double stored);

} // namespace beams
