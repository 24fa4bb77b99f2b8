#pragma once
// Bar-shape sketches beside the lines of a printed bar schedule: the outline of a bar as its element stores it
// (a beam's or the ribs' bar file, a column group's main bars or tie set, a footing group's bar set or pile
// bars), fitted into a box 5 cm wide and 1 cm high on the printer page, with the dimension values stored with
// its points written in vector text, and for footing bars the bar label. The sketch draws on a surface of its own
// over the printer page, which it hands to everything it draws, texts included; the printer's position is kept.
#include "platform/Printer.h"
#include "quantities/report/SteelReport.h"

#include <string>
#include <vector>

namespace quantities::report {

// One stored shape: point i has x, y (world cm, y up), a code, value 1 (the number written at it) and value 2
// (the number, from 1, of its partner point).
struct SketchShape {
    std::vector<float> x, y;
    std::vector<int> code;
    std::vector<float> value1, value2;
    int count() const { return static_cast<int>(x.size()); }
};

// The larger of the two scales that fit a world window into a viewport (world units per viewport unit), by the
// bar editor's CalcFitScale; the viewport's sizes are taken without sign. 0 when the viewport has no width or no
// height.
float FitScale(float vx1, float vy1, float vx2, float vy2, float wx1, float wy1, float wx2, float wy2);

// The sketch box and its conversions (page cm, y down; world cm, y up).
struct SketchPage {
    float vx1 = 0, vy1 = 0, vx2 = 0, vy2 = 0;   // SketchViewport: y1 upper edge, y2 lower edge
    float wx1 = 0, wy1 = 0, wx2 = 0, wy2 = 0;   // SketchWindow: y1 lower edge
    float scale = 0;                            // world cm per page cm
    float baseY = 0;                            // SketchBaseY
    bool noScale = false;                       // SketchNoScale: while one text is stroked

    // SetSketchBox: margin kind 1 gives 0.1, 2 gives 0.25 of the extents around them; textHeight is the
    // printer's height of "ADSAD".
    void setBox(float X, float Y, float xmin, float ymin, float xmax, float ymax, float w, float h, int marginKind,
                float textHeight);
    float XcmToPixl(float x) const;
    float YcmToPixl(float y) const;
    float XpixlToCm(float px) const { return wx1 + (px - vx1) * scale; }
    float YpixlToCm(float py) const { return wy1 + (vy2 - py) * scale; }
};

// The family of a shape: it picks the label-origin rule of code 4/6 texts and the order of conversion.
enum class SketchFamily { BeamBar, ColumnGroup, FootingGroup };

// A footing bar label (drawn after the dimension texts of a footing sketch).
struct FootingLabel {
    bool present = false;
    int count = 0;
    float diameter = 0, length = 0, spacing = 0;
    int yieldStress = 0;
};

// Draws one shape at (X, Y) on the printer page (cm) and puts the printer's position back; marginKind as
// SetSketchBox; textSize 0 draws no texts. False when nothing was drawn (fewer than 2 points, or all points
// at one place).
bool DrawShapeSketch(platform::Printer& printer, const SketchShape& shape, SketchFamily family, int marginKind, float X,
                     float Y, bool withTexts, const FootingLabel& label = {}, float roundup = 0,
                     SketchPage* pageOut = nullptr);

// Shapes from stored records (bytes as on disk). Point counts are bounded by what the record stores.
bool BeamBarShape(const std::vector<std::string>& records, int ironIndex, SketchShape& shape, int& origin);
bool ColumnGroupShape(const std::vector<std::string>& records, int ironIndex, SketchShape& shape, bool& mainBars);
// A footing group's bar set 1..3 (stored in the record as sets 1, 3, 2) or, when its number matches too, the pile
// bars, with the data of the bar label (bar set 3 shows no spacing; the pile-bar count rounds halves to even and is
// held to -32768..32767).
bool FootingGroupShape(const std::vector<std::string>& records, int ironIndex, SketchShape& shape, FootingLabel& label);

// The sketch source of the schedules: opens the element's shape file for each element and draws the line's bar.
class FileSketchSource : public SketchSource {
public:
    explicit FileSketchSource(std::string projectFolder) : folder_(std::move(projectFolder)) {}
    bool open(int mode, int filter, int slabNo, const std::string& elementName) override;
    bool draw(platform::Printer& printer, int mode, int filter, float x, float y, int shape, int ironIndex,
              float roundup) override;

private:
    std::string folder_;
    std::vector<std::string> records_;
};

// The records of a file of fixed-length records (count = length / record length rounded to nearest, a short
// last record completed with zero bytes); none when the file is missing. The name is found whatever its case.
std::vector<std::string> ReadRecordFile(const std::string& folder, const std::string& name, int recordLength);

} // namespace quantities::report
