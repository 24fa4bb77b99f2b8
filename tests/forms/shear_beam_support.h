/*
 * Fills a beam record with fixed figures and returns it by value, so each test has its own copy to
 * alter before writing it to a project. Joints and spans are numbered from 1, and span i runs
 * between joints i and i + 1. Storing the record is left to the caller.
 */
#pragma once
// A beam of two spans as an analysis of dead and live loads and a detailing leave it, stored as record 1 of the
// current slab, for the shear and long-time deflection windows.
#include "structure/BeamRecord.h"
#include "structure/BeamSettings.h"
#include "structure/BeamStructures.h"

#include <string>

namespace sheartest {

inline structure::BeamRecord AnalysedBeam()
{
    structure::BeamRecord b;
    b.Flag = "1";
    b.Name = "B1";
    b.Kind = 1;
    b.LoadMode = 2;
    b.Analysed = -1;
    b.Repetitions = 1;
    b.JointCount = 3;
    b.ConcreteStrength = 250;
    b.SteelStrength(1) = 3600;
    b.SteelStrength(2) = 2400;
    b.Settings = structure::BeamFactoryDefaults(1);
    b.SustainedLoadPercent = 60;
    b.DeflectionMonths = 24;
    for (int j = 1; j <= 3; ++j) {
        // The joints stand at 100, 600 and 1100, which matches the span length of 500 set further
        // down.
        b.JointCoords(j, 1) = 100 + 500.0f * (j - 1);
        b.JointCoords(j, 2) = 150;
        b.JointKind(j) = structure::JointSupport;
        b.SupportFixity(j) = structure::FixityHinged;
        b.SupportWidth(j) = 30;
        b.JointName(j) = "C-" + std::to_string(j);
        b.JointSteelProvided(j, 1) = j == 2 ? 6.0f : 2.26f;
        b.JointSteelProvided(j, 2) = 3.0f;
    }
    b.JointDeadMoments(2, 2) = 700000;
    b.JointLiveMoments(2, 2) = 1200000;
    b.JointMoments(2, 2) = 1200000;
    for (int i = 1; i <= 2; ++i) {
        b.SpanLength(i) = 500;
        // A span line runs between support faces, half of the width 30 in from each joint: 115 to
        // 585 for span 1. That gives the clear length of 470 which the stirrup counts are checked
        // against.
        b.SpanLine(i, 1) = 100 + 500.0f * (i - 1) + 15;
        b.SpanLine(i, 3) = 100 + 500.0f * i - 15;
        b.SectionType(i) = 1;
        b.SectionDims(i, 2) = 25;
        b.SectionDims(i, 4) = 50;
        b.SpanShears(i, 1) = 12000;
        b.SpanShears(i, 2) = 11000;
        b.SpanShears(i, 3) = i == 1 ? 2 : 1;
        b.SpanSteelProvided(i, 1) = 8.0f;
        b.SpanSteelProvided(i, 2) = 2.26f;
        b.SpanDeadMoments(i, 2) = -400000;
        b.SpanLiveMoments(i, 2) = -700000;
        b.SpanMoments(i, 2) = -700000;
        b.SpanDeadDeflections(i, 2) = -3;
        b.SpanLiveDeflections(i, 2) = -5;
        b.SpanDeflections3(i, 1) = 200;
        b.SpanDeflections3(i, 2) = -5;
    }
    return b;
}

} // namespace sheartest
