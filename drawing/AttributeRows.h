#pragma once
// The rows of a drawing-attribute table (drawing::Drawing.attributes and a sheet's attribute set) by what they govern:
// one row per kind of sheet item, per placed detail's outline and per element of a detail drawing. Columns
// stay numbers (1 draw flag, 2 pen, 3 width, 4 line type, 5 text flag, 6 text pen, 7 text stroke width,
// 8 character width, 9 character height). Rows 5, 6 and 13 govern no item of their own on a sheet. A name
// reads drawing::AttrRow::Texts and stands for its row number wherever a row is taken.
#include <cstdint>

namespace drawing::AttrRow {

enum Row : int16_t {
    General = 1,            // column 1: the rotation of the whole plot
    SheetFrame = 2,
    TitleBlocks = 3,
    FrameText = 4,          // the line of text along the plotted sheet frame
    Spare5 = 5,
    Spare6 = 6,             // its width is the symbol editor's working width
    Texts = 7,
    Symbols = 8,
    Images = 9,
    NorthArrow = 10,
    Notes = 11,
    BeamElevations = 12,    // placed beam elevations: their class's fallback width on screen, their plot switch
    SlabNameInTitles = 13,

    // Beam elevation drawing.
    ElevationLabel = 14,        // the drawing label and its scale
    ElevationTitle = 15,        // the beam's title, underlined
    ElevationChain = 16,        // the dimension chain; off, the section labels go with it
    ElevationCutMarks = 17,
    ElevationJoints = 18,       // the joint axes and support faces
    ElevationStirrupLine = 19,
    ElevationBarFigures = 20,   // the lengths written along the bars
    ElevationBarLabels = 21,
    ElevationBars = 22,
    ElevationOutline = 23,      // the outline of a placed beam elevation
    ElevationJointNames = 24,
    ElevationSectionLabels = 25,

    // Beam, rib and main-rib sections.
    SectionConcrete = 26,
    SectionTitle = 27,
    SectionStirrupLabels = 28,  // stirrup and mesh labels
    SectionStirrups = 29,
    SectionDimensions = 30,
    SectionBarLabels = 31,      // the main bars' labels and leaders
    SectionOutline = 32,        // the outline of a placed beam, rib or main-rib section

    // Column and column-neck sections.
    ColumnConcrete = 33,
    ColumnTitle = 34,
    ColumnTieLabels = 35,
    ColumnTies = 36,
    ColumnDimensions = 37,
    ColumnBarLabels = 38,       // the main bars' label and its leader
    ColumnOutline = 39,         // the outline of a placed column section

    // Footing sections.
    FootingConcrete = 40,       // also the marks' pen
    FootingTitle = 41,
    FootingBarLabels = 42,
    FootingBars = 43,
    FootingDimensions = 44,
    FootingLabelLeaders = 45,
    FootingOutline = 46,        // the outline of a placed footing section
};

} // namespace drawing::AttrRow

namespace drawing {

// A value of the current attribute table (drawing::Drawing.attributes) as a pen (Long) or line type (Integer),
// rounded half to even.
int32_t AttributePen(int row, int column);
int16_t AttributeLineType(int row);

} // namespace drawing
