/*
 * Builds the framing text of HP-GL and DXF plot files and the byte text of a simulation file, and
 * puts plot files on disk. The Hpgl functions and DxfFileHead only compose text; WritePlotFile
 * runs a whole plot, with the device's output led into a file that is committed only after the end
 * was written. The DXF head takes its line types from the lines ReadDxfDef returns, and opens the
 * section itself when they hold none. A last function clears plot temporaries whose process has
 * ended.
 */
#include "plot/PlotFiles.h"

#include "drawing/Pens.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Program.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace plot {

// A NaN fails the comparison and gives 1, as do 0 and 1.9.
int HpglLevelOf(float stored)
{
    // The output only tells HP-GL from HP-GL/2, so any stored value maps onto one of them without a cast.
    return stored >= 2 ? 2 : 1;
}

void WriteHpglStart(ZoneText& out, int level)
{
    if (level < 2) {
        out.put("IN;PU;LT;DI;SI;SM;LO;");
        return;
    }
    // The escape is joined to "E" at run time because E is a hex digit: written as one literal,
    // "\x1bE" would be read as a single longer hex escape.
    out.put(std::string("\x1b") + "E");
    out.put(std::string("\x1b") + "%0B");
    out.put("BP;IN;RO0;PU;LT;DI;SI;SM;LO;PW;");
    out.put("NP");
    out.number(256);
    out.line("CR 0,255,0,255,0,255;");
    out.line("PC 0, 255, 255, 255;");
    for (int n = 1; n <= 255; ++n) {
        // PenRGB holds three runs of 255 values, one for each colour component, counted from 1:
        // pen 1 takes entries 1, 256 and 511, pen 255 takes 255, 510 and 765.
        out.put("PC " + std::to_string(n) + "," + std::to_string(drawing::PenRGB[n]) + "," + std::to_string(drawing::PenRGB[255 + n]) +
                "," + std::to_string(drawing::PenRGB[510 + n]) + ";");
    }
}

void WriteHpglTrailer(ZoneText& out, int level)
{
    out.put("LO;LT;DI;PU;SP0;");
    if (level >= 2) out.put("PW;");
    if (level < 2) {
        out.put("NR;");
    } else {
        // Level 2 ejects the page and then resets the printer, so nothing may follow this in the
        // file.
        out.put("RO0;");
        out.put("PG;");
        out.put(std::string("\x1b") + "E");
    }
}

std::string DxfFileHead(const PlotContext& c, const drawing::AttributeTable& table, const std::vector<std::string>& dxfDef,
                        const std::array<std::string, 16>& styles)
{
    ZoneText o;
    const float div = c.DxfUnitDivisor != 0 ? c.DxfUnitDivisor : 1;
    const float x1 = c.PlotP1.x / div, y1 = c.PlotP1.y / div, x2 = c.PlotP2.x / div, y2 = c.PlotP2.y / div;
    // One sheet centimetre in drawing units: 1 in a metric plot, about 0.0328 with a divisor of
    // 30.48. The limits stand this far outside the extents on each side.
    const float d = 1 / div;
    for (const char* s : {"  0", "SECTION", "  2", "HEADER", "  9", "$PDMODE", " 70", "0", "  9", "$LTSCALE", " 40"})
        o.line(s);
    o.line(PrintNumber(0.02, true));
    if (c.DxfCodePage == 1255 || c.DxfCodePage == 1256) {
        o.line("  9");
        o.line("$DWGCODEPAGE");
        o.line("  3");
        o.line(c.DxfCodePage == 1255 ? "ANSI_1255" : "ANSI_1256");
    }
    auto pair = [&](const char* name, float x, float y) {
        o.line("  9");
        o.line(name);
        o.line(" 10");
        o.line(PrintNumber(x));
        o.line(" 20");
        o.line(PrintNumber(y));
    };
    pair("$EXTMIN", x1, y1);
    pair("$EXTMAX", x2, y2);
    pair("$LIMMIN", x1 - d, y1 - d);
    pair("$LIMMAX", x2 + d, y2 + d);
    o.line("  0");
    o.line("ENDSEC");

    // One TABLES section: DXF.DEF opens it with its line types; without DXF.DEF it is opened here.
    bool opened = false;
    for (const std::string& l : dxfDef) {
        std::string t = l;
        while (!t.empty() && (t.back() == '\r' || t.back() == ' ')) t.pop_back();
        while (!t.empty() && t.front() == ' ') t.erase(t.begin());
        if (t == "TABLES") opened = true;
    }
    // The lines are copied whole and must leave the TABLES section open, since the LAYER table
    // follows directly and the ENDSEC comes after the styles. Lines without a TABLES entry are
    // left out altogether.
    if (opened) {
        for (const std::string& l : dxfDef) {
            std::string t = l;
            while (!t.empty() && t.back() == '\r') t.pop_back();
            o.line(t);
        }
    } else {
        for (const char* s : {"  0", "SECTION", "  2", "TABLES"}) o.line(s);
    }
    // The count uses the same test as the loop that writes the layers. Each row with a positive
    // first column gives two of them, so 3 such rows announce 6.
    int k = 0;
    for (int r = 2; r <= 46; ++r)
        if (table[r][1] > 0) ++k;
    for (const char* s : {"  0", "TABLE", "  2", "LAYER", " 70"}) o.line(s);
    o.line(PrintNumber(2 * k));
    // In DXF a negative colour number switches a layer off, so anything below 1 becomes 1.
    auto colour = [](float v) {
        int n = platform::CIntClamped(v);
        return n < 1 ? 1 : n;
    };
    for (int r = 2; r <= 46; ++r) {
        if (!(table[r][1] > 0)) continue;
        // The second pass writes the row's "_T" layer, coloured from column 6 instead of column 2.
        for (int t = 0; t < 2; ++t) {
            o.line("  0");
            o.line("LAYER");
            o.line("  2");
            o.line(c.DxfLayerNames[r] + (t ? "_T" : ""));
            o.line(" 70");
            o.line("  0");
            o.line(" 62");
            o.line(PrintNumber(colour(table[r][t ? 6 : 2])));
            o.line("  6");
            o.line("CONTINUOUS");
        }
    }
    o.line("  0");
    o.line("ENDTAB");
    // Slots are counted, not names: two slots sharing a style add 2 here but are written once
    // below. DXF takes the table's number as a maximum.
    int nStyles = 0;
    for (int s = 1; s <= 15; ++s)
        if (!styles[s].empty()) ++nStyles;
    if (nStyles > 0) {
        for (const char* s : {"  0", "TABLE", "  2", "STYLE", " 70"}) o.line(s);
        o.line(PrintNumber(nStyles));
        std::vector<std::string> written;
        for (int s = 1; s <= 15; ++s) {
            if (styles[s].empty() || std::find(written.begin(), written.end(), styles[s]) != written.end()) continue;
            written.push_back(styles[s]);
            for (const char* v : {"  0", "STYLE", "  2"}) o.line(v);
            o.line(styles[s]);
            for (const char* v : {" 70", "    64", " 40", "0.0", " 41", "1.0", " 50", "0.0", " 71", "     0", " 42",
                                  "0.15", "  3"})
                o.line(v);
            o.line(styles[s]);
            o.line("  4");
            o.line("");
        }
        o.line("  0");
        o.line("ENDTAB");
    }
    o.line("  0");
    o.line("ENDSEC");
    // The section is left open for the entities; whatever follows this head has to close it.
    for (const char* s : {"  0", "SECTION", "  2", "ENTITIES"}) o.line(s);
    // Without a sink the text is held whole, so it can be moved out of the local instead of
    // copied.
    return std::move(o.text());
}

// The header block uses entries 1 to 3, counted from 1, with entry 2 left at zero. Entry 3 is the
// sheet size in device units: 100 cm at scale 400 gives 40000.
std::string PrpFileText(float plotScale, float lengthCm, float widthCm, const std::vector<PointBlock>& blocks)
{
    PointBlock head;
    head.count = 3;
    head.x[1] = 1;
    head.y[1] = plotScale;
    head.x[3] = lengthCm * plotScale;
    head.y[3] = widthCm * plotScale;
    std::string s = EncodePointBlock(head);
    for (const PointBlock& b : blocks) s += EncodePointBlock(b);
    return s;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes)
{
    return WriteWholeFile(path, {std::string_view(bytes)});
}

// QSaveFile writes to a temporary and replaces the target only on commit, so a failed open or a
// short write leaves an earlier file as it was.
bool WriteWholeFile(const std::string& path, std::initializer_list<std::string_view> parts)
{
    QSaveFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::WriteOnly)) return false;
    for (std::string_view part : parts)
        if (f.write(part.data(), static_cast<qint64>(part.size())) != static_cast<qint64>(part.size())) {
            f.cancelWriting();
            return false;
        }
    return f.commit();
}

bool WritePlotFile(PlotDevice& device, const std::string& path, const drawing::AttributeTable& table,
                   const std::vector<std::string>& dxfDef, const std::function<void()>& items)
{
    platform::FileBeingWritten file(path);
    if (!file.ok()) return false;
    // The blocks go nowhere once the files they were written to are gone.
    struct Detach {
        PlotDevice& d;
        ~Detach() { d.sendOutputTo(nullptr); }
    } detach{device};
    // The sink refers to the local file. detach is declared after it and so destroyed first, which
    // takes the sink off the device before the file goes, also when items throws.
    device.sendOutputTo([&file](std::string_view block) { return file.write(block); });
    // The writer of the format frames the items; a stopped plot still gets its end, so the file is a whole one of
    // what was plotted.
    device.startFile(table, dxfDef);
    items();
    // When the end could not be written, commit is not reached.
    return device.endFile(file) && file.commit();
}

void RemoveLeftPlotTemporaries(const std::string& folder)
{
    const std::string resolved = platform::ResolvePath(folder);
    for (const platform::DirEntry& e : platform::ListFolder(resolved)) {
        if (e.isDir) continue;
        const std::string target = platform::TemporaryTarget(e.name);
        // Also keeps the subtraction below from wrapping round on a name shorter than 4
        // characters.
        if (target.size() <= 4) continue;
        const std::string ext = platform::UCase(target.substr(target.size() - 4));
        if (ext != ".PLT" && ext != ".DXF") continue;
        // A temporary whose owner still runs may belong to a plot in progress, so it stays.
        if (platform::ProcessRunning(platform::TemporaryOwner(e.name))) continue;
        platform::RemoveFile(platform::JoinPath(resolved, e.name));
    }
}

// A file that cannot be opened gives an empty list, with which DxfFileHead opens the TABLES
// section itself. Blank lines are kept, because DXF pairs each code line with a value line.
std::vector<std::string> ReadDxfDef()
{
    std::vector<std::string> lines;
    QFile f(QString::fromStdString(state::Program.DriversPath() + "/DXF.DEF"));
    if (!f.open(QIODevice::ReadOnly)) return lines;
    const QByteArray all = f.readAll();
    std::string cur;
    for (char ch : all) {
        if (ch == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else if (ch != '\r') {
            cur += ch;
        }
    }
    // Keeps a last line that has no line break; a file ending in one gains no extra empty line.
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

} // namespace plot
