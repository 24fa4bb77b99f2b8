#pragma once
// Tests: a surface shown as the sheet editor's picture for the life of the object, then the previous one back.
#include "drawing/Targets.h"

class PictureScope {
public:
    explicit PictureScope(drw::DrawSurface* surface) : previous_(drw::SheetPicture()) { drw::SetSheetPicture(surface); }
    ~PictureScope() { drw::SetSheetPicture(previous_); }
    PictureScope(const PictureScope&) = delete;
    PictureScope& operator=(const PictureScope&) = delete;

private:
    drw::DrawSurface* previous_;
};
