// The panel visibility of the beam editor, the load position presets and box values.
#include "beams/EditorPanels.h"

#include "platform/Numbers.h"


namespace beams {

namespace {
constexpr int PromptBase = 503;   // FormPrompts(k) is GNRL line 503 + k
}

// Starts from the default PanelVisibility and sets only what the current tab needs, so an unknown
// tab returns the defaults. Modes 1 and 3 open the edit boxes; mode 2 leaves them closed.
PanelVisibility PanelsFor(const PanelInputs& in)
{
    PanelVisibility v;
    const bool editing = in.mode == 1 || in.mode == 3;
    switch (in.tab) {
    case 1: {
        v.jointPanel = true;
        const bool support = in.jointKind == 2 || in.jointKind == 3;
        v.lengthBox = support ? LengthBoxPlace::SupportPanel : LengthBoxPlace::JointPanel;
        // In mode 3 a joint kind other than 2 or 3 gets neither this check nor the change button,
        // only the focus on the length box.
        v.allCheck = in.mode == 2 || (support && in.mode == 3);
        v.changeButton = support && in.mode == 3;
        if (editing && support) {
            v.supportPanel = true;
            v.focus = PanelFocus::JointName;
        } else if (editing) {
            v.focus = PanelFocus::LengthBox;
        }
        break;
    }
    case 2:
        v.spanPanel = true;
        // A shape outside 1 to 4 leaves the section panel and the focus at their defaults.
        if (editing && in.spanShape >= 1 && in.spanShape <= 4) {
            v.sectionPanel = in.spanShape;
            v.focus = PanelFocus::SectionFirstBox;
        }
        v.allCheck = true;
        v.spanLength = in.mode == 3;
        v.changeButton = in.mode == 3;
        break;
    case 3:
        v.loadPanel = true;
        if (in.loadKind == 1 || in.loadKind == 3) v.lengthBox = LengthBoxPlace::LoadPanel;
        if (editing) {
            v.unitLine = PromptBase + (in.loadKind == 2 ? 59 : 60);
            v.loadValues = true;
            v.secondLoadValue = in.loadModeCopy != 1;
            v.focus = PanelFocus::LoadValue;
        }
        v.allCheck = in.mode == 2 || in.loadKind == 2;
        v.changeButton = in.mode == 3;
        break;
    default:
        break;
    }
    return v;
}

// Each successful call steps to the next of three positions; the caller keeps the counter between
// calls.
std::string LoadPositionPreset(const structure::BeamRecord& beam, int span, int loadKind, int& counter)
{
    // Refused input returns an empty text and leaves the counter alone. The span must lie below
    // the joint count because the width at joint span + 1 is read next.
    if (loadKind == 2 || span < 1 || span >= beam.JointCount || span > structure::MaxBeamJoints - 1) return {};
    ++counter;
    const double L = beam.SpanLength(span), w1 = beam.SupportWidth(span), w2 = beam.SupportWidth(span + 1);
    double v = 0;
    switch (counter) {
    // With L = 500, w1 = 40 and w2 = 30, load kind 1 gives 1, 240, 465 and kind 3 gives -20, 240,
    // 480.
    case 1: v = loadKind == 1 ? 1 : -w1 / 2; break;
    case 2: v = (L - w1 / 2) / 2; break;
    default: v = loadKind == 1 ? L - w1 / 2 - w2 / 2 : L - w1 / 2; break;
    }
    // After the third position the count restarts, so the next call gives the first again.
    if (counter > 2) counter = 0;
    std::string t = platform::Str(static_cast<float>(v));
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

float BoxValue(std::string_view text) { return static_cast<float>(platform::Val(text)); }

} // namespace beams
