// The display list DRAW.DAT: its record layout, the 50-entry records of a recording, and the replay with its
// filters, pen clamping and lines that run across records.
#include "drawing_test_support.h"

#include "drawing/Primitives.h"
#include "state/Project.h"

using namespace drw;
using Op = RecordingSurface::Op;

namespace {

std::vector<DisplayListRecord> ReadList()
{
    std::vector<DisplayListRecord> out;
    const int f = rt::FreeFile();
    rt::OpenRandom(f, state::Project.Path + "/DRAW.DAT", DisplayListRecordLength);
    for (long r = 1; r <= rt::RecordCount(f); ++r) out.push_back(DecodeDisplayListRecord(rt::GetRecord(f, r)));
    rt::Close(f);
    return out;
}

void WriteList(const std::vector<DisplayListRecord>& records)
{
    const int f = rt::FreeFile();
    rt::OpenRandom(f, state::Project.Path + "/DRAW.DAT", DisplayListRecordLength);
    long r = 1;
    for (const DisplayListRecord& rec : records) rt::PutRecord(f, r++, EncodeDisplayListRecord(rec));
    rt::Close(f);
}

DisplayListEntry Entry(int16_t kind, int16_t penState, float x, float y, int32_t pen = 2, float size = 0)
{
    DisplayListEntry e;
    e.kind = kind;
    e.penState = penState;
    e.x = x;
    e.y = y;
    e.pen = pen;
    e.size = size;
    e.lineType = 1;
    e.width = 0.3f;
    return e;
}

} // namespace

TEST_F(DrawingTest, DisplayListRecordFieldsSitAtTheirOffsets)
{
    DisplayListRecord r;
    r.count = 2;
    r.entries[1] = Entry(1, 0, 1.5f, -2.25f, 7);
    r.entries[2] = Entry(33, 0, 3, 4, 250, 0.75f);
    r.entries[50] = Entry(4, 1, 9, 9, 255);
    const rt::Record rec = EncodeDisplayListRecord(r);
    ASSERT_EQ(rec.size(), 1302u);
    EXPECT_EQ(rec.i16(0), 2);
    EXPECT_EQ(rec.i16(2 + 2 * 49), 1);        // pen state of entry 50
    EXPECT_EQ(rec.i16(102 + 2), 33);          // kind of entry 2
    EXPECT_FLOAT_EQ(rec.f32(202 + 4), 0.75f); // size of entry 2
    EXPECT_EQ(rec.i32(402 + 4 * 49), 255);    // pen of entry 50
    EXPECT_EQ(rec.i16(602), 1);
    EXPECT_FLOAT_EQ(rec.f32(702), 1.5f);
    EXPECT_FLOAT_EQ(rec.f32(902), -2.25f);
    EXPECT_FLOAT_EQ(rec.f32(1102 + 4 * 49), 0.3f);
    const DisplayListRecord back = DecodeDisplayListRecord(rec);
    EXPECT_EQ(back.entries[2].kind, 33);
    EXPECT_EQ(back.entries[50].pen, 255);
}

TEST_F(DrawingTest, RecordingFillsRecordsOfFiftyEntries)
{
    struct Case {
        int entries;
        std::vector<int> counts;
    } cases[] = {{0, {0}}, {1, {1}}, {50, {50}}, {51, {50, 1}}, {100, {50, 50}}, {101, {50, 50, 1}}};
    for (const Case& c : cases) {
        rt::WriteFileAtomic(state::Project.Path + "/DRAW.BMP", "old");
        StartDisplayListRecording(state::Project.Path);
        EXPECT_FALSE(rt::FileExists(state::Project.Path + "/DRAW.BMP"));
        for (int i = 0; i < c.entries; ++i) RecordVertex(4, 0, static_cast<float>(i), 0, 1, 1, 0.2f);
        EndDisplayListRecording();
        const auto list = ReadList();
        ASSERT_EQ(list.size(), c.counts.size()) << c.entries;
        for (std::size_t r = 0; r < list.size(); ++r) EXPECT_EQ(list[r].count, c.counts[r]) << c.entries;
        if (c.entries == 51) EXPECT_FLOAT_EQ(list[1].entries[1].x, 50);   // the 51st entry opens record 2
    }
}

TEST_F(DrawingTest, PrimitivesRecordWhatTheyDrawWhileRecording)
{
    StartDisplayListRecording(state::Project.Path);
    int32_t pen = 0;
    DrawPolylineW({{0, 0}, {1, 1}, {2, 0}}, 1, pen, 3, 0.4f);
    DrawCircleW(0, pen, 1, 5, 5, 2, 0.2f, 0);
    pen = 9;
    DrawCircleW(0, pen, 1, 6, 6, 1, 0.2f, 1);
    DrawPointW(0.2f, 0, pen, 1, 7, 8);
    float width = 0.5f;
    DrawPointMarker(WorldToScreenX(3), WorldToScreenY(4), 0, 1, pen, width, 5, 0);   // draws nothing, recorded
    EndDisplayListRecording();
    DrawPolylineW({{0, 0}, {1, 1}}, 0, pen, 1, 0.4f);   // after the recording: not recorded
    const auto list = ReadList();
    ASSERT_EQ(list.size(), 1u);
    const DisplayListRecord& r = list[0];
    ASSERT_EQ(r.count, 7);
    EXPECT_EQ(r.entries[1].penState, 0);
    EXPECT_EQ(r.entries[2].penState, 1);
    EXPECT_EQ(r.entries[1].pen, 1);            // clamped
    EXPECT_EQ(r.entries[1].lineType, 3);
    EXPECT_EQ(r.entries[4].kind, 3);
    EXPECT_FLOAT_EQ(r.entries[4].size, 2);
    EXPECT_EQ(r.entries[5].kind, 33);
    EXPECT_EQ(r.entries[6].kind, 4);
    EXPECT_EQ(r.entries[7].kind, 2);
    EXPECT_FLOAT_EQ(r.entries[7].size, 5);
    EXPECT_NEAR(r.entries[7].x, 3, 1e-3);
}

// A line that runs across two records replays unbroken; entries of unknown kinds or pen states are skipped;
// pens are clamped; marker sizes round to a style.
TEST_F(DrawingTest, ReplayJoinsRecordsAndFiltersEntries)
{
    DisplayListRecord first, second;
    first.count = 50;
    for (int i = 1; i <= 48; ++i) first.entries[i] = Entry(4, 0, 1, 1);
    first.entries[49] = Entry(1, 0, 10, 10, 0);
    first.entries[50] = Entry(1, 1, 20, 10, 0);
    second.count = 6;
    second.entries[1] = Entry(1, 1, 20, 20, 300);
    second.entries[2] = Entry(5, 0, 1, 1);
    second.entries[3] = Entry(1, 3, 1, 1);
    second.entries[4] = Entry(2, 0, 30, 30, 4, 10.4f);
    second.entries[5] = Entry(33, 0, 40, 20, 6, 2.5f);
    second.entries[6] = Entry(3, 2, 41, 20, 6, 1.5f);
    WriteList({first, second});
    rt::WriteFileAtomic(state::Project.Path + "/DRAW.BMP", "stale");

    ReplayDisplayList();
    EXPECT_EQ(drw::Redraw.state, drw::RedrawPhase::Idle);
    EXPECT_FALSE(rt::FileExists(state::Project.Path + "/DRAW.BMP"));
    std::vector<RecordingSurface::Call> lines;
    int pixels = 0;
    for (const auto& c : recorder.drawCalls()) {
        if (c.op == Op::MoveTo || c.op == Op::LineTo) lines.push_back(c);
        pixels += c.op == Op::Pixel;
    }
    EXPECT_EQ(pixels, 48);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].op, Op::MoveTo);
    EXPECT_EQ(lines[1].op, Op::LineTo);
    EXPECT_EQ(lines[2].op, Op::LineTo);   // continues across the record boundary
    EXPECT_EQ(lines[0].pen.number, 1);
    EXPECT_EQ(lines[2].pen.number, 250);
    EXPECT_DOUBLE_EQ(lines[2].points[0].y, 20);

    const auto calls = recorder.drawCalls();
    int discs = 0, circles = 0;
    for (const auto& c : calls) {
        if (c.op == Op::CircleScreen && c.filled && c.radius == 45) ++discs;   // style 10 marker
        if (c.op == Op::Circle) ++circles;
    }
    EXPECT_EQ(discs, 1);
    EXPECT_EQ(circles, 2);
    EXPECT_EQ(recorder.calls().front().op, Op::Clear);
    EXPECT_FALSE(rt::FileExists(state::Project.Path + "/DRAW.BMP"));
}

TEST_F(DrawingTest, ReplayOfAnEmptyOrMissingListOnlyClears)
{
    ReplayDisplayList();   // no DRAW.DAT: nothing at all
    EXPECT_TRUE(recorder.calls().empty());
    StartDisplayListRecording(state::Project.Path);
    EndDisplayListRecording();
    EXPECT_EQ(ReadList().size(), 1u);
    ReplayDisplayList();
    EXPECT_TRUE(recorder.drawCalls().empty());
    EXPECT_FALSE(recorder.calls().empty());
    rt::WriteFileAtomic(state::Project.Path + "/DRAW.DAT", std::string(700, '\x7f'));   // a damaged half record
    ReplayDisplayList();
    EXPECT_EQ(drw::Redraw.state, drw::RedrawPhase::Idle);
}

// A list that cannot be written (a full disk, a folder that cannot be written) never stops or cuts the picture:
// the redraw's list stays in memory for the zooms of the session, and no cut or outdated DRAW.DAT stays behind.
TEST_F(DrawingTest, AListThatCannotBeWrittenStaysInMemoryAndNeverStopsThePicture)
{
    const std::string file = state::Project.Path + "/DRAW.DAT";
    auto record = [](int entries) {
        StartDisplayListRecording(state::Project.Path);
        for (int i = 0; i < entries; ++i) RecordVertex(4, 0, static_cast<float>(i), 1, 1, 1, 0.2f);
        EXPECT_NO_THROW(EndDisplayListRecording());
    };
    auto replayedPixels = [this] {
        recorder.reset();
        ReplayDisplayList();
        int pixels = 0;
        for (const auto& c : recorder.drawCalls()) pixels += c.op == Op::Pixel;
        return pixels;
    };
    record(3);
    const std::string earlier = project.read("DRAW.DAT");
    ASSERT_EQ(earlier.size(), static_cast<std::size_t>(DisplayListRecordLength));
    {
        testsupport::FileSizeLimit full(static_cast<long long>(earlier.size()));
        record(120);   // three records: more than the disk has left
    }
    EXPECT_FALSE(rt::FileExists(file));   // the earlier list no longer shows this sheet
    EXPECT_EQ(replayedPixels(), 120);
    record(5);
    {
        testsupport::ReadOnlyFolder readOnly(state::Project.Path);
        record(80);
        EXPECT_EQ(replayedPixels(), 80);
    }
    EXPECT_EQ(project.read("DRAW.DAT").size(), static_cast<std::size_t>(DisplayListRecordLength));   // the list of 5, kept
    // A project opened afresh replays its file, not the memory of another opening.
    ForgetDisplayList();
    EXPECT_EQ(replayedPixels(), 5);
}
