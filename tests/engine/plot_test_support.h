#pragma once
// A project with a plottable sheet for the plot command: the drawing fixture's program and project folders,
// the shipped plot prompts and DXF.DEF, a plotter file, a 29.7 x 21 cm sheet with 1 cm margins and a drawing
// attribute set, and a scripted PlotUi that answers the command's questions.
#include "drawing_test_support.h"

#include "sheets/DrawAttributes.h"
#include "plot/PlotSheet.h"
#include "plot/PlotterFile.h"
#include "sheets/records/SheetIndexRecord.h"
#include "platform/Text.h"
#include "sheets/CurrentSheet.h"
#include "sheets/EditorState.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Settings.h"

#include <QFile>
#include <deque>
#include <filesystem>

struct ScriptedPlotUi : plot::PlotUi {
    std::deque<int> picks;              // answers of the pickers, in order (0 = Escape)
    std::deque<std::string> texts;      // answers of the input boxes ("\x1b" = cancel)
    bool confirmAnswer = true;
    std::vector<std::string> messages, captions, confirms, sent;
    drawing::DrawSurface* picture = nullptr;
    platform::Printer* printer = nullptr;

    void message(const std::string& t) override { messages.push_back(t); }
    int pickFromList(const std::string& caption, const std::vector<std::string>&, int) override
    {
        captions.push_back(caption);
        if (picks.empty()) return 0;
        const int p = picks.front();
        picks.pop_front();
        return p;
    }
    bool inputText(const std::string&, const std::string& def, std::string& answer) override
    {
        if (texts.empty()) {
            answer = def;
            return true;
        }
        answer = texts.front();
        texts.pop_front();
        return answer != "\x1b";
    }
    bool confirm(const std::string& t) override
    {
        confirms.push_back(t);
        return confirmAnswer;
    }
    // The file chooser a project that cannot be written offers: answered from the same queue as the boxes.
    std::vector<std::string> chooserReasons;
    bool chooseOutputFile(const std::string& reason, const std::string&, std::string& path) override
    {
        chooserReasons.push_back(reason);
        if (texts.empty()) return false;
        path = texts.front();
        texts.pop_front();
        return path != "\x1b";
    }
    drawing::DrawSurface* beginSimulation() override { return picture; }
    platform::Printer* choosePrinter(float, float, const std::string&) override { return printer; }
    void sendToPort(const std::string& path, const std::string& port) override { sent.push_back(path + "|" + port); }
};

class PlotTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        keepLanguage = state::Settings.LanguageName;
        state::Settings.LanguageName = "English";
        state::Project.UnitSystem = 1;
        namespace fs = std::filesystem;
        const std::string src = std::string(VELQO_SOURCE_DIR) + "/data/";
        fs::create_directories(state::Program.Path + "/ENGLISH");
        fs::create_directories(state::Program.Path + "/DRIVERS");
        for (const char* f : {"EGRPPLTR.TXT", "EGLBLPRM.TXT", "EGRPUTIL.TXT", "EGNRL.TXT"})
            fs::copy_file(src + "ENGLISH/" + f, state::Program.Path + "/ENGLISH/" + f, fs::copy_options::overwrite_existing);
        fs::copy_file(src + "DRIVERS/DXF.DEF", state::Program.Path + "/DRIVERS/DXF.DEF", fs::copy_options::overwrite_existing);
        ASSERT_TRUE(plot::EnsurePlotterFile(state::Program.Path + "/GENERAL"));
        drawing::Fonts.defaultSlot = 1;
        for (auto& f : drawing::Fonts.slotNames) f.clear();
        drawing::Fonts.slotNames[1] = "QEZFONT";
        drawing::Fonts.slotNames[9] = "ROMANS";
    }
    void TearDown() override
    {
        state::Settings.LanguageName = keepLanguage;
        state::Project.SheetName = "Sheet1";
        DrawingTest::TearDown();
    }

    // The sheet's index entry (29.7 x 21, margins 1) and its drawing attribute set: rows listed get column 1 = 1,
    // pen `pen` in columns 2 and 6.
    void MakeSheet(const std::vector<sheets::records::SheetItemRecord>& items, std::vector<int> rowsOn, const std::string& name = "Sheet1",
                   int pen = 0, float rotation = 0)
    {
        WriteSheet(items, name);
        drawing::SheetView.sheetSize = drawing::SheetSizeData{29.7f, 21, 2, 1, 1, 1, 1};
        sheets::LoadSheetRecord(name);   // appends the entry with the default size
        ASSERT_TRUE(SetSheetSize(name, 29.7f, 21));
        drawing::AttributeTable t{};
        for (int r : rowsOn) {
            t[r][1] = 1;
            t[r][2] = static_cast<float>(pen);
            t[r][6] = static_cast<float>(pen);
        }
        t[1][1] = rotation;
        std::string n = name;
        ASSERT_TRUE(sheets::SaveDrawAttributes(state::Project.Path, n, t, sheets::GeneralValues{}));
    }
    // The sheet's drawing attribute rows first..last plotted: each on, line and text pen its row less penOffset,
    // line width 0.25, text width 0.2 and height 0.25 (width of its stroke 0.18); the frame's pen 1.
    static void PlotRows(const std::string& sheet, int first, int last, int penOffset)
    {
        drawing::AttributeTable t{};
        sheets::GeneralValues g{};
        int16_t nf = 1;
        std::string n = sheet;
        sheets::ReadDrawAttributes(state::Project.Path, n, nf, t, g);
        for (int r = first; r <= last; ++r) {
            t[r][1] = 1;
            t[r][2] = static_cast<float>(r - penOffset);
            t[r][3] = 0.25f;
            t[r][6] = static_cast<float>(r - penOffset);
            t[r][7] = 0.18f;
            t[r][8] = 0.2f;
            t[r][9] = 0.25f;
        }
        t[2][2] = 1;
        ASSERT_TRUE(sheets::SaveDrawAttributes(state::Project.Path, n, t, g));
    }
    // Writes the size of the sheet's index entry (margins 1 cm).
    static bool SetSheetSize(const std::string& name, float l, float w)
    {
        const int f = platform::FreeFile();
        platform::OpenRandom(f, state::Project.Path + "/Sheets.dat", sheets::records::SheetIndexRecord::Length);
        bool done = false;
        for (long i = 1; i <= platform::RecordCount(f); ++i) {
            sheets::records::SheetIndexRecord e = sheets::records::SheetIndexRecord::decode(platform::GetRecord(f, i));
            if (!e.isLive() || platform::Trim(e.Name) != name) continue;
            e.SheetLength = l;
            e.SheetWidth = w;
            e.MarginA = e.MarginB = e.MarginC = e.MarginD = 1;
            platform::PutRecord(f, i, e.toRecord());
            done = true;
        }
        platform::Close(f);
        return done;
    }

    static sheets::records::SheetItemRecord Polyline(std::vector<drawing::PointW> pts, int32_t pen = 3, float width = 0.35f,
                                   int16_t lineType = 1)
    {
        sheets::records::SheetItemRecord it;
        it.flag = '1';
        it.kind = sheets::records::KindImage;
        it.subtype = 1;
        it.pen = pen;
        it.width = width;
        it.lineType = lineType;
        it.pointCount = static_cast<int16_t>(pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            it.x[i + 1] = static_cast<float>(pts[i].x);
            it.y[i + 1] = static_cast<float>(pts[i].y);
        }
        return it;
    }
    static sheets::records::SheetItemRecord Text(const std::string& s, float x, float y, int16_t slot = 1)
    {
        sheets::records::SheetItemRecord it;
        it.flag = '1';
        it.kind = sheets::records::KindText;
        it.pen = 5;
        it.name1 = s;
        it.x[7] = static_cast<float>(s.size());
        it.x[8] = slot;
        it.x[6] = x;
        it.y[6] = y;
        it.value[1] = 0.3f;
        it.value[2] = 0.4f;
        return it;
    }
    static std::string ReadAll(const std::string& path)
    {
        QFile f(QString::fromStdString(path));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll().toStdString();
    }
    std::string keepLanguage;
};
