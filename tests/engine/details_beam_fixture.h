#pragma once
// A project for the beam and rib sections: slab S1 (15 cm thick, steel 4200 / 2400, a filling block and a
// welded mesh) in CIELS.DAT, its BEAMS.1 and the beams' bar files, all written through the codecs. Covers of
// structure kinds 1 and 2 are 2 left, 3 right, 4 top, 5 bottom, so a swapped side shows.
#include "details_test_support.h"

#include "beams/BarRecord.h"
#include "details/BeamSection.h"
#include "details/SectionBarFiles.h"
#include "details/SpanBarTable.h"
#include "platform/Files.h"
#include "quantities/SteelQuantities.h"
#include "state/Project.h"
#include "state/Settings.h"
#include "structure/BeamRecord.h"
#include "structure/SlabRecord.h"

#include <cmath>
#include <filesystem>

namespace detailtest {

// A bar of the detailing: points in bar-drawing units (50 cm each, joint 1 at x = 1).
inline beams::BarRecord Bar(int16_t mark, int16_t position, int16_t count, float diameter, std::vector<float> xs,
                            std::vector<int16_t> codes = {}, float spacing = 0)
{
    beams::BarRecord r;
    r.Flag = '1';
    r.BarClass = 2;
    r.BarSpan = 1;
    r.BarNumber = mark;
    r.BarCount = count;
    r.BarDiameter = diameter;
    r.BarLength = 600;   // a bar that counts steel: a placement stores its row
    r.BarSpacing = spacing;
    r.BarSets = 1;
    r.Position = position;
    r.Origin = beams::OriginDetailing;
    r.PointCount = static_cast<int16_t>(xs.size());
    for (std::size_t i = 0; i < xs.size() && i < 15; ++i) {
        r.PointX(static_cast<int>(i + 1)) = xs[i];
        r.PointY(static_cast<int>(i + 1)) = 5;
        if (i < codes.size()) r.PointCodes(static_cast<int>(i + 1)) = codes[i];
    }
    return r;
}

} // namespace detailtest

class BeamSectionTest : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        keepUnits = state::Project.UnitSystem;
        keepLanguage = state::Settings.NonEnglishLanguage;
        state::Project.UnitSystem = 1;
        state::Settings.NonEnglishLanguage = 0;
        quantities::CloseIronMdb();
        structure::SlabRecord s;
        s.Flag = '1';
        s.Name = "S1";
        s.Thickness = 15;
        s.SteelStrengths = {0, 4200, 2400};
        s.FillingDescription = "BLOCK";
        s.FillingW = 40;
        s.FillingH = 20;
        s.FillingL = 25;
        s.RibB = 12;
        s.CoverHc = 6;
        s.MeshCount = 3;
        s.MeshDiameter = 8;
        s.MeshSpacingX = 20;
        s.MeshSpacingY = 20;
        s.MeshWidth = 2;
        s.MeshLength = 5;
        s.MeshWelded = 1;
        slab = s;
        writeSlab();
    }
    void TearDown() override
    {
        quantities::CloseIronMdb();
        state::Project.UnitSystem = keepUnits;
        state::Settings.NonEnglishLanguage = keepLanguage;
        DetailTest::TearDown();
    }
    void writeSlab()
    {
        const platform::Record r = slab.toRecord();
        project.write("CIELS.DAT", std::string(r.bytes().begin(), r.bytes().end()));
    }

public:
    // A beam of two 600 cm spans on joints at 100, 700, 1300, every span of the given type with dimensions
    // (1..4) and stirrup set 1 (mark 7: 1 side by side, 8 mm at 15.9, 172 long) and set 2 (mark 8). The bar
    // drawing's frame: scale 50, first axis 1.
    static structure::BeamRecord Beam(const std::string& name, int16_t type, std::array<float, 5> dims,
                                      int16_t junction = 0, int16_t kind = 1)
    {
        structure::BeamRecord b;
        b.Flag = "1";
        b.Name = name;
        b.Kind = kind;
        b.JointCount = 3;
        b.SteelStrength(1) = 4200;
        b.SteelStrength(2) = 2400;
        for (auto& c : b.Settings.Cover) c = {2, 3, 4, 5};
        for (int j = 1; j <= 3; ++j) {
            b.JointCoords(j, 1) = 100.0f + 600.0f * static_cast<float>(j - 1);
            b.JointKind(j) = structure::JointSupport;
            b.SupportWidth(j) = 30;
        }
        for (int s = 1; s <= 2; ++s) {
            b.SpanLength(s) = 600;
            b.SectionType(s) = type;
            for (int i = 1; i <= 4; ++i) b.SectionDims(s, i) = dims[static_cast<std::size_t>(i)];
            b.RectShape(s) = junction;
            b.RectOffset(s) = 10;
            b.StirrupGroups(s, 1) = 1;
            b.StirrupDiameter(s, 1) = 8;
            b.StirrupSpacing(s, 1) = 15.9f;
            b.StirrupLength(s, 1) = 172;
            b.StirrupCount(s, 1) = 7;
            // Stirrups over the clear span of 570 as the shear design counts them: 570 / 15.9 -> 35 + 1.
            b.StirrupLegs(s, 1) = 36;
            b.StirrupGroups(s, 2) = 1;
            b.StirrupDiameter(s, 2) = 10;
            b.StirrupSpacing(s, 2) = 20;
            b.StirrupLength(s, 2) = 150;
            b.StirrupCount(s, 2) = 8;
            b.StirrupLegs(s, 2) = 29;   // 570 / 20 -> 28 + 1
        }
        b.DetailFrame = {40, 10, 50, 50, 1, 9.3f};
        return b;
    }

protected:
    void writeBeams(const std::vector<structure::BeamRecord>& beams)
    {
        std::string bytes;
        for (const auto& b : beams) {
            platform::Record r(structure::BeamRecordLength);
            b.encode(r);
            bytes.append(r.bytes().begin(), r.bytes().end());
        }
        project.write("BEAMS.1", bytes);
    }
    void writeBars(const std::string& beam, const std::vector<beams::BarRecord>& bars)
    {
        std::string bytes;
        for (const auto& b : bars) {
            const platform::Record r = b.toRecord();
            bytes.append(r.bytes().begin(), r.bytes().end());
        }
        project.write("I_" + beam + ".1", bytes);
    }
    std::vector<beams::BarRecord> readBars(const std::string& file)
    {
        const std::string bytes = project.read(file);
        std::vector<beams::BarRecord> out;
        for (std::size_t off = 0; off + 335 <= bytes.size(); off += 335)
            out.push_back(beams::BarRecord::decode(
                platform::Record(std::vector<uint8_t>(bytes.begin() + static_cast<long>(off), bytes.begin() + static_cast<long>(off + 335)))));
        return out;
    }

    // One section call with the item's arguments at (10, 30), scale 20.
    details::SectionArgs Args(const std::string& beam, int16_t span = 1, float cut = 300)
    {
        details::SectionArgs a;
        a.originX = 10;
        a.originY = 30;
        a.slabName = "S1";
        a.elementName = beam;
        a.index = span;
        a.label = "A-A";
        a.cutPosition = cut;
        a.scale = 20;
        a.fontSlot = 1;
        return a;
    }
    // The polylines the picture received with a pen and a width (0: any width).
    std::vector<detailtest::Polyline> Lines(int pen, float width = 0) const
    {
        std::vector<detailtest::Polyline> out;
        for (const auto& c : recorder.calls())
            if (c.op == drawing::RecordingSurface::Op::Polyline && c.pen.number == pen &&
                (width == 0 || std::fabs(c.pen.widthMm - width) < 1e-4))
                out.push_back(c.points);
        return out;
    }

    structure::SlabRecord slab;
    int16_t keepUnits = 1, keepLanguage = 0;
};
