#pragma once
// Moment, shear and deflection along a solved beam, one station every 5 cm of every span, and the values at the
// joints and critical sections. Pure computations on the record and the solution of one case.
//
// Station table columns (1-based): 1 x from the first joint, 2 value, 3 span minimum, 4 sign change,
// 5 span number, 6 first/last station of a span, 7 local x, 8 spare (the upper envelope in envelope records).
#include "beams/Stiffness.h"

#include <array>
#include <vector>

namespace beams {

constexpr int MaxStations = 610;   // what a case record holds
constexpr float StationStep = 5.0f;

struct StationTable {
    std::vector<std::array<float, 8>> rows;
    int count() const { return static_cast<int>(rows.size()); }
    float& at(int row, int col) { return rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)]; }
    float at(int row, int col) const
    {
        return rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
    }
    // Column 2 of a row, 0 beyond the last row (what the records hold there).
    float value(int row) const { return row >= 1 && row <= count() ? at(row, 2) : 0.0f; }
};

// Number of stations of the beam: per span the multiples of 5 cm up to its length rounded to whole centimetres.
// Counted in a double, so that a damaged length of any size is counted (and refused as too many) instead of
// overflowing.
double StationCount(const structure::BeamRecord& rec);

// The loads of one span for the part the case analyses. Every slot that holds a load counts, whatever its slot
// and wherever it lies; the kind code decides the formula.
struct SpanLoadSet {
    double L = 0;
    struct Point {
        double P, a;
    };
    std::vector<Point> points;
    double w = 0;          // uniform, kg/cm
    double q = 0, c = 0;   // triangle peak (kg/cm) and its position
};
SpanLoadSet SpanLoadsOf(const structure::BeamRecord& rec, int span, int part = structure::LoadTotal);

// Bending moment (hogging positive) and shear force (upward on the part left of x) at x from the left joint,
// from the span's left-end forces V1, M1.
double SpanMomentAt(const SpanLoadSet& s, double V1, double M1, double x);
double SpanShearAt(const SpanLoadSet& s, double V1, double x);
// x to the power n (3, 4 or 5), exactly what std::pow gives. A whole x small enough that every partial product
// is a whole number below 2^53 is multiplied out, which is exact, and pow's result is then that exact value.
double PowerOf(double x, int n);
// Deflection (positive upwards) at x, integrated twice from the joint displacements and end forces.
double SpanDeflectionAt(const SpanLoadSet& s, double EI, const std::array<float, 4>& endForces,
                        const std::array<double, 4>& jointDisp, double x);

// Moment ordinates. Also gives the x of each span's middle from the first joint (spanMidX[i-1]) and the local x of
// each span's smallest ordinate when that station is not a joint station (minPosition[i-1], -1 otherwise).
StationTable CalcMomentOrdinates(const structure::BeamRecord& rec, const CaseSolution& sol,
                                 std::vector<float>* spanMidX = nullptr, std::vector<float>* minPosition = nullptr);
StationTable CalcShearOrdinates(const structure::BeamRecord& rec, const CaseSolution& sol);
StationTable CalcDeflectionOrdinates(const structure::BeamRecord& rec, const BeamModel& m, const CaseSolution& sol);

// Reaction of every joint (1..n+1, element j-1) from a shear table: the shear just right of the joint less the
// shear just left of it, so an upward shear on the left (uplift) is subtracted. kg.
std::vector<float> ReactionsFromShears(const StationTable& shears, int spanCount);
// The shears just left ([0]) and just right ([1]) of every joint (element j-1): the last station of the span on
// the left and the first station of the span on the right; 0 where there is no span.
std::vector<std::array<float, 2>> JointSideShears(const StationTable& shears, int spanCount);

} // namespace beams
