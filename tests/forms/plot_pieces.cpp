/*
 * Turns the contents of DXF, HP-GL and PDF plot files into one common list of pieces, with points
 * in the file's own units, and answers where those pieces lie on the sheet. The three readers keep
 * no state between calls and differ in how they recognise a piece. UnitsOfFrame then compares the
 * first five-point piece with the frame in drawing::SheetView, and the resulting units let the
 * searches turn sheet coordinates into file coordinates. SheetView must therefore still describe
 * the plotted sheet when the units are taken.
 */
#include "tests/forms/plot_pieces.h"

#include "drawing/DrawingGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <QByteArray>
#include <cstdlib>

namespace plotpieces {

// Works in two passes: the text is cut into lines, then the lines are read in pairs of group code
// and value. Blank lines are kept in the first pass, because dropping one would shift all the
// pairs after it.
std::vector<PlotPiece> DxfPieces(const std::string& file)
{
    std::vector<PlotPiece> out;
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < file.size();) {
        std::size_t end = file.find('\n', at);
        // A last line without a newline still counts; at then moves past the end of the text and
        // the loop stops.
        if (end == std::string::npos) end = file.size();
        std::string line = file.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    bool entities = false, polyline = false, vertex = false;
    double x = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::atoi(lines[i].c_str());
        const std::string& value = lines[i + 1];
        if (code == 2 && value == "ENTITIES") entities = true;
        if (!entities) continue;
        if (code == 0) {
            if (value == "ENDSEC") break;
            // A VERTEX inside a polyline opens no piece of its own. Its points are added to
            // out.back(), which is still the POLYLINE, until SEQEND closes it.
            vertex = polyline && value == "VERTEX";
            if (vertex) continue;
            if (value == "SEQEND") {
                polyline = false;
                continue;
            }
            out.push_back({value, "", "", {}, 0});
            polyline = value == "POLYLINE";
            continue;
        }
        if (out.empty()) continue;
        PlotPiece& p = out.back();
        // A vertex carries a layer too; it is passed over so that the polyline keeps its own.
        if (code == 8 && !vertex) p.layer = value;
        if (code == 1) p.text = value;
        if (polyline && !vertex) continue;   // the polyline's own 10/20 are no point of it
        if (p.type == "TEXT" && (code == 11 || code == 21)) continue;   // where a fitted text ends, not a point of it
        // The x is held until its y arrives, which completes the point. A LINE with 10=1, 20=2,
        // 11=5, 21=6 gives (1, 2) and (5, 6).
        if (code >= 10 && code <= 13) x = std::atof(value.c_str());
        if (code >= 20 && code <= 23) p.points.push_back({x, std::atof(value.c_str())});
    }
    return out;
}

// A command is run only when the next one begins, since its numbers follow it.
// \"PU;PA0,0;PD;PA10,0;PA10,5;PU;\" gives one stroke through (0,0), (10,0) and (10,5): the pen
// position is remembered while up, and PD starts the stroke there.
std::vector<PlotPiece> HpglStrokes(const std::string& file)
{
    std::vector<PlotPiece> out;
    PlotPiece stroke{"PD", "", "", {}, 0};
    int item = 0;
    bool down = false;
    std::pair<double, double> at{0, 0};
    std::string command;
    std::vector<double> numbers;
    auto finish = [&] {
        // Pen-down runs without a move have a single point and are dropped.
        if (stroke.points.size() >= 2) out.push_back(stroke);
        stroke.points.clear();
    };
    auto run = [&] {
        if (command == "PU") {
            finish();
            down = false;
        } else if (command == "PD") {
            down = true;
            stroke.item = item;
            stroke.points = {at};
        } else if (command == "LO") {
            // The stroke is closed before the count goes up, so it stays with the item it was
            // drawn for. Items count from 0.
            finish();
            ++item;
        }
        if (command == "PA")
            for (std::size_t k = 0; k + 1 < numbers.size(); k += 2) {
                at = {numbers[k], numbers[k + 1]};
                if (down) stroke.points.push_back(at);
            }
        numbers.clear();
    };
    for (std::size_t i = 0; i < file.size();) {
        const char c = file[i];
        if (c >= 'A' && c <= 'Z' && i + 1 < file.size() && file[i + 1] >= 'A' && file[i + 1] <= 'Z') {
            // The numbers of the previous command are complete at this point. On the first command
            // of the file the stored name is still empty and nothing happens.
            run();
            command = file.substr(i, 2);
            i += 2;
        } else if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
            char* end = nullptr;
            numbers.push_back(std::strtod(file.c_str() + i, &end));
            i = static_cast<std::size_t>(end - file.c_str());
        } else {
            ++i;
        }
    }
    // The last command has no successor to set it off, and a stroke may still be open without a
    // closing PU, so both are finished here.
    run();
    finish();
    return out;
}

std::vector<PlotPiece> PdfPaths(const std::string& file)
{
    std::vector<PlotPiece> out;
    for (std::size_t at = file.find("stream"); at != std::string::npos; at = file.find("stream", at + 1)) {
        // The search also hits the tail of \"endstream\", which opens nothing.
        if (at >= 3 && file.compare(at - 3, 3, "end") == 0) continue;
        std::size_t start = at + 6;
        if (start < file.size() && file[start] == '\r') ++start;
        if (start < file.size() && file[start] == '\n') ++start;
        const std::size_t end = file.find("endstream", start);
        if (end == std::string::npos) break;
        // qUncompress wants the length first; a short guess grows as it inflates.
        const quint32 guess = static_cast<quint32>(std::min<std::size_t>((end - start) * 8, 1u << 30));
        QByteArray packed;
        // The length is four bytes, highest first. A stream of 100 bytes guesses 800, written as
        // 0, 0, 3, 32.
        for (int shift : {24, 16, 8, 0}) packed.append(static_cast<char>((guess >> shift) & 0xff));
        packed.append(file.data() + start, static_cast<qsizetype>(end - start));
        const QByteArray content = qUncompress(packed);
        at = end;
        // Streams that do not inflate come back empty and are passed over.
        if (content.isEmpty()) continue;
        std::vector<double> numbers;
        PlotPiece piece{"PATH", "", "", {}, 0};
        auto finish = [&] {
            if (piece.points.size() < 2) return;
            // Joins a piece that starts exactly where the last one ended and leaves out the shared
            // point: (0,0)-(1,0) followed by (1,0)-(1,1) becomes three points. Pieces in out have
            // at least two points, so back() is valid.
            if (!out.empty() && out.back().points.back() == piece.points.front())
                out.back().points.insert(out.back().points.end(), piece.points.begin() + 1, piece.points.end());
            else
                out.push_back(piece);
        };
        for (const QByteArray& word : content.split('\n').join(' ').split(' ')) {
            if (word.isEmpty()) continue;
            bool number = false;
            const double v = word.toDouble(&number);
            if (number) {
                numbers.push_back(v);
                continue;
            }
            // Operands stand before their operator in a PDF, so the last two numbers are x and y.
            // The y is negated to make it grow upwards.
            if (word == "m" && numbers.size() >= 2) {
                finish();
                piece.points = {{numbers[numbers.size() - 2], -numbers.back()}};
            } else if (word == "l" && numbers.size() >= 2 && !piece.points.empty()) {
                piece.points.push_back({numbers[numbers.size() - 2], -numbers.back()});
            } else if (word == "S") {
                finish();
                // Cleared after storing, or the next m or the end of the stream would store the
                // same path again.
                piece.points.clear();
            } else if (word == "n" || word == "f" || word == "f*" || word == "B" || word == "b") {
                piece.points.clear();
            }
            // Operands belong to one operator only; numbers left from, say, a matrix must not
            // reach the next m or l.
            numbers.clear();
        }
        finish();
    }
    return out;
}

FileUnits UnitsOfFrame(const std::vector<PlotPiece>& pieces)
{
    const drawing::SheetFrameRect& f = drawing::SheetView.frame;
    for (const PlotPiece& p : pieces) {
        // A rectangle drawn back to its start has five points, the first corner twice. The first
        // such piece is taken as the frame, so it must come before any other piece of five points.
        if (p.type == "TEXT" || p.points.size() != 5) continue;
        double x1 = 1e30, x2 = -1e30, y1 = 1e30, y2 = -1e30;
        for (auto [x, y] : p.points) {
            x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
        }
        FileUnits u;
        // Scale first, then offset. A frame from 1 to 21 drawn from 400 to 8400 gives bx = 8000 /
        // 20 = 400 and ax = 400 - 400 * 1 = 0.
        u.bx = (x2 - x1) / (f.right - f.left);
        u.by = (y2 - y1) / (f.top - f.bottom);
        u.ax = x1 - u.bx * f.left;
        u.ay = y1 - u.by * f.bottom;
        return u;
    }
    // Records the failure without stopping the test; the caller goes on with units that leave
    // coordinates unchanged.
    ADD_FAILURE() << "no sheet frame in the plot file";
    return {};
}

// How many pieces run through these sheet points, in either direction (within a hundredth of a millimetre).
int PiecesAlong(const std::vector<PlotPiece>& pieces, const FileUnits& u, const std::vector<drawing::PointW>& world)
{
    const double tol = u.length(0.001);
    int n = 0;
    for (const PlotPiece& p : pieces) {
        // The number of points must match exactly, so a longer polyline passing through the same
        // points is not counted.
        if (p.type == "TEXT" || p.type == "SOLID" || p.points.size() != world.size()) continue;
        auto same = [&](bool reversed) {
            for (std::size_t i = 0; i < world.size(); ++i) {
                const auto [x, y] = u(world[i].x, world[i].y);
                const auto& q = p.points[reversed ? world.size() - 1 - i : i];
                if (std::fabs(q.first - x) > tol || std::fabs(q.second - y) > tol) return false;
            }
            return true;
        };
        // A piece that matches both ways still counts once.
        if (same(false) || same(true)) ++n;
    }
    return n;
}

// The pieces lying wholly in a box of the sheet.
std::vector<const PlotPiece*> PiecesWithin(const std::vector<PlotPiece>& pieces, const FileUnits& u, drawing::WorldRect box)
{
    const auto [x1, y1] = u(box.xmin, box.ymin);
    const auto [x2, y2] = u(box.xmax, box.ymax);
    // The result points into the caller's vector, which must stay alive and unchanged while the
    // pointers are used.
    std::vector<const PlotPiece*> out;
    for (const PlotPiece& p : pieces) {
        // Without this a piece with no points would count as inside any box.
        if (p.points.empty()) continue;
        bool inside = true;
        for (auto [x, y] : p.points)
            inside = inside && x >= std::min(x1, x2) && x <= std::max(x1, x2) && y >= std::min(y1, y2) &&
                     y <= std::max(y1, y2);
        if (inside) out.push_back(&p);
    }
    return out;
}

// The plotted items (HP-GL) that drew in a box of the sheet.
std::set<int> ItemsWithin(const std::vector<PlotPiece>& strokes, const FileUnits& u, drawing::WorldRect box)
{
    std::set<int> items;
    // An item with several strokes in the box appears once. A stroke that crosses the edge does
    // not count for its item.
    for (const PlotPiece* p : PiecesWithin(strokes, u, box)) items.insert(p->item);
    return items;
}


} // namespace plotpieces
