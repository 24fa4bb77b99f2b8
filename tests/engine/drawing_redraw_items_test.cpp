// The full redraw reads the sheet file once and every class draws from that reading: what reaches the picture
// is what the classes draw when each walks the file itself, the next redraw reads the file afresh, odd files
// (a cut last record, deleted items) read the same, and a stop request still ends the redraw early.
#include "drawing_test_support.h"

#include "sheets/records/SheetFiles.h"
#include "sheets/redraw/Notes.h"
#include "drawing/Primitives.h"
#include "sheets/redraw/SheetRedraw.h"
#include "sheets/redraw/TitleBlocks.h"
#include "state/Program.h"
#include "state/Project.h"

#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace drawing;
using namespace sheets::records;
using namespace sheets::redraw;
using Call = RecordingSurface::Call;

namespace {

// Everything a call put on the surface, in one comparable line.
std::string Describe(const Call& c)
{
    std::string s = std::to_string(static_cast<int>(c.op)) + " pen " + std::to_string(c.pen.number) + " " +
                    std::to_string(c.pen.color) + " " + std::to_string(c.pen.widthMm) + " " +
                    std::to_string(c.pen.lineType) + " " + std::to_string(static_cast<int>(c.pen.mode)) + " r " +
                    std::to_string(c.radius) + (c.filled ? " filled" : "");
    for (const PointW& p : c.points) s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    for (const QPointF& p : c.screen) s += " " + std::to_string(p.x()) + ";" + std::to_string(p.y());
    return s + " " + c.text;
}

std::vector<std::string> Describe(const std::vector<Call>& calls)
{
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(Describe(c));
    return out;
}

} // namespace

class RedrawItemsTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        drawing::SheetView.frame = {2, 3, 98, 47};
        DrawingHooks& h = Hooks();
        // Texts stroke a box: they walk the sheet as the real services do. The symbols are real files: a line
        // 2 cm to the right of the base point, the north arrow's 2 cm up.
        h.drawShxText = [](ShxTextRequest& t) {
            int32_t pen = t.pen;
            const double w = t.width * static_cast<double>(t.text.size()), ht = t.height;
            DrawPolylineW(PictureContext(), {{t.x, t.y}, {t.x + w, t.y}, {t.x + w, t.y + ht}, {t.x, t.y}}, 0, pen, 0, t.strokeWidth);
        };
        for (const char* name : {"S0", "S1", "S8", "S16", "S24", "S32"}) WriteLineSymbol(name, {2, 0}, 4);
        WriteLineSymbol("NORTH", {0, 2}, 9);
        platform::WriteFileAtomic(state::Program.Path + "/GENERAL/G.NOT", "{FROMANS}HI\r\nTHERE\r\n");
        drawing::Fonts.slotNames[3] = "COMPLEX";
    }

    // A sheet with every class the kernel draws itself, deleted items among them, and items of kinds it leaves
    // to the detail generators.
    std::vector<SheetItemRecord> MixedSheet() const
    {
        std::vector<SheetItemRecord> items;
        items.push_back(Item(KindTitleBlock, {{60, 3}, {98, 3}, {98, 12}, {60, 12}, {60, 3}}, 0, 0));
        items.back().name1 = "NOTHERE";   // no definition: the outline alone
        for (int i = 0; i < 40; ++i) {
            const float x = 3 + static_cast<float>(i % 10) * 9, y = 5 + static_cast<float>(i / 10) * 9;
            const int16_t subtype = static_cast<int16_t>(1 + i % 7);
            SheetItemRecord it = Item(KindImage, {{x, y}, {x + 2, y + 3}, {x + 4, y}}, 1 + i % 12, subtype);
            if (subtype == 3 || subtype == 4) it.x[1] = 1.5f;   // the radius
            if (i % 9 == 4) it.flag = '0';
            items.push_back(it);
            SheetItemRecord text = Item(KindText, {{x, y + 4}, {x + 3, y + 4}}, 2 + i % 5);
            text.name1 = "T" + std::to_string(i);
            text.x[6] = x;
            text.y[6] = y + 4;
            text.x[7] = static_cast<float>(text.name1.size());
            text.x[8] = i % 3 == 0 ? 2 : 1;
            text.value[1] = 0.4f;
            text.value[2] = 0.6f;
            text.value[4] = static_cast<float>(i * 10);
            text.lastValue = static_cast<int16_t>(i % 2);
            if (i % 11 == 7) text.flag = '0';
            items.push_back(text);
            if (i % 8 == 0) {
                SheetItemRecord symbol = Item(KindSymbol, {{x + 1, y + 1}}, 6);
                symbol.name1 = "S" + std::to_string(i);
                items.push_back(symbol);
                SheetItemRecord beam = Item(KindBeamElevation, {{x, y}, {x + 5, y}}, 4);
                items.push_back(beam);
            }
        }
        SheetItemRecord note = Item(KindNote, {});
        note.name1 = "G";
        note.x[6] = 20;
        note.y[6] = 40;
        note.x[8] = 3;
        note.value[1] = note.value[2] = 0.3f;
        items.push_back(note);
        SheetItemRecord arrow = Item(KindNorthArrow, {{90, 40}});
        arrow.name1 = "NORTH";
        items.push_back(arrow);
        return items;
    }

    // The steps of a full redraw, each class walking the sheet file on its own.
    void DrawClassByClass()
    {
        const drawing::WorldRect& w = drawing::SheetView.window.sheet;
        int32_t borderPen = 7, framePen = 1;
        DrawPolylineW(PictureContext(), {{w.xmin, w.ymin}, {w.xmax, w.ymin}, {w.xmax, w.ymax}, {w.xmin, w.ymax}, {w.xmin, w.ymin}}, 0,
                      borderPen, 0, 0.254f);
        const drawing::SheetFrameRect& f = drawing::SheetView.frame;
        DrawPolylineW(PictureContext(), {{f.left, f.bottom}, {f.right, f.bottom}, {f.right, f.top}, {f.left, f.top}, {f.left, f.bottom}},
                      0, framePen, 0, 0.254f);
        RedrawTitleItems(sheets::Editor.picture, AttributePen(3, 2));
        RedrawImageItems(sheets::Editor.picture);
        std::string lastSymbol;
        sheets::redraw::RedrawSymbolItems(sheets::Editor.picture, lastSymbol);
        RedrawTextItems(sheets::Editor.picture);
        RedrawNoteItems(sheets::Editor.picture);
        RedrawNorthArrow(sheets::Editor.picture, AttributePen(10, 2));
    }

    std::string DrawDat() const
    {
        std::string bytes;
        KeepDisplayList();   // as the editor's close writes it
        platform::ReadWholeFile(state::Project.Path + "/DRAW.DAT", bytes);
        return bytes;
    }
};

TEST_F(RedrawItemsTest, OneReadingDrawsWhatEveryClassDrawsFromTheFile)
{
    WriteSheet(MixedSheet());
    RedrawAll(sheets::Editor.picture);
    const std::vector<std::string> redraw = Describe(recorder.drawCalls());
    const std::string list = DrawDat();
    ASSERT_GT(redraw.size(), 100u);

    // The same steps recorded by hand, each class walking the file: the same calls and the same display list.
    recorder.reset();
    StartDisplayListRecording(state::Project.Path);
    DrawClassByClass();
    EndDisplayListRecording();
    EXPECT_EQ(redraw, Describe(recorder.drawCalls()));
    EXPECT_EQ(DrawDat(), list);
}

TEST_F(RedrawItemsTest, EachRedrawReadsTheSheetAfresh)
{
    SheetItemRecord first = Item(KindImage, {{10, 10}, {20, 20}}, 5, 1);
    WriteSheet({first});
    RedrawAll(sheets::Editor.picture);
    ASSERT_EQ(recorder.drawCalls().size(), 3u);   // border, frame, the image

    SheetItemRecord second = Item(KindImage, {{30, 30}, {40, 35}}, 6, 1);
    first.flag = '0';
    WriteSheet({first, second});
    recorder.reset();
    RedrawAll(sheets::Editor.picture);
    auto calls = recorder.drawCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].pen.number, 6);
    EXPECT_DOUBLE_EQ(calls[2].points[1].x, 40);

    // Outside a redraw a class walks the file as it stands now.
    WriteSheet({first, second, Item(KindImage, {{1, 1}, {2, 2}}, 8, 2)});
    recorder.reset();
    RedrawImageItems(sheets::Editor.picture);
    calls = recorder.drawCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].pen.number, 8);
}

// A file cut inside its last record still counts that record when more than half of it is there; the bytes
// that are missing read as zeros, as a record-by-record read gives them.
TEST_F(RedrawItemsTest, CutLastRecordAndRecordRangesReadLikeSingleRecords)
{
    SheetItemRecord a = Item(KindImage, {{10, 10}, {20, 20}}, 5, 1);
    SheetItemRecord b = Item(KindImage, {{30, 30}, {40, 35}, {45, 30}}, 6, 2);
    b.name1 = "CUT OFF";
    WriteSheet({a, b});
    const std::string path = state::Project.Path + "/Sheet1.Sht";
    // An append cut short: b's record is not whole (700 of its bytes, its points among them), so it is no item.
    std::filesystem::resize_file(path, 2 * SheetItemRecordLength + 700);

    const std::vector<SheetItemRecord> items = ReadSheetItems("Sheet1");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].pointCount, 2);
    RedrawAll(sheets::Editor.picture);
    const auto calls = recorder.drawCalls();
    ASSERT_EQ(calls.size(), 3u);
    for (const auto& c : calls) EXPECT_NE(c.points.size(), 3u);

    const int f = platform::FreeFile();
    platform::OpenRandom(f, path, SheetItemRecordLength);
    struct Range {
        long first, last;
    };
    for (const Range r : {Range{1, 3}, Range{2, 3}, Range{3, 3}, Range{2, 6}, Range{5, 7}, Range{3, 2}}) {
        const std::vector<platform::Record> block = platform::GetRecords(f, r.first, r.last);
        ASSERT_EQ(block.size(), static_cast<std::size_t>(r.last >= r.first ? r.last - r.first + 1 : 0));
        for (long n = r.first; n <= r.last; ++n)
            EXPECT_EQ(block[static_cast<std::size_t>(n - r.first)].bytes(), platform::GetRecord(f, n).bytes())
                << "records " << r.first << ".." << r.last << ", record " << n;
    }
    EXPECT_THROW(platform::GetRecords(f, 0, 2), platform::RuntimeError);
    platform::Close(f);
}

TEST_F(RedrawItemsTest, StopRequestEndsALongRedrawAndTheNextRedrawDrawsAll)
{
    std::vector<SheetItemRecord> items;
    for (int i = 0; i < 600; ++i) {
        SheetItemRecord text = Item(KindText, {{1, 1}, {2, 1}});
        text.name1 = "X";
        text.x[6] = static_cast<float>(i % 90);
        text.y[6] = 10;
        text.x[7] = 1;
        text.value[1] = text.value[2] = 0.5f;
        items.push_back(text);
        items.push_back(Item(KindImage, {{1, 1}, {3, 4}}, 2, 1));
    }
    items.push_back(Item(KindSymbol, {{5, 5}}, 6));
    items.back().name1 = "S1";
    WriteSheet(items);
    // A picture on which the stop key is seen while the symbol (at (5, 5)) draws.
    struct StopAtTheSymbol : RecordingSurface {
        void polyline(const std::vector<PointW>& points) override
        {
            RecordingSurface::polyline(points);
            if (points.size() == 2 && points[0].x == 5 && points[0].y == 5) drawing::Redraw.stopRequest = 2;
        }
    } stopping;
    RedrawAll(&stopping);
    EXPECT_EQ(drawing::Redraw.state, drawing::RedrawPhase::Idle);
    EXPECT_FALSE(IsDisplayListRecording());
    std::size_t textOutlines = 0;
    for (const Call& c : stopping.drawCalls())
        if (c.pen.widthMm == 0.1f) ++textOutlines;
    EXPECT_EQ(textOutlines, 0u);   // no text class after the stop
    EXPECT_EQ(stopping.drawCalls().size(), 2u + 600u + 1u);

    recorder.reset();
    RedrawAll(sheets::Editor.picture);
    EXPECT_EQ(recorder.drawCalls().size(), 2u + 600u + 1u + 600u * 2u);
    EXPECT_EQ(drawing::Redraw.stopRequest, 0);
}

// A note that asks to stop ends the notes there: the walk from the one reading stops like the walk of the file.
TEST_F(RedrawItemsTest, StopDuringNotesEndsTheNotes)
{
    std::vector<SheetItemRecord> items;
    for (int i = 0; i < 3; ++i) {
        SheetItemRecord note = Item(KindNote, {});
        note.name1 = "G";
        note.x[6] = static_cast<float>(10 + 20 * i);
        note.y[6] = 40;
        note.x[8] = 3;
        note.value[1] = note.value[2] = 0.3f;
        items.push_back(note);
    }
    WriteSheet(items);
    int notesSeen = 0;
    Hooks().drawShxText = [&](ShxTextRequest& t) {
        if (t.text == "HI" && ++notesSeen == 2) drawing::Redraw.stopRequest = 2;
    };
    RedrawAll(sheets::Editor.picture);
    EXPECT_EQ(notesSeen, 2);
    EXPECT_EQ(drawing::Redraw.state, drawing::RedrawPhase::Idle);
}

// The display list goes to its file a run of records at a time: a run leaves the file as the records written one
// by one do, a gap before it included, short records completed with zeros and long ones cut.
TEST_F(RedrawItemsTest, RecordRunsWriteWhatSingleRecordsWrite)
{
    std::vector<platform::Record> run;
    for (int i = 0; i < 4; ++i) {
        platform::Record rec(static_cast<std::size_t>(5 + 2 * i));   // 5 and 7 bytes short, 9 and 11 cut to 8
        for (std::size_t b = 0; b < rec.size(); ++b) rec.bytes()[b] = static_cast<uint8_t>(10 * i + b + 1);
        run.push_back(rec);
    }
    const std::string one = state::Project.Path + "/one.dat", many = state::Project.Path + "/many.dat";
    for (const std::string& path : {one, many}) {
        const int f = platform::FreeFile();
        platform::OpenRandom(f, path, 8);
        platform::PutRecord(f, 1, platform::Record(std::vector<uint8_t>(8, 0x55)));
        if (path == one)
            for (std::size_t i = 0; i < run.size(); ++i) platform::PutRecord(f, 3 + static_cast<long>(i), run[i]);
        else
            platform::PutRecords(f, 3, run);
        platform::PutRecords(f, 2, {});   // nothing to write: the file stays as it is
        platform::Close(f);
    }
    std::string a, b;
    platform::ReadWholeFile(one, a);
    platform::ReadWholeFile(many, b);
    EXPECT_EQ(a.size(), 48u);
    EXPECT_EQ(a, b);
}

// The sheet is read in one block and decoded from memory: every field of every record, live or deleted, comes out
// as the record's own accessors read it from the same bytes (names with zero bytes in them, odd floats, bytes of
// every value), and the live reading is the full reading without the deleted items, in file order.
TEST_F(RedrawItemsTest, BlockReadGivesEveryFieldAsTheRecordReadsIt)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string file(static_cast<std::size_t>(SheetItemRecordLength), '\0');
    std::vector<platform::Record> records;
    const char flags[] = {'1', '0', '1', ' ', '1', '\0', '1'};
    for (int i = 0; i < 70; ++i) {
        platform::Record rec(SheetItemRecordLength);
        for (uint8_t& b : rec.bytes()) b = static_cast<uint8_t>(byte(rng));
        if (i % 5 == 2)   // a written item: plain numbers and blank-padded names
            EncodeSheetItem(Item(KindImage, {{1.5, 2.25}, {3, -4}}, 9, 2), rec);
        rec.setFlag(flags[i % 7]);
        if (i % 3 == 0) rec.bytes()[610] = 0;   // a zero byte inside name 1
        records.push_back(rec);
        file.append(reinterpret_cast<const char*>(rec.bytes().data()), rec.bytes().size());
    }
    ASSERT_TRUE(platform::WriteFileAtomic(state::Project.Path + "/Sheet1.Sht", file));

    auto bits = [](float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return u;
    };
    auto expectFields = [&](const SheetItemRecord& it, const platform::Record& rec, const std::string& where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(it.flag, static_cast<char>(rec.bytes()[0]));
        EXPECT_EQ(it.kind, rec.i16(1));
        EXPECT_EQ(it.subtype, rec.i16(3));
        EXPECT_EQ(it.pointCount, rec.i16(15));
        EXPECT_EQ(it.fontSlot, rec.i16(17));
        EXPECT_EQ(it.pen, rec.i32(19));
        EXPECT_EQ(bits(it.width), bits(rec.f32(23)));
        EXPECT_EQ(it.lineType, rec.i16(27));
        for (std::size_t v = 1; v <= 4; ++v) EXPECT_EQ(bits(it.value[v]), bits(rec.f32(29 + 4 * (v - 1)))) << v;
        for (std::size_t p = 1; p <= MaxItemPoints; ++p) {
            EXPECT_EQ(bits(it.x[p]), bits(rec.f32(45 + 4 * (p - 1)))) << p;
            EXPECT_EQ(bits(it.y[p]), bits(rec.f32(325 + 4 * (p - 1)))) << p;
        }
        EXPECT_EQ(it.name1, rec.rawText(605, 80));
        EXPECT_EQ(it.name2, rec.rawText(685, 80));
        EXPECT_EQ(it.name3, rec.rawText(765, 80));
        EXPECT_EQ(it.lastValue, rec.i16(845));
    };

    const std::vector<SheetItemRecord> all = ReadSheetItems("Sheet1");
    ASSERT_EQ(all.size(), records.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        expectFields(all[i], records[i], "item " + std::to_string(i));
        expectFields(DecodeSheetItem(records[i]), records[i], "record " + std::to_string(i));
    }
    const std::vector<SheetItemRecord> live = ReadLiveSheetItems("Sheet1");
    std::vector<std::size_t> liveAt;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].bytes()[0] == '1') liveAt.push_back(i);
    ASSERT_EQ(live.size(), liveAt.size());
    for (std::size_t k = 0; k < live.size(); ++k)
        expectFields(live[k], records[liveAt[k]], "live item " + std::to_string(k));

    // The walks of the sheet: image items without their names, all else as read.
    const std::vector<SheetItemRecord> walked = ReadLiveSheetItems("Sheet1", false);
    ASSERT_EQ(walked.size(), liveAt.size());
    std::size_t images = 0;
    for (std::size_t k = 0; k < walked.size(); ++k) {
        const platform::Record& rec = records[liveAt[k]];
        if (rec.i16(1) != KindImage) {
            expectFields(walked[k], rec, "walked item " + std::to_string(k));
            continue;
        }
        ++images;
        SheetItemRecord named = walked[k];
        EXPECT_TRUE(named.name1.empty() && named.name2.empty() && named.name3.empty());
        named.name1 = rec.rawText(605, 80);
        named.name2 = rec.rawText(685, 80);
        named.name3 = rec.rawText(765, 80);
        expectFields(named, rec, "walked image " + std::to_string(k));
    }
    EXPECT_GT(images, 0u);
    // The plot's read: every item, deleted ones too, the images without their names.
    const std::vector<SheetItemRecord> plotted = ReadSheetItems("Sheet1", false);
    ASSERT_EQ(plotted.size(), records.size());
    for (std::size_t i = 0; i < plotted.size(); ++i) {
        if (records[i].i16(1) != KindImage) expectFields(plotted[i], records[i], "plotted item " + std::to_string(i));
        else EXPECT_TRUE(plotted[i].name1.empty() && plotted[i].name2.empty() && plotted[i].name3.empty()) << i;
    }
    std::size_t seen = 0;
    ForEachSheetItem(KindImage, [&](const SheetItemRecord& it) {
        EXPECT_TRUE(it.name1.empty());
        return ++seen > 0;
    });
    EXPECT_EQ(seen, images);

    // A short record (the decoder's own input) reads its missing bytes as zeros.
    platform::Record shortRec = records[2];
    shortRec.resize(400);
    const SheetItemRecord cut = DecodeSheetItem(shortRec);
    EXPECT_EQ(cut.name1, std::string(80, ' '));
    EXPECT_EQ(cut.lastValue, 0);
    EXPECT_EQ(bits(cut.y[70]), 0u);
    EXPECT_EQ(bits(cut.x[70]), bits(records[2].f32(45 + 4 * 69)));
}

// The packed store the walks and the plot read keeps an item's points only up to its last one that is not zero,
// and fills one record from item to item: every item still comes out bit for bit as the decoder gives it. The
// sheet puts long items before short ones of the same kind (what a longer item left must be cleared), points
// with zero gaps, a negative zero and a NaN among them, an item using all seventy points, items with none, zero
// bytes in names, deleted items, and images whose names the walks leave out.
TEST_F(RedrawItemsTest, PackedItemsComeOutAsTheDecoderGivesThem)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> v(-50, 50);
    std::string file(static_cast<std::size_t>(SheetItemRecordLength), '\0');
    const int16_t kinds[] = {KindImage, KindText, KindImage, KindNote, KindBeamSection, KindImage, KindTitleBlock};
    const int lengths[] = {70, 3, 0, 12, 1, 69, 6, 2, 40};
    for (int i = 0; i < 63; ++i) {
        SheetItemRecord it;
        it.flag = i % 8 == 5 ? '0' : '1';
        it.kind = kinds[i % 7];
        it.subtype = static_cast<int16_t>(1 + i % 6);
        it.pointCount = static_cast<int16_t>(lengths[i % 9]);
        it.pen = i;
        it.width = 0.25f;
        it.value = {0, v(rng), 0, -0.0f, v(rng)};
        for (int p = 1; p <= lengths[i % 9]; ++p) {
            it.x[static_cast<std::size_t>(p)] = p % 4 == 2 ? 0.0f : v(rng);   // zero gaps within the points
            it.y[static_cast<std::size_t>(p)] = p % 5 == 3 ? -0.0f : v(rng);
        }
        if (i % 9 == 3) it.y[70] = std::numeric_limits<float>::quiet_NaN();   // the last y alone
        it.name1 = "NAME " + std::to_string(i);
        it.name2 = "SLAB";
        it.lastValue = static_cast<int16_t>(i % 3);
        platform::Record rec(SheetItemRecordLength);
        EncodeSheetItem(it, rec);
        if (i % 4 == 1) rec.bytes()[700] = 0;   // a zero byte inside name 2
        file.append(reinterpret_cast<const char*>(rec.bytes().data()), rec.bytes().size());
    }
    ASSERT_TRUE(platform::WriteFileAtomic(state::Project.Path + "/Sheet1.Sht", file));

    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        return u;
    };
    auto expectSame = [&](const SheetItemRecord& a, const SheetItemRecord& b, const std::string& where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(a.flag, b.flag);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.subtype, b.subtype);
        EXPECT_EQ(a.pointCount, b.pointCount);
        EXPECT_EQ(a.fontSlot, b.fontSlot);
        EXPECT_EQ(a.pen, b.pen);
        EXPECT_EQ(bits(a.width), bits(b.width));
        EXPECT_EQ(a.lineType, b.lineType);
        for (std::size_t k = 0; k <= 4; ++k) EXPECT_EQ(bits(a.value[k]), bits(b.value[k])) << k;
        for (std::size_t p = 0; p <= MaxItemPoints; ++p) {
            EXPECT_EQ(bits(a.x[p]), bits(b.x[p])) << p;
            EXPECT_EQ(bits(a.y[p]), bits(b.y[p])) << p;
        }
        EXPECT_EQ(a.name1, b.name1);
        EXPECT_EQ(a.name2, b.name2);
        EXPECT_EQ(a.name3, b.name3);
        EXPECT_EQ(a.lastValue, b.lastValue);
    };

    // Every item, deleted ones too, as the plot walks them.
    const std::vector<SheetItemRecord> all = ReadSheetItems("Sheet1", false);
    ASSERT_EQ(all.size(), 63u);
    PackedSheetItems store;
    ReadSheetItems("Sheet1", store);
    ASSERT_EQ(store.size(), all.size());
    std::size_t k = 0;
    store.forEach([&](const SheetItemRecord& it) {
        expectSame(it, all[k], "item " + std::to_string(k));
        return ++k < all.size();
    });
    EXPECT_EQ(k, all.size());

    // The live items kind by kind, as the redraw's walks see them, the store read again over what it held.
    const std::vector<SheetItemRecord> live = ReadLiveSheetItems("Sheet1", false);
    ReadLiveSheetItems("Sheet1", store);
    ASSERT_EQ(store.size(), live.size());
    for (const int16_t kind : {KindImage, KindText, KindNote, KindBeamSection, KindTitleBlock}) {
        std::vector<const SheetItemRecord*> want;
        for (const SheetItemRecord& it : live)
            if (it.kind == kind) want.push_back(&it);
        std::size_t seen = 0;
        ForEachSheetItem(static_cast<ItemKind>(kind), [&](const SheetItemRecord& it) {
            if (seen < want.size()) expectSame(it, *want[seen], "kind " + std::to_string(kind) + " #" + std::to_string(seen));
            ++seen;
            return true;
        });
        EXPECT_EQ(seen, want.size()) << kind;
        seen = 0;
        store.forEach(kind, [&](const SheetItemRecord& it) {
            if (seen < want.size()) expectSame(it, *want[seen], "stored kind " + std::to_string(kind));
            return ++seen < 2;   // a walk ends when told
        });
        EXPECT_EQ(seen, std::min<std::size_t>(2, want.size())) << kind;
    }
}

// The store a walk of a whole sheet takes is the last walk's memory; a walk begun within another (a plot's events
// letting a redraw through) walks items of its own, and the outer walk's items stand when it is done.
TEST_F(RedrawItemsTest, AWalkWithinAnotherKeepsTheOuterWalksItems)
{
    WriteSheet(MixedSheet());
    const std::size_t all = ReadSheetItems("Sheet1", false).size();
    std::vector<int16_t> outerKinds;
    {
        KeptSheetItems outer;
        ReadSheetItems("Sheet1", outer.items());
        outerKinds = outer.items().kinds();
        ASSERT_EQ(outer.items().size(), all);
        {
            KeptSheetItems inner;
            EXPECT_EQ(inner.items().size(), 0u);
            ReadSheetItems("NoSuchSheet", inner.items());
            EXPECT_EQ(inner.items().size(), 0u);
            // A full redraw within the walk reads the sheet for itself.
            RedrawAll(sheets::Editor.picture);
        }
        EXPECT_EQ(outer.items().kinds(), outerKinds);
    }
    KeptSheetItems next;
    EXPECT_EQ(next.items().size(), 0u);   // given back emptied
    ReadSheetItems("Sheet1", next.items());
    EXPECT_EQ(next.items().kinds(), outerKinds);
}
