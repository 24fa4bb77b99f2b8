#pragma once
// The four result pictures that lie under the beam editor's structure picture: bending moments, shear forces
// with the reaction strip, reactions after the load cases, deflections; for the case just solved, the chosen
// case, or (moments and shears) the envelopes over all cases.
//
// The renderers only draw. Every value the design, the detailing, the shear design and the column loads read is
// stored by the engine (BeamEngine: StoreCaseMoments, StoreCaseShears, StoreEnvelopeMarks, the case files), so a
// run without pictures leaves the same records. They draw from a station table:
//   a case just solved        engine.momentTable(), shearTable(), deflectionTable()
//   a chosen case / envelope  ReadCaseCurve(projectPath, CaseFile::Moments, caseNo or 1).table(), ...
// and from the beam record (joints, span lengths, kind, factors, the dead-load shears).
//
// Each picture borrows the editor view (EditorView): the stations are spread from the first to the last joint
// exactly as the structure picture shows them (same left edge and width), and the view is given back with
// setNormal() when the drawing ends. Pictures are drawn in picture pixels (NewPictureSurface or a recording).
//
//   beams::DiagramPicture mom{&momentSurface, 75};
//   beams::DrawCaseMomentDiagram(view, beam, engine.momentTable(), mom);
#include "beams/EditorView.h"
#include "beams/Ordinates.h"
#include "drawing/DrawSurface.h"

#include <functional>
#include <string>

namespace beams {

// One picture: its surface (null: nothing is drawn) and height in pixels; the font of its labels.
struct DiagramPicture {
    drawing::DrawSurface* surface = nullptr;
    float height = 0;
    drawing::SurfaceFont font{"Courier New", 8.25};
};

// The window's message box (OK only).
using DiagramMessage = std::function<void(const std::string& text)>;

// Bending moments (kg.cm, hogging positive, drawn above the base line; labels in t.m, sagging positive).
void DrawCaseMomentDiagram(EditorView& view, const structure::BeamRecord& beam, const StationTable& t,
                           const DiagramPicture& pic);
void DrawChosenMomentDiagram(EditorView& view, const structure::BeamRecord& beam, const StationTable& t,
                             const DiagramPicture& pic);
// Shear forces (kg, labels in t). The case diagram also draws the case's reaction strip when given one.
void DrawCaseShearDiagram(EditorView& view, const structure::BeamRecord& beam, const StationTable& t,
                          const DiagramPicture& pic, const DiagramPicture& reactions = {});
void DrawChosenShearDiagram(EditorView& view, const structure::BeamRecord& beam, const StationTable& t,
                            const DiagramPicture& pic);
// The reactions of the shown case after the load cases (t is that case's shear table): totals for a beam, the
// unfactored dead and live parts for a rib and the third kind. shearPictureHeight sets the view as the shear
// diagram has it. Returns the line of the window's prompt block for the reaction picture's caption (24 totals,
// 26 dead and live parts), 0 when the caption stays as it is (no picture drawn, a kind other than 1 to 3).
int DrawCaseReactions(EditorView& view, const structure::BeamRecord& beam, const StationTable& t,
                      const DiagramPicture& reactions, float shearPictureHeight);
// Deflections (positive upwards; labels with downward deflections positive). With a message hook, the spans the
// engine finds too shallow (ShallowSpans) are shown as the depth message when the beam's settings check the
// depth: the case diagram for a beam with one load case, the chosen-case diagram always.
void DrawCaseDeflectionDiagram(EditorView& view, const structure::BeamRecord& beam, const StationTable& t,
                               const DiagramPicture& pic, const DiagramMessage& message = {});
void DrawChosenDeflectionDiagram(EditorView& view, const structure::BeamRecord& beam, const StationTable& t,
                                 const DiagramPicture& pic, const DiagramMessage& message = {});
// Envelopes (record 1 of CasesT1.dat / CasesT2.dat): column 2 the lower, column 8 the upper envelope.
void DrawMomentEnvelope(EditorView& view, const structure::BeamRecord& beam, const StationTable& env,
                        const DiagramPicture& pic);
void DrawShearEnvelope(EditorView& view, const structure::BeamRecord& beam, const StationTable& env,
                       const DiagramPicture& pic);

// Extremes of column 1 and of columns 2 and 8 together over rows 1..count (count below 1: the start values).
struct EnvelopeExtremes {
    float minX = 1.701412e20f, minV = 1.701412e20f, maxX = -1.701412e20f, maxV = -1.701e20f;
};
EnvelopeExtremes GetEnvelopeExtremes(int count, const StationTable& a);

// Label texts as the pictures print them (trimmed): moments and shears Int((v + 0.0005) * 100) / 100 of a value
// already in t.m or t; deflections Int((v + 0.005) * 100) / 100 of mm.
std::string ForceLabel(double v);
std::string DeflectionLabel(double v);

} // namespace beams
