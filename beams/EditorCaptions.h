#pragma once
// Which prompt line gives each caption and tool tip of the beam editor window. The window sets them when it
// loads (its prompt list is GNRL lines 504..643: entry k is line 503 + k); one caption comes from the general
// prompts (GLBLPRM).
#include <vector>

namespace beams {

struct EditorCaption {
    const char* control;   // the control's name; a control array names its index
    int index;             // index in its control array, 0 for a single control
    bool toolTip;          // the tool tip, else the caption
    int line;              // line of the prompt block
    bool general = false;  // a line of GLBLPRM instead of GNRL
};

const std::vector<EditorCaption>& EditorCaptions();

} // namespace beams
