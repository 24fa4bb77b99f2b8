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

inline vfont::FontDesign Design(const std::string& name)
{
    vfont::FontDesign d;
    std::string message;
    EXPECT_TRUE(vfont::BuildFontDesign(name, vfont::DefaultHersheyFolder(), d, message)) << message;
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
    rt::MakeFolder(state::Program.DriversPath());
    for (const std::string& name : vfont::ShippedFontNames())
        WriteBytes(state::Program.DriversPath() + "/" + name + ".SHX", vfont::CompileShx(Design(name)));
    std::ofstream(state::Program.DriversPath() + "/FontList.DAT", std::ios::binary | std::ios::trunc)
        << "QEZFONT\r\nNASEK1\r\nCOMPLEX\r\n";
    for (std::string& s : drw::Fonts.slotNames) s.clear();
    drw::Fonts.slotNames[1] = "QEZFONT";
    drw::Fonts.slotNames[2] = "NASEK1";
    drw::Fonts.slotNames[3] = "COMPLEX";
}

// Polylines of a recording surface: a moveTo starts one, each lineTo continues it.
inline std::vector<std::vector<drw::PointW>> Strokes(const drw::RecordingSurface& s)
{
    std::vector<std::vector<drw::PointW>> out;
    std::vector<drw::PointW> cur;
    for (const auto& c : s.calls()) {
        if (c.op == drw::RecordingSurface::Op::MoveTo) {
            if (cur.size() >= 2) out.push_back(cur);
            cur = {c.points.front()};
        } else if (c.op == drw::RecordingSurface::Op::LineTo) {
            if (cur.empty()) cur.push_back({0, 0});
            cur.push_back(c.points.front());
        }
    }
    if (cur.size() >= 2) out.push_back(cur);
    return out;
}

// The position after the last call.
inline drw::PointW LastPoint(const drw::RecordingSurface& s)
{
    drw::PointW p;
    for (const auto& c : s.calls())
        if (c.op == drw::RecordingSurface::Op::MoveTo || c.op == drw::RecordingSurface::Op::LineTo) p = c.points.front();
    return p;
}

} // namespace fonttest

// The drawing fixture with the three shipped fonts compiled into DRIVERS and listed in FontList.DAT.
class FontTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        vfont::ShutDownVectorFonts();
        vfont::ResetFontCaches();
        fonttest::InstallShippedFonts();
    }
    void TearDown() override
    {
        vfont::ShutDownVectorFonts();
        vfont::ResetFontCaches();
        DrawingTest::TearDown();
    }
    void WriteFontList(const std::vector<std::string>& names) const
    {
        std::string text;
        for (const std::string& n : names) text += n + "\r\n";
        std::ofstream(state::Program.DriversPath() + "/FontList.DAT", std::ios::binary | std::ios::trunc) << text;
    }
};
