#pragma once
// Fonts in a test's program folder: the shipped fonts compiled from their designs into DRIVERS, a font list,
// and the strokes a recording target received, read back as polylines.
#include "drawing_test_support.h"

#include "drawing/fonts/FontDatabase.h"
#include "drawing/fonts/GlyphSource.h"
#include "drawing/fonts/ShapeInterpreter.h"
#include "drawing/fonts/ShxWriter.h"
#include "drawing/fonts/VectorText.h"
#include "state/Program.h"

#include <fstream>

namespace fonttest {

inline drawing::fonts::FontDesign Design(const std::string& name)
{
    drawing::fonts::FontDesign d;
    std::string message;
    EXPECT_TRUE(drawing::fonts::BuildFontDesign(name, drawing::fonts::DefaultHersheyFolder(), d, message)) << message;
    return d;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The shipped fonts compiled into the program folder's DRIVERS, listed in FontList.DAT, and put in font slots
// 1..3 (the other slots empty), as a fresh installation has them.
inline void InstallShippedFonts()
{
    platform::MakeFolder(state::Program.DriversPath());
    for (const std::string& name : drawing::fonts::ShippedFontNames())
        WriteBytes(state::Program.DriversPath() + "/" + name + ".SHX", drawing::fonts::CompileShx(Design(name)));
    std::ofstream(state::Program.DriversPath() + "/FontList.DAT", std::ios::binary | std::ios::trunc)
        << "QEZFONT\r\nNASEK1\r\nCOMPLEX\r\n";
    for (std::string& s : drawing::Fonts.slotNames) s.clear();
    drawing::Fonts.slotNames[1] = "QEZFONT";
    drawing::Fonts.slotNames[2] = "NASEK1";
    drawing::Fonts.slotNames[3] = "COMPLEX";
}

// Polylines of a recording surface: a moveTo starts one, each lineTo continues it.
inline std::vector<std::vector<drawing::PointW>> Strokes(const drawing::RecordingSurface& s)
{
    std::vector<std::vector<drawing::PointW>> out;
    std::vector<drawing::PointW> cur;
    for (const auto& c : s.calls()) {
        if (c.op == drawing::RecordingSurface::Op::MoveTo) {
            if (cur.size() >= 2) out.push_back(cur);
            cur = {c.points.front()};
        } else if (c.op == drawing::RecordingSurface::Op::LineTo) {
            if (cur.empty()) cur.push_back({0, 0});
            cur.push_back(c.points.front());
        }
    }
    if (cur.size() >= 2) out.push_back(cur);
    return out;
}

// The position after the last call.
inline drawing::PointW LastPoint(const drawing::RecordingSurface& s)
{
    drawing::PointW p;
    for (const auto& c : s.calls())
        if (c.op == drawing::RecordingSurface::Op::MoveTo || c.op == drawing::RecordingSurface::Op::LineTo) p = c.points.front();
    return p;
}

} // namespace fonttest

// The drawing fixture with the three shipped fonts compiled into DRIVERS and listed in FontList.DAT.
class FontTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        drawing::fonts::ShutDownVectorFonts();
        drawing::fonts::ResetFontCaches();
        fonttest::InstallShippedFonts();
    }
    void TearDown() override
    {
        drawing::fonts::ShutDownVectorFonts();
        drawing::fonts::ResetFontCaches();
        DrawingTest::TearDown();
    }
    void WriteFontList(const std::vector<std::string>& names) const
    {
        std::string text;
        for (const std::string& n : names) text += n + "\r\n";
        std::ofstream(state::Program.DriversPath() + "/FontList.DAT", std::ios::binary | std::ios::trunc) << text;
    }
};
