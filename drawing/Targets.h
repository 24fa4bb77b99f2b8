#pragma once
// The sheet editor's picture, registered by its window while it lives (SheetPictureWidget) and handed on by the
// editor's own calls. Nothing else is registered here: every other picture (a plot, the bar editor's, a bar
// sketch's printer page, a measure) is owned by its caller and handed down as a surface.
#include "drawing/DrawContext.h"
#include "drawing/DrawSurface.h"

namespace drawing {

// The sheet editor's picture (null while no editor window shows one).
DrawSurface* SheetPicture();
void SetSheetPicture(DrawSurface* surface);
// The editor's context on its picture as it stands (the picture may be none): listed, recording extents and
// sized as the editor holds them now.
DrawContext SheetPictureContext();

} // namespace drawing
