#include "tests/forms/walk_plotting.h"
#include "tests/forms/walk_sheets.h"
#include "drawing/forms/SheetPictureWidget.h"

#include "sheets/records/SheetFiles.h"
#include "sheets/records/SheetRecords.h"
#include "foundations/FootingGroups.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/ui/Dialogs.h"
#include "sheets/DrawAttributes.h"
#include "plot/forms/PlotForms.h"
#include "tables/InputTable.h"
#include "state/Project.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/walk_support.h"
#include "tests/forms/walk_footings.h"
#include "sheets/EditorState.h"
#include "sheets/forms/Graphics.h"
#include "tests/forms/qezforms_support.h"
#include "tests/forms/plot_pieces.h"
#include "drawing/RecordingSurface.h"
#include "drawing/fonts/Symbols.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "sheets/redraw/SheetRedraw.h"
#include "state/Program.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>
#include "platform/ui/SystemPrinter.h"
#include "tests/engine/outside_tools.h"
#include <QRegularExpression>
#include <map>
#include <QRadioButton>
#include <QTest>

namespace {

// Answers the next option pickers in order: option numbers from 1 (the pre-chosen one when 0).
void AnswerPickers(std::vector<int> options)
{
    if (options.empty()) return;
    const int option = options.front();
    options.erase(options.begin());
    qft::OnDialog("GRP_UT07", [option, options](QDialog* d) {
        if (option > 0) {
            auto* b = d->findChild<QRadioButton*>(QStringLiteral("OPT%1").arg(option - 1));
            EXPECT_TRUE(b) << "option " << option;
            if (b) qft::ClickBox(b);   // as a user chooses: a button only checked would not be the picker's answer
        }
        AnswerPickers(options);
        QTest::mouseClick(qft::Child<QPushButton>(d, "OK"), Qt::LeftButton);
    });
}

// Gives the current sheet a line when it has no item: the editor has no drawing command of its own to make one.
void GiveSheetAnItem()
{
    int fileNo = 0, len = 0;
    std::string name = state::Project.SheetName, path;
    const long count = sheets::records::OpenSheetFile(fileNo, state::Project.Path, name, path, len);
    if (count < 2) {
        sheets::records::SheetItemRecord line;
        line.flag = '1';
        line.kind = sheets::records::KindImage;
        line.subtype = 1;
        line.pen = 3;
        line.width = 0.35f;
        line.lineType = 1;
        line.pointCount = 2;
        line.x[1] = drawing::SheetView.frame.left + 2;
        line.y[1] = drawing::SheetView.frame.bottom + 2;
        line.x[2] = drawing::SheetView.frame.right - 2;
        line.y[2] = drawing::SheetView.frame.top - 2;
        platform::Record rec(sheets::records::SheetItemRecordLength);
        sheets::records::EncodeSheetItem(line, rec);
        platform::PutRecord(fileNo, count < 1 ? 2 : count + 1, rec);
    }
    platform::Close(fileNo);
}

// Puts the detail of the walk's footing group F1 (record 1) on the current sheet at scale 40, as the footing
// Locate command stores it: the box, the group's record number, the scale, its name, slab and title. False
// when the project has no footing group.
bool GiveSheetAFootingDetail()
{
    if (foundations::FootingGroupCount(state::Project.Path) < 1) return false;
    int fileNo = 0, len = 0;
    std::string name = state::Project.SheetName, path;
    const long count = sheets::records::OpenSheetFile(fileNo, state::Project.Path, name, path, len);
    sheets::records::SheetItemRecord it;
    it.flag = '1';
    it.kind = 17;
    it.pen = 4;
    it.width = 0.25f;
    it.lineType = 1;
    it.fontSlot = 1;
    const float x = drawing::SheetView.frame.left + 3, y = drawing::SheetView.frame.top - 3;
    const float xs[] = {x, x + 12, x + 12, x, x}, ys[] = {y, y, y - 14, y - 14, y};
    it.pointCount = 5;
    for (int i = 0; i < 5; ++i) {
        it.x[i + 1] = xs[i];
        it.y[i + 1] = ys[i];
    }
    it.x[6] = 1;
    it.x[10] = 40;
    it.name1 = "F1";
    it.name2 = state::Project.SlabName;
    it.name3 = "F-1";
    platform::Record rec(sheets::records::SheetItemRecordLength);
    sheets::records::EncodeSheetItem(it, rec);
    platform::PutRecord(fileNo, count < 1 ? 2 : count + 1, rec);
    platform::Close(fileNo);
    return true;
}

// Whether the walk's Locate step placed its footings (F1, F2, F3) on the sheet.
bool FootingRecord3Placed(const std::string& sheet)
{
    int placed = 0;
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(sheet)) placed += it.isLive() && it.kind == 17;
    return placed >= 3;
}

std::string FileText(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

bool Exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

// The walk's texts, line and symbols, each once in the DXF and the HP-GL file: a text by its value at its point,
// the line by its two points, each stroke of a symbol as the symbol draws alone at its place.
void WalkItemsPlottedOnce(const std::string& sheet, const std::string& dxf, const std::string& hpgl)
{
    using namespace plotpieces;
    const std::vector<PlotPiece> pieces = DxfPieces(dxf), strokes = HpglStrokes(hpgl);
    const FileUnits inDxf = UnitsOfFrame(pieces), inHpgl = UnitsOfFrame(strokes);
    int texts = 0, lines = 0, symbolStrokes = 0;
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(sheet)) {
        if (!it.isLive()) continue;
        if (it.kind == sheets::records::KindText) {
            const std::string value = platform::Left(it.name1, platform::CIntClamped(it.x[7]));
            const auto [x, y] = inDxf(it.x[6], it.y[6]);
            EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(),
                                    [&](const PlotPiece& p) {
                                        return p.type == "TEXT" && p.text == value && p.points.size() == 1 &&
                                               std::fabs(p.points[0].first - x) < 1e-3 &&
                                               std::fabs(p.points[0].second - y) < 1e-3;
                                    }),
                      1)
                << value;
            ++texts;
        } else if (it.kind == sheets::records::KindImage && it.subtype == 1) {
            std::vector<drawing::PointW> pts;
            for (int i = 1; i <= std::min<int>(it.pointCount, sheets::records::MaxItemPoints); ++i) pts.push_back({it.x[i], it.y[i]});
            EXPECT_EQ(PiecesAlong(pieces, inDxf, pts), 1) << "the line at " << it.x[1] << ", " << it.y[1];
            EXPECT_EQ(PiecesAlong(strokes, inHpgl, pts), 1) << "the line at " << it.x[1] << ", " << it.y[1];
            ++lines;
        } else if (it.kind == sheets::records::KindSymbol) {
            drawing::RecordingSurface alone;
            {
                drawing::fonts::SymbolPlacement s = sheets::redraw::PlacementOfItem(it);
                if (drawing::fonts::CheckPlacedSymbol(state::Program.SymbolsPath, s)) drawing::fonts::DrawPlacedSymbol(drawing::EditorPictureContext(&alone), s);
            }
            for (const drawing::RecordingSurface::Call& c : alone.drawCalls()) {
                if (c.op != drawing::RecordingSurface::Op::Polyline || c.points.size() < 2) continue;
                EXPECT_EQ(PiecesAlong(pieces, inDxf, c.points), 1) << platform::Trim(it.name1) << " at " << it.x[1];
                EXPECT_EQ(PiecesAlong(strokes, inHpgl, c.points), 1) << platform::Trim(it.name1) << " at " << it.x[1];
                ++symbolStrokes;
            }
        }
    }
    EXPECT_EQ(texts, 2);
    EXPECT_EQ(lines, 1);
    EXPECT_GT(symbolStrokes, 0);
}

// plot / printer as on a machine with a printer: the sheet picked, the print window's printer box set to its
// "print to file" entry and the PDF's name typed into its file box, Print. Each item the walk placed is then found
// once in the PDF: texts among the words pdftotext reads, graphics among the page's stroked paths.
void WalkPrintToPdf(sheets::forms::Graphics* g, const std::string& sheet, const std::string& pdf)
{
    platform::ui::SetPrinterNamesSource([] { return QStringList{QStringLiteral("Walk printer")}; });
    platform::RemoveFile(pdf);
    bool printed = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || printed) return;
        printed = true;
        auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_TRUE(printers);
        const int toFile = printers->findText(QStringLiteral("PDF"), Qt::MatchContains);
        ASSERT_GE(toFile, 0);
        printers->setCurrentIndex(toFile);
        auto* file = d->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_TRUE(file && file->isEnabled());
        file->setFocus();
        file->selectAll();
        QTest::keyClicks(file, QString::fromStdString(pdf));
        walk::Shot(d, QStringLiteral("print_window"));
        auto* buttons = d->findChild<QDialogButtonBox*>();
        ASSERT_TRUE(buttons);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    watch.start();
    AnswerPickers({0});
    g->menuAction(QStringLiteral("Menu6_7"))->trigger();
    QApplication::processEvents();
    watch.stop();
    platform::ui::SetPrinterNamesSource(nullptr);
    EXPECT_TRUE(printed);
    ASSERT_TRUE(Exists(pdf)) << pdf;

    // The texts, each once: the PDF's words as pdftotext reads them (the page holds each plotted text as text
    // beside its strokes).
    std::map<QString, int> words;
    const QString bbox = outside::OutputOf(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QString::fromStdString(pdf), QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral("<word [^>]*>([^<]*)</word>"));
    for (auto m = word.globalMatch(bbox); m.hasNext();) {
        QString w = m.next().captured(1);
        w.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        ++words[w];
    }
    EXPECT_GT(words.size(), 50u);
    // The two texts (WALK, WALK TWO), the shipped note's words, the footing titles (the three placed with Locate,
    // and F-1 the step gave the sheet), each once.
    const std::pair<const char*, int> once[] = {{"WALK", 2}, {"TWO", 1}, {"GENERAL", 1}, {"NOTES", 1}, {"grades", 1},
                                                {"anchorages", 1}, {"CR.S/F1", 1}, {"CR.S/F2", 1}, {"CR.S/F3", 1}, {"F-1", 1}};
    for (auto [w, n] : once) EXPECT_EQ(words[QString::fromLatin1(w)], n) << w;
    // The footings' bar labels as often as the sheet's located items print them.
    std::vector<std::vector<drawing::PointW>> outlines;
    const std::map<std::string, int> lengths = LengthLabelsOnSheet(sheet, &outlines);
    EXPECT_GE(lengths.size(), 5u);
    for (const auto& [w, n] : lengths) EXPECT_EQ(words[QString::fromStdString(w)], n) << w;

    // The graphics, each once among the page's stroked paths: the line, each stroke of the two LEVEL symbols as
    // a symbol draws alone, and the outline of each footing section.
    using namespace plotpieces;
    const std::vector<PlotPiece> paths = PdfPaths(FileText(pdf));
    const FileUnits inPdf = UnitsOfFrame(paths);
    int lines = 0, symbolStrokes = 0;
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(sheet)) {
        if (!it.isLive()) continue;
        if (it.kind == sheets::records::KindImage && it.subtype == 1) {
            std::vector<drawing::PointW> pts;
            for (int i = 1; i <= std::min<int>(it.pointCount, sheets::records::MaxItemPoints); ++i) pts.push_back({it.x[i], it.y[i]});
            EXPECT_EQ(PiecesAlong(paths, inPdf, pts), 1) << "the line at " << it.x[1] << ", " << it.y[1];
            ++lines;
        } else if (it.kind == sheets::records::KindSymbol) {
            drawing::RecordingSurface alone;
            {
                drawing::fonts::SymbolPlacement s = sheets::redraw::PlacementOfItem(it);
                if (drawing::fonts::CheckPlacedSymbol(state::Program.SymbolsPath, s)) drawing::fonts::DrawPlacedSymbol(drawing::EditorPictureContext(&alone), s);
            }
            for (const drawing::RecordingSurface::Call& c : alone.drawCalls()) {
                if (c.op != drawing::RecordingSurface::Op::Polyline || c.points.size() < 2) continue;
                EXPECT_EQ(PiecesAlong(paths, inPdf, c.points), 1) << platform::Trim(it.name1) << " at " << it.x[1];
                ++symbolStrokes;
            }
        }
    }
    EXPECT_EQ(lines, 1);
    EXPECT_GT(symbolStrokes, 0);
    EXPECT_GE(outlines.size(), 3u);
    for (const std::vector<drawing::PointW>& o : outlines) EXPECT_EQ(PiecesAlong(paths, inPdf, o), 1) << "an outline at " << o[0].x << ", " << o[0].y;
}

} // namespace

void AnswerPlotPickers(std::vector<int> options) { AnswerPickers(std::move(options)); }

void WalkPlotting(app::forms::MdiQEZ& main, const QString& projectFolder)
{
    ASSERT_EQ(QString::fromStdString(state::Project.Path), projectFolder);
    walk::Click(main, "menu0", 5);
    QApplication::processEvents();
    sheets::forms::Graphics* g = sheets::forms::Graphics::Loaded();
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->started());
    GiveSheetAnItem();
    const bool footing = GiveSheetAFootingDetail();
    const std::string sheet = state::Project.SheetName;
    for (QMenu* m : g->findChildren<QMenu*>()) emit m->aboutToShow();
    ASSERT_TRUE(g->menuAction(QStringLiteral("Menu6_1"))->isEnabled());
    // plot / attributes: the sheet chosen, its drawing attributes (the program's set when it has none) saved.
    bool attributesShown = false, spareShown = false;
    AnswerPickers({0});
    qft::OnDialog("Drawinfo", [&attributesShown, &spareShown](QDialog* d) {
        attributesShown = true;
        // The spare rows of the set are kept but not shown.
        const tables::InputTableState& s = static_cast<plot::forms::AttributeTableForm*>(d)->state();
        for (int r = 1; r <= s.RowCount; ++r)
            spareShown |= s.RowLabels[static_cast<std::size_t>(r)].find("Spare row") != std::string::npos;
        qft::Shot(d, "walk_sheet_attributes");
        d->findChild<QAction*>("SAVE")->trigger();
        d->findChild<QAction*>("CEXIT")->trigger();
    });
    g->menuAction(QStringLiteral("Menu6_1"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(attributesShown);
    EXPECT_FALSE(spareShown) << "a spare row is shown";
    {
        drawing::AttributeTable t{};
        sheets::GeneralValues general{};
        int16_t notFound = 1;
        std::string name = sheet;
        sheets::ReadDrawAttributes(state::Project.Path, name, notFound, t, general);
        EXPECT_EQ(notFound, 0) << "the sheet's attributes were saved";
    }
    const std::string base = state::Project.Path + "/" + sheet;
    for (const char* ext : {".PLT", ".DXF", ".PRP"}) platform::RemoveFile(base + ext);
    for (const char* a : {"Menu6_2", "Menu6_3", "Menu6_5", "Menu6_6", "Menu6_7"})
        EXPECT_TRUE(g->menuAction(a)->isEnabled()) << a;

    // The file name boxes take the offered name (<project>/<sheet>.PLT, .DXF).
    platform::ui::SetInputResponder([](const platform::ui::InputRequest& r, bool& ok) {
        ok = true;
        return r.defaultText;
    });
    platform::ui::ScopedMessageAnswers answers(platform::ui::AnsYes);

    // plot / plot file: the sheet (the current one is first when it is the only one), then "file only".
    AnswerPickers({0, 5});
    g->menuAction(QStringLiteral("Menu6_5"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Exists(base + ".PLT")) << base;

    // plot / DXF: the sheet, then text mode 1.
    AnswerPickers({0, 1});
    g->menuAction(QStringLiteral("Menu6_6"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Exists(base + ".DXF"));
    {
        // Written in its parts, the file is whole: its header first, the entities, the end of the file last.
        const std::string dxf = FileText(base + ".DXF");
        EXPECT_EQ(dxf.rfind("  0\r\nSECTION\r\n  2\r\nHEADER\r\n", 0), 0u);
        EXPECT_NE(dxf.find("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"), std::string::npos);
        EXPECT_TRUE(dxf.ends_with("  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));
        {
            // Its head, written before its entities, names every style a text of it is written in, and no other.
            std::set<std::string> named, used;
            std::vector<std::string> lines;
            for (std::size_t at = 0, next; at < dxf.size(); at = next + 2) {
                next = dxf.find("\r\n", at);
                if (next == std::string::npos) break;
                lines.push_back(dxf.substr(at, next - at));
            }
            std::string entity;
            for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
                const std::string code = platform::Trim(lines[i]), value = lines[i + 1];
                if (code == "0") entity = value;
                else if (code == "2" && entity == "STYLE") named.insert(value);
                else if (code == "7" && entity == "TEXT") used.insert(value);
            }
            EXPECT_EQ(named, used);
        }
        // The texts the walk placed on the sheet, each once.
        auto lines = [&dxf](const std::string& text) {
            int n = 0;
            const std::string line = "\r\n" + text + "\r\n";
            for (std::size_t at = dxf.find(line); at != std::string::npos; at = dxf.find(line, at + 1)) ++n;
            return n;
        };
        int placed = 0;
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(sheet))
            if (it.isLive() && it.kind == sheets::records::KindText) ++placed;
        if (placed > 0) {
            EXPECT_EQ(lines("WALK"), 1);
            EXPECT_EQ(lines("WALK TWO"), 1);
            // The shipped note's lines, each once, its size codes left out.
            for (const char* line : {"GENERAL NOTES", "1. Concrete and steel grades as given in the design calculations.",
                                     "2. Covers to reinforcement as shown in the details.",
                                     "3. Dimensions and levels in the units of the project data.",
                                     "4. Laps and anchorages as shown in the details."})
                EXPECT_EQ(lines(line), 1) << line;
            WalkItemsPlottedOnce(sheet, dxf, FileText(base + ".PLT"));
            if (FootingRecord3Placed(sheet)) CheckFootingsPlotted(sheet, dxf, FileText(base + ".PLT"));
            CheckBeamMarksPlotted(sheet, dxf);
        }
    }
    if (footing) {
        // The footing detail was plotted with it: its title and scale are texts of the DXF file.
        const std::string dxf = FileText(base + ".DXF");
        EXPECT_NE(dxf.find("\r\nF-1\r\n"), std::string::npos);
        EXPECT_NE(dxf.find("\r\n1:40\r\n"), std::string::npos);
        // Its bar dots are whole circles: closed polylines of half-circle arcs (bulge 1), not 40 chords each.
        EXPECT_NE(dxf.find("\r\n 70\r\n     1\r\n"), std::string::npos);
        EXPECT_NE(dxf.find("\r\n 42\r\n1.0\r\n"), std::string::npos);
    }

    // plot / printer: the sheet, then the print window of a machine with a printer; its "print to file" to
    // <sheet>.pdf in the project folder, typed into its file box.
    if (FootingRecord3Placed(sheet)) WalkPrintToPdf(g, sheet, base + ".pdf");

    // plot / simulate: the sheet; the picture shows the plot.
    AnswerPickers({0});
    g->menuAction(QStringLiteral("Menu6_2"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Exists(base + ".PRP"));
    QDir().mkpath(VELQO_ARTIFACT_DIR);
    g->grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/plot_simulation_walk.png");
    platform::ui::SetInputResponder(nullptr);
    // The print window's "print to file" takes its own default paper, not the sheet's: the sheet is printed
    // reduced, and the user is told so.
    QStringList told = answers.texts();
    told.removeIf([](const QString& t) { return t.startsWith(QStringLiteral("The sheet is larger than the printer's page")); });
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    EXPECT_EQ(sheets::Editor.commandActive, 0);
    // The plot drew on surfaces of its own: the editor still draws on its own picture.
    ASSERT_NE(g->picture(), nullptr);
    EXPECT_EQ(sheets::Editor.picture, &g->picture()->surface());

    g->menuAction(QStringLiteral("SMenu0_3"))->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheets::forms::Graphics::Loaded(), nullptr);
    EXPECT_EQ(sheets::Editor.picture, nullptr) << "the editor's picture goes with its window";
}
