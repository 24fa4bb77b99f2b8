// Benchmark of the beam and rib cross-sections: 500 sections of mixed types (rectangles with every slab
// junction, T and L, both rib types, strips), each with bars at every position, measured (target 0) and drawn
// on an offscreen 1600 x 1000 picture (target 1). Reports sections per processor second (the best of three rounds,
// so a busy machine's other work counts least); the goal is at least 2,000 drawn a processor second, and on an
// optimised build the program exits 1 when it is missed. Texts go to a stand-in that draws each text's base line,
// since no vector font is compiled here. Run: build/tools/velqo-beam-section-bench [sections] [picture.png]
#include "details/BeamSection.h"
#include "drawing/DefaultAttributes.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/MeasuringSurface.h"
#include "drawing/PainterSurface.h"
#include "drawing/SheetPictureSurface.h"
#include "drawing/Primitives.h"
#include "drawing/Transforms.h"
#include "located_fixtures.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Units.h"
#include "quantities/SteelQuantities.h"
#include "state/Program.h"
#include "state/Project.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

#if defined(__OPTIMIZE__)
constexpr bool Optimised = true;
#else
constexpr bool Optimised = false;
#endif

// The processor time of this thread: on a busy machine it is what the drawing itself costs.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

constexpr double GoalDrawnPerSecond = 2000;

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
    platform::MakeFolder(state::Program.Path + "/GENERAL");
    platform::SetTwipsPerPixel(15, 15);
    drawing::EnsureDrawingDefaults(state::Program.Path + "/GENERAL");
    for (int r = 26; r <= 32; ++r) {
        drawing::Drawing.attributes[r][1] = 1;
        drawing::Drawing.attributes[r][2] = static_cast<float>(r - 24);
        drawing::Drawing.attributes[r][3] = 0.25f;
        drawing::Drawing.attributes[r][6] = static_cast<float>(r - 24);
        drawing::Drawing.attributes[r][8] = 0.2f;
        drawing::Drawing.attributes[r][9] = 0.25f;
    }

    benchfix::WriteSlab();
    // Seventeen beams: types 1 and 4 with junctions 0..10, T, L, both ribs, a strip.
    std::vector<std::pair<int16_t, int16_t>> kinds;
    for (int16_t j = 0; j <= 10; ++j) kinds.push_back({static_cast<int16_t>(j % 2 ? 4 : 1), j});
    for (int16_t t : {2, 3, 5, 6, 7, 1}) kinds.push_back({t, 2});
    const std::vector<std::string> names = benchfix::WriteBeams(kinds, true);

    drawing::PainterSurface picture(QSize(1600, 1000));
    drawing::SheetView.viewport = {0, 0, 1600 * 15.0f, 1000 * 15.0f};
    drawing::SheetView.window.sheet = {0, 0, 80, 50};
    drawing::SheetView.window.view = drawing::SheetView.window.sheet;
    drawing::CalcViewScale();
    long texts = 0;
    drawing::Hooks().drawShxText = [&](drawing::ShxTextRequest& t) {
        ++texts;
        int32_t pen = t.pen;
        drawing::DrawPolylineW(drawing::EditorPictureContext(&picture),
                           {{t.x, t.y}, {t.x + t.width * static_cast<double>(t.text.size()), t.y}}, 0, pen, 0, 0.1f);
    };

    drawing::Extents box;
    drawing::MeasuringSurface measuring(&box);
    drawing::SheetPictureSurface screen(&picture);
    auto once = [&](drawing::DrawSurface& surface) {
        const double start = ThreadSeconds();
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
            details::DrawBeamSection(drawing::EditorValuesOn(surface), a);
        }
        return ThreadSeconds() - start;
    };
    auto run = [&](drawing::DrawSurface& surface) {
        double best = once(surface);
        for (int round = 1; round < 3; ++round) best = std::min(best, once(surface));
        return best;
    };
    const double measure = run(measuring);
    const double draw = run(screen);
    std::printf("beam sections: %d of %zu kinds (%ld texts drawn)\n", sections, names.size(), texts);
    const double drawnRate = sections / draw;
    std::printf("measured: %.0f sections a processor second\n", sections / measure);
    std::printf("drawn:    %.0f sections a processor second (goal at least %.0f)\n", drawnRate, GoalDrawnPerSecond);
    const bool met = drawnRate >= GoalDrawnPerSecond;
    std::printf("  sections drawn at least %.0f a processor second: %s\n", GoalDrawnPerSecond,
                met ? "met" : (Optimised ? "MISSED" : "missed (not an optimised build)"));
    if (!png.empty()) {
        picture.clear();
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
            details::DrawBeamSection(drawing::EditorValuesOn(screen), a);
        }
        picture.imageRef().save(QString::fromStdString(png));
        std::printf("picture: %s\n", png.c_str());
    }
    quantities::CloseIronMdb();
    return met || !Optimised ? 0 : 1;
}
