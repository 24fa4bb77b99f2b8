#include "details/FootingSection.h"

namespace details {

// Combined footings get their own drawer; until then their groups draw (and measure) nothing.
void DrawCombinedFootingSection(const FootingFile&, SectionArgs&) {}

} // namespace details
