#include "details/FootingSection.h"

namespace details {

// Combined footings and pile caps get their own drawers; until then their groups draw (and measure) nothing.
void DrawCombinedFootingSection(const FootingFile&, SectionArgs&) {}
void DrawPileCapSection(const FootingFile&, SectionArgs&) {}

} // namespace details
