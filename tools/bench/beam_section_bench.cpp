// Benchmark of the beam and rib cross-sections: 500 sections of mixed types (rectangles with every slab
// junction, T and L, both rib types, strips), each with bars at every position, measured (target 0) and drawn
// on an offscreen 1600 x 1000 picture (target 1). Reports sections per second; the target is at least 2,000
// drawn a second. Texts go to a stand-in that draws each text's base line, since no vector font is compiled
// here. Run: build-test/tools/velqo-beam-section-bench [sections] [picture.png]
#include "beams/BarRecord.h"
#include "details/BeamSection.h"
#include "drawing/DefaultAttributes.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/PainterSurface.h"
#include "drawing/Primitives.h"
#include "drawing/Targets.h"
#include "drawing/Transforms.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Units.h"
#include "quantities/SteelQuantities.h"
#include "state/Program.h"
#include "state/Project.h"
#include "structure/BeamRecord.h"
#include "structure/SlabRecord.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Write(const std::string& path, const std::string& bytes)
{
    QFile f(QString::fromStdString(path));
    if (f.open(QIODevice::WriteOnly)) f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

structure::BeamRecord MakeBeam(const std::string& name, int16_t type, int16_t junction)
{
    structure::BeamRecord b;
    b.Flag = "1";
    b.Name = name;
    b.Kind = type >= 5 ? 2 : 1;
    b.JointCount = 3;
    b.SteelStrength(1) = 4200;
    b.SteelStrength(2) = 2400;
    for (auto& c : b.Settings.Cover) c = {2.5f, 2.5f, 3.5f, 3.5f};
    for (int j = 1; j <= 3; ++j) b.JointCoords(j, 1) = 100.0f + 600.0f * static_cast<float>(j - 1);
    const std::array<float, 5> dims = type == 7 ? std::array<float, 5>{0, 0, 100, 0, 20}
                                      : type == 2 || type == 3 || type == 5 ? std::array<float, 5>{0, 60, 30, 70, 15}
                                                                             : std::array<float, 5>{0, 0, 30, 0, 60};
    for (int s = 1; s <= 2; ++s) {
        b.SpanLength(s) = 600;
        b.SectionType(s) = type;
        for (int i = 1; i <= 4; ++i) b.SectionDims(s, i) = dims[static_cast<std::size_t>(i)];
        b.RectShape(s) = junction;
        b.RectOffset(s) = 10;
        for (int k = 1; k <= 2; ++k) {
            b.StirrupGroups(s, k) = static_cast<int16_t>(type == 4 ? 2 : 1);
            b.StirrupDiameter(s, k) = 8;
            b.StirrupSpacing(s, k) = 15;
            b.StirrupLength(s, k) = 172;
            b.StirrupCount(s, k) = static_cast<int16_t>(10 + k);
        }
    }
    b.DetailFrame = {40, 10, 50, 50, 1, 9.3f};
    return b;
}

beams::BarRecord MakeBar(int16_t mark, int16_t position, int16_t count)
{
    beams::BarRecord r;
    r.Flag = '1';
    r.BarClass = 2;
    r.BarNumber = mark;
    r.BarCount = count;
    r.BarDiameter = 16;
    r.Position = position;
    r.Origin = beams::OriginDetailing;
    r.PointCount = 2;
    r.PointX(1) = 1;
    r.PointX(2) = 25;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int sections = argc > 1 ? std::atoi(argv[1]) : 500;
    const std::string png = argc > 2 ? argv[2] : "";
    QTemporaryDir program, project;
    state::Program.Path = program.path().toStdString();
    state::Project.Path = project.path().toStdString();
    state::Project.UnitSystem = 1;
    rt::MakeFolder(state::Program.Path + "/GENERAL");
    rt::SetTwipsPerPixel(15, 15);
    drw::EnsureDrawingDefaults(state::Program.Path + "/GENERAL");
    for (int r = 26; r <= 32; ++r) {
        DrawAttributeTable[r][1] = 1;
        DrawAttributeTable[r][2] = static_cast<float>(r - 24);
        DrawAttributeTable[r][3] = 0.25f;
        DrawAttributeTable[r][6] = static_cast<float>(r - 24);
        DrawAttributeTable[r][8] = 0.2f;
        DrawAttributeTable[r][9] = 0.25f;
    }

    SlabRecord slab;
    slab.Flag = '1';
    slab.Name = "S1";
    slab.Thickness = 15;
    slab.FillingDescription = "BLOCK";
    slab.FillingW = 40;
    slab.FillingH = 20;
    slab.FillingL = 25;
    slab.CoverHc = 6;
    slab.MeshDiameter = 8;
    slab.MeshSpacingX = slab.MeshSpacingY = 20;
    slab.MeshWelded = 1;
    slab.MeshCount = 3;
    const rt::Record sr = slab.toRecord();
    Write(state::Project.Path + "/CIELS.DAT", std::string(sr.bytes().begin(), sr.bytes().end()));

    // Seventeen beams: types 1 and 4 with junctions 0..10, T, L, both ribs, a strip.
    std::vector<std::string> names;
    std::string beamsFile;
    std::vector<std::pair<int16_t, int16_t>> kinds;
    for (int16_t j = 0; j <= 10; ++j) kinds.push_back({static_cast<int16_t>(j % 2 ? 4 : 1), j});
    for (int16_t t : {2, 3, 5, 6, 7, 1}) kinds.push_back({t, 2});
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::string name = "B" + std::to_string(i + 1);
        names.push_back(name);
        const structure::BeamRecord b = MakeBeam(name, kinds[i].first, kinds[i].second);
        rt::Record rec(structure::BeamRecordLength);
        b.encode(rec);
        beamsFile.append(rec.bytes().begin(), rec.bytes().end());
        std::string bars;
        int16_t mark = 1;
        for (int16_t p = 1; p <= 7; ++p)
            for (int16_t g = 1; g <= (p == 2 || p == 6 ? 2 : 1); ++g) {
                const rt::Record br = MakeBar(mark++, p, static_cast<int16_t>(1 + (p + g) % 3)).toRecord();
                bars.append(br.bytes().begin(), br.bytes().end());
            }
        Write(state::Project.Path + "/I_" + name + ".1", bars);
    }
    Write(state::Project.Path + "/BEAMS.1", beamsFile);

    drw::PainterSurface picture(QSize(1600, 1000));
    drw::SetSheetPicture(&picture);
    ViewportRect = {0, 0, 1600 * 15.0f, 1000 * 15.0f};
    ViewWindow.sheet = {0, 0, 80, 50};
    ViewWindow.view = ViewWindow.sheet;
    drw::CalcViewScale();
    long texts = 0;
    drw::Hooks().drawShxText = [&](drw::ShxTextRequest& t) {
        ++texts;
        int32_t pen = t.pen;
        drw::DrawPolylineW({{t.x, t.y}, {t.x + t.width * static_cast<double>(t.text.size()), t.y}}, 0, pen, 0, 0.1f);
    };

    auto run = [&](int16_t target) {
        DrawingTarget = target;
        DetailDrawContext = 2;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < sections; ++i) {
            details::SectionArgs a;
            a.originX = static_cast<float>(5 + (i % 8) * 9);
            a.originY = static_cast<float>(45 - ((i / 8) % 4) * 11);
            a.slabName = "S1";
            a.elementName = names[static_cast<std::size_t>(i) % names.size()];
            a.index = 1;
            a.label = "SECTION " + std::to_string(i);
            a.scale = 20;
            a.fontSlot = 1;
            details::DrawBeamSection(a);
        }
        return static_cast<double>(t.nsecsElapsed()) / 1e9;
    };
    const double measure = run(0);
    const double draw = run(1);
    std::printf("beam sections: %d of %zu kinds (%ld texts drawn)\n", sections, names.size(), texts);
    std::printf("measured: %.0f sections/s\n", sections / measure);
    std::printf("drawn:    %.0f sections/s (target >= 2000)\n", sections / draw);
    if (!png.empty()) {
        picture.clear();
        DrawingTarget = 1;
        for (std::size_t i = 0; i < names.size(); ++i) {
            details::SectionArgs a;
            a.originX = static_cast<float>(2 + (i % 6) * 13);
            a.originY = static_cast<float>(48 - (i / 6) * 16);
            a.slabName = "S1";
            a.elementName = names[i];
            a.index = 1;
            a.label = "SECTION " + names[i];
            a.scale = 20;
            a.fontSlot = 1;
            details::DrawBeamSection(a);
        }
        picture.imageRef().save(QString::fromStdString(png));
        std::printf("picture: %s\n", png.c_str());
    }
    quantities::CloseIronMdb();
    return 0;
}
