#pragma once
// The two pictures of the beam design panel: the extreme moments with the design moment capacities (MCD) of
// every span and support, coloured by whether the moment is within it, and the required steel areas with the
// steel ratios and stress-block depths. Both are laid out in the user scale 0..L + x0 + 200 across and 0..100
// down (cm along the beam), mapped onto a picture of any pixel size; texts keep their own size.
//
//   beams::DesignPictureFrame f{&surface, width, height};
//   beams::DrawMomentPicture(f, beam, outcome, prompts);
//   beams::DrawSteelPicture(f2, beam, outcome, prompts, calculationCode);
#include "beams/BeamEngine.h"
#include "drawing/DrawSurface.h"
#include "state/Prompts.h"

#include <string>

namespace beams {

struct DesignPictureFrame {
    drawing::DrawSurface* surface = nullptr;   // pixel mapping; null: nothing drawn
    double width = 0, height = 0;          // pixels
    drawing::SurfaceFont font{"Courier New", 8.25};
};

// Colours are palette entries (PaletteColor): 1 blue axis, ratios and a capacity within its moment, 12 light red a
// capacity exceeded, 4 red the extreme-moment ticks and positions, 2 green the stress-block depths.

// Number texts of the pictures.
std::string DesignMomentText(double kgcm);      // |Int((M / 100000 + 0.0005) * 100) / 100|, t.m
std::string DesignCapacityText(double tm);      // |Int((MCD + 0.0005) * 100) / 100|
std::string DesignSteelText(double cm2);        // |Int((As + 0.005) * 100) / 100|
std::string DesignRatioText(double ratio);      // percent, mask "##.##"
std::string DesignDepthText(double depth);      // mask "##.#"

// The moment picture with its capacity labels. Returns the caption of its label (prompt 13, followed by
// prompt 14 when the moments were reduced to the support faces).
std::string DrawMomentPicture(const DesignPictureFrame& f, const structure::BeamRecord& beam,
                              const DesignOutcome& outcome, const state::PromptArray& prompts);
// The steel picture: steel areas, then the span and support ratio lines (code 2: only the minimum ratio line).
void DrawSteelPicture(const DesignPictureFrame& f, const structure::BeamRecord& beam, const DesignOutcome& outcome,
                      const state::PromptArray& prompts, int calculationCode);

} // namespace beams
