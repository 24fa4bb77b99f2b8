#pragma once
// The default drawing attributes (record 1 of DefClr.dat in the settings folder) and the first-run files a
// fresh installation needs before it can draw or plot.
#include "drawing/DrawingGlobals.h"

#include <string>

namespace drawing {

// Rows 1..46 of the factory defaults: every row 1, 1, 0.35, 1, 1, 1, 0.35, 0.2, 0.2; the draw flag off in the
// rows of the located-detail outlines and the few elements that start hidden.
void FactoryDrawAttributes(AttributeTable& table);

// Fills rows 1..46 with the factory defaults and then from DefClr.dat; a missing or empty file is written
// with the defaults. A settings folder that cannot be written leaves the defaults in the table.
void LoadDefaultDrawAttributes(AttributeTable& table);
void LoadDefaultDrawAttributesFrom(const std::string& generalFolder, AttributeTable& table);
// Writes rows 1..46 into record 1 of DefClr.dat, keeping the record's other fields.
void SaveDefaultDrawAttributes(const AttributeTable& table);
void SaveDefaultDrawAttributesTo(const std::string& generalFolder, const AttributeTable& table);

// First start: writes Pens.dat and DefClr.dat into the settings folder when they are missing or empty, and
// loads the pen table and drawing::Drawing.attributes from them. Returns false when the folder cannot be written (the
// tables then hold the factory defaults all the same).
bool EnsureDrawingDefaults(const std::string& generalFolder);

} // namespace drawing
