/*
 * Draws a picture of a column section from a text file of drawing commands. ReadShapeDrawings
 * turns the file into one list of items per SHAPE line, and ColumnShapePicture caches those lists,
 * picks the one for the requested kind and paints its items in file order. Coordinates in the file
 * refer to a 100 x 100 square, which is scaled and centred in the image.
 */
#include "columns/ColumnShapes.h"

#include "platform/Paths.h"
#include "state/Program.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <fstream>
#include <sstream>

namespace columns {

std::string ShapeDrawing::letters() const
{
    std::string out;
    for (const Item& i : items)
        if (i.kind == Item::Kind::Dim) out += i.letter;
    return out;
}

// Items belong to the latest SHAPE line, so any that come before the first one are dropped. Blank
// lines, lines starting with # and unknown commands are skipped, and a file that cannot be opened
// gives an empty list.
std::vector<ShapeDrawing> ReadShapeDrawings(const std::string& path)
{
    std::vector<ShapeDrawing> out;
    std::ifstream in(platform::ResolvePath(path));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string cmd;
        if (!(words >> cmd) || cmd[0] == '#') continue;
        if (cmd == "SHAPE") {
            ShapeDrawing d;
            words >> d.kind;
            out.push_back(d);
            continue;
        }
        if (out.empty()) continue;
        ShapeDrawing::Item item;
        if (cmd == "POLY") item.kind = ShapeDrawing::Item::Kind::Poly;
        else if (cmd == "CIRCLE") item.kind = ShapeDrawing::Item::Kind::Circle;
        else if (cmd == "ARC") item.kind = ShapeDrawing::Item::Kind::Arc;
        else if (cmd == "LINE") item.kind = ShapeDrawing::Item::Kind::Line;
        else if (cmd == "DIM") item.kind = ShapeDrawing::Item::Kind::Dim;
        else continue;
        std::string word;
        while (words >> word) {
            char* end = nullptr;
            double v = std::strtod(word.c_str(), &end);
            // A word is a number only if strtod consumes all of it. "DIM 10 95 90 95 a" thus
            // yields four values and the letter a; other words are ignored.
            if (end && *end == '\0') item.values.push_back(v);
            else if (item.kind == ShapeDrawing::Item::Kind::Dim && word.size() == 1) item.letter = word[0];
        }
        out.back().items.push_back(item);
    }
    return out;
}

std::string ColumnShapesPath() { return state::Program.Path + "/Pictures/ColumnShapes.txt"; }

QImage ColumnShapePicture(int kind, QSize size)
{
    if (kind == 0) kind = 1;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    static std::vector<ShapeDrawing> drawings;
    static std::string loadedFrom;
    // The file is read on the first call and again only when the program path changes, so edits
    // made to it meanwhile do not show.
    if (loadedFrom != ColumnShapesPath()) {
        drawings = ReadShapeDrawings(ColumnShapesPath());
        loadedFrom = ColumnShapesPath();
    }
    const ShapeDrawing* d = nullptr;
    // The loop does not stop at a match, so the last drawing of a kind wins if the file repeats
    // it.
    for (const ShapeDrawing& s : drawings)
        if (s.kind == kind) d = &s;
    if (!d) return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the scale, which keeps proportions. A 200 x 100 image gives scale 1,
    // ox = 50 and oy = 0, so x = 10 lands at pixel 60.
    const double scale = std::min(size.width(), size.height()) / 100.0;
    const double ox = (size.width() - 100 * scale) / 2, oy = (size.height() - 100 * scale) / 2;
    auto at = [&](double x, double y) { return QPointF(ox + x * scale, oy + y * scale); };
    QPen outline(QColor(0, 0, 128), std::max(1.5, scale * 1.2));
    QPen dims(QColor(128, 0, 0), 1);
    QFont font("Courier New");
    font.setPixelSize(std::max(9, static_cast<int>(scale * 11)));
    font.setBold(true);
    p.setFont(font);
    for (const ShapeDrawing::Item& i : d->items) {
        const std::vector<double>& v = i.values;
        switch (i.kind) {
        case ShapeDrawing::Item::Kind::Poly: {
            // Items with too few values are skipped here and in the cases below; an odd value at
            // the end of a polygon is ignored.
            if (v.size() < 4) break;
            QPolygonF poly;
            for (std::size_t k = 0; k + 1 < v.size(); k += 2) poly << at(v[k], v[k + 1]);
            p.setPen(outline);
            p.setBrush(QColor(225, 225, 225));
            p.drawPolygon(poly);
            break;
        }
        case ShapeDrawing::Item::Kind::Circle:
            if (v.size() < 3) break;
            p.setPen(outline);
            p.setBrush(QColor(225, 225, 225));
            p.drawEllipse(at(v[0], v[1]), v[2] * scale, v[2] * scale);
            break;
        case ShapeDrawing::Item::Kind::Arc: {
            if (v.size() < 5) break;
            QPointF c = at(v[0], v[1]);
            double r = v[2] * scale;
            p.setPen(outline);
            p.setBrush(Qt::NoBrush);
            // Qt takes angles in sixteenths of a degree, so 90 in the file becomes 1440.
            p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), static_cast<int>(v[3] * 16), static_cast<int>(v[4] * 16));
            break;
        }
        case ShapeDrawing::Item::Kind::Line:
            if (v.size() < 4) break;
            p.setPen(outline);
            p.drawLine(at(v[0], v[1]), at(v[2], v[3]));
            break;
        case ShapeDrawing::Item::Kind::Dim: {
            if (v.size() < 4) break;
            QPointF a = at(v[0], v[1]), b = at(v[2], v[3]);
            p.setPen(dims);
            p.drawLine(a, b);
            // Ticks across the ends.
            QPointF dir = b - a;
            double len = std::hypot(dir.x(), dir.y());
            // A dimension line of zero length has no direction; the test avoids dividing by zero,
            // and such a line gets neither ticks nor letter.
            if (len > 0) {
                // Perpendicular to the line and 1.5 drawing units long, so each tick spans 3
                // units.
                QPointF n(-dir.y() / len * 3 * scale / 2, dir.x() / len * 3 * scale / 2);
                p.drawLine(a - n, a + n);
                p.drawLine(b - n, b + n);
                QPointF mid = (a + b) / 2;
                QFontMetricsF fm(font);
                QString letter(QChar(i.letter));
                // Dividing by the tick length leaves a unit normal, which moves the letter just
                // over half a text height off the line.
                QPointF off = n / (3 * scale / 2) * (fm.height() * 0.55);
                QPointF c = mid + off;
                // If the letter's centre would fall outside the image, it goes on the other side
                // of the line.
                if (c.x() < 0 || c.y() < 0 || c.x() > size.width() || c.y() > size.height()) c = mid - off;
                p.drawText(QRectF(c.x() - fm.height() / 2, c.y() - fm.height() / 2, fm.height(), fm.height()),
                           Qt::AlignCenter, letter);
            }
            break;
        }
        }
    }
    return image;
}

} // namespace columns
