// The title block and the note shipped in data/GENERAL: the block is the one the title-block editor makes from
// the steps below (company, project, owner, sheet number, drawing, date and scale in their cells), each cell shows
// the field its caption names, and the note draws with its styles.
// VELQO_WRITE_SHIPPED_TITLE=1 writes the editor's result over the shipped file.
#include "sheets_general_fixture.h"

#include <cctype>
#include <fstream>
#include <cstdlib>
#include <map>
#include <set>

using namespace sheets;

namespace {

std::string Shipped(const std::string& name) { return std::string(VELQO_SOURCE_DIR) + "/data/GENERAL/" + name; }

std::string Full(char c, std::size_t n) { return std::string(n, c); }

// The lines of the shipped block inside its 18 x 5 frame: two rows on top (company; project and owner), four
// cells below (sheet, drawing, date, scale).
std::vector<std::pair<drawing::PointW, drawing::PointW>> Lines()
{
    return {{{0, 2.5}, {18, 2.5}},     {{0, 3.75}, {18, 3.75}}, {{9, 2.5}, {9, 3.75}},
            {{4.6, 0}, {4.6, 2.5}}, {{11, 0}, {11, 2.5}},    {{13.4, 0}, {13.4, 2.5}}};
}

// Each cell: its caption, its box in the block, and the project field it shows.
struct Cell {
    std::string caption;
    float x0, y0, x1, y1;
    int field;
};
const std::vector<Cell>& Cells()
{
    static const std::vector<Cell> cells{
        {"COMPANY", 0, 3.75f, 18, 5, 1},     {"PROJECT", 0, 2.5f, 9, 3.75f, 5}, {"OWNER", 9, 2.5f, 18, 3.75f, 4},
        {"SHEET", 0, 0, 4.6f, 2.5f, 17},     {"DRAWING", 4.6f, 0, 11, 2.5f, 18}, {"DATE", 11, 0, 13.4f, 2.5f, 9},
        {"SCALE", 13.4f, 0, 18, 2.5f, 19}};
    return cells;
}

} // namespace

class ShippedTitleTest : public GeneralCommandTest {};

TEST_F(ShippedTitleTest, TheShippedTitleBlockIsWhatTheEditorMakes)
{
    drawing::Drawing.attributes[3][2] = 1;
    drawing::Drawing.attributes[3][3] = 0.25f;
    textAnswers = {std::string("STANDARD"), std::string("COMPANY"), std::string("PROJECT"), std::string("OWNER"),
                   std::string("SHEET"),    std::string("DRAWING"), std::string("DATE"),    std::string("SCALE"),
                   std::nullopt,            std::nullopt};
    // The frame, 18 x 5 cm.
    script.post(Typed(0, 0));
    script.post(Typed(18, 5));
    listAnswers = {1, 2, 3, 0};
    for (auto [a, b] : Lines()) {
        script.post(Typed(float(a.x), float(a.y)));
        script.post(Typed(float(b.x), float(b.y)));
        script.post(Click(0, 0, 13));
    }
    script.post(Ev(EvCancel));
    // Labels, small, at the top left of their cells.
    fieldAnswers = {{0.1f, 0.15f, 0}};
    script.post(Tool(20));
    for (const Cell& c : Cells()) script.post(Typed(c.x0 + 0.1f, c.y1 - 0.25f));
    // Project fields with the cell snap, each near the lower left corner of its cell.
    script.post(Tool(9));
    for (int k = 1; k <= 19; ++k) {
        const Cell* cell = nullptr;
        for (const Cell& c : Cells())
            if (c.field == k) cell = &c;
        if (cell) script.post(Typed(cell->x0 + 0.4f, cell->y0 + 0.1f));
        else script.post(Click(0, 0, 13));
    }
    sheets::InputMode mode = sheets::InputMode::Library;
    TitleCommandMode5(mode);
    drawing::Redraw.stopRequest = 0;
    sheets::Editor.commandActive = 0;
    EXPECT_EQ(script.remaining(), 0u);

    std::string made, shipped;
    ASSERT_TRUE(platform::ReadWholeFile(state::Program.Path + "/GENERAL/STANDARD.TIT", made));
    EXPECT_EQ(made.size(), (31u + Lines().size() + Cells().size()) * 605u);
    if (const char* w = std::getenv("VELQO_WRITE_SHIPPED_TITLE"); w && std::string(w) == "1") {
        platform::MakeFolders(std::string(VELQO_SOURCE_DIR) + "/data/GENERAL");
        ASSERT_TRUE(platform::WriteFileAtomic(Shipped("STANDARD.TIT"), made));
    }
    ASSERT_TRUE(platform::ReadWholeFile(Shipped("STANDARD.TIT"), shipped));
    EXPECT_TRUE(made == shipped) << "the shipped title block differs from the editor's";

    // Placed at (100, 20) it shows the fields, then the labels.
    texts.clear();
    sheets::redraw::TitleFields fields;
    sheets::redraw::FillTitleFields(fields);
    sheets::redraw::DrawTitleBlock(PictureContext(), "STANDARD", 100, 20, fields);
    std::vector<std::string> got;
    for (const auto& t : texts) got.push_back(t.text);
    EXPECT_EQ(got, (std::vector<std::string>{"ACME", "T1", "T2", "D1", "S1", "S2", "S3", "COMPANY", "PROJECT", "OWNER",
                                             "SHEET", "DRAWING", "DATE", "SCALE"}));
    // The company in the middle of its row, 0.3 from the frame.
    ASSERT_FALSE(texts.empty());
    EXPECT_NEAR(texts[0].x, 100.3, 1e-4);
    EXPECT_NEAR(texts[0].y, 20 + 3.75 + 0.625 - 0.11, 1e-4);
}

// Each cell of the shipped block shows the field its caption names, whole: the longest text the project data and
// the sheet data hold stays inside the cell's lines.
TEST_F(ShippedTitleTest, EachCellShowsTheFieldItsCaptionNamesWhole)
{
    std::filesystem::copy_file(Shipped("STANDARD.TIT"), state::Program.Path + "/GENERAL/STANDARD.TIT");
    // Every text as long as its field, and each a different one, so a text in the wrong cell shows.
    drawing::Hooks().titleFieldTexts = [](const std::vector<std::string>&) {
        drawing::TitleFieldTexts t;
        t.companyName = Full('C', 25);
        t.companyAddress = Full('A', 25);
        t.companyTelFax = Full('F', 25);
        for (int i = 1; i <= 8; ++i) t.titleLines[static_cast<std::size_t>(i)] = Full(char('0' + i), 30);
        t.dates = {"", Full('d', 10), Full('r', 10)};
        t.headerLines = {"", Full('h', 30), Full('i', 30), Full('j', 30)};
        t.sheetTitles = {"", Full('s', 30), Full('t', 30), Full('u', 30)};
        return t;
    };
    const drawing::TitleFieldTexts data = drawing::Hooks().titleFieldTexts(state::Project.SheetTitleTexts);
    // What each caption names: the project data's rows (owner, project, date of issue) and the sheet's titles
    // (sheet number, description, scales).
    const std::map<std::string, std::string> named{
        {"COMPANY", data.companyName}, {"OWNER", data.titleLines[1]},  {"PROJECT", data.titleLines[2]},
        {"DATE", data.dates[1]},       {"SHEET", data.sheetTitles[1]}, {"DRAWING", data.sheetTitles[2]},
        {"SCALE", data.sheetTitles[3]}};
    texts.clear();
    sheets::redraw::TitleFields fields;
    sheets::redraw::FillTitleFields(fields);
    const float x0 = 100, y0 = 20;
    sheets::redraw::DrawTitleBlock(PictureContext(), "STANDARD", x0, y0, fields);
    std::set<std::string> shown;
    for (const Cell& c : Cells()) {
        SCOPED_TRACE(c.caption);
        std::vector<std::string> inside;
        for (const drawing::ShxTextRequest& t : texts) {
            const double right = t.x + t.width * static_cast<double>(t.text.size());
            if (t.x >= x0 + c.x0 && right <= x0 + c.x1 + 1e-4 && t.y >= y0 + c.y0 && t.y + t.height <= y0 + c.y1 + 1e-4)
                inside.push_back(t.text);
        }
        // The caption and the one field it names, nothing else.
        EXPECT_EQ(inside, (std::vector<std::string>{named.at(c.caption), c.caption}));
        shown.insert(named.at(c.caption));
    }
    // The project name, the owner, and the sheet's three titles are all on the block.
    for (const std::string& t : {data.titleLines[1], data.titleLines[2], data.sheetTitles[1], data.sheetTitles[2],
                                 data.sheetTitles[3]})
        EXPECT_TRUE(shown.count(t)) << t;
}

// The shipped note goes onto every project's sheets, whatever its concrete, steel, covers and units: it states
// no figure a project may contradict (it printed "Concrete C30/37", "Reinforcement B500B" and a footing cover of
// 5 cm onto a project of fc 300, fy 4200 and 7 cm). Its size codes and its items' numbers aside, no digit.
TEST_F(ShippedTitleTest, TheShippedNoteStatesNoFigureAProjectMayContradict)
{
    std::ifstream in(Shipped("NOTES.NOT"), std::ios::binary);
    ASSERT_TRUE(in);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("{S", 0) == 0) line.erase(0, line.find('}') + 1);
        std::size_t item = 0;
        while (item < line.size() && std::isdigit(static_cast<unsigned char>(line[item]))) ++item;
        if (item > 0 && line.compare(item, 2, ". ") == 0) line.erase(0, item + 2);
        EXPECT_EQ(line.find_first_of("0123456789"), std::string::npos) << line;
    }
    EXPECT_GE(lines, 2);
}

TEST_F(ShippedTitleTest, TheShippedNoteReadsWithItsStyles)
{
    std::filesystem::copy_file(Shipped("NOTES.NOT"), state::Program.Path + "/GENERAL/NOTES.NOT");
    int16_t result = 0;
    std::string name = "NOTES", font;
    float w = 0, h = 0;
    sheets::redraw::DrawNoteItem(PictureContext(), result, 10, 40, 0.14f, 0.2f, 2, name, 0, font, w, h, 1);
    EXPECT_EQ(result, 1);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "GENERAL NOTES");
    EXPECT_FLOAT_EQ(texts[0].height, 0.35f);
    EXPECT_FLOAT_EQ(texts[1].height, 0.2f);
}
