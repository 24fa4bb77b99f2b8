#pragma once
// The bar editor's engine, without any window: the view of the beam elevation (cm <-> picture twips, fit
// scale), the one-bar dialog's template grammar and area rule, picking the nearest bar or section, the edit
// operations on a beam's bar file (each change written at once, then the provided areas summed again), the
// elevation drawing onto a drawing::DrawSurface and the pointer-input mailbox of a waiting edit step.
//
// World units are the beam's bar-drawing units (cm / HorizontalBarScale across, cm / VerticalBarScale up), in
// which a BarRecord stores its Points; the picture is in twips, y downwards.
#include "beams/BarRecord.h"
#include "drawing/DrawSurface.h"
#include "drawing/LabelPlacer.h"
#include "structure/BeamRecord.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace beams::bareditor {

// ---- view -------------------------------------------------------------------------------------------------
struct View {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;            // PictureRect (twips)
    float xmin = 0, ymin = 0, xmax = 0, ymax = 0;    // CurrentWindow (world)
    float scaleX = 1, scaleY = 1, fitScale = 1;      // world units per twip

    // A scale of exactly 0 is first set to 1 and kept.
    float xToPicture(float x);
    float xFromPicture(float p);
    float yToPicture(float y);
    float yFromPicture(float p);
    float lengthToPicture(float d) const { return fitScale != 0 ? d / fitScale : d; }
};

// The larger of the two scales that fit the window into the picture becomes ScaleX = ScaleY = FitScale. A
// picture rectangle of no width or height keeps the scales as they were.
void CalcFitScale(View& v);

// Widens a world window by `part` of its width left and right and of its height below and above.
void ReduceFromZoom(float part, float& xmin, float& ymin, float& xmax, float& ymax);

// A zoom window from two corners in any order; false when they share an x or a y or lie closer than 0.5 world
// units (the picking starts again).
bool ZoomCorners(float ax, float ay, float bx, float by, float& xmin, float& ymin, float& xmax, float& ymax);

// Scroll-bar maximum of a picture dimension: the dimension rounded, at most 32000.
int ScrollMaximum(float pictureSize);

// ---- the one-bar dialog ---------------------------------------------------------------------------------
struct FieldTemplate {
    int kind = 1;          // 1 number; any other kind is text
    int decimals = 0;
    int maxChars = 10;
    double minimum = 0;
    double maximum = 1e36;
};
// "1,05.1,@1:.1,@2:99999.9" -> kind 1, 1 decimal, 7 characters, 0.1 .. 99999.9. An empty template keeps the
// defaults and the kind of the field parsed before it.
FieldTemplate ParseFieldTemplate(const std::string& tmpl, int previousKind = 1);
// Val: the number at the start of a text (blanks skipped; 0 when none).
double Val(const std::string& text);
// Str: a number with one leading blank when not negative, no zero before the point (0.1 -> " .1").
std::string Str(double v);
// Right-aligns a number text in `width` characters with `decimals` decimals (cut, not rounded).
std::string FixRightMargin(const std::string& text, int width, int decimals);
// Whether a typed character may enter a box holding `text` (the replace-on-typing step is the caller's).
bool KeyAccepted(const std::string& text, char key, const FieldTemplate& t);
// The count of bars of the new diameter that keeps at least the initial area (kept within 1..9999); 0 for a
// diameter not above 0.
int CountKeptToArea(float initialArea, float diameter);
// The OK gate: count >= 1, diameter >= 2, length > 0 and, with four fields, spacing > 0.
bool OneBarOkAllowed(double count, double diameter, double length, double spacing, int fieldCount);
// Str(Int(A x 100) / 100) of the area of count bars of a diameter (0 when either is 0).
std::string AreaText(int count, float diameter);

// ---- picking ----------------------------------------------------------------------------------------------
struct Pick {
    long record = 0;            // 0: nothing picked
    int index = 0;              // picked point (modes 1, 2) or the section's first point (mode 3)
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // mode 3: the section's ends
    BarRecord bar;
};
// Nearest live bar of origin 1 (records numbered from 1 in file order): mode 1 points 1..n-1, mode 2 points
// 1..n, mode 3 sections whose foot of the perpendicular lies on them. Ties keep the first met.
Pick GetNearestIron(const std::vector<BarRecord>& bars, int mode, float x, float y);

// ---- edit operations on one record ------------------------------------------------------------------------
// The section j..j+1 of a bar takes the length `lengthCm` (k: cm per horizontal unit): points move by the
// point codes; leg figures and the bar length are recomputed (length rounded to roundStep when the beam has
// more than one span) and the figures fitted to that length (FitSegmentFigures). False (the bar unchanged) when the section keeps its length or its codes reach
// outside the bar.
bool SectionKeepsLength(const BarRecord& bar, int j);
bool ChangeSectionLength(BarRecord& bar, int j, float lengthCm, float k, int spanCount, float roundStep);
// Moves every point of a bar by dy world units.
void ShiftBar(BarRecord& bar, float dy);
// Count of the second bar's diameter that carries the areas of both bars (next whole number above).
int UniteCount(int c1, float d1, int c2, float d2);

// Undo stack of one run of the delete: at most 100 record numbers; push refuses the 101st.
class UndoStack {
public:
    static constexpr int Capacity = 100;
    bool push(long record);
    long pop();   // 0 when empty
    int depth() const { return static_cast<int>(items_.size()); }
private:
    std::vector<long> items_;
};

// ---- edit operations on the current beam's bar file (state::Project.SlabName, state::Project.BeamName) --------------------
// Each writes at once; `areas` then sums the provided steel into beam record beamRecordNo (CalcBeamIronAreas).
// False when the file could not be opened, read or written (nothing else is changed then).
bool ReadBarFile(std::vector<BarRecord>& bars);
bool WriteBarRecord(long recordNo, const BarRecord& bar, int beamRecordNo, bool areas);
// Appends after the last record; recordNo gets the new number.
bool AppendBarRecord(const BarRecord& bar, long& recordNo, int beamRecordNo);
// Sets the flag of a record ("0" delete, "1" undo).
bool SetBarFlag(long recordNo, char flag, int beamRecordNo);
bool ChangeBarValues(long recordNo, int count, float diameter, float length, float spacing, int beamRecordNo);
// The unite: record second takes count, diameter, length and spacing; record first is freed.
bool UniteBars(long first, long second, int count, float diameter, float length, float spacing, int beamRecordNo);

// ---- the elevation ---------------------------------------------------------------------------------------
struct Elevation {
    float hScale = 50, vScale = 50;       // cm per unit (50 when the record holds 0)
    float width = 0, height = 0, left = 1, top = 1;
    std::vector<float> jointX;            // 1..n (element 0 unused)
    float xl = 0, xr = 0, ybot = 0, ydim = 0, yaxis = 0;
    std::vector<int> deficientSpans, deficientJoints;
};
Elevation ElevationLayout(const structure::BeamRecord& beam);

// One text of the elevation: anchor in world units, rotation in degrees, justification code (5, 11, 14, 16),
// pen and the attribute row whose sizes it takes.
struct Label {
    std::string text;
    float x = 0, y = 0, rotation = 0;
    int justification = 14;
    int pen = 7;
    int row = 16;
};
using AttributeRows = std::array<std::array<float, 10>, 51>;
// The insertion point of a text set by its justification code (left to right, codes 1..19: 1-3 start, 4-6
// centre, 7-9 end on, above and below the baseline; 11..19 the same grid with a half character of margin):
// the anchor moved along the baseline and across it, from the text's length (characters x w) and height h,
// turned by the rotation (degrees). An empty text keeps the anchor.
QPointF LabelOrigin(int code, float x, float y, float rotation, const std::string& text, float w, float h);
// What the labels of a picture's last redraw asked and where they went, and the boxes of the texts measured for it:
// a redraw that asks the same in the same sizes and fonts (the picture painted again, scrolled or zoomed) takes the
// same places without looking for them again, and a text already measured is not measured again. A window keeps
// one for its picture; it only spares work, every answer is the one placing afresh gives.
struct LabelMemory {
    struct Setting {
        AttributeRows sizes{};
        int fontSlot = 0;
        float textSizeFactor = 0;
        std::array<std::string, 16> fonts;
        bool operator==(const Setting&) const = default;
    } setting;
    // One label asked: a text (and a mark's ring when mark).
    struct Ask {
        std::string text;
        float x = 0, y = 0, rotation = 0;
        int just = 0, row = 0;
        float cx = 0, cy = 0, r = 0;
        bool mark = false;
        bool operator==(const Ask&) const = default;
    };
    std::vector<Ask> asks;
    std::vector<drawing::LabelOffset> answers;
    std::vector<drawing::LabelPlacer::Outcome> outcomes;   // of each ask, as the placer came to it
    struct TextKey {
        std::string text;
        float width = 0, height = 0, rotation = 0;
        int16_t slot = 1;
        auto operator<=>(const TextKey&) const = default;
    };
    struct Measured {
        bool known = false, empty = true;
        drawing::LabelBox box;   // about the text's insertion point
    };
    std::map<TextKey, Measured> measured;
};

// Pens are taken through `penColor` (number -> colour) and texts handed to `text` (drawn with vector text by
// the window); `toScreen` gives the picture point (twips) of a world point for the tick markers; the title's
// kind word comes from `global` (state::Prompts.Global) with font slot 1; `memory`, when given, the labels of the
// picture's last redraw. Returns the layout, with the spans and joints whose provided area is below the required
// one.
Elevation DrawBeamIron(drawing::DrawSurface& surface, const structure::BeamRecord& beam,
                       const std::vector<BarRecord>& bars, const AttributeRows& attrs,
                       const std::function<platform::Color(int)>& penColor, const std::function<void(const Label&)>& text,
                       const std::function<QPointF(float, float)>& toScreen = {}, int fontSlot = 1,
                       const std::function<std::string(int)>& global = {}, LabelMemory* memory = nullptr);
// The polylines of marker kind `kind` (1..21) of DrawFixSymbol in picture units about the marker's point (y
// downwards); `po` the size factor of kinds 13 to 15. Circles (kinds 7, 10, 11) come back as a radius with
// `filled`; kind 17 (one pixel) as a single point. Any other kind draws nothing.
struct Marker {
    std::vector<std::vector<QPointF>> lines;
    double circleRadius = 0;
    bool filled = false;
    bool pixel = false;
};
Marker FixSymbol(int kind, int po);
// The title's kind word: state::Prompts.Global 93 (beam), 94 (rib) and 105 (the third kind) with the default font slot
// 1; empty for other slots and kinds.
std::string TitleText(const structure::BeamRecord& beam, int fontSlot, const std::function<std::string(int)>& global);
// Shortest decimal form of a value ("350", "12.5").
std::string ShortNumber(double v);
// The message of the area check: each span and joint whose bars give less steel than the design needs there, in
// a sentence with the figures (SteelShortfallLines), one a line; empty when there is none.
std::string AreaWarning(const structure::BeamRecord& beam);

// The readout of the coordinate boxes: Fn writes v in the general form (a blank before a value of 0 or more, no
// zero before the point) and keeps exactly n figures after the point, cut, not rounded.
std::string Fn(double v, int n);
struct Readout {
    std::string x, y, length, angle;
};
// x, y the point; with a base point (band true) also the length and the angle in [0, 360) from it.
Readout PointReadout(float x, float y, bool band, float baseX, float baseY, float factor = 1);
// A typed length and angle (degrees) from the last point.
void PointFromLengthAngle(float lastX, float lastY, float length, float angleDegrees, float& x, float& y);

// ---- pointer input: the one-slot mailbox of a waiting step ---------------------------------------------------
enum EventKind { EvNone = 0, EvMove = 1, EvPoint = 2, EvTool = 3, EvZoom = 5, EvTyped = 6, EvPickMode = 7,
                 EvLeave = 8, EvModeStarted = 10, EvModeChosen = 11, EvStop = 12, EvCtrlPoint = 13 };
struct Mailbox {
    int kind = 0;
    bool pending = false;
    float x = 0, y = 0;      // pointer, picture units
    int key = 0;             // 32 point, 13 Enter, 27 Esc, 17 Ctrl point
    int stopRequest = 0;
    // A move is dropped while an event is pending; every other event replaces the pending one.
    void postMove(float px, float py);
    void postPoint(float px, float py, int k);
    void post(int k);
    // Takes the pending event (kind 0 when none).
    Mailbox take();
};
// What a waiting step does with a taken event: the status of TrackPointer (1 point or function, 0 nothing /
// a move to follow, -1 cancelled or view change), the key (27 ends the step) and drawing::Redraw.stopRequest as it becomes.
struct TrackResult {
    int status = 0;
    int key = 0;
    int function = 0;
    bool returns = false;    // the tracking returns to the step
};
TrackResult TrackEvent(const Mailbox& event, int& stopRequest, int& pickMode, const std::string& allowedPickModes,
                       int snapMode);

} // namespace beams::bareditor
