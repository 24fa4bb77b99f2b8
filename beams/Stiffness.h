#pragma once
// Direct stiffness model of a continuous beam: one element per span, a deflection and a rotation per joint,
// the free freedoms solved from a banded symmetric system by an L·D·Lᵀ factor without square roots.
// Units: kg, cm, kg.cm. A load is positive downwards; end forces, fixed-end forces and reactions are the
// actions of the supports on the span, a force positive upwards and a moment positive counter-clockwise.
#include "structure/BeamRecord.h"

#include <array>
#include <vector>

namespace beams {

constexpr float ElasticModulus = 25000.0f; // with kg and cm, deflections come out in mm (see the sheet)
constexpr int BandWidth = 4;

// Moment of inertia of a span's section (cm⁴): rectangles (types 1, 4, 6, 7) b·h³/12, flanged sections
// (types 2, 3, 5) about their centroid; 0 for any other type.
double SectionInertia(int sectionType, const structure::BeamRecord& rec, int span);

// Band store: row r holds the coupling of equation r with equations r .. r + 3 (column 1 the diagonal).
struct BandMatrix {
    int equations = 0;
    std::vector<std::array<float, BandWidth>> rows;
    float& at(int r, int c) { return rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]; }
    float at(int r, int c) const { return rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]; }
};

// Factorises in place; false when a pivot is not positive (the matrix is then partly factorised).
// A system of no equations factorises trivially.
bool FactorBandMatrix(BandMatrix& a);
// x := A⁻¹ b with the factor (b indexed 1..N as b[0..N-1]).
std::vector<float> SolveBandSystem(const BandMatrix& a, const std::vector<float>& b);

enum class ModelCheck { Ok, TooFewRestraints, ZeroSpanData };

// The model of one analysis run: counts, restraints, equation numbers, span properties and the factorised band.
struct BeamModel {
    int spanCount = 0;
    int jointCount = 0;
    int freedomCount = 0;
    int restrainedCount = 0;
    int equationCount = 0;
    std::vector<int> restrained;       // by freedom (1-based: [m-1])
    std::vector<int> equationNumber;   // by freedom
    std::vector<float> spanLength;     // by span
    std::vector<float> spanInertia;    // by span
    BandMatrix band;
    double totalLength = 0;
    ModelCheck check = ModelCheck::Ok;
    int failedSpan = 0;                // the span of a ZeroSpanData failure

    // The 4x4 element stiffness of a span, rows and columns in the order left deflection, left rotation,
    // right deflection, right rotation.
    std::array<std::array<double, 4>, 4> elementStiffness(int span) const;
};

// Counts, restraints and span properties. A support joint (kind 2) restrains its deflection, and its rotation
// too when its fixity is 1; any other fixity counts as hinged. Stops at the first failing check.
BeamModel BuildBeamModel(const structure::BeamRecord& rec);
// Equation numbers, assembly and factorisation; false when a pivot is not positive.
bool AssembleAndFactor(BeamModel& m);

// The solution of one load case.
struct CaseSolution {
    std::vector<std::array<float, 4>> fixedEndForces; // by span: left shear, left moment, right shear, right moment
    std::vector<int> loadedSpan;                      // by span, 1 when it holds a load slot
    int loadedSpanCount = 0;
    std::vector<float> equivalentLoads;               // by freedom: minus the summed fixed-end forces
    std::vector<float> displacements;                 // by freedom: deflection (up) and rotation (ccw); 0 restrained
    std::vector<std::array<float, 4>> endForces;      // by span, fixed-end forces included
    std::vector<float> reactions;                     // by freedom; meaningful at restrained freedoms
};

// Fixed-end forces of the loads held in part `part` of the record's slots (the part the case analyses).
void ComputeFixedEndForces(const structure::BeamRecord& rec, const BeamModel& m, CaseSolution& s,
                           int part = structure::LoadTotal);
// Load vector, solution, displacements, end forces and reactions of a case whose fixed-end forces are set.
// A model with no equations (every freedom restrained) has zero displacements and end forces = fixed-end forces.
void SolveCase(const BeamModel& m, CaseSolution& s);

} // namespace beams
