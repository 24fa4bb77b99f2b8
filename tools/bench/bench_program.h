#pragma once
// What the sheet benchmarks share: a program folder with the shipped fonts and the drawing tables, every row of
// the attribute table on, a detail item of a sheet, the sheet editor's picture over a whole sheet, a project's
// files made as old as a user's, and the process's clocks and peak memory.
#include "app/Startup.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/PainterSurface.h"
#include "drawing/Transforms.h"
#include "drawing/fonts/FontDatabase.h"
#include "drawing/fonts/GlyphSource.h"
#include "drawing/fonts/ShxWriter.h"
#include "located_fixtures.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Record.h"
#include "platform/Units.h"
#include "sheets/EditorState.h"
#include "sheets/records/SheetRecords.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace benchfix {

// The shipped fonts, compiled as the build compiles them, in the program folder's drivers folder, in the slots
// the font list gives. False when a font cannot be built.
inline bool InstallShippedFonts()
{
    platform::MakeFolder(state::Program.DriversPath());
    std::string fontList;
    for (const std::string& name : drawing::fonts::ShippedFontNames()) {
        drawing::fonts::FontDesign design;
        std::string message;
        if (!drawing::fonts::BuildFontDesign(name, drawing::fonts::DefaultHersheyFolder(), design, message)) {
            std::fprintf(stderr, "font %s: %s\n", name.c_str(), message.c_str());
            return false;
        }
        const std::vector<uint8_t> shx = drawing::fonts::CompileShx(design);
        Write(state::Program.DriversPath() + "/" + name + ".SHX", std::string(shx.begin(), shx.end()));
    }
    for (const char* name : {"QEZFONT", "NASEK1", "COMPLEX"}) fontList += std::string(name) + "\r\n";
    Write(state::Program.DriversPath() + "/FontList.DAT", fontList);
    return true;
}

// The program folder with the shipped fonts, the prompts the details print, the drawing tables, and every row the
// details draw in on (elevations from row 13, sections and footings up to 46). False when a font cannot be built.
inline bool SetUpProgram(drawing::AttributeTable& table)
{
    state::Project.UnitSystem = 1;
    state::Project.SheetName = "Sheet1";
    platform::MakeFolder(state::Program.GeneralPath());
    platform::SetTwipsPerPixel(15, 15);
    if (!InstallShippedFonts()) return false;
    state::Prompts.Global.assign(121, "");
    state::Prompts.Graphics.assign(41, "");
    state::Prompts.Global[93] = "Beam";
    state::Prompts.Global[94] = "Rib";
    state::Prompts.Global[98] = "Scale";
    state::Prompts.Graphics[30] = " Sec. ";
    app::LoadDrawingTables();
    table = drawing::AttributeTable{};
    for (int r = 3; r <= 46; ++r) {
        table[r][1] = 1;
        table[r][2] = static_cast<float>(r % 7 + 1);
        table[r][3] = 0.25f;
        table[r][6] = static_cast<float>(r % 7 + 1);
        table[r][8] = 0.2f;
        table[r][9] = 0.25f;
    }
    drawing::Drawing.attributes = table;
    return true;
}

// A located detail of the given kind (10 elevation, 11 beam section, 16 column, 17 footing) in the box of w x h
// whose top-left corner is (x, y), drawing element n1 of slab S1 with x6 (the scale or the record).
inline platform::Record DetailItem(int16_t kind, float x, float y, float w, float h, const std::string& n1, float x6)
{
    sheets::records::SheetItemRecord it;
    it.flag = '1';
    it.kind = kind;
    it.pen = 3;
    it.width = 0.25f;
    it.lineType = 1;
    it.fontSlot = 1;
    it.pointCount = 5;
    const float xs[5] = {x, x + w, x + w, x, x}, ys[5] = {y, y, y - h, y - h, y};
    for (int i = 0; i < 5; ++i) {
        it.x[i + 1] = xs[i];
        it.y[i + 1] = ys[i];
    }
    it.x[6] = x6;
    it.x[7] = 0.25f;
    it.x[8] = h;
    it.x[9] = w;
    it.x[10] = 20;
    it.name1 = n1;
    it.name2 = "S1";
    it.name3 = "DETAIL " + n1;
    platform::Record rec(sheets::records::SheetItemRecordLength);
    sheets::records::EncodeSheetItem(it, rec);
    return rec;
}

// The located sheet's project: the program folder as SetUpProgram makes it, slab S1 with ten beams (rectangles
// with several slab junctions, a T, an L, both ribs and a strip), column groups of four shapes and footing groups
// of the three kinds. Returns the beams' names in names; false when a font cannot be built.
inline bool SetUpLocatedProject(drawing::AttributeTable& table, std::vector<std::string>& names)
{
    if (!SetUpProgram(table)) return false;
    WriteSlab();
    names = WriteBeams({{1, 0}, {4, 1}, {1, 2}, {4, 3}, {2, 2}, {3, 2}, {5, 2}, {6, 2}, {7, 2}, {1, 5}}, true);
    WriteColumnGroups();
    WriteFootingGroups();
    return true;
}

// The located sheet Sheet1: record 1, then the details, 220 to a block of 400 x 250 (20 elevations, 100 beam
// sections, 50 column sections, 50 footing sections), the blocks side by side in rows of seven.
inline void WriteLocatedSheet(const std::vector<std::string>& names, int details)
{
    const int f = platform::FreeFile();
    platform::OpenRandom(f, state::Project.Path + "/Sheet1.Sht", sheets::records::SheetItemRecordLength);
    platform::PutRecord(f, 1, platform::Record(sheets::records::SheetItemRecordLength));
    long r = 2;
    auto put = [&](int16_t kind, float x, float y, float w, float h, const std::string& n1, float x6) {
        platform::PutRecord(f, r++, DetailItem(kind, x, y, w, h, n1, x6));
    };
    for (int k = 0; k < details; ++k) {
        const int block = k / 220, i = k % 220;
        const float bx = static_cast<float>(block % 7) * 400, by = static_cast<float>(block / 7) * 250;
        if (i < 20) {
            put(10, bx + 5.0f + (i % 4) * 95, by + 245.0f - (i / 4) * 12, 40, 10, names[i % 10], 50);
        } else if (i < 120) {
            const int j = i - 20;
            put(11, bx + 5.0f + (j % 20) * 19, by + 180.0f - (j / 20) * 14, 8, 8, names[j % 10], 1);
        } else if (i < 170) {
            // Columns G1..G4 in turn.
            const int j = i - 120;
            put(16, bx + 5.0f + (j % 25) * 15, by + 100.0f - (j / 25) * 14, 8, 8, "G" + std::to_string(j % 4 + 1),
                static_cast<float>(j % 4 + 1));
        } else {
            // Footings mostly isolated, every fifth combined and every fifth a pile cap.
            const int j = i - 170;
            const int record = j % 5 == 3 ? 2 : j % 5 == 4 ? 3 : 1;
            put(17, bx + 5.0f + (j % 25) * 15, by + 60.0f - (j / 25) * 14, 8, 8, "F" + std::to_string(record),
                static_cast<float>(record));
        }
    }
    platform::Close(f);
}

// The length and width of the located sheet of so many details (rows of seven blocks of 400 x 250).
inline void LocatedSheetSize(int details, float& length, float& width)
{
    const int blocks = (details + 219) / 220;
    length = 400.0f * static_cast<float>(std::min(blocks, 7));
    width = 250.0f * static_cast<float>((blocks + 6) / 7);
}

// The sheet editor's picture (1600 x 1000) over a whole sheet of the given size.
inline void ShowSheet(drawing::PainterSurface& picture, float length, float width)
{
    drawing::SheetView.sheetSize = drawing::SheetSizeData{length, width, 2, 1, 1, 1, 1};
    drawing::SheetView.frame = {1, 1, length - 1, width - 1};
    sheets::Editor.picture = &picture;
    drawing::SheetView.viewport = {0, 0, 1600 * 15.0f, 1000 * 15.0f};
    drawing::SheetView.window.sheet = {0, 0, length, width};
    drawing::SheetView.window.view = drawing::SheetView.window.sheet;
    drawing::CalcViewScale();
}

// A user opens a sheet whose files were written some time before, not within the last seconds: the project's
// files are set a minute back, so the lookups keep what they read as they do for a user (a file changed within
// the last two seconds is read again at every lookup, since it could still change unseen).
inline void AgeProjectFiles()
{
    namespace fs = std::filesystem;
    std::error_code e;
    const auto then = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    for (const auto& f : fs::directory_iterator(state::Project.Path, e))
        if (f.is_regular_file(e)) fs::last_write_time(f.path(), then, e);
}

// The process's peak resident memory (its own: a child's peak from the system's accounts starts at what its
// parent held when it was started).
inline double PeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

inline double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The process's user and system time and its minor page faults so far: what a first redraw spends beyond a warm one
// shows in them.
struct Usage {
    double userMs = 0, systemMs = 0;
    long faults = 0;
    static Usage Now()
    {
        rusage r{};
        getrusage(RUSAGE_SELF, &r);
        return {static_cast<double>(r.ru_utime.tv_sec) * 1e3 + static_cast<double>(r.ru_utime.tv_usec) / 1e3,
                static_cast<double>(r.ru_stime.tv_sec) * 1e3 + static_cast<double>(r.ru_stime.tv_usec) / 1e3,
                r.ru_minflt};
    }
    Usage operator-(const Usage& o) const { return {userMs - o.userMs, systemMs - o.systemMs, faults - o.faults}; }
};

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

} // namespace benchfix
