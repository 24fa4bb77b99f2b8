// Footing details from hostile stored sizes and counts: the work stays bounded by what a sheet can show, no
// count comes from a cast out of range, and bars a row cannot hold are told beside the row, not drawn.
#include "details_footing_fixture.h"

#include "platform/Text.h"
#include "shell/Prompts.h"
#include "state/Program.h"
#include "state/Settings.h"

#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace detailtest;
using details::SectionArgs;

namespace {

int FilledDots(const drawing::RecordingSurface& recorder)
{
    int n = 0;
    for (const auto& c : recorder.drawCalls()) n += c.op == drawing::RecordingSurface::Op::Circle && c.filled;
    return n;
}

} // namespace

TEST_F(FootingDetailTest, StoredSizesFarBeyondAnySheetDrawABoundedNumberOfMarks)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float B, d;
    };
    // A size of 1.27e26 cm once reached a cast of 6e26 to int; 4e6 cm drew 20 million ground marks per redraw.
    const Case cases[] = {
        {"1.27e26 cm wide", 1.27e26f, 12}, {"40 km wide", 4e6f, 12},   {"4,000 km wide", 4e8f, 12},
        {"infinitely wide", inf, 12},      {"width not a number", nan, 12}, {"negative width", -200, 12},
        {"blinding 1e30 cm", 200, 1e30f},  {"blinding not a number", 200, nan},
    };
    // The longest sheet is 1,000 cm: at most 5,000 ground marks a side, 2,500 hatch strokes, and the dots
    // of two rows; everything else on the detail is a few dozen lines.
    const std::size_t bound = 2 * 5000 + 2500 + 2 * 6700 + 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        foundations::FootingGroupRecord g = Isolated();
        g.FootingB = c.B;
        g.Footingd = c.d;
        writeGroups({g});
        RecordingPlot plot;
        surfaceKind = SurfaceKind::PlotDevice;
        SectionArgs a = Args();
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        EXPECT_LT(plot.polylines().size(), bound);
    }
    // The reference footing still draws its 21 + 20 ground marks (4.25 each side of the neck, one every 0.2, none
    // at the neck's right face): the bound takes nothing from a footing that fits a sheet.
    foundations::FootingGroupRecord g = Isolated();
    writeGroups({g});
    RecordingPlot plot;
    surfaceKind = SurfaceKind::PlotDevice;
    SectionArgs a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    int vees = 0;
    for (const Polyline& l : plot.polylines())
        vees += l.size() == 3 && std::fabs(l[1].y - 37.3) < 1e-4 && std::fabs(l[0].y - (37.3 - 16.8)) < 1e-3;
    EXPECT_EQ(vees, 21 + 20);
}

TEST_F(FootingDetailTest, AStoredScaleOfAnyValueDrawsEveryKindOfFootingBounded)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // A scale of 1e-20 makes a 2 m footing 2e22 cm of paper: its ground marks and hatch strokes once came from a
    // cast of that to int. The bound is the one of a footing as long as the longest sheet.
    const std::size_t bound = 2 * 5000 + 2500 + 2 * 6700 + 400;
    const std::vector<std::pair<const char*, foundations::FootingGroupRecord>> kinds = {
        {"isolated", Isolated()}, {"combined", Combined()}, {"pile cap", PileCap(1)}, {"pile cap of type 2", PileCap(2)}};
    for (const auto& [kind, g] : kinds) {
        writeGroups({g});
        for (const float scale : {1e-20f, 1e-6f, -1e-20f, -20.0f, inf, -inf, nan, 1e30f}) {
            SCOPED_TRACE(std::string(kind) + " at " + std::to_string(scale));
            RecordingPlot plot;
            surfaceKind = SurfaceKind::PlotDevice;
            SectionArgs a = Args(1, scale);
            details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
            EXPECT_LT(plot.polylines().size(), bound);
        }
    }
}

TEST_F(FootingDetailTest, ARowDrawsNoMoreDotsThanItsWidthHoldsAndTellsTheRest)
{
    // The reference footing's row runs from 12.45 to 21.55: 9.1 at a dot's width of 0.15 holds 61 dots.
    EXPECT_EQ(details::FootingBarDotRoom(12, 22, 0.35f), 61);
    EXPECT_EQ(details::FootingBarDotRoom(12, 12.5f, 0.35f), 1);    // narrower than its covers: one dot
    EXPECT_EQ(details::FootingBarDotRoom(12, std::numeric_limits<float>::infinity(), 0.35f), 0);
    EXPECT_EQ(details::FootingBarDotRoom(0, 1e30f, 0.35f), 6667);   // no more than the longest sheet holds
    EXPECT_EQ(details::FootingBarDotRow(12, 22, 0.35f, 0.001f, 32767, 29.95f).size(), 61u);

    // The note is the shipped prompt line, read from the program folder's language files.
    const std::string keepLanguage = state::Settings.LanguageName;
    state::Settings.LanguageName = "English";
    std::filesystem::create_directories(state::Program.Path + "/ENGLISH");
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT",
                               state::Program.Path + "/ENGLISH/EGNRL.TXT",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string told = platform::Trim(shell::PromptLine("GNRL", 1519));
    state::Settings.LanguageName = keepLanguage;
    ASSERT_FALSE(told.empty());
    state::Settings.LanguageName = "English";
    struct Case {
        const char* what;
        bool combined;
        int16_t count;
        int dotsAtMost;
        std::string note;   // the note beside each row; empty: none
    };
    const Case cases[] = {
        {"isolated, its stored count at the 16-bit limit", false, 32767, 61, told + " 32706"},
        {"isolated, 61 fit exactly", false, 61, 61, ""},
        {"isolated, a negative count", false, -5, 0, ""},
        {"combined, two rows of half the count each", true, 32767, 2 * 1000, told},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        foundations::FootingGroupRecord g = Isolated();
        if (c.combined) {
            // Two columns of its own, no neck group linked.
            g = Combined();
            g.NeckGroupNos = {0, 0};
            g.ColumnShapes = {1, 1};
            g.ColumnDimB = {40, 60};
        }
        g.BarCounts[1] = c.count;
        g.BarSpacings[1] = 3;
        writeGroups({g});
        recorder.reset();
        detailtest::TextLog log;
        SectionArgs a = Args();
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        const int dots = FilledDots(recorder);
        EXPECT_LE(dots, c.dotsAtMost);
        int notes = 0;
        for (const detailtest::DrawnText& e : log.entries())
            if (!told.empty() && e.text.rfind(told, 0) == 0) {
                ++notes;
                if (!c.combined) {
                    EXPECT_EQ(e.text, c.note);
                }
            }
        EXPECT_EQ(notes, c.note.empty() ? 0 : c.combined ? 2 : 1);
        if (!c.combined && c.count == 32767) {
            EXPECT_EQ(dots, 61);
        }
    }
    state::Settings.LanguageName = keepLanguage;
}
