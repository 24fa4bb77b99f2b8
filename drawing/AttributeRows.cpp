#include "drawing/AttributeRows.h"

#include "drawing/DrawingGlobals.h"
#include "platform/Numbers.h"

namespace drw {

int32_t AttributePen(int row, int column) { return rt::CLngClamped(drw::Drawing.attributes[row][column]); }
int16_t AttributeLineType(int row) { return rt::CIntClamped(drw::Drawing.attributes[row][4]); }

} // namespace drw
