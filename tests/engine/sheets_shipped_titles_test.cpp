// The title block and the note shipped in data/GENERAL: the block is the one the title-block editor makes from
// the steps below (company, project, sheet title, date and scale in their cells), and both draw as expected.
// VELQO_WRITE_SHIPPED_TITLE=1 writes the editor's result over the shipped file.
#include "sheets_general_fixture.h"

#include <cstdlib>

using namespace sheets;

namespace {

std::string Shipped(const std::string& name) { return std::string(VELQO_SOURCE_DIR) + "/data/GENERAL/" + name; }

} // namespace

class ShippedTitleTest : public GeneralCommandTest {};

TEST_F(ShippedTitleTest, TheShippedTitleBlockIsWhatTheEditorMakes)
{
    DrawAttributeTable[3][2] = 1;
    DrawAttributeTable[3][3] = 0.25f;
    textAnswers = {std::string("STANDARD"), std::string("COMPANY"), std::string("PROJECT"), std::string("SHEET"),
                   std::string("DATE"),     std::string("SCALE"),   std::nullopt,           std::nullopt};
    // The frame, 18 x 5 cm.
    script.post(Typed(0, 0));
    script.post(Typed(18, 5));
    listAnswers = {1, 2, 3, 0};
    // Lines: two rows on top, three cells below.
    for (auto [a, b] : std::vector<std::pair<drw::PointW, drw::PointW>>{
             {{0, 2.5}, {18, 2.5}}, {{0, 3.75}, {18, 3.75}}, {{9, 0}, {9, 2.5}}, {{13.5, 0}, {13.5, 2.5}}}) {
        script.post(Typed(float(a.x), float(a.y)));
        script.post(Typed(float(b.x), float(b.y)));
        script.post(Click(0, 0, 13));
    }
    script.post(Ev(EvCancel));
    // Labels, small, at the top left of their cells.
    fieldAnswers = {{0.1f, 0.15f, 0}};
    script.post(Tool(20));
    for (auto [x, y] : std::vector<std::pair<float, float>>{{0.1f, 4.75f}, {0.1f, 3.5f}, {0.1f, 2.25f}, {9.1f, 2.25f},
                                                             {13.6f, 2.25f}})
        script.post(Typed(x, y));
    // Project fields with the cell snap: 1 company, 4 project title, 9 date, 17 sheet title, 18 (the scale).
    script.post(Tool(9));
    for (int k = 1; k <= 19; ++k) {
        if (k == 1) script.post(Typed(0.4f, 3.9f));
        else if (k == 4) script.post(Typed(0.4f, 2.6f));
        else if (k == 9) script.post(Typed(9.4f, 0.1f));
        else if (k == 17) script.post(Typed(0.4f, 0.1f));
        else if (k == 18) script.post(Typed(13.9f, 0.1f));
        else script.post(Click(0, 0, 13));
    }
    int16_t mode = 5;
    TitleCommandMode5(mode);
    StopRequest = 0;
    CommandActive = 0;
    EXPECT_EQ(script.remaining(), 0u);

    std::string made, shipped;
    ASSERT_TRUE(rt::ReadWholeFile(state::Program.Path + "/GENERAL/STANDARD.TIT", made));
    EXPECT_EQ(made.size(), (31u + 4u + 5u) * 605u);
    if (const char* w = std::getenv("VELQO_WRITE_SHIPPED_TITLE"); w && std::string(w) == "1") {
        rt::MakeFolders(std::string(VELQO_SOURCE_DIR) + "/data/GENERAL");
        ASSERT_TRUE(rt::WriteFileAtomic(Shipped("STANDARD.TIT"), made));
    }
    ASSERT_TRUE(rt::ReadWholeFile(Shipped("STANDARD.TIT"), shipped));
    EXPECT_TRUE(made == shipped) << "the shipped title block differs from the editor's";

    // Placed at (100, 20) it shows the labels and the five fields.
    texts.clear();
    drw::TitleFields fields;
    drw::FillTitleFields(fields);
    drw::DrawTitleBlock("STANDARD", 100, 20, fields);
    std::vector<std::string> got;
    for (const auto& t : texts) got.push_back(t.text);
    // The field slots (records 2..31) come before the labels.
    EXPECT_EQ(got, (std::vector<std::string>{"ACME", "T1", "D1", "S1", "S2", "COMPANY", "PROJECT", "SHEET", "DATE",
                                             "SCALE"}));
    // The company in the middle of its row, 0.3 from the frame.
    EXPECT_NEAR(texts[0].x, 100.3, 1e-4);
    EXPECT_NEAR(texts[0].y, 20 + 3.75 + 0.625 - 0.11, 1e-4);
}

TEST_F(ShippedTitleTest, TheShippedNoteReadsWithItsStyles)
{
    std::filesystem::copy_file(Shipped("NOTES.NOT"), state::Program.Path + "/GENERAL/NOTES.NOT");
    int16_t result = 0;
    std::string name = "NOTES", font;
    float w = 0, h = 0;
    drw::DrawNoteItem(result, 10, 40, 0.14f, 0.2f, 2, name, 0, font, w, h, 1);
    EXPECT_EQ(result, 1);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "GENERAL NOTES");
    EXPECT_FLOAT_EQ(texts[0].height, 0.35f);
    EXPECT_FLOAT_EQ(texts[1].height, 0.2f);
}
