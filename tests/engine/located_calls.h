#pragma once
// Calls of the located kinds as a test makes them by hand, and their drawing through the kinds' table, as the
// sheet's redraw, the plot and the Locate commands reach it.
#include "details/LocatedItems.h"

// The call of a section kind (11, 16, 17, 18) with the arguments its drawing takes (a neck's flag set).
inline details::LocatedCall SectionCall(int16_t kind, const details::SectionArgs& args)
{
    details::LocatedCall c;
    c.kind = kind;
    if (details::SectionArgs* s = details::SectionOf(c)) *s = args;
    if (kind == sheets::records::KindNeckSection) c.column.neckFlag = 1;
    return c;
}

// The section arguments of a section kind's call, from its fields as a sheet item keeps them.
inline details::SectionArgs SectionArgsOf(float x, float y, const std::string& slab, const std::string& element,
                                          int16_t index, const std::string& label, float cut, float height,
                                          float width, float scale, int16_t fontSlot)
{
    details::SectionArgs a;
    a.originX = x;
    a.originY = y;
    a.slabName = slab;
    a.elementName = element;
    a.index = index;
    a.label = label;
    a.cutPosition = cut;
    a.outHeight = height;
    a.outWidth = width;
    a.scale = scale;
    a.fontSlot = fontSlot;
    return a;
}

// The call drawn by its kind's entry of the table, for the screen (and the Locate commands), or for the plot.
inline void DrawLocated(const drawing::DrawContext& draw, details::LocatedCall& call)
{
    details::LocatedKindOf(call.kind)->draw(draw, call);
}
inline void PlotLocated(const drawing::DrawContext& draw, details::LocatedCall& call)
{
    details::LocatedKindOf(call.kind)->plot(draw, call);
}
