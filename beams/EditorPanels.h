#pragma once
// What the beam editor's panels show for the tab, the editing mode and the chosen kinds: one function decides
// which panels, boxes, check boxes and change buttons are visible, where the shared length box sits and which box
// takes the focus; the window applies it after every change of tab, mode or kind. Also the Page Down position
// presets of the load panel and the value of a typed box.
#include "structure/BeamRecord.h"

#include <string>
#include <string_view>

namespace beams {

enum class LengthBoxPlace { Unchanged, JointPanel, SupportPanel, LoadPanel };
enum class PanelFocus { None, JointName, LengthBox, SectionFirstBox, LoadValue };

struct PanelInputs {
    int tab = 1;            // 1 joints, 2 spans, 3 loads
    int mode = 1;           // 1 add, 2 delete, 3 change
    int jointKind = 2;      // 1 free, 2 support, 3 spring
    int spanShape = 1;      // 1..4
    int loadKind = 2;       // 1 concentrated, 2 uniform, 3 triangle
    int loadModeCopy = 1;   // 1 one load case
};

struct PanelVisibility {
    bool jointPanel = false, spanPanel = false, loadPanel = false;
    bool supportPanel = false;      // name, width, fixity
    bool loadValues = false;        // the value boxes
    bool secondLoadValue = false;   // the second value and the two value labels (dead and live apart)
    int sectionPanel = 0;           // 1..4 the shape's panel, 0 none
    bool allCheck = false;          // the tab's apply-to-all check box (shown cleared)
    bool changeButton = false;      // the tab's change button
    bool spanLength = false;        // the clear-length tick, label and box
    LengthBoxPlace lengthBox = LengthBoxPlace::Unchanged;
    int unitLine = 0;               // GNRL line of the load unit caption, 0 unchanged
    PanelFocus focus = PanelFocus::None;
    bool operator==(const PanelVisibility&) const = default;
};

// The panels of a tab in a mode.
PanelVisibility PanelsFor(const PanelInputs& in);

// The Page Down presets of the load position box for span `span` of the beam: the counter (kept by the caller,
// starting at 0) goes up by one and picks the text; after the third it starts again. Concentrated loads: 1, half
// of the span from its left joint's face, the far support face; triangles: the left joint's centre, half the
// span, the right joint's centre. Empty (counter unchanged) for a uniform load or no span.
std::string LoadPositionPreset(const structure::BeamRecord& beam, int span, int loadKind, int& counter);

// The value of a box: the leading decimal number of its text, 0 when none.
float BoxValue(std::string_view text);

} // namespace beams
