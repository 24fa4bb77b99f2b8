/*
 * Builds the text label of a bar group and loads the sheet editor's settings from the project
 * folder. The two jobs are independent: the label depends on its arguments, the language setting
 * and the prompt table, while the reader replaces the shared ProjSet as a whole.
 */
#include "drawing/GraphicsServices.h"

#include "drawing/DrawingGlobals.h"
#include "drawing/Transforms.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"

#include <algorithm>
#include <cmath>

namespace drawing {

namespace {
// An index past the end gives an empty text, so a short prompt table just leaves that part out of
// a label.
std::string Prompt(const state::PromptArray& p, std::size_t k) { return k < p.size() ? p[k] : std::string(); }
} // namespace

// The limit belongs to the upper class: 3499 gives 182, 3500 gives 181.
int16_t GetBarSymbolChar(int16_t yieldStress) { return yieldStress < 3500 ? 182 : 181; }

void FormatBarLabel(int16_t count, float diameter, int16_t groupCount, float length, int16_t markNumber,
                    const std::string&, std::string& label, int16_t positionCode, int16_t yieldStress, float spacing,
                    bool countWithSpacing)
{
    const bool rtl = state::Settings.NonEnglishLanguage == 1;
    const char sign = static_cast<char>(GetBarSymbolChar(yieldStress));

    std::string p;
    // Positions 1 to 3 take prompts 33 to 35; any position outside 1 to 4 leaves the text empty.
    if (positionCode >= 1 && positionCode <= 3) p = Prompt(state::Prompts.Graphics, 32 + static_cast<std::size_t>(positionCode));
    else if (positionCode == 4) p = "BF";
    p = platform::Trim(p);
    if (p == "-") p.clear();
    if (!rtl && positionCode > 0 && !p.empty()) p = "(" + p + ")";

    // Bars given by spacing show 1 in place of their count unless countWithSpacing is set: 12 bars
    // at spacing 20 are written as 1, followed later by the @ part.
    const long n = spacing > 0 && !countWithSpacing ? 1 : count;
    label = platform::IntText(n) + sign + platform::NumText(diameter);
    if (groupCount > 1) label = platform::IntText(groupCount) + "X" + "(" + label + ")";
    if (spacing > 0) label += " @" + platform::NumText(spacing) + " ";
    label += std::string(" ") + "L=" + platform::NumText(length);

    std::string m;
    if (markNumber > 0) {
        const std::string word = platform::Trim(Prompt(state::Prompts.Graphics, 36));
        const std::string number = platform::IntText(markNumber);
        m = rtl ? number + word : word + number;
        if (!rtl) m = "(" + m + ")";
    }
    // Right-to-left labels put position and mark into one shared pair of brackets, position first.
    // Otherwise each already has its own brackets and the mark comes first.
    if (rtl) {
        if (!p.empty() || !m.empty()) {
            if (!m.empty()) m = " " + m;
            label += " (" + p + m + ")";
        }
    } else {
        if (!m.empty()) label += " " + m;
        if (!p.empty()) label += " " + p;
    }
}

void ReadProjSet()
{
    // Resets before the file check, so a project without the file gets defaults and not the values
    // of the one read before.
    ProjSet = SheetEditorSettings{};
    const std::string path = state::Project.Path + "/PROJSET.DAT";
    if (state::Project.Path.empty() || !platform::FileExists(path)) return;
    const int fileNo = platform::FreeFile();
    platform::OpenInput(fileNo, path);
    platform::ScopedFile closer(fileNo);
    // Each reader takes the next line when there is one; a value that is not a number keeps its default.
    auto next = [&](auto& target) {
        // False means only that the lines ran out. A line that is not numeric is still used up and
        // returns true, which keeps later values matched to their lines.
        if (platform::Eof(fileNo)) return false;
        const std::string line = platform::LineInput(fileNo);
        if (!platform::IsNumeric(line)) return true;
        using T = std::remove_reference_t<decltype(target)>;
        const double v = platform::Val(line);
        // A plain cast of a double outside the int16_t range would be undefined.
        if constexpr (std::is_same_v<T, int16_t>) target = platform::CIntClamped(v);
        else target = static_cast<T>(v);
        return true;
    };
    SheetEditorSettings& s = ProjSet;
    // The order of these reads is the file's format; a file that ends early leaves the remaining
    // settings at their defaults.
    if (!next(s.inputMode)) return;
    if (!next(s.generalTextSizes[1]) || !next(s.generalTextSizes[2])) return;
    if (!next(s.furtherSizes[1]) || !next(s.furtherSizes[2])) return;
    if (!next(s.snapToggle) || !next(s.toggleS59)) return;
    // The result is kept so the clamp runs even when the file ends here. A stored 0 becomes 1 and
    // 40 becomes 15.
    const bool slotRead = next(s.defaultFontSlot);
    // Font slots run 1..15; the captions index the slot table with this one.
    s.defaultFontSlot = std::clamp<int16_t>(s.defaultFontSlot, 1, 15);
    if (!slotRead) return;
    for (int i = 1; i <= 4; ++i)
        if (!next(s.pointInput[static_cast<std::size_t>(i)])) return;
    if (!next(s.furtherIntegers[1])) return;
    next(s.furtherIntegers[2]);
}

} // namespace drawing
