#pragma once
// Tests: a surface shown as the sheet editor's picture for the life of the object, then the previous one back.
#include "drawing/Targets.h"

class PictureScope {
public:
    explicit PictureScope(drawing::DrawSurface* surface) : previous_(drawing::SheetPicture()) { drawing::SetSheetPicture(surface); }
    ~PictureScope() { drawing::SetSheetPicture(previous_); }
    PictureScope(const PictureScope&) = delete;
    PictureScope& operator=(const PictureScope&) = delete;

private:
    drawing::DrawSurface* previous_;
};
