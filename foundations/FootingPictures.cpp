/*
 * Draws the sketch of one footing type from a text file of simple shape commands. Each line is a
 * command word followed by numbers on a 100 by 100 grid, and a PICTURE line says which sketch the
 * lines after it belong to. The whole file is read through, and only lines of the wanted sketch
 * are drawn, in file order, so later shapes cover earlier ones. Labels all pass through one helper
 * that keeps them inside the image.
 */
#include "foundations/FootingPictures.h"

#include "state/Program.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace foundations {

std::string FootingPicturesPath() { return state::Program.Path + "/Pictures/FootingTypes.txt"; }

QImage FootingTypePicture(int k, QSize size, const std::string& path)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Without the file the caller still gets a plain white image of the size it asked for.
    std::ifstream in(path);
    if (!in) return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The smaller side sets the scale and the rest is split evenly: a 300 by 200 image gives scale
    // 2, ox = 50 and oy = 0.
    const double scale = std::min(size.width(), size.height()) / 100.0;
    const double ox = (size.width() - 100 * scale) / 2, oy = (size.height() - 100 * scale) / 2;
    auto at = [&](double x, double y) { return QPointF(ox + x * scale, oy + y * scale); };
    const QPen outline(QColor(0, 0, 128), std::max(1.0, scale));
    const QPen dims(QColor(128, 0, 0), 1);
    QFont font("Courier New");
    font.setPixelSize(std::max(8, static_cast<int>(scale * 7)));
    font.setBold(true);
    p.setFont(font);
    const QFontMetricsF fm(font);
    auto box = [&](QPointF c, const QString& s) {
        const double w = fm.horizontalAdvance(s) + 2, h = fm.height();
        return QRectF(c.x() - w / 2, c.y() - h / 2, w, h);
    };
    const QRectF picture(0, 0, size.width(), size.height());
    // A label is drawn whole: one that would run past an edge is moved in.
    auto text = [&](QPointF c, const QString& s) {
        QRectF r = box(c, s);
        // The inner max keeps the upper bound from falling below 0 when a label is wider than the
        // image, since std::clamp needs ordered bounds; such a label starts at the left edge.
        r.moveLeft(std::clamp(r.left(), 0.0, std::max(0.0, picture.width() - r.width())));
        r.moveTop(std::clamp(r.top(), 0.0, std::max(0.0, picture.height() - r.height())));
        p.drawText(r, Qt::AlignCenter, s);
    };
    int current = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string word;
        ls >> word;
        if (word == "PICTURE") {
            ls >> current;
            continue;
        }
        if (current != k) continue;
        std::vector<double> v;
        std::string rest;
        if (word == "DIM" || word == "TEXT") {
            const int n = word == "DIM" ? 4 : 2;
            for (int i = 0; i < n; ++i) {
                double x = 0;
                ls >> x;
                v.push_back(x);
            }
            // Only one word is read, so a label ends at its first space.
            ls >> rest;
        } else {
            double x = 0;
            while (ls >> x) v.push_back(x);
        }
        if (word == "POLY" || word == "FILL") {
            // Fewer than two points are skipped, and an odd number left at the end is ignored by
            // the loop.
            if (v.size() < 4) continue;
            QPolygonF poly;
            for (std::size_t i = 0; i + 1 < v.size(); i += 2) poly << at(v[i], v[i + 1]);
            p.setPen(outline);
            p.setBrush(word == "FILL" ? QColor(150, 150, 150) : QColor(230, 230, 230));
            p.drawPolygon(poly);
        } else if (word == "LINE" && v.size() >= 4) {
            p.setPen(outline);
            p.drawLine(at(v[0], v[1]), at(v[2], v[3]));
        } else if (word == "CIRCLE" && v.size() >= 3) {
            p.setPen(outline);
            p.setBrush(QColor(230, 230, 230));
            p.drawEllipse(at(v[0], v[1]), v[2] * scale, v[2] * scale);
        } else if (word == "DIM" && v.size() >= 4) {
            const QPointF a = at(v[0], v[1]), b = at(v[2], v[3]);
            p.setPen(dims);
            p.drawLine(a, b);
            const QPointF d = b - a;
            const double len = std::hypot(d.x(), d.y());
            // A line of no length has no direction, and dividing by len for the end ticks would
            // fail.
            if (len <= 0) continue;
            const QPointF n(-d.y() / len * 2 * scale, d.x() / len * 2 * scale);
            p.drawLine(a - n, a + n);
            p.drawLine(b - n, b + n);
            // The text goes beside the line, on the other side when it would not lie whole in the picture there.
            const QString label = QString::fromStdString(rest);
            // n is 2 * scale long, so dividing by that gives a unit vector across the line, and
            // the label's centre lies 0.6 of a text height away.
            QPointF c = (a + b) / 2 + n / (2 * scale) * (fm.height() * 0.6);
            if (!picture.contains(box(c, label))) c = (a + b) / 2 - n / (2 * scale) * (fm.height() * 0.6);
            text(c, label);
        } else if (word == "TEXT" && v.size() >= 2) {
            p.setPen(dims);
            text(at(v[0], v[1]), QString::fromStdString(rest));
        }
    }
    return image;
}

} // namespace foundations
