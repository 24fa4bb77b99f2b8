// A small sheet with its frame, a title block, a note, images and a text, drawn by the kernel on the sheet
// picture widget, saved and restored as DRAW.BMP, and printed to a PDF page through the same interface.
#include "../engine/TestSupport.h"

#include "drawing/DefaultAttributes.h"
#include "drawing/DisplayList.h"
#include "sheets/records/SheetFiles.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "sheets/records/SheetRecords.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/Transforms.h"
#include "drawing/forms/GraphicsDialogs.h"
#include "drawing/forms/SheetPictureWidget.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/ui/Dialogs.h"
#include "drawing/Pens.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"

#include <QDir>
#include <algorithm>
#include <QPdfWriter>
#include <gtest/gtest.h>

using namespace drawing;
using namespace drawing::forms;
using namespace sheets::records;
using namespace sheets::redraw;

namespace {

// Writes the sheet file with a blank record 1 as its head and the items from record 2 on, in the
// order of the list. An empty list leaves just the head.
void PutSheet(const std::vector<SheetItemRecord>& items)
{
    const int f = platform::FreeFile();
    platform::OpenRandom(f, state::Project.Path + "/Sheet1.Sht", SheetItemRecordLength);
    platform::PutRecord(f, 1, platform::Record(SheetItemRecordLength));
    long r = 2;
    for (const SheetItemRecord& it : items) {
        // A fresh record per item, so no bytes of the item before can remain in it.
        platform::Record rec(SheetItemRecordLength);
        EncodeSheetItem(it, rec);
        platform::PutRecord(f, r++, rec);
    }
    platform::Close(f);
}

// Builds an item with its points stored from index 1 and pointCount taken from the list. Five
// points fill entries 1 to 5, so callers can put a text or note position in entry 6 afterwards. An
// empty list gives an item with no points, as the note uses.
SheetItemRecord MakeItem(int16_t kind, int16_t subtype, std::vector<PointW> pts, int32_t pen)
{
    SheetItemRecord it;
    it.flag = '1';
    it.kind = kind;
    it.subtype = subtype;
    it.pen = pen;
    it.width = 0.3f;
    it.lineType = 1;
    it.pointCount = static_cast<int16_t>(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        it.x[i + 1] = static_cast<float>(pts[i].x);
        it.y[i + 1] = static_cast<float>(pts[i].y);
    }
    return it;
}

// Writes the four elements of the title block STD, which the sheet's title item refers to by name.
// The GENERAL folder must exist by then.
void PutTitleBlock()
{
    const int f = platform::FreeFile();
    platform::OpenRandom(f, state::Program.Path + "/GENERAL/STD.TIT", TitleBlockRecordLength);
    auto put = [&](long r, int16_t type, std::vector<PointW> pts, const std::string& text, int16_t pen) {
        TitleBlockElement e;
        e.flag = '1';
        e.type = type;
        e.pen = pen;
        e.width = 0.3f;
        e.a2 = 0.8f;
        e.a3 = 1.2f;
        e.text = text;
        // For type 6, a text, the count holds the number of characters and not of points: VELQO
        // gives 5, though a single point is stored.
        e.pointCount = static_cast<int16_t>(type == 6 ? text.size() : pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            e.x[i + 1] = static_cast<float>(pts[i].x);
            e.y[i + 1] = static_cast<float>(pts[i].y);
        }
        platform::Record rec(TitleBlockRecordLength);
        EncodeTitleBlockElement(e, rec);
        platform::PutRecord(f, r, rec);
    };
    // The border is 60 x 20, the size of the title item's rectangle on the sheet (135 to 195 by 5
    // to 25), so the block fits it without scaling.
    put(1, 1, {{0, 0}, {60, 0}, {60, 20}, {0, 20}, {0, 0}}, "", 7);
    put(2, 1, {{0, 10}, {60, 10}}, "", 7);
    put(3, 6, {{2, 13}}, "VELQO", 5);
    put(4, 2, {{2, 3}}, "", 170);
    platform::Close(f);
}

// Stands in for the vector fonts: the surface's own font at the text's height.
void InstallTextHook()
{
    Hooks().drawShxText = [](ShxTextRequest& t) {
        DrawSurface* s = t.surface;
        if (!s) return;
        // Starts from the surface's current pen, so what is not set below, such as its width,
        // stays as it was.
        Pen p = s->pen();
        p.number = t.pen;
        // The number is checked before it is used as an index into PenColors.
        drawing::ChkColorIndex(p.number);
        p.color = drawing::PenColors[p.number];
        p.mode = RasterMode::Copy;
        s->setPen(p);
        // As an example, a text 9 pixels high gives 9 * 72 / 96 = 6.75 points, and 9.45 after the
        // factor 1.4. The lower limit of 4 points keeps small texts from vanishing.
        SurfaceFont font;
        // About the text's height on the screen picture (a vector font will draw it exactly).
        font.sizePoints = std::max(4.0, WorldToPixels(t.height) / 15.0 * 72.0 / 96.0 * 1.4);
        // World y grows upwards, so adding the height passes the upper edge of the text instead of
        // its foot.
        s->text({t.x, t.y + t.height}, t.text, font);
    };
    // The requested fields are ignored and a fixed company name is returned, so the title block
    // needs no project data.
    Hooks().titleFieldTexts = [](const std::vector<std::string>&) {
        TitleFieldTexts f;
        f.companyName = "Company";
        return f;
    };
}

class SheetPictureTest : public ::testing::Test {
protected:
    // The order matters: paths before the files made under them, the sheet size before
    // SetSheetDefaults, and the hooks cleared before the text hook goes in. The title block and
    // note are on disk before the sheet that names them.
    void SetUp() override
    {
        state::Program.Path = program.path();
        state::Project.Path = project.path();
        platform::MakeFolder(state::Program.Path + "/GENERAL");
        platform::SetTwipsPerPixel(15, 15);
        EnsureDrawingDefaults(state::Program.Path + "/GENERAL");
        state::Project.SheetName = "Sheet1";
        // A sheet of 200 x 100 with margins of 5, which puts the lower left frame corner at (5,
        // 5), where the screen test looks for it.
        drawing::SheetView.sheetSize = {200, 100, 0, 5, 5, 5, 5};
        SetSheetDefaults();
        Hooks() = DrawingHooks{};
        InstallTextHook();
        PutTitleBlock();
        platform::WriteFileAtomic(state::Project.Path + "/N1.NOT", "GENERAL NOTES\r\n{P2,S0.8,1.2}1. CONCRETE B300\r\n2. COVER 3 CM\r\n");
        SheetItemRecord title = MakeItem(KindTitleBlock, 0, {{135, 5}, {195, 5}, {195, 25}, {135, 25}, {135, 5}}, 7);
        title.name1 = "STD";
        SheetItemRecord note = MakeItem(KindNote, 0, {}, 0);
        note.name1 = "N1";
        // The note has no outline points; its position (10, 90) stands in entry 6.
        note.x[6] = 10;
        note.y[6] = 90;
        note.x[8] = 1;
        note.value[1] = 0.8f;
        note.value[2] = 1.2f;
        note.lastValue = 1;
        SheetItemRecord text = MakeItem(KindText, 0, {{40, 50}, {70, 50}}, 5);
        text.name1 = "SECTION A-A";
        text.x[6] = 40;
        text.y[6] = 51;
        // 11 is the number of characters in SECTION A-A, so it has to change with the text.
        text.x[7] = 11;
        text.value[1] = 1.5f;
        text.value[2] = 2;
        // The list order fixes the record numbers: title 2, note 3, text 4 and the images 5 to 7.
        // The first image, in pen 3, is the green one counted by the screen test.
        PutSheet({title, note, text, MakeItem(KindImage, 1, {{20, 20}, {100, 20}, {100, 60}, {20, 20}}, 3),
                  MakeItem(KindImage, 3, {{12, 0}, {60, 35}}, 170), MakeItem(KindImage, 5, {{110, 40}, {125, 60}, {140, 40}}, 6)});
    }
    // Runs before the temporary folders are destroyed with the fixture, so no file in them is
    // still open at that point.
    void TearDown() override
    {
        Hooks() = DrawingHooks{};
        platform::CloseAll();
    }
    testsupport::TempFolder program, project;
};

QString Artifact(const QString& name)
{
    QDir().mkpath(VELQO_ARTIFACT_DIR);
    return QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/" + name;
}

// Counts exact matches, so pixels blended at smoothed edges are left out; the tests therefore ask
// for a minimum and not an exact number.
int CountColour(const QImage& img, QRgb c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == c;
    return n;
}

} // namespace

// Follows one sheet through three ways onto the screen: a full redraw, the saved bitmap and a
// replay of the display list. The replay depends on the list that RedrawAll filled.
TEST_F(SheetPictureTest, RedrawsASheetOnTheScreenAndRestoresItFromTheBitmap)
{
    SheetPictureWidget widget;
    // 900 pixels for 200 cm is 4.5 per cm, so the sheet needs 450 of the 460 pixels in height.
    widget.resize(900, 460);
    widget.show();
    widget.makeSheetPicture();
    ASSERT_FLOAT_EQ(drawing::SheetView.viewport.right, 900 * 15.0f);
    DrawSurface* const shown = &widget.surface();
    ClearDrawingArea(shown);
    RedrawAll(shown);
    // The bitmap is saved before the area is cleared, as it is the source for the restore further
    // down.
    ASSERT_TRUE(SaveScreenBitmap(shown));
    const QImage drawn = widget.surface().image();
    widget.grab().save(Artifact("drawing_sheet_screen.png"));

    EXPECT_GT(CountColour(drawn, qRgb(255, 0, 0)), 800);    // the frame in pen 1
    EXPECT_GT(CountColour(drawn, qRgb(0, 0, 0)), 300);      // border and title block in pen 7
    EXPECT_GT(CountColour(drawn, qRgb(0, 255, 0)), 100);    // the image polyline in pen 3
    // Frame corner: world (5, 5) at 4.5 px per cm from the bottom left.
    const QPointF corner = SheetViewMapping().worldToDevice(5, 5);
    // Ten pixels to the right of the corner lies on the frame's bottom line, which is surer than
    // the corner pixel itself.
    EXPECT_EQ(drawn.pixel(static_cast<int>(corner.x()) + 10, static_cast<int>(corner.y())), qRgb(255, 0, 0));

    ClearDrawingArea(shown);
    // No red may remain after clearing, or the restore below could pass on leftover pixels.
    EXPECT_EQ(CountColour(widget.surface().image(), qRgb(255, 0, 0)), 0);
    LoadScreenBitmap(shown);
    EXPECT_EQ(widget.surface().image(), drawn);

    // A zoomed replay of the list shows the sheet again in the new view.
    drawing::SheetView.window.view = {0, 0, 100, 50};
    ReplayDisplayList(shown);
    EXPECT_FALSE(platform::FileExists(state::Project.Path + "/DRAW.BMP"));
    EXPECT_GT(CountColour(widget.surface().image(), qRgb(255, 0, 0)), 500);
    widget.grab().save(Artifact("drawing_sheet_zoomed_replay.png"));
}

// Sends the sheet through RedrawAll twice, to a PDF and to an image with the same kind of mapping,
// because the colours can be counted in the image.
TEST_F(SheetPictureTest, PrintsTheSameSheetOnAPdfPage)
{
    const QString path = Artifact("drawing_sheet_page.pdf");
    {
        // The writer lives in its own block, so the PDF is closed before its length is read;
        // finish comes first, while the writer still exists.
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setResolution(300);
        // The whole 200 x 100 cm sheet at 1:10 on the page, its top left 1 cm from the page corner.
        auto mapping = std::make_shared<PaperMapping>(300, 300, 0, 100, 1.0 / 10, 118, 118);
        PainterSurface page(&pdf, mapping);
        RedrawAll(&page);
        page.finish();
    }
    EXPECT_GT(platform::FileLen(path.toStdString()), 2000);

    // The page as an image, to look at.
    QImage paper(QSize(2480, 1240), QImage::Format_RGB32);
    paper.fill(Qt::white);
    paper.setDotsPerMeterX(11811);   // 300 dpi, so pen widths in mm come out as on the printer
    paper.setDotsPerMeterY(11811);
    {
        PainterSurface page(&paper, std::make_shared<PaperMapping>(300, 300, 0, 100, 1.0 / 10, 40, 20));
        RedrawAll(&page);
        page.finish();
    }
    // Exactly half size both ways, so ignoring the aspect ratio distorts nothing. The count below
    // uses the full-size image, since smooth scaling mixes colours.
    paper.scaled(1240, 620, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(Artifact("drawing_sheet_page.png"));
    EXPECT_GT(CountColour(paper, qRgb(255, 0, 0)), 1000);
}

TEST_F(SheetPictureTest, ConfirmationDefaultsToNo)
{
    // Sized to 60 so that entries 30 and 31 exist before they are set.
    state::Prompts.Global.assign(60, "");
    state::Prompts.Global[30] = "Delete";
    state::Prompts.Global[31] = "Are you sure?";
    int asked = 0;
    // The responder answers in place of a dialog and writes to a local by reference, so it must
    // not stay installed after the test.
    platform::ui::SetMessageResponder([&](const platform::ui::MessageRequest& r) {
        asked = r.buttons;
        EXPECT_EQ(r.text, "Are you sure?");
        return platform::ui::AnsNo;
    });
    // Starts at 5, neither yes nor no, so the 0 below must have been written by ConfirmYesNo.
    int16_t answer = 5;
    ConfirmYesNo(answer);
    EXPECT_EQ(answer, 0);
    // The button value combines several flags, so the default button is tested by its bit.
    EXPECT_TRUE(asked & platform::ui::DefaultButton2);
    platform::ui::SetMessageResponder([](const platform::ui::MessageRequest&) { return platform::ui::AnsYes; });
    ConfirmYesNo(answer);
    EXPECT_EQ(answer, 1);
    // The responder is global; clearing it keeps this Yes from answering messages in later tests.
    platform::ui::SetMessageResponder(nullptr);
}
