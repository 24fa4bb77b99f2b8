#pragma once
// Footing design inputs the footing tests share: the factory bar catalogue and a whole set of footing settings.
#include "bars_fixture.h"
#include "beams/BarUtils.h"
#include "structure/FootingSettings.h"

#include <utility>
#include <vector>

namespace footingtest {

using bartest::Catalogue; // the factory catalogue's one-bar areas

// Saved settings of every footing type; pileType 1 piles with a cap, 2 without.
inline structure::FootingSettingsRecord Settings(float pileType = 1)
{
    structure::FootingSettingsRecord s;
    s.SettingsFlag = "1";
    s.SteelCover = 7;
    s.AnchorLength = {30, 20};
    s.FoundationDepth = 200;
    s.MaxConcStress = 0.85f;
    s.MinBarsDistance = 10;
    s.LoadFactor = 1.5f;
    s.BearingCapacity = 2.5f;
    s.SurfaceFriction = 0.5f;
    s.ConcreteFc = 250;
    s.SteelFy = {3600, 2400};
    s.MinBarsQnt = {5, 5, 8, 5, 5};
    s.MinBarsDiam = {12, 12, 12, 12, 12};
    s.MinDepth = {30, 30, 600, 30, 30};
    s.MinPercArea = {0.18f, 0.18f, 0.2f, 0.18f, 0.18f};
    s.BarShape = {1, 1, 1, 1, 1};
    s.StirrupDiam = {0, 0, 8, 0, 5};
    s.StirrupMaxSpacing = {20, 20, 20, 20, 20};
    s.setPileCap(1, pileType);
    s.setPileCap(2, 20);
    s.setPileCap(3, 40);
    s.setPileCap(4, 5);
    s.setPileCap(5, 12);
    s.setPileCap(6, 60);
    s.setPileCap(7, 50);
    return s;
}

} // namespace footingtest
