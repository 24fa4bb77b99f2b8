// The display list DRAW.DAT: its record layout, the 50-entry records of a recording, and the replay with its
// filters, pen clamping and lines that run across records.
#include "drawing_test_support.h"

#include "drawing/Primitives.h"
#include "state/Project.h"

#include <algorithm>
#include <random>

using namespace drawing;
using Op = RecordingSurface::Op;

namespace {

std::vector<DisplayListRecord> ReadList()
{
    KeepDisplayList();   // as the editor's close writes it
    std::vector<DisplayListRecord> out;
    const int f = platform::FreeFile();
    platform::OpenRandom(f, state::Project.Path + "/DRAW.DAT", DisplayListRecordLength);
    for (long r = 1; r <= platform::RecordCount(f); ++r) out.push_back(DecodeDisplayListRecord(platform::GetRecord(f, r)));
    platform::Close(f);
    return out;
}

void WriteList(const std::vector<DisplayListRecord>& records)
{
    const int f = platform::FreeFile();
    platform::OpenRandom(f, state::Project.Path + "/DRAW.DAT", DisplayListRecordLength);
    long r = 1;
    for (const DisplayListRecord& rec : records) platform::PutRecord(f, r++, EncodeDisplayListRecord(rec));
    platform::Close(f);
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

// A text whose strokes are given: the list asks for them when it replays or writes.
class GivenText : public ListedText {
public:
    explicit GivenText(std::vector<PathStep> steps) : steps_(std::move(steps)) {}
    void strokes(std::vector<PathStep>& out) const override { out.insert(out.end(), steps_.begin(), steps_.end()); }

private:
    std::vector<PathStep> steps_;
};

} // namespace

TEST_F(DrawingTest, DisplayListRecordFieldsSitAtTheirOffsets)
{
    DisplayListRecord r;
    r.count = 2;
    r.entries[1] = Entry(1, 0, 1.5f, -2.25f, 7);
    r.entries[2] = Entry(33, 0, 3, 4, 250, 0.75f);
    r.entries[50] = Entry(4, 1, 9, 9, 255);
    const platform::Record rec = EncodeDisplayListRecord(r);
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
        platform::WriteFileAtomic(state::Project.Path + "/DRAW.BMP", "old");
        StartDisplayListRecording(state::Project.Path);
        EXPECT_FALSE(platform::FileExists(state::Project.Path + "/DRAW.BMP"));
        for (int i = 0; i < c.entries; ++i) RecordVertex(4, 0, static_cast<float>(i), 0, 1, 1, 0.2f);
        EndDisplayListRecording();
        const auto list = ReadList();
        ASSERT_EQ(list.size(), c.counts.size()) << c.entries;
        for (std::size_t r = 0; r < list.size(); ++r) EXPECT_EQ(list[r].count, c.counts[r]) << c.entries;
        if (c.entries == 51) { EXPECT_FLOAT_EQ(list[1].entries[1].x, 50); }   // the 51st entry opens record 2
    }
}

TEST_F(DrawingTest, PrimitivesRecordWhatTheyDrawWhileRecording)
{
    StartDisplayListRecording(state::Project.Path);
    int32_t pen = 0;
    DrawPolylineW(PictureContext(), {{0, 0}, {1, 1}, {2, 0}}, 1, pen, 3, 0.4f);
    DrawCircleW(PictureContext(), 0, pen, 1, 5, 5, 2, 0.2f, 0);
    pen = 9;
    DrawCircleW(PictureContext(), 0, pen, 1, 6, 6, 1, 0.2f, 1);
    DrawPointW(PictureContext(), 0.2f, 0, pen, 1, 7, 8);
    float width = 0.5f;
    DrawPointMarker(sheets::Editor.picture, WorldToScreenX(3), WorldToScreenY(4), 0, 1, pen, width, 5, 0);   // draws nothing, recorded
    EndDisplayListRecording();
    DrawPolylineW(PictureContext(), {{0, 0}, {1, 1}}, 0, pen, 1, 0.4f);   // after the recording: not recorded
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
    platform::WriteFileAtomic(state::Project.Path + "/DRAW.BMP", "stale");

    ReplayDisplayList(sheets::Editor.picture);
    EXPECT_EQ(drawing::Redraw.state, drawing::RedrawPhase::Idle);
    EXPECT_FALSE(platform::FileExists(state::Project.Path + "/DRAW.BMP"));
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
    EXPECT_FALSE(platform::FileExists(state::Project.Path + "/DRAW.BMP"));
}

TEST_F(DrawingTest, ReplayOfAnEmptyOrMissingListOnlyClears)
{
    ReplayDisplayList(sheets::Editor.picture);   // no DRAW.DAT: nothing at all
    EXPECT_TRUE(recorder.calls().empty());
    StartDisplayListRecording(state::Project.Path);
    EndDisplayListRecording();
    EXPECT_EQ(ReadList().size(), 1u);
    ReplayDisplayList(sheets::Editor.picture);
    EXPECT_TRUE(recorder.drawCalls().empty());
    EXPECT_FALSE(recorder.calls().empty());
    platform::WriteFileAtomic(state::Project.Path + "/DRAW.DAT", std::string(700, '\x7f'));   // a damaged half record
    ReplayDisplayList(sheets::Editor.picture);
    EXPECT_EQ(drawing::Redraw.state, drawing::RedrawPhase::Idle);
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
        EXPECT_NO_THROW(KeepDisplayList());
    };
    auto replayedPixels = [this] {
        recorder.reset();
        ReplayDisplayList(sheets::Editor.picture);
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
    EXPECT_FALSE(platform::FileExists(file));   // the earlier list no longer shows this sheet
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

// The list a recording keeps and writes is, byte for byte, what one record buffer reused from record to record
// gives: the entries in the order they came (a text's strokes as polyline vertices where the text came), each
// record closed at 50 with the slots past a short last record's count holding what the record before had there.
// Checked on runs of random entries of every kind, of lengths about the record boundaries and past the hundreds of
// records written at a time; and the list replayed from memory draws what the same list read back from DRAW.DAT
// draws.
TEST_F(DrawingTest, RecordedListMatchesARecordBufferByteForByte)
{
    std::mt19937 random(20261215);
    auto value = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int length : {0, 1, 49, 50, 51, 99, 100, 101, 149, 150, 151, 1234, 26000}) {
        // The model: one buffer, written out at each 50th entry and at the end.
        std::string expected;
        DisplayListRecord buffer;
        int slot = 0;
        auto model = [&](const DisplayListEntry& e) {
            if (++slot > DisplayListSlots) {
                buffer.count = DisplayListSlots;
                const platform::Record r = EncodeDisplayListRecord(buffer);
                expected.append(reinterpret_cast<const char*>(r.bytes().data()), r.bytes().size());
                slot = 1;
            }
            buffer.entries[static_cast<std::size_t>(slot)] = e;
            buffer.count = static_cast<int16_t>(slot);
        };
        StartDisplayListRecording(state::Project.Path);
        int made = 0;
        while (made < length) {
            const int32_t pen = whole(-3, 300);
            const int16_t lineType = static_cast<int16_t>(whole(0, 6));
            const float width = value(0, 1);
            const int choice = whole(0, 4);
            const bool c4 = choice == 4;
            switch (choice) {
            case 0: {
                DisplayListEntry e;
                e.kind = static_cast<int16_t>(whole(1, 4));
                e.penState = static_cast<int16_t>(whole(0, 1));
                e.x = value(-1e4f, 1e4f);
                e.y = value(-1e4f, 1e4f);
                e.pen = pen;
                e.lineType = lineType;
                e.width = width;
                RecordVertex(e.kind, e.penState, e.x, e.y, pen, lineType, width);
                model(e);
                ++made;
                break;
            }
            case 1: {
                DisplayListEntry e;
                const int16_t kinds[] = {2, 3, 33};
                e.kind = kinds[whole(0, 2)];
                const int16_t style = static_cast<int16_t>(whole(0, 23));
                const float radius = value(0, 50);
                e.size = e.kind == 2 ? style : radius;
                e.x = value(-100, 100);
                e.y = value(-100, 100);
                e.pen = pen;
                e.lineType = lineType;
                e.width = width;
                RecordMarkerOrCircle(e.kind, e.x, e.y, pen, lineType, width, style, radius);
                model(e);
                ++made;
                break;
            }
            case 2:
            case 4: {
                std::vector<PathStep> steps(static_cast<std::size_t>(std::min(whole(0, 70), length - made)));
                for (PathStep& s : steps) s = {{value(-50, 50), value(-50, 50)}, whole(0, 1) == 1};
                // A text goes in with the line type of every text, 1.
                const int16_t stepType = c4 ? 1 : lineType;
                if (c4) RecordText(std::make_unique<GivenText>(steps), pen, width);
                else RecordSteps(steps, pen, lineType, width);
                for (const PathStep& s : steps) {
                    DisplayListEntry e;
                    e.kind = 1;
                    e.penState = s.down ? 1 : 0;
                    e.x = static_cast<float>(s.p.x);
                    e.y = static_cast<float>(s.p.y);
                    e.pen = pen;
                    e.lineType = stepType;
                    e.width = width;
                    model(e);
                }
                made += static_cast<int>(steps.size());
                break;
            }
            default: {
                std::vector<PointW> points(static_cast<std::size_t>(std::min(whole(0, 60), length - made)));
                for (PointW& p : points) p = {value(-50, 50), value(-50, 50)};
                const int16_t kind = static_cast<int16_t>(whole(1, 4));
                RecordPrimitive(kind, points, pen, lineType, width);
                for (std::size_t i = 0; i < points.size(); ++i) {
                    DisplayListEntry e;
                    e.kind = kind;
                    e.penState = i == 0 ? 0 : 1;
                    e.x = static_cast<float>(points[i].x);
                    e.y = static_cast<float>(points[i].y);
                    e.pen = pen;
                    e.lineType = lineType;
                    e.width = width;
                    model(e);
                }
                made += static_cast<int>(points.size());
                break;
            }
            }
        }
        EndDisplayListRecording();
        KeepDisplayList();
        const platform::Record last = EncodeDisplayListRecord(buffer);
        expected.append(reinterpret_cast<const char*>(last.bytes().data()), last.bytes().size());
        const std::string written = project.read("DRAW.DAT");
        ASSERT_EQ(written.size(), expected.size()) << length;
        EXPECT_TRUE(written == expected) << length;

        recorder.reset();
        ReplayDisplayList(sheets::Editor.picture);   // from memory
        const auto fromMemory = recorder.drawCalls();
        ForgetDisplayList();
        recorder.reset();
        ReplayDisplayList(sheets::Editor.picture);   // from the file
        const auto fromFile = recorder.drawCalls();
        ASSERT_EQ(fromMemory.size(), fromFile.size()) << length;
        for (std::size_t i = 0; i < fromMemory.size(); ++i) {
            EXPECT_EQ(fromMemory[i].op, fromFile[i].op) << length << " call " << i;
            ASSERT_EQ(fromMemory[i].points.size(), fromFile[i].points.size()) << length << " call " << i;
            for (std::size_t k = 0; k < fromMemory[i].points.size(); ++k) {
                EXPECT_EQ(fromMemory[i].points[k].x, fromFile[i].points[k].x) << length << " call " << i;
                EXPECT_EQ(fromMemory[i].points[k].y, fromFile[i].points[k].y) << length << " call " << i;
            }
            EXPECT_EQ(fromMemory[i].pen.number, fromFile[i].pen.number) << length << " call " << i;
            EXPECT_EQ(fromMemory[i].screen, fromFile[i].screen) << length << " call " << i;
        }
        if (length > 0) { EXPECT_FALSE(fromMemory.empty()); }
    }
}

// A redraw's list is written to DRAW.DAT when asked (the editor's close, the program's end), not by the redraw:
// the redraw removes the file of the earlier picture at once, so no reader ever finds a list of another
// picture; until it is written the list is there for the replays of its project from memory. A list of one
// folder still unwritten when another folder's list is recorded is written first.
TEST_F(DrawingTest, TheListIsWrittenWhenKeptAndNoEarlierListOutlivesARedraw)
{
    const std::string file = state::Project.Path + "/DRAW.DAT";
    auto record = [](const std::string& folder, int entries) {
        StartDisplayListRecording(folder);
        for (int i = 0; i < entries; ++i) RecordVertex(4, 0, static_cast<float>(i), 1, 1, 1, 0.2f);
        EndDisplayListRecording();
    };
    // Whether the editor's picture has a list to replay: the points a replay draws.
    auto replayed = [&] {
        recorder.reset();
        ReplayDisplayList(sheets::Editor.picture);
        int pixels = 0;
        for (const auto& c : recorder.drawCalls()) pixels += c.op == Op::Pixel;
        recorder.reset();
        return pixels;
    };
    EXPECT_EQ(replayed(), 0);
    record(state::Project.Path, 60);
    EXPECT_FALSE(platform::FileExists(file));
    EXPECT_EQ(replayed(), 60);
    KeepDisplayList();
    ASSERT_EQ(project.read("DRAW.DAT").size(), 2u * DisplayListRecordLength);
    const std::string sixty = project.read("DRAW.DAT");
    KeepDisplayList();   // nothing new: the file stays as it is
    EXPECT_EQ(project.read("DRAW.DAT"), sixty);

    record(state::Project.Path, 3);
    EXPECT_FALSE(platform::FileExists(file));   // the list of 60 no longer shows the sheet
    int pixels = 0;
    ReplayDisplayList(sheets::Editor.picture);
    for (const auto& c : recorder.drawCalls()) pixels += c.op == Op::Pixel;
    EXPECT_EQ(pixels, 3);

    // Another project's redraw: this one's list is written before it is replaced.
    testsupport::TempFolder other;
    record(other.path(), 7);
    const std::string three = project.read("DRAW.DAT");
    ASSERT_EQ(three.size(), static_cast<std::size_t>(DisplayListRecordLength));
    EXPECT_EQ(DecodeDisplayListRecord(platform::Record(std::vector<uint8_t>(three.begin(), three.end()))).count, 3);
    EXPECT_FALSE(platform::FileExists(other.path() + "/DRAW.DAT"));
    KeepDisplayList();
    EXPECT_EQ(other.read("DRAW.DAT").size(), static_cast<std::size_t>(DisplayListRecordLength));

    // A picture made stale drops the unwritten list: nothing is written later.
    record(state::Project.Path, 4);
    MarkPictureStale(state::Project.Path);
    KeepDisplayList();
    EXPECT_FALSE(platform::FileExists(file));
    EXPECT_EQ(replayed(), 0);
}
