#include "tests/fuzz/fuzz_targets.h"

#include "BASEDLL/PromptFiles.h"
#include "beams/report/BeamReport.h"
#include "beams/BarDetailing.h"
#include "beams/BeamEngine.h"
#include "beams/LongDeflection.h"
#include "beams/ShearDesign.h"
#include "columns/ColumnDesign.h"
#include "columns/ColumnFiles.h"
#include "columns/Grouping.h"
#include "columns/InteractionDiagram.h"
#include "columns/report/ColumnReport.h"
#include "drawing/DefaultAttributes.h"
#include "drawing/DisplayList.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/RecordingSurface.h"
#include "drawing/Transforms.h"
#include "drawing/fonts/FontDatabase.h"
#include "drawing/fonts/ShapeInterpreter.h"
#include "drawing/fonts/Symbols.h"
#include "drawing/GraphicsServices.h"
#include "foundations/FootingDriver.h"
#include "foundations/FootingGroupCommands.h"
#include "foundations/report/FootingReport.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Printer.h"
#include "platform/Paths.h"
#include "platform/Record.h"
#include "platform/Text.h"
#include "platform/Units.h"
#include "state/Program.h"
#include "state/Project.h"
#include "app/ProjectCommands.h"
#include "app/ProjectRecord.h"
#include "plot/PlotterFile.h"
#include "plot/PlotSheet.h"
#include "quantities/SteelQuantities.h"
#include "quantities/report/SteelReport.h"
#include "sheets/CurrentSheet.h"
#include "sheets/DrawAttributes.h"
#include "sheets/EditorSettings.h"
#include "sheets/locate/PlacedMarks.h"
#include "sheets/locate/WholeSheets.h"
#include "sheets/records/SheetIndexRecord.h"
#include "state/Settings.h"
#include "sheets/EditorState.h"
#include "shell/DeviceConfig.h"
#include "shell/rtf/RtfDocument.h"
#include "shell/rtf/RtfReader.h"
#include "shell/rtf/RtfWriter.h"
#include "structure/BeamRecord.h"
#include "structure/BeamSettings.h"
#include "structure/ColumnSettings.h"
#include "structure/FootingSettings.h"
#include "structure/SlabRecord.h"
#include "tables/ReferenceRecords.h"
#include "sheets/redraw/SheetRedraw.h"
#include "tools/bench/bench_program.h"
#include "tests/engine/qt_runtime_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unistd.h>
#include <vector>
#include <string>
#include <string_view>

namespace fuzz {

namespace {

// A program folder for the run (GENERAL, ENGLISH, Symbols) with the default drawing attributes, and a
// recording picture as the drawing target.
// Removed with everything in it when the run ends.
struct RunFolder {
    std::string path;
    ~RunFolder() { QDir(QString::fromStdString(path)).removeRecursively(); }
};

// The picture the fuzzed drawings draw on, as the sheet editor would hand them its own; handed out empty, so
// that a campaign of many inputs does not keep every call of every input (it grew to gigabytes and ended the
// run as out of memory, for no fault of the input).
drawing::RecordingSurface& Picture()
{
    static drawing::RecordingSurface picture;
    picture.reset();
    return picture;
}

const std::string& Folder()
{
    static const RunFolder run{QDir::tempPath().toStdString() + "/velqo-fuzz-" + std::to_string(::getpid())};
    static const std::string folder = [] {
        const std::string& f = run.path;
        for (const char* sub : {"", "/GENERAL", "/ENGLISH", "/Symbols", "/DRIVERS"}) QDir().mkpath(QString::fromStdString(f + sub));
        state::Program.Path = f;
        state::Project.Path = f;
        state::Program.SymbolsPath = f + "/Symbols";
        platform::SetTwipsPerPixel(15, 15);
        drawing::EnsureDrawingDefaults(f + "/GENERAL");
        drawing::SheetView.window.sheet = {0, 0, 100, 50};
        drawing::SheetView.window.view = drawing::SheetView.window.sheet;
        drawing::SheetView.viewport = {0, 0, 1000 * 15.0f, 500 * 15.0f};
        drawing::CalcViewScale();
        return f;
    }();
    return folder;
}

void WriteFile(const std::string& path, const uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

platform::Record RecordOf(const uint8_t* data, std::size_t size, std::size_t length)
{
    platform::Record r(length);
    for (std::size_t i = 0; i < length && i < size; ++i) r.bytes()[i] = data[i];
    return r;
}

// A project as an engineer keeps one (slab S1, designed beams with their bar files, column and footing groups) and
// a sheet of its details of every kind, made once for the run; the files as made, to be written back after each
// input.
struct SheetProject {
    std::string program, project;
    std::map<std::string, std::string> files;
    drawing::AttributeTable table;   // every row the details draw in on
};

const SheetProject& Sheets()
{
    static const SheetProject made = [] {
        SheetProject p;
        p.program = Folder() + "/sheet-program";
        p.project = Folder() + "/sheet-project";
        QDir().mkpath(QString::fromStdString(p.program));
        QDir().mkpath(QString::fromStdString(p.project));
        state::Program.Path = p.program;
        state::Project.Path = p.project;
        std::vector<std::string> names;
        benchfix::SetUpLocatedProject(p.table, names);
        // Two elevations, four beam sections, a column of each shape and a footing of each kind.
        const int f = platform::FreeFile();
        platform::OpenRandom(f, p.project + "/Sheet1.Sht", sheets::records::SheetItemRecordLength);
        platform::PutRecord(f, 1, platform::Record(sheets::records::SheetItemRecordLength));
        long r = 2;
        for (int i = 0; i < 2; ++i) platform::PutRecord(f, r++, benchfix::DetailItem(10, 5.0f + 95 * i, 95, 40, 10, names[i], 50));
        for (int i = 0; i < 4; ++i) platform::PutRecord(f, r++, benchfix::DetailItem(11, 5.0f + 19 * i, 70, 8, 8, names[i * 3], 1));
        for (int i = 0; i < 4; ++i)
            platform::PutRecord(f, r++, benchfix::DetailItem(16, 5.0f + 15 * i, 50, 8, 8, "G" + std::to_string(i + 1),
                                                             static_cast<float>(i + 1)));
        for (int i = 0; i < 3; ++i)
            platform::PutRecord(f, r++, benchfix::DetailItem(17, 5.0f + 15 * i, 30, 8, 8, "F" + std::to_string(i + 1),
                                                             static_cast<float>(i + 1)));
        platform::Close(f);
        // What the plot command reads besides: its prompts and DXF.DEF, the plotter file, the sheet's index entry
        // (200 x 100 cm, margins 1) and its drawing attributes.
        const std::string data = std::string(VELQO_SOURCE_DIR) + "/data/";
        QDir().mkpath(QString::fromStdString(p.program + "/ENGLISH"));
        QDir().mkpath(QString::fromStdString(p.program + "/DRIVERS"));
        for (const char* prompts : {"EGRPPLTR.TXT", "EGLBLPRM.TXT", "EGRPUTIL.TXT", "EGNRL.TXT"})
            QFile::copy(QString::fromStdString(data + "ENGLISH/" + prompts),
                        QString::fromStdString(p.program + "/ENGLISH/" + prompts));
        QFile::copy(QString::fromStdString(data + "DRIVERS/DXF.DEF"), QString::fromStdString(p.program + "/DRIVERS/DXF.DEF"));
        plot::EnsurePlotterFile(p.program + "/GENERAL");
        drawing::SheetView.sheetSize = drawing::SheetSizeData{200, 100, 2, 1, 1, 1, 1};
        sheets::LoadSheetRecord("Sheet1");
        const int index = platform::FreeFile();
        platform::OpenRandom(index, p.project + "/Sheets.dat", sheets::records::SheetIndexRecord::Length);
        for (long i = 1; i <= platform::RecordCount(index); ++i) {
            sheets::records::SheetIndexRecord e = sheets::records::SheetIndexRecord::decode(platform::GetRecord(index, i));
            e.SheetLength = 200;
            e.SheetWidth = 100;
            e.MarginA = e.MarginB = e.MarginC = e.MarginD = 1;
            platform::PutRecord(index, i, e.toRecord());
        }
        platform::Close(index);
        std::string sheet = "Sheet1";
        sheets::SaveDrawAttributes(p.project, sheet, p.table, sheets::GeneralValues{});
        for (const char* name : {"Sheet1.Sht", "I_B1.1", "BEAMS.1", "COLSGRP.1", "FootsGRP.Dat", "CIELS.DAT", "Sheets.dat",
                                 "DrwPlot.INF", "../sheet-program/GENERAL/Plotter.DAT"}) {
            std::ifstream in(p.project + "/" + name, std::ios::binary);
            p.files[name] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
        return p;
    }();
    return made;
}

// The plot command's questions answered as a user plotting the first sheet to a file of the offered name would:
// the first sheet, the offered file, no port, the first text mode, yes to replacing the file.
struct PlotAnswers : plot::PlotUi {
    bool sheetPicked = false;
    void message(const std::string&) override {}
    int pickFromList(const std::string&, const std::vector<std::string>& items, int) override
    {
        // The project's one sheet once: when the command asks for a sheet again, Escape.
        if (items.size() == 1) return sheetPicked ? 0 : (sheetPicked = true, 1);
        return items.size() == 5 ? 5 : 1;
    }
    bool inputText(const std::string&, const std::string& offered, std::string& answer) override
    {
        answer = offered;
        return true;
    }
    bool confirm(const std::string&) override { return true; }
};

// The sheet project as made, with the named one of its files holding the input instead. The folders and values
// are set again: a replay may follow tests that moved them.
const SheetProject& SheetProjectWith(const std::string& damaged, const uint8_t* data, std::size_t size)
{
    const SheetProject& p = Sheets();
    state::Program.Path = p.program;
    state::Program.GeneralDirName = "GENERAL";
    state::Project.Path = p.project;
    state::Project.SheetName = "Sheet1";
    state::Settings.LanguageName = "English";
    drawing::Drawing.attributes = p.table;
    for (const auto& [name, bytes] : p.files)
        WriteFile(p.project + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    WriteFile(p.project + "/" + damaged, data, size);
    return p;
}

// The plot command, as a user plotting the sheet to DXF or HP-GL runs it.
void PlotAsAUserWould(int kind)
{
    PlotAnswers answers;
    plot::PlotSheet(sheets::InputMode::Draw, kind, answers);
}

// The located project as its opening finds it: every file of its folder as made (the store of quantities, which
// the opening makes from the placed details, apart).
const std::map<std::string, std::string>& OpeningFiles()
{
    static const std::map<std::string, std::string> files = [] {
        const SheetProject& p = Sheets();
        const std::string& sheet = p.files.at("Sheet1.Sht");
        SheetProjectWith("Sheet1.Sht", reinterpret_cast<const uint8_t*>(sheet.data()), sheet.size());
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(p.project)) {
            const std::string name = e.path().filename().string();
            if (!e.is_regular_file() || name == "Iron.MDB") continue;
            std::ifstream in(e.path(), std::ios::binary);
            out[name] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
        return out;
    }();
    return files;
}

// A program folder as a first start leaves it (the reference tables, the prompts the designs tell with) and a
// project of slab S1, made once for the run; the designs read the member's file the input replaces.
struct DesignProject {
    std::string program, project;
    std::string catalogue;   // the bar catalogue as a first start writes it
};

const DesignProject& DesignFolders()
{
    static const DesignProject made = [] {
        DesignProject p;
        p.program = Folder() + "/design-program";
        p.project = Folder() + "/design-project";
        for (const std::string& f : {p.program + "/GENERAL", p.program + "/ENGLISH", p.project + "/TMPDIR"})
            QDir().mkpath(QString::fromStdString(f));
        tables::EnsureReferenceTables(p.program + "/GENERAL");
        std::ifstream in(p.program + "/GENERAL/" + tables::RoundBarFileName, std::ios::binary);
        p.catalogue.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const std::string data = std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/";
        for (const char* prompts : {"EGNRL.TXT", "EGLBLPRM.TXT"})
            QFile::copy(QString::fromStdString(data + prompts), QString::fromStdString(p.program + "/ENGLISH/" + prompts));
        const platform::Record slab = benchfix::RibbedSlab().toRecord();
        WriteFile(p.project + "/CIELS.DAT", slab.bytes().data(), slab.size());
        return p;
    }();
    return made;
}

// The design project with the member's file holding the input, and the program's state as the designs find it
// (set again: a replay may follow tests that moved it).
const DesignProject& DesignProjectWith(const std::string& damaged, const uint8_t* data, std::size_t size)
{
    const DesignProject& p = DesignFolders();
    state::Program.Path = p.program;
    state::Program.GeneralDirName = "GENERAL";
    state::Program.TmpDirName = "TMPDIR";
    state::Settings.LanguageName = "English";
    state::Project.Path = p.project;
    state::Project.SlabName = "S1";
    state::Project.SlabNo = 1;
    state::Project.BeamNo = 1;
    state::Project.BeamName = "B1";
    for (const char* old : {"BEAMS.1", "I_B1.1", "COLSGRP.1", "FootsGRP.Dat"})
        QFile::remove(QString::fromStdString(p.project + "/" + old));
    WriteFile(p.program + "/GENERAL/" + tables::RoundBarFileName, reinterpret_cast<const uint8_t*>(p.catalogue.data()),
              p.catalogue.size());
    WriteFile(p.project + "/" + damaged, data, size);
    return p;
}

// The beam of record 1 as the beam editor runs it: analysed (every load case on to the end), designed with
// compression steel where a section is over its capacity, detailed as the bars command does, its stirrups designed
// and its long-time deflection checked.
void DesignBeam(const DesignProject& p)
{
    const int f = platform::FreeFile();
    platform::OpenRandom(f, p.project + "/BEAMS.1", structure::BeamRecordLength);
    beams::BeamJob job;
    job.beamsFileNo = f;
    job.beamNo = 1;
    job.projectPath = p.project;
    job.slabName = "S1";
    job.calculationCode = 1;
    job.prompts = beams::LoadBeamPrompts();
    job.hooks.message = [](const std::string&) {};
    job.hooks.chooseCase = [](int) { return 3; };
    job.hooks.caseSolved = [](int, const structure::BeamRecord&) {};
    job.hooks.pickOption = [](const std::string&, const std::vector<std::string>&, int) { return 2; };
    bool designed = false;
    {
        beams::BeamEngine engine(job);
        if (engine.analyse().status == beams::AnalysisStatus::Analysed)
            designed = engine.design().status == beams::DesignStatus::Designed;
        engine.close();
    }
    platform::Close(f);
    if (!designed) return;
    beams::DetailingHooks hooks;
    hooks.message = [](const std::string&) {};
    hooks.reopenEditor = [] {};
    if (beams::GenerateBeamIron(hooks) != 0) return;
    const auto told = [](const std::string&) {};
    beams::shear::DesignBeamStirrups(p.project, 1, "S1", 1, 0, 0, beams::shear::ShearSettings{}, told, "limit", "spacing");
    beams::ldef::RunLongTimeDeflection(p.project, 1, "S1", 1, 50, 60, told, beams::ldef::DeflectionTexts{}, "sheet");
}

// The reports draw their tables' texts into pictures, which asks for the program's window system (offscreen in the
// runs); a replay inside the test run finds the tests' own. The window system wants a runtime folder: given one of
// its own (made first, so removed last), it leaves none behind in the temporary folder.
void EnsureWindowSystem()
{
    if (QCoreApplication::instance()) return;
    static testsupport::QtRuntimeFolder runtimeFolder;
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// A picture of the beam editor's, as the report takes it from the editor run off screen (which is a window's).
class EditorPictures : public beams::report::PictureSource {
public:
    bool start() override { return true; }
    bool design() override { return true; }
    QImage picture(beams::report::EditorPicture) override
    {
        QImage image(620, 140, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }
};

// The input past a record's length, as the calculation sheet the report prints.
std::string SheetText(const uint8_t* data, std::size_t size, std::size_t record)
{
    return size > record ? std::string(reinterpret_cast<const char*>(data) + record, size - record) : std::string();
}

// Numbers of an input read in turn, 0 past its end.
struct Reader {
    const uint8_t* data;
    std::size_t size, at = 0;
    template <class T> T next()
    {
        T v{};
        if (at + sizeof(T) <= size) std::memcpy(&v, data + at, sizeof(T));
        at += sizeof(T);
        return v;
    }
};

} // namespace

int RtfReader(const uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    shell::rtf::Document doc;
    if (shell::rtf::Read(bytes, doc).ok) {
        // What was read can be written and read again.
        const std::string again = shell::rtf::Write(doc);
        shell::rtf::Document second;
        shell::rtf::Read(again, second);
    }
    shell::rtf::LooksLikeRtf(bytes);
    return 0;
}

int ShapeFont(const uint8_t* data, std::size_t size)
{
    const std::string path = Folder() + "/DRIVERS/FUZZ.SHX";
    WriteFile(path, data, size);
    drawing::fonts::ShxFileData font;
    drawing::fonts::ReadShxFile(path, font);
    drawing::fonts::ShapeProgramTable table;
    for (int code = 0; code < 256; ++code) {
        std::string program;
        const int length = drawing::fonts::GetShapeProgram(font, code, program);
        table.lengths[static_cast<std::size_t>(code)] = length;
        table.programs[static_cast<std::size_t>(code)] = program;
    }
    // Every character of the font is drawn once, as a text would draw it.
    for (int code = 0; code < 256; ++code) {
        drawing::fonts::TextContext ctx;
        ctx.programs = &table;
        ctx.surface = &Picture();
        ctx.listed = true;
        drawing::fonts::RunShapeProgram(ctx, code);
    }
    return 0;
}

int SymbolFile(const uint8_t* data, std::size_t size)
{
    Folder();
    WriteFile(state::Program.SymbolsPath + "/FUZZ.Sym", data, size);
    try {
        std::string name = "FUZZ";
        float baseX = 0, baseY = 0;
        if (drawing::fonts::CheckSymbolHeader(state::Program.SymbolsPath, name, baseX, baseY))
            drawing::fonts::DrawSymbolAt(drawing::EditorPictureContext(&Picture()), 0, 0, 1, "FUZZ", 10, 10, baseX, baseY, 1, 30, 1, 1, 0);
        const std::size_t length = drawing::fonts::SymbolRecordLength;
        for (std::size_t at = 0; at < size; at += length) drawing::fonts::DecodeSymbolElement(RecordOf(data + at, size - at, length));
    } catch (const platform::RuntimeError&) {
        // A file the readers refuse with an error is handled by their callers' messages.
    }
    platform::CloseAll();
    return 0;
}

int RecordReaders(const uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const uint8_t kind = data[0];
    ++data;
    --size;
    switch (kind % 14) {
    case 0: structure::BeamRecord::decode(RecordOf(data, size, structure::BeamRecordLength)).toRecord(); break;
    case 1: structure::SlabRecord::decode(RecordOf(data, size, structure::SlabRecord::Length)).toRecord(); break;
    case 2: structure::BeamSettingsRecord::decode(RecordOf(data, size, structure::BeamSettingsRecordLength)).toRecord(); break;
    case 3: structure::ColumnSettingsRecord::decode(RecordOf(data, size, structure::ColumnSettingsRecordLength)).toRecord(); break;
    case 4: {
        platform::Record r = RecordOf(data, size, structure::FootingSettingsRecordLength);
        structure::FootingSettingsRecord::decode(r).encode(r);
        break;
    }
    case 5: tables::RoundBarRecord::Decode(RecordOf(data, size, tables::RoundBarRecord::Length)).Encode(); break;
    case 6: tables::SpacingRecord::Decode(RecordOf(data, size, tables::SpacingRecord::Length)).Encode(); break;
    case 7: tables::FillingRecord::Decode(RecordOf(data, size, tables::FillingRecord::Length)).Encode(); break;
    case 8: tables::NetIronRecord::Decode(RecordOf(data, size, tables::NetIronRecord::Length)).Encode(); break;
    case 10: {
        // A column group: its details after a design and its interaction diagram, from whatever it stores.
        columns::ColumnGroupRecord g = columns::ColumnGroupRecord::decode(RecordOf(data, size, columns::ColumnGroupRecordLength));
        columns::ColumnGroupRecord necks = g;
        columns::UpdateGroupDetail(g, false, 0);
        columns::UpdateGroupDetail(necks, true, 50);
        drawing::RecordingSurface picture;
        columns::DrawInteractionDiagram(picture, g, columns::DiagramOptions{});
        break;
    }
    case 11: {
        // A columns file grouped: the load step (4 bytes) and then the column records.
        float step = 20;
        if (size >= 4) {
            std::memcpy(&step, data, 4);
            data += 4;
            size -= 4;
        }
        std::vector<columns::ColumnRecord> cols;
        for (std::size_t at = 0; at < size && cols.size() < 200; at += columns::ColumnRecordLength)
            cols.push_back(columns::ColumnRecord::decode(RecordOf(data + at, size - at, columns::ColumnRecordLength)));
        std::vector<columns::ColumnGroupRecord> groups;
        std::string failed;
        columns::FormGroups(cols, step, structure::ColumnSettingsRecord{}, groups, failed);
        for (const columns::ColumnRecord& c : cols) columns::LoadBand(c.Nd, -c.Length, c.Nd + c.Length, step);
        break;
    }
    case 12: foundations::PileTypeOf(foundations::FootingGroupRecord::decode(RecordOf(data, size, foundations::FootingGroupLength))); break;
    case 13: {
        // The editor's settings (PROJSET.DAT) and the plotter's (Plotter.DAT), both text, from the same bytes.
        state::Program.Path = state::Project.Path = Folder();   // a replay may follow tests that moved them
        WriteFile(Folder() + "/PROJSET.DAT", data, size);
        drawing::ReadProjSet();
        sheets::TakeProjSet();
        drawing::Fonts.slotNames.at(static_cast<std::size_t>(drawing::Fonts.defaultSlot));
        WriteFile(Folder() + "/GENERAL/Plotter.DAT", data, size);
        shell::PlotterConfig config;
        int16_t ok = 0;
        shell::ReadPlotterConfig("GENERAL", config, ok);
        plot::HpglLevelOf(config.HpglLevel());
        break;
    }
    default: {
        // A project folder's record file of any length, read as the program reads it.
        const std::string folder = Folder() + "/project";
        QDir().mkpath(QString::fromStdString(folder));
        WriteFile(folder + "/GEN.CST", data, size);
        app::ProjectData d;
        int16_t found = 0;
        try {
            app::ReadProjectData(found, folder, d, 1);
        } catch (const platform::RuntimeError&) {
        }
        platform::CloseAll();
        break;
    }
    }
    return 0;
}

int SheetRedraw(const uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    static const char* const kinds[] = {"Sheet1.Sht", "I_B1.1", "BEAMS.1", "COLSGRP.1", "FootsGRP.Dat", "CIELS.DAT"};
    SheetProjectWith(kinds[data[0] % 6], data + 1, size - 1);
    // Then the sheet is redrawn on the editor's picture, or plotted to DXF or to HP-GL.
    const int output = data[0] / 6 % 3;
    if (output == 0) {
        drawing::SheetView.sheetSize = drawing::SheetSizeData{200, 100, 2, 1, 1, 1, 1};
        drawing::SheetView.frame = {1, 1, 199, 99};
        drawing::SheetView.viewport = {0, 0, 1000 * 15.0f, 500 * 15.0f};
        drawing::SheetView.window.sheet = {0, 0, 200, 100};
        drawing::SheetView.window.view = drawing::SheetView.window.sheet;
        drawing::CalcViewScale();
        sheets::Editor.picture = &Picture();
        sheets::redraw::RedrawAll(sheets::Editor.picture);
        sheets::Editor.picture = nullptr;
    } else {
        PlotAsAUserWould(output == 1 ? plot::PlotDxf : plot::PlotHpgl);
    }
    platform::CloseAll();
    return 0;
}

int SheetPlot(const uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    static const char* const kinds[] = {"Sheet1.Sht", "Sheets.dat", "DrwPlot.INF", "../sheet-program/GENERAL/Plotter.DAT"};
    SheetProjectWith(kinds[data[0] % 4], data + 1, size - 1);
    PlotAsAUserWould(data[0] / 4 % 2 == 0 ? plot::PlotDxf : plot::PlotHpgl);
    platform::CloseAll();
    return 0;
}

int DisplayList(const uint8_t* data, std::size_t size)
{
    // An earlier session's list of the project's picture, replayed as the sheet editor's zoom and pan replay it.
    const std::string project = Folder() + "/list-project";
    QDir().mkpath(QString::fromStdString(project));
    state::Project.Path = project;
    drawing::ForgetDisplayList();
    WriteFile(project + "/DRAW.DAT", data, size);
    drawing::SheetView.window.sheet = {0, 0, 100, 50};
    drawing::SheetView.window.view = drawing::SheetView.window.sheet;
    drawing::SheetView.viewport = {0, 0, 1000 * 15.0f, 500 * 15.0f};
    drawing::CalcViewScale();
    drawing::ReplayDisplayList(&Picture());
    return 0;
}

int MemberDesign(const uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    static const char* const files[] = {"BEAMS.1", "COLSGRP.1", "FootsGRP.Dat", "../design-program/GENERAL/ROUNDBAR.DAT"};
    const int member = data[0] % 4;
    const DesignProject& p = DesignProjectWith(files[member], data + 1, size - 1);
    if (member == 3) {
        // The bar catalogue damaged: the members of the starting inputs, whole, are designed with it.
        const std::string kept = std::string(VELQO_SOURCE_DIR) + "/tests/fuzz/corpus/design/";
        for (const auto& [name, file] : {std::pair{"beam_three_spans", "BEAMS.1"}, std::pair{"columns_four_shapes", "COLSGRP.1"},
                                          std::pair{"footings_three_kinds", "FootsGRP.Dat"}}) {
            std::ifstream in(kept + name, std::ios::binary);
            in.get();
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            WriteFile(p.project + "/" + file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        }
    }
    beams::BarList bars;
    beams::ReadRoundBars(bars);
    if (member == 0 || member == 3) DesignBeam(p);
    if (member == 1 || member == 3) {
        // Every group of the slab designed, then their details, as the column groups window's design button runs.
        columns::DesignRun run;
        run.projectFolder = p.project;
        run.groupsPath = columns::GroupsFilePath(p.project, columns::ColumnLevel{1, false});
        run.slabName = "S1";
        run.ctx.bars = bars;
        run.ctx.message = [](const std::string&) {};
        const columns::RunOutcome out = columns::DesignColumnGroups(run, true, 1);
        if (!out.readFailed) columns::UpdateGroupDetails(run, true, 1);
    }
    if (member == 2 || member == 3) foundations::DesignFootingGroups(p.project, 1, 1, bars, 0.5f, [](const std::string&) {});
    platform::CloseAll();
    return 0;
}

int MemberReports(const uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    EnsureWindowSystem();
    const int kind = data[0] % 4;
    ++data;
    --size;
    // The footing report reads its group from the file; the beam and column reports take their record as the report
    // window hands it over, and the steel report reads a store made afresh.
    const DesignProject& p = DesignProjectWith("FootsGRP.Dat", data, kind == 2 ? size : 0);
    const std::string notes = p.project + "/Report.txt", sheet = p.project + "/TMPDIR/Sheet.Analy";
    const std::string_view noteLines = "note one\r\nnote two\r\n";
    WriteFile(notes, reinterpret_cast<const uint8_t*>(noteLines.data()), noteLines.size());
    platform::RecordingPrinter printer;
    shell::rtf::Document doc;
    if (kind == 0) {
        beams::report::ReportJob job;
        job.texts = beams::report::LoadReportTexts();
        job.beam = structure::BeamRecord::decode(RecordOf(data, size, structure::BeamRecordLength));
        job.slabName = "S1";
        job.beamName = "B1";
        job.notesPath = notes;
        job.sheetPath = sheet;
        const std::string text = SheetText(data, size, structure::BeamRecordLength);
        WriteFile(sheet, reinterpret_cast<const uint8_t*>(text.data()), text.size());
        const beams::report::PictureSourceFactory pictures = [] { return std::make_unique<EditorPictures>(); };
        beams::report::WriteBeamRtfReport(job, beams::report::AllSections(), pictures, doc);
        beams::report::PrintBeamReport(job, beams::report::AllSections(), pictures, printer);
    } else if (kind == 1) {
        columns::report::ReportJob job;
        job.texts = columns::report::LoadReportTexts();
        job.group = columns::ColumnGroupRecord::decode(RecordOf(data, size, columns::ColumnGroupRecordLength));
        job.groupName = platform::Trim(job.group.GroupName);
        job.notesPath = notes;
        job.sheetPath = sheet;
        job.shapePicture = columns::report::ShapePicture(job.group.Shape);
        const std::string text = SheetText(data, size, columns::ColumnGroupRecordLength);
        WriteFile(sheet, reinterpret_cast<const uint8_t*>(text.data()), text.size());
        columns::report::WriteColumnRtfReport(job, columns::report::AllSections(), doc);
        columns::report::PrintColumnReport(job, columns::report::AllSections(), printer);
    } else if (kind == 2) {
        // Each of the first groups of the damaged file, with the pictures the report window shows beside it.
        namespace fr = foundations::report;
        const fr::SectionSet all{false, true, true, true, true, true};
        for (int group = 1; group <= 3; ++group) {
            const std::size_t at = static_cast<std::size_t>(group - 1) * foundations::FootingGroupLength;
            const foundations::FootingGroupRecord g = foundations::FootingGroupRecord::decode(
                RecordOf(at < size ? data + at : data, at < size ? size - at : 0, foundations::FootingGroupLength));
            fr::ReportJob job;
            job.projectFolder = p.project;
            job.groupRecNo = group;
            job.texts = fr::ReportTexts::Load();
            job.pictures = fr::MakePreviewPictures(p.project, g);
            fr::WriteRtfReport(job, all, doc);
            fr::PrintFootReport(job, all, printer);
        }
    } else {
        // Rows as the collectors store them, of whatever numbers, and a catalogue of whatever weights; the
        // schedules and summaries of the project's extra items and of the slab's families, to a file and on paper.
        namespace qr = quantities::report;
        Reader in{data, size};
        qr::DiameterTable catalogue;
        for (int k = 0; k < 4; ++k) catalogue.rows.push_back({in.next<float>(), in.next<float>(), in.next<float>()});
        const float roundup = in.next<float>();
        quantities::CloseIronMdb();
        QFile::remove(QString::fromStdString(p.project + "/Iron.MDB"));
        {
            quantities::IronStore store(p.project);
            for (int row = 0; row < 40 && in.at < size; ++row) {
                quantities::SteelRow r;
                const int family = in.next<uint8_t>() % 2 ? 0 : 4 + in.next<uint8_t>() % 3;
                const int slab = in.next<uint8_t>() % 2 ? 0 : 2;
                r.MainKey = quantities::IronMainKey(family, slab, 0, in.next<uint16_t>() % 10000, 0);
                r.BldClBeam = r.MainKey.substr(0, quantities::ElementKeyLength);
                r.SubBuildNo = static_cast<int16_t>(family);
                r.CielIndex = static_cast<int16_t>(slab);
                r.IronIndex = in.next<int32_t>();
                r.General = static_cast<int16_t>(slab == 0 ? 1 : 2);
                r.Quantity = in.next<float>();
                r.IronType = in.next<int16_t>();
                r.Diameter = in.next<float>();
                r.Length = in.next<float>();
                r.Shape = in.next<int16_t>();
                const std::size_t length = in.next<uint8_t>() % 32;
                r.Description = in.at < size ? std::string(reinterpret_cast<const char*>(data) + in.at,
                                                           std::min(length, size - in.at))
                                             : std::string(" ");
                in.at += length;
                if (store.ok()) store.upsert(r);
            }
        }
        qr::ReportContext context;
        context.prompts.assign(75, "@0:cell @1:cell @2:");
        context.notWeighedText = "Not weighed:";
        context.projectFolder = p.project;
        const std::string report = p.project + "/REPORT.TXT";
        for (int mode : {qr::ExtraItems, qr::SlabLevel})
            for (int form : {qr::DetailedSchedule, qr::Summary}) {
                qr::ReportRequest request;
                request.mode = mode;
                request.form = form;
                request.filters.fill(1);
                request.roundup = roundup;
                request.slabNo = 2;
                request.slabName = "S1";
                quantities::IronStore store(p.project);
                if (!store.ok()) continue;
                {
                    qr::ReportOutput paper(printer);
                    qr::RunQuantityReport(store, catalogue, request, context, paper);
                }
                const int f = platform::FreeFile();
                platform::OpenOutput(f, report);
                {
                    qr::ReportOutput file(f);
                    qr::RunQuantityReport(store, catalogue, request, context, file);
                }
                platform::Close(f);
            }
        quantities::CloseIronMdb();
    }
    // What was composed is written as the report's file would be.
    shell::rtf::Write(doc);
    platform::CloseAll();
    return 0;
}

int ProjectOpening(const uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    // The last: a journal of a beam change that a killed run of another process left.
    static const char* const files[] = {"GEN.CST", "Sheet1.Sht", "Sheets.dat", "BEAMS.1", "I_B1.1", "COLSGRP.1",
                                        "FootsGRP.Dat", "Iron.MDB", "I_B1.1.~jnl999999999"};
    const char* damaged = files[data[0] % 9];
    const SheetProject& p = Sheets();
    const std::map<std::string, std::string>& kept = OpeningFiles();
    // The folder as made, nothing an earlier input left in it, the damaged file holding the input.
    quantities::CloseIronMdb();
    platform::CloseAll();
    std::error_code e;
    for (const auto& entry : std::filesystem::directory_iterator(p.project, e)) std::filesystem::remove_all(entry.path(), e);
    for (const auto& [name, bytes] : kept)
        WriteFile(p.project + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    WriteFile(p.project + "/" + damaged, data + 1, size - 1);
    state::Program.Path = p.program;
    state::Program.GeneralDirName = "GENERAL";
    state::Program.TmpDirName = "TMPDIR";
    state::Settings.LanguageName = "English";
    state::Settings.ProjectsPath = Folder() + "/";
    drawing::Drawing.attributes = p.table;
    // The project opened as the Project menu opens it, then what an engineer does next: the first beam's bars
    // followed on the sheets after a change, and the sheet deleted with its details.
    app::OpenProject("sheet-project", {});
    sheets::locate::FollowBeamBars("S1", "B1");
    std::string sheet = "Sheet1";
    sheets::locate::DeleteSheet(p.project, sheet);
    sheets::locate::RepairPlacedMarks();
    quantities::CloseIronMdb();
    platform::CloseAll();
    return 0;
}

int PromptFile(const uint8_t* data, std::size_t size)
{
    int start = 1, count = 40;
    if (size >= 4) {
        start = (data[size - 4] | (data[size - 3] << 8)) % 3000 - 100;   // also before line 1
        count = (data[size - 2] | (data[size - 1] << 8)) % 400 - 10;     // also none or fewer than none
        size -= 4;
    }
    WriteFile(Folder() + "/ENGLISH/EGNRL.TXT", data, size);
    std::vector<std::string> lines(static_cast<std::size_t>(std::max(count, 0)) + 1);
    basedll::ReadPromptLines(Folder(), "ENGLISH", "GNRL", start, count, lines);
    return 0;
}

} // namespace fuzz
