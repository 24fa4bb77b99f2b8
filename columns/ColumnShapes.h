#pragma once
// The pictures of the seven column section kinds (1 rectangle, 2 circle, 3 tee, 4 L, 5 to 7 further kinds) with
// the letters of the dimensions a..e each kind uses, read from the line drawings of Pictures/ColumnShapes.txt
// in the program folder and painted into an image for the forms and the reports.
#include <QImage>
#include <QSize>

#include <string>
#include <vector>

namespace columns {

struct ShapeDrawing {
    struct Item {
        enum class Kind { Poly, Circle, Arc, Line, Dim } kind = Kind::Line;
        std::vector<double> values;
        char letter = ' ';
    };
    int kind = 0;
    std::vector<Item> items;
    // The dimension letters in the order the drawing gives them.
    std::string letters() const;
};

// Every drawing of the file (kinds in file order); none when the file is missing.
std::vector<ShapeDrawing> ReadShapeDrawings(const std::string& path);
std::string ColumnShapesPath();   // state::Program.Path + "/Pictures/ColumnShapes.txt"

// The picture of kind 1..7 (0 read as 1) at the given size, white background; a blank picture for a kind the
// file does not hold.
QImage ColumnShapePicture(int kind, QSize size);

} // namespace columns
