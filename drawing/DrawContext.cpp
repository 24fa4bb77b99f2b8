#include "drawing/DrawContext.h"

#include "drawing/FontSlots.h"
#include "state/Project.h"
#include "state/Settings.h"

namespace drawing {

namespace {

// The editor's own font, shared by no owner: the editor's contexts point at it and never free it.
std::shared_ptr<std::string> EditorFont() { return std::shared_ptr<std::string>(std::shared_ptr<std::string>(), &Fonts.currentName); }

// The values the editor holds now, on a surface; the font is the caller's to choose.
void SetEditorValues(DrawContext& c, DrawSurface* surface)
{
    c.surface = surface;
    c.fontSlot = Fonts.defaultSlot;
    c.textWidth = Fonts.generalTextSizes[1];
    c.textHeight = Fonts.generalTextSizes[2];
    c.textSizeFactor = Drawing.textSizeFactor;
    c.drawScaleFactor = Drawing.drawScaleFactor;
    c.recordExtents = Drawing.recordExtents == 1;
}

DrawContext EditorValues(DrawSurface* surface)
{
    DrawContext c;
    SetEditorValues(c, surface);
    return c;
}

} // namespace

DrawContext::DrawContext()
    : attributes(&Drawing.attributes), fontName(std::make_shared<std::string>(Fonts.currentName)),
      project{state::Project.Path, state::Project.UnitSystem, state::Settings.NonEnglishLanguage,
              state::Settings.LanguageName, state::Project.SheetName}
{}

DrawContext EditorPictureContext(DrawSurface* picture)
{
    DrawContext c;
    SetEditorPictureContext(c, picture);
    return c;
}

void SetEditorPictureContext(DrawContext& c, DrawSurface* picture)
{
    // Every member, as a fresh context filled by EditorValues holds it.
    SetEditorValues(c, picture);
    c.purpose = DetailPurpose::None;
    c.attributes = &Drawing.attributes;
    c.fontName = EditorFont();
    c.listed = true;
    c.sheet.clear();
    c.project.folder = state::Project.Path;
    c.project.unitSystem = state::Project.UnitSystem;
    c.project.nonEnglishLanguage = state::Settings.NonEnglishLanguage;
    c.project.languageName = state::Settings.LanguageName;
    c.project.sheetName = state::Project.SheetName;
}

DrawContext EditorContextOn(DrawSurface& surface)
{
    DrawContext c = EditorValues(&surface);
    c.fontName = EditorFont();
    return c;
}

DrawContext EditorValuesOn(DrawSurface& surface) { return EditorValues(&surface); }

DrawContext MeasuringContext(DrawSurface& surface) { return EditorValues(&surface); }

} // namespace drawing
