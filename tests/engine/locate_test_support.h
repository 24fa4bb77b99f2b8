#pragma once
// The Locate commands under test: slab S1 with its BEAMS.1 (written through the codec), the sheet editor's
// scripted input and a picker that answers from a queue. The details are the drawings themselves: each beam's spans
// are rectangles 30 x 60, so its sections measure and draw; a test sees what a command handed a drawing in the item
// it wrote (details::LocatedCallOf) and in what the drawing measures and draws for that call. The steel quantities
// are the project's own store: each beam has a bar file with one detailed bar, so placing it stores rows; a test
// sees what a command did in the store's rows (rowsOf) and makes the store refuse rows to see a failure.
#include "sheets_test_support.h"

#include "beams/BarRecord.h"
#include "platform/Files.h"
#include "quantities/SteelQuantities.h"

#include "sheets/records/SheetFiles.h"
#include "platform/Text.h"
#include "sheets/locate/LocateBeamCommands.h"
#include "sheets/locate/LocateServices.h"
#include "details/LocatedItems.h"
#include "located_calls.h"
#include "drawing/MeasuringSurface.h"
#include "drawing/SheetPictureSurface.h"
#include "sheets/redraw/LocatedRedraw.h"
#include "structure/BeamRecord.h"
#include "structure/BeamStructures.h"
#include "structure/SlabRecord.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class LocateTest : public SheetsTest {
protected:
    void SetUp() override
    {
        SheetsTest::SetUp();
        quantities::CloseIronMdb();
        keepGlobal = state::Prompts.Global;
        sheets::locate::LocateInputState = {};
        structure::SlabRecord s;
        s.Flag = '1';
        s.Name = "S1";
        s.Thickness = 15;
        const platform::Record r = s.toRecord();
        project.write("CIELS.DAT", std::string(r.bytes().begin(), r.bytes().end()));
        state::Project.SlabName = "S1";
        state::Project.SheetNo = 3;
        SaveWindows(0, 0, 100, 50);
        for (int row : {12, 23, 26, 32, 33, 39, 40, 46}) {
            drawing::Drawing.attributes[row][1] = 1;
            drawing::Drawing.attributes[row][2] = static_cast<float>(row);
            drawing::Drawing.attributes[row][3] = 0.3f;
        }
        host.onPickBeam = [this](sheets::locate::BeamPick& p) {
            picks.push_back(p);
            if (answers.empty()) return false;
            auto a = answers.front();
            answers.pop_front();
            return a(p);
        };
        host.onShowMessage = [this](const std::string& t) { messages.push_back(t); };
        host.onConfirmYesNo = [this](int16_t& a) { a = yes; };
        host.onAskYesNo = [this](const std::string& t, int16_t& a) {
            questions.push_back(t);
            a = yes;
        };
    }
    void TearDown() override
    {
        quantities::SetWriteFailureForTest(nullptr);
        quantities::CloseIronMdb();
        state::Prompts.Global = keepGlobal;
        SheetsTest::TearDown();
    }

    // What a placement measures for a section's call: the frame round what the section's drawing draws (its width
    // and height in the call's, a scale or location of 0 filled in), as the Locate commands measure.
    static details::LocatedCall Measured(details::LocatedCall c, drawing::DetailPurpose purpose = drawing::DetailPurpose::Place)
    {
        EXPECT_FALSE(sheets::locate::MeasuredSectionOutline(c, purpose).empty());
        return c;
    }
    // What the sheet's redraw draws for the one item of a kind on the sheet, without its outline (its first call).
    std::vector<drawing::RecordingSurface::Call> RedrawnDrawing(sheets::records::ItemKind kind)
    {
        recorder.reset();
        sheets::redraw::RedrawLocatedItems(sheets::Editor.picture, kind, 5);
        std::vector<drawing::RecordingSurface::Call> out = recorder.drawCalls();
        EXPECT_FALSE(out.empty());
        if (!out.empty()) out.erase(out.begin());
        return out;
    }
    // What a kind's drawing draws for a call on the sheet editor's picture, as the redraw draws it.
    std::vector<drawing::RecordingSurface::Call> DrawnOnThePicture(details::LocatedCall c)
    {
        recorder.reset();
        {
            drawing::SheetPictureSurface picture(sheets::Editor.picture);
            drawing::DrawContext redraw = drawing::EditorContextOn(picture);
            redraw.purpose = drawing::DetailPurpose::SheetRedraw;
            DrawLocated(redraw, c);
        }
        return recorder.drawCalls();
    }
    // Stored fields against values worked out in floats by another route: equal to a few units in the last place.
    static void ExpectFields(const std::vector<float>& stored, const std::vector<float>& expected)
    {
        ASSERT_EQ(stored.size(), expected.size());
        for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_NEAR(stored[i], expected[i], 1e-4) << "field " << i;
    }
    // Whether two calls put the same on a surface: what, in which pen, where, with which text.
    static bool SameCall(const drawing::RecordingSurface::Call& a, const drawing::RecordingSurface::Call& b)
    {
        if (a.op != b.op || a.pen.number != b.pen.number || a.text != b.text || a.points.size() != b.points.size())
            return false;
        for (std::size_t k = 0; k < a.points.size(); ++k)
            if (std::fabs(a.points[k].x - b.points[k].x) > 1e-4 || std::fabs(a.points[k].y - b.points[k].y) > 1e-4)
                return false;
        return true;
    }
    // Whether a recording holds each drawing whole, one after the other.
    static bool HoldsInOrder(const std::vector<drawing::RecordingSurface::Call>& recording,
                             const std::vector<std::vector<drawing::RecordingSurface::Call>>& drawings)
    {
        auto from = recording.begin();
        for (const auto& d : drawings) {
            if (d.empty()) return false;
            from = std::search(from, recording.end(), d.begin(), d.end(), SameCall);
            if (from == recording.end()) return false;
            from += static_cast<long>(d.size());
        }
        return true;
    }
    static bool Holds(const std::vector<drawing::RecordingSurface::Call>& recording,
                      const std::vector<drawing::RecordingSurface::Call>& drawing)
    {
        return HoldsInOrder(recording, {drawing});
    }
    // Two recordings of the same drawing: the same calls in the same pens at the same points.
    static void ExpectSameDrawing(const std::vector<drawing::RecordingSurface::Call>& a,
                                  const std::vector<drawing::RecordingSurface::Call>& b)
    {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(a[i].op, b[i].op);
            EXPECT_EQ(a[i].pen.number, b[i].pen.number);
            EXPECT_EQ(a[i].text, b[i].text);
            ASSERT_EQ(a[i].points.size(), b[i].points.size());
            for (std::size_t k = 0; k < a[i].points.size(); ++k) {
                EXPECT_NEAR(a[i].points[k].x, b[i].points[k].x, 1e-4);
                EXPECT_NEAR(a[i].points[k].y, b[i].points[k].y, 1e-4);
            }
        }
    }

    // A beam of `spans` spans of 600 cm, its elevation frame 40 x 10.
    static structure::BeamRecord Beam(const std::string& name, int spans = 2, int16_t kind = 1)
    {
        structure::BeamRecord b;
        b.Flag = "1";
        b.Name = name;
        b.Kind = kind;
        b.JointCount = static_cast<int16_t>(spans + 1);
        for (int j = 1; j <= spans + 1; ++j) b.JointCoords(j, 1) = 600.0f * static_cast<float>(j - 1);
        for (int s = 1; s <= spans; ++s) {
            b.SpanLength(s) = 600;
            // A rectangle 30 wide, 60 deep; its stirrups at 15, 8 mm in span 1, 10 in span 2 (so two marks).
            b.SectionType(s) = 1;
            b.SectionDims(s, 2) = 30;
            b.SectionDims(s, 4) = 60;
            b.StirrupGroups(s, 1) = 1;
            b.StirrupDiameter(s, 1) = static_cast<float>(6 + 2 * s);
            b.StirrupSpacing(s, 1) = 15;
            b.StirrupLength(s, 1) = 172;
            b.StirrupLegs(s, 1) = 40;
            b.StirrupCount(s, 1) = static_cast<int16_t>(6 + s);
        }
        b.DetailFrame = {40, 10, 50, 50, 1, 9};
        return b;
    }
    // BEAMS.1 with the beams, and each beam's bar file with one detailed bar (mark 0 until its rows are stored).
    void writeBeams(const std::vector<structure::BeamRecord>& beams)
    {
        std::string bytes;
        for (const auto& b : beams) {
            platform::Record r(structure::BeamRecordLength);
            b.encode(r);
            bytes.append(r.bytes().begin(), r.bytes().end());
            writeBars(platform::Trim(b.Name));
        }
        project.write("BEAMS.1", bytes);
    }
    void writeBars(const std::string& beam)
    {
        beams::BarRecord bar;
        bar.Flag = '1';
        bar.BarClass = 2;
        bar.BarSpan = 1;
        bar.BarCount = 2;
        bar.BarDiameter = 12;
        bar.BarLength = 300;
        bar.BarSets = 1;
        bar.Position = 1;
        bar.Origin = beams::OriginDetailing;
        bar.PointCount = 2;
        bar.PointX(1) = 1;
        bar.PointX(2) = 7;
        const platform::Record r = bar.toRecord();
        project.write("I_" + beam + ".1", std::string(r.bytes().begin(), r.bytes().end()));
    }
    // A beam with nothing to count (count false): no bar in its bar file and no stirrup in its record, for a bar
    // file with no bar still counts the stirrups; count true gives it back its bar and its stirrups.
    void countSteel(const std::string& name, int recordNo, bool count)
    {
        structure::BeamRecord b = beam(recordNo);
        for (int s = 1; s <= b.spanCount(); ++s) b.StirrupLegs(s, 1) = count ? 40 : 0;
        EXPECT_TRUE(structure::WriteStructure(state::Project.Path, 1, recordNo, b));
        if (count) writeBars(name);
        else project.write("I_" + name + ".1", "");
    }
    // The rows of beam record `beam` of slab S1 in the steel quantities, in key order (none without a store).
    std::vector<quantities::SteelRow> rowsOf(int beam)
    {
        if (!platform::FileExists(state::Project.Path + "/Iron.MDB")) return {};
        quantities::IronStore store(state::Project.Path);
        return store.rowsOfElement(quantities::ElementKey(1, 1, beam));
    }
    // The spans of the stirrups a beam's sections stored in its bar file as drawn on a sheet (origin 2, live), in
    // record order.
    std::vector<int> sectionStirrupSpans(const std::string& beam)
    {
        std::string bytes;
        platform::ReadWholeFile(state::Project.Path + "/I_" + beam + ".1", bytes);
        std::vector<int> out;
        for (std::size_t at = 0; at + beams::BarRecordLength <= bytes.size(); at += beams::BarRecordLength) {
            const beams::BarRecord r = beams::BarRecord::decode(
                platform::Record(std::vector<uint8_t>(bytes.begin() + static_cast<long>(at),
                                                bytes.begin() + static_cast<long>(at + beams::BarRecordLength))));
            if (r.Flag == '1' && r.Origin == beams::OriginSection) out.push_back(r.BarSpan);
        }
        return out;
    }
    // A store that refuses every row while set: what a full disk or a damaged store does to a save.
    static void RefuseRows(bool refuse)
    {
        if (refuse) quantities::SetWriteFailureForTest([](const std::string&) { return true; });
        else quantities::SetWriteFailureForTest(nullptr);
    }
    structure::BeamRecord beam(int recordNo)
    {
        structure::BeamRecord b;
        EXPECT_TRUE(structure::ReadStructure(state::Project.Path, 1, recordNo, b));
        return b;
    }
    std::vector<sheets::records::SheetItemRecord> items(const std::string& sheet = "Sheet1") { return sheets::records::ReadSheetItems(sheet); }

    // Picker answers.
    static std::function<bool(sheets::locate::BeamPick&)> Choose(int position, float scale = 50, int span = 1,
                                                                  const std::string& label = "")
    {
        return [=](sheets::locate::BeamPick& p) {
            p.position = static_cast<int16_t>(position);
            p.scale = scale;
            if (p.mode == 2) {
                p.span = static_cast<int16_t>(span);
                if (!label.empty()) p.label = label;
            }
            return true;
        };
    }

    std::deque<std::function<bool(sheets::locate::BeamPick&)>> answers;
    std::vector<sheets::locate::BeamPick> picks;
    std::vector<std::string> messages, questions;
    int16_t yes = 1;
    state::PromptArray keepGlobal;
};
