/*
 * Reads the current attribute table; the pen's column is a parameter because columns 2 and 6 both
 * hold pens.
 */
#include "drawing/AttributeRows.h"

#include "drawing/DrawingGlobals.h"
#include "platform/Numbers.h"

namespace drawing {

int32_t AttributePen(int row, int column) { return platform::CLngClamped(drawing::Drawing.attributes[row][column]); }
int16_t AttributeLineType(int row) { return platform::CIntClamped(drawing::Drawing.attributes[row][4]); }

} // namespace drawing
