// Footing details read as a fixer reads them: the starter bar's sketch figures add up to the length its label
// prints, the neck stands at the height its neck group was designed with, and a row of cross-bar dots holds the
// bars of one layer as the design laid them, whatever shape the settings hold now.
#include "details_footing_fixture.h"

#include "foundations/FootingGroupRecord.h"
#include "platform/Text.h"
#include "shell/Prompts.h"
#include "state/Program.h"
#include "state/Settings.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace detailtest;
using details::SectionArgs;

namespace {

std::string Sign(int yield) { return std::string(1, static_cast<char>(yield < 3500 ? 182 : 181)); }

bool Logged(const detailtest::TextLog& log, const std::string& text, float angle)
{
    for (const detailtest::DrawnText& e : log.entries())
        if (e.text == text && std::fabs(e.angle - angle) < 1e-3) return true;
    return false;
}

int FilledDots(const drawing::RecordingSurface& recorder, std::vector<double>* rows = nullptr)
{
    int n = 0;
    for (const auto& c : recorder.drawCalls())
        if (c.op == drawing::RecordingSurface::Op::Circle && c.filled) {
            ++n;
            if (rows) rows->push_back(c.points[0].y);
        }
    return n;
}

// The shipped prompt line, read from the program folder's language files.
std::string ShippedPrompt(int line)
{
    std::filesystem::create_directories(state::Program.Path + "/ENGLISH");
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT",
                               state::Program.Path + "/ENGLISH/EGNRL.TXT",
                               std::filesystem::copy_options::overwrite_existing);
    return platform::Trim(shell::PromptLine("GNRL", line));
}

} // namespace

TEST_F(FootingDetailTest, StarterFiguresAddUpToTheNeckBarsLengthAndTheNeckStandsAtItsGroupsHeight)
{
    // The necks were set to 120 after the footings were linked, so each group still holds DF 200. The neck group
    // designed its main bars for its own length: 120 + the starter foot 30 + the development length 100 = 250.
    // Drawn as designed, the sketch beside the section reads 30 and 120 + 100 = 220, and 30 + 220 = 250; the
    // old drawing read 30 and 200 + 100 = 300 against L=250. The section's DF figure is 120 and the neck stands
    // 120 / 20 = 6 above the footing top.
    columns::ColumnGroupRecord neck = Neck(1, 50, 30);
    neck.Length = 120;
    neck.GroupSettings.UpperDevLen = 100;
    neck.MainBarLength = 250;
    const std::string label = "8" + Sign(4200) + "16 L=250";
    struct Case {
        const char* what;
        int16_t type;
        float settingsFoot;   // the group's copy of the starter foot now
        std::size_t outline;  // points of the section outline whose neck is checked (0: a pile cap's fixed stub)
    };
    // The program's foot may have changed since the necks were designed (40 here): the sketch keeps the foot
    // the bar was designed with, 250 - 220 = 30.
    const Case cases[] = {
        {"isolated", 1, 30, 9},   {"isolated, foot changed since", 1, 40, 9},
        {"combined", 2, 30, 13},  {"pile cap", 3, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        foundations::FootingGroupRecord g = Isolated();
        g.FootingType = c.type;
        if (c.type == 2) {
            g.FootingB = 400;
            g.Cx1 = 80, g.Cy1 = 90, g.Cx2 = 310, g.Cy2 = 100;
            g.ColumnShapes = {1, 1};
            g.ColumnDimA = {50, 40};
            g.ColumnDimB = {30, 60};
            g.BarLengths = {440, 190, 240};
        }
        if (c.type == 3) {
            g.FootingH = 80, g.FootingA = 1000, g.FootingB = 160, g.Footingd = 60;
            g.BarCounts = {9, 9, 8};
            g.Settings.setPileCap(1, 1);
            g.Settings.setPileCap(7, 10);
            g.Settings.setPileCap(8, 2);
        }
        g.FootingDF = 200;
        g.NeckGroupNos = {1, static_cast<int16_t>(c.type == 2 ? 1 : 0)};
        g.Settings.AnchorLength[0] = c.settingsFoot;
        writeGroups({g});
        writeNecks({neck});
        recorder.reset();
        detailtest::TextLog log;
        SectionArgs a = Args();
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);

        // Every labelled starter sketch: its label, the foot 30 and the upright 220 (both columns of the
        // combined footing stand on the one neck group).
        const std::size_t sketches = c.type == 2 ? 2 : 1;
        EXPECT_EQ(log.find(label).size(), sketches);
        EXPECT_EQ(log.find("220").size(), sketches);
        EXPECT_GE(log.find("30").size(), sketches);
        EXPECT_TRUE(log.find("300").empty());
        EXPECT_TRUE(log.find("40").empty() || c.type == 2);   // the changed foot is not written
        // The DF figure of the section's height chain, upright.
        EXPECT_TRUE(Logged(log, "120", 90));
        EXPECT_FALSE(Logged(log, "200", 90));
        if (c.outline == 0) continue;
        bool found = false;
        for (const Polyline& l : PolylinesOf(recorder)) {
            if (l.size() != c.outline || !Near(l.front(), l.back())) continue;
            found = true;
            EXPECT_NEAR(l[3].y - l[2].y, 6, 1e-4);   // column 1's stub: from the footing top up to the ground
        }
        EXPECT_TRUE(found);
    }

    // Without a link the footing keeps its own DF, and its starter sketches carry no figures.
    foundations::FootingGroupRecord own = Isolated();
    own.FootingDF = 200;
    writeGroups({own});
    detailtest::TextLog log;
    SectionArgs a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    EXPECT_TRUE(Logged(log, "200", 90));
    EXPECT_TRUE(log.find("260").empty());   // 200 + the program's 60 would be the upright
}

TEST(FootingBarLayers, TheLayersACountWasDesignedInComeFromItsSpacing)
{
    // A combined footing 1,550 long, 180 wide, cover 7: across bars spread over 1,550 - 14 = 1,536, bars along
    // over 180 - 14 = 166. The design's spacing is that width over the gaps of one layer, rounded down:
    // 97 a layer -> 1,536 / 96 = 16; 2 x 97 = 194 stored for two layers. 11 along -> 166 / 10 = 16.6 -> 16.
    struct Case {
        const char* what;
        int type;
        int16_t shapeNow;
        int set;
        int16_t count;
        float spacing;
        int layers;   // as designed
        int layersNow;
    };
    const Case cases[] = {
        {"two layers, legged bars still", 2, 1, 2, 194, 16, 2, 2},
        {"two layers, shape now loops", 2, 2, 2, 194, 16, 2, 1},
        {"one layer of loops, shape now legged", 2, 1, 2, 97, 16, 1, 2},
        {"one layer, loops still", 2, 2, 2, 97, 16, 1, 1},
        {"bars along, two layers, shape now loops", 2, 2, 1, 22, 16, 2, 1},
        // 9 at 25 fits neither reading of 1,536 (1,536 / 8 = 192): a typed set keeps the shape's reading.
        {"typed, fits neither", 2, 1, 2, 9, 25, 2, 2},
        {"no spacing", 2, 2, 2, 194, 0, 1, 1},
        {"the set between the columns", 2, 2, 3, 10, 16, 1, 1},
        {"isolated", 1, 1, 2, 194, 16, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        foundations::FootingGroupRecord g;
        g.FootingType = static_cast<int16_t>(c.type);
        g.FootingA = 180;
        g.FootingB = 1550;
        g.Settings.SteelCover = 7;
        g.Settings.BarShape[1] = c.shapeNow;
        g.BarCounts[static_cast<std::size_t>(c.set - 1)] = c.count;
        g.BarSpacings[static_cast<std::size_t>(c.set - 1)] = c.spacing;
        EXPECT_EQ(foundations::DesignedBarLayers(g, c.set), c.layers);
        EXPECT_EQ(foundations::FootingBarLayers(g, c.set), c.layersNow);
    }
}

TEST_F(FootingDetailTest, ACombinedRowHoldsTheBarsOfOneDesignedLayerAndAShapeChangedSinceIsTold)
{
    const std::string keepLanguage = state::Settings.LanguageName;
    state::Settings.LanguageName = "English";
    const std::string told = ShippedPrompt(1541);
    ASSERT_FALSE(told.empty());
    // The combined footing of the report: 1,550 long, across bars 97 a layer at 16 (1,536 / 96), stored 194 for
    // two layers of legged bars; and a footing designed with loops, one layer of 97. Every shape draws two rows
    // (two layers of legged bars, or a loop crossing the section twice), so 2 x 97 = 194 dots either way.
    struct Case {
        const char* what;
        int16_t stored;
        int16_t shapeNow;
        bool note;
    };
    const Case cases[] = {
        {"two layers, legged still", 194, 1, false},
        {"two layers, shape now loops", 194, 2, true},
        {"one layer of loops, loops still", 97, 2, false},
        {"one layer of loops, shape now legged", 97, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        foundations::FootingGroupRecord g = Isolated();
        g.FootingType = 2;
        g.FootingB = 1550;
        g.Cx1 = 300, g.Cy1 = 90, g.Cx2 = 1200, g.Cy2 = 90;
        g.ColumnShapes = {1, 1};
        g.ColumnDimA = {50, 40};
        g.ColumnDimB = {30, 60};
        g.BarCounts = {22, c.stored, 0};
        g.BarSpacings = {16, 16, 0};
        g.BarLengths = {1576, 206, 0};
        g.Settings.BarShape[1] = c.shapeNow;
        writeGroups({g});
        recorder.reset();
        detailtest::TextLog log;
        SectionArgs a = Args(1, 50);
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        std::vector<double> ys;
        EXPECT_EQ(FilledDots(recorder, &ys), 194);
        std::sort(ys.begin(), ys.end());
        ASSERT_FALSE(ys.empty());
        EXPECT_EQ(std::count(ys.begin(), ys.end(), ys.front()), 97);   // the lower row
        EXPECT_EQ(std::count(ys.begin(), ys.end(), ys.back()), 97);    // the upper row
        // The cross-bar sketches name the 97 of a layer at 16.
        bool named = false;
        for (const detailtest::DrawnText& e : log.entries()) named |= e.text.rfind("97" + Sign(4200) + "14 @16", 0) == 0;
        EXPECT_TRUE(named);
        int notes = 0;
        for (const detailtest::DrawnText& e : log.entries())
            if (e.text.rfind(told, 0) == 0) {
                ++notes;
                EXPECT_EQ(e.text, told + " 97");
            }
        EXPECT_EQ(notes, c.note ? 1 : 0);
    }
    state::Settings.LanguageName = keepLanguage;
}
