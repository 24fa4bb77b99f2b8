// Every box of the three design-settings forms sits beside the caption that names the field it edits. For each
// box a record is stored with a distinct value in that one field, the form is opened on the shipped English
// prompts, and the test checks that the box shows the value (the box edits the field), that the label beside
// it shows the prompt line the form's caption table gives for that field, and that the line names the field
// (a word of its meaning or its unit).
#include "../engine/TestSupport.h"
#include "tests/forms/qezforms_support.h"

#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "structure/BeamSettings.h"
#include "structure/ColumnSettings.h"
#include "structure/FootingSettings.h"
#include "structure/forms/Bmseting.h"
#include "structure/forms/Clseting.h"
#include "structure/forms/FtSeting.h"
#include "structure/forms/Cieldata.h"
#include "structure/forms/SettingsWidgets.h"
#include "structure/SlabData.h"
#include "app/NewSlab.h"
#include "app/ProjectDataTable.h"
#include "app/ProjectRecord.h"
#include "shell/Prompts.h"
#include "app/forms/Projdata.h"
#include "structure/Slabs.h"
#include "tables/ReferenceRecords.h"
#include "tables/forms/ReferenceTableForm.h"

#include <QApplication>
#include <QAbstractButton>
#include <QBoxLayout>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

using shell::LoadFormPrompts;

using namespace structure::forms;
namespace fs = std::filesystem;

namespace {

// Line n of a shipped prompt file, as Unicode.
QString ShippedLine(const std::string& file, int line)
{
    // Read in binary so that the line ends stay as the two characters searched for below; text
    // mode would turn them into one on Windows.
    std::ifstream in(fs::path(VELQO_SOURCE_DIR) / "data" / "ENGLISH" / file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int n = 1;
    std::size_t start = 0;
    while (n < line) {
        std::size_t end = text.find("\r\n", start);
        // A file with fewer lines, or one that could not be read, gives an empty string here
        // instead of text from another line.
        if (end == std::string::npos) return {};
        start = end + 2;
        ++n;
    }
    // The last line may lack a line end; it then runs to the end of the text.
    const std::size_t end = text.find("\r\n", start);
    return platform::ToUnicode(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

// The unit of a box: the unit label right of it in its grid row, empty when none.
QString UnitBeside(QWidget* box)
{
    // The search covers the grids below the box's parent, and those that do not hold the box are
    // skipped by their negative index.
    for (QGridLayout* grid : box->parentWidget()->findChildren<QGridLayout*>()) {
        const int index = grid->indexOf(box);
        if (index < 0) continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        // Only the cell directly right of the box counts, and only a label with Unit in its object
        // name. Without the name test, the caption of a second box in the same row would be taken
        // for a unit.
        if (QLayoutItem* item = grid->itemAtPosition(row, column + 1))
            if (auto* label = qobject_cast<QLabel*>(item->widget()); label && label->objectName().contains("Unit"))
                return label->text();
    }
    return {};
}

// The caption of a box: the nearest label to its left in the same row of its grid, or the label before it in
// its row layout.
QString CaptionBeside(QWidget* box)
{
    // The first layout holding the box decides: each branch below returns, with an empty string if
    // it finds no label, and does not try another layout.
    for (QLayout* layout : box->parentWidget()->findChildren<QLayout*>()) {
        const int index = layout->indexOf(box);
        if (index < 0) continue;
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            // Walking left passes over empty cells and over widgets that are not labels. With a
            // count box and a diameter box in one row, as MINUPSQ_0 and MINUPSD_0, both therefore
            // get the caption in front of the pair.
            for (int c = column - 1; c >= 0; --c)
                if (QLayoutItem* item = grid->itemAtPosition(row, c))
                    if (auto* label = qobject_cast<QLabel*>(item->widget())) return label->text();
            return {};
        }
        // A layout that is not a grid has no columns, so the order of its items stands in for
        // them. A spacer has a null widget, which the cast turns into null, and the walk goes on.
        for (int i = index - 1; i >= 0; --i)
            if (auto* label = qobject_cast<QLabel*>(layout->itemAt(i)->widget())) return label->text();
        return {};
    }
    return {};
}

// One box to check: its object name, the prompt line expected beside it, a word that line must
// contain, and a setter for the single record field the box should edit. The setter takes a float
// for each field type and converts it itself.
template <class Rec> struct CaptionRow {
    QString box;
    int line;           // line of EGNRL.TXT the caption table gives for the field
    QString keyword;    // a word of the field's meaning or unit the caption must hold
    std::function<void(Rec&, float)> set;
};

// Stores a distinct value into each row's field, opens the form, and checks value, caption and keyword.
template <class Rec, class Form>
void CheckCaptions(const std::vector<CaptionRow<Rec>>& rows, Rec base, const std::function<void(const Rec&)>& write,
                   const std::function<void(Form&)>& open)
{
    // Row 0 gets 11, row 1 gets 12 and so on, so each box can be told apart by its number. Whole
    // numbers keep the expected text free of decimals. If two rows set the same field, the later
    // value wins and the earlier row fails.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].set(base, float(11 + i));
    // The record has to be stored before the form is opened, since the form reads it from the
    // program's settings.
    write(base);
    Form form;
    open(form);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CaptionRow<Rec>& r = rows[i];
        SCOPED_TRACE(r.box.toStdString());
        // The form type is a template parameter, so the compiler needs the word template to read
        // findChild as a member template.
        auto* box = form.template findChild<NumberBox*>(r.box);
        // ASSERT leaves this function at the first missing box, because the checks below would use
        // a null pointer; the EXPECT lines let the other rows run on.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::number(11 + i)) << "the box edits another field";
        const QString line = ShippedLine("EGNRL.TXT", r.line);
        // The two checks complement each other: this one ties the box to a line of the prompt
        // file, and the next one ties that line to the field's meaning. A wrong line in both the
        // form and this table would pass here but fail on the keyword.
        EXPECT_EQ(CaptionBeside(box), line) << "the caption beside the box is not line " << r.line;
        EXPECT_TRUE(line.contains(r.keyword, Qt::CaseInsensitive)) << "line " << r.line << " \"" << line.toStdString()
                                                                   << "\" does not name the field";
    }
}

// Gives each test a program folder of its own with a copy of the shipped English prompts, so that
// settings written by a test do not land in the source tree.
class SettingsCaptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::copy(fs::path(VELQO_SOURCE_DIR) / "data" / "ENGLISH", fs::path(folder_.path()) / "ENGLISH",
                 fs::copy_options::recursive);
        // Set before GeneralPath() is asked for below, as that folder belongs to the program
        // folder set here.
        state::Program.Path = folder_.path();
        state::Settings.LanguageName = "ENGLISH";
        // The same code number is passed to the factory defaults and to the prepare calls of the
        // column and footing forms, so that records and forms agree on the code.
        state::Settings.CalculationCode = 1;
        // The folder must exist before a test writes its settings into it; opening a file for
        // writing does not create folders.
        QDir().mkpath(QString::fromStdString(state::Program.GeneralPath()));
    }
    testsupport::TempFolder folder_;
};

// Makes a setter for one element of an array field of the beam settings. T is deduced from the
// field, so the same helper serves whole-number and float arrays: At(&R::MinBarGap, 4) sets
// MinBarGap[4]. The pointer and index are captured by value because the setter outlives this call.
template <class T, std::size_t N> auto At(std::array<T, N> structure::BeamSettingsRecord::*m, std::size_t i)
{
    return [m, i](structure::BeamSettingsRecord& r, float v) { (r.*m)[i] = static_cast<T>(v); };
}

} // namespace

// The table has 54 section rows, 27 group rows and 17 general ones, so the values run from 11 to
// 108 and no two boxes expect the same number.
TEST_F(SettingsCaptions, BeamSettingsBoxesSitBesideTheCaptionsOfTheirFields)
{
    using R = structure::BeamSettingsRecord;
    std::vector<CaptionRow<R>> rows;
    // Every section type has the same rows; types 1, 5 and 7 stand for the beam, rib and solid pages.
    for (std::size_t k : {0u, 4u, 6u}) {
        const QString n = QString::number(k);
        const std::vector<CaptionRow<R>> section = {
            {"MINUPSQ_" + n, 690, "top", At(&R::MinTopBarCount, k)},
            {"MINUPSD_" + n, 690, "top", At(&R::MinTopBarDiameter, k)},
            {"MINDNSQ_" + n, 691, "bottom", At(&R::MinBottomBarCount, k)},
            {"MINDNSD_" + n, 691, "bottom", At(&R::MinBottomBarDiameter, k)},
            {"MINDNSQC_" + n, 709, "cantilever", At(&R::MinCantileverBarCount, k)},
            {"MINDNSDC_" + n, 709, "cantilever", At(&R::MinCantileverBarDiameter, k)},
            {"MINDIST_" + n, 692, "gap between bars", At(&R::MinBarGap, k)},
            {"MINAREA_" + n, 693, "negative steel (%)", At(&R::NegativeSteelPercent, k)},
            {"MINLNGTV_" + n, 694, "length of negative", At(&R::MinNegativeLength, k)},
            {"MINDCALCNGTV_" + n, 695, "negative filling", At(&R::MinNegativeFillDiameter, k)},
            {"LIRONENDBL_" + n, 696, "end bend", At(&R::EndBendLeft, k)},
            {"LIRONENDBR_" + n, 696, "end bend", At(&R::EndBendRight, k)},
            {"MINDCALC_" + n, 697, "least diameter of filling", At(&R::MinFillDiameter, k)},
            {"MAXDCALC_" + n, 698, "largest diameter of filling", At(&R::MaxFillDiameter, k)},
            {"SDIAMTXT_" + n, 689, "stirrup diameter", At(&R::StirrupBarDiameter, k)},
            {"SSPCTXT_" + n, 699, "maximum stirrup spacing", At(&R::MaxStirrupSpacing, k)},
            {"MinSSPCTXT_" + n, 700, "minimum stirrup spacing", At(&R::MinStirrupSpacing, k)},
            {"WIDTHLNK_" + n, 701, "double stirrups", At(&R::DoubleStirrupWidth, k)},
        };
        rows.insert(rows.end(), section.begin(), section.end());
    }
    const char* sides[4] = {"left", "right", "top", "bottom"};
    const char* cases[4] = {"cantilever", "simple", "one end", "both ends"};
    for (std::size_t g = 0; g < 3; ++g) {
        for (std::size_t s = 0; s < 4; ++s) {
            rows.push_back({QStringLiteral("DSTXT_%1").arg(4 * g + s), int(704 + s), sides[s],
                            [g, s](R& r, float v) { r.Cover[g][s] = v; }});
            rows.push_back({QStringLiteral("THIKTXT_%1").arg(4 * g + s), int(710 + s), cases[s],
                            [g, s](R& r, float v) { r.MinThicknessRatio[g][s] = v; }});
        }
        rows.push_back({QStringLiteral("angleheight_%1").arg(g), 702, "60", At(&R::BendAngleHeight, g)});
    }
    // These box names count from 1 and the array fields from 0, so FACDEADL_2 belongs to
    // DeadLoadFactor[1].
    const std::vector<CaptionRow<R>> general = {
        {"FACDEADL_1", 727, "dead", At(&R::DeadLoadFactor, 0)},
        {"FACDEADL_2", 727, "dead", At(&R::DeadLoadFactor, 1)},
        {"FACDAYNL_1", 728, "live", At(&R::LiveLoadFactor, 0)},
        {"FACDAYNL_2", 728, "live", At(&R::LiveLoadFactor, 1)},
        {"DeflTxt_1", 715, "beams", At(&R::DeflectionLimit, 0)},
        {"DeflTxt_2", 716, "ribs", At(&R::DeflectionLimit, 1)},
        {"DeflTxt_3", 736, "cantilevers", At(&R::DeflectionLimit, 2)},
        {"FacRmaxTxt", 717, "maximum steel ratio", [](R& r, float v) { r.MaxSteelRatioFactor = v; }},
        {"FacRminTxt", 718, "minimum steel ratio", [](R& r, float v) { r.MinSteelRatioFactor = v; }},
        {"EsupBmFacTxt", 719, "end support moment", [](R& r, float v) { r.EndSupportMomentFactor = v; }},
        {"VsMinTxt", 720, "shear stress", [](R& r, float v) { r.MinShearStress = v; }},
        {"MomFiTxt", 721, "bending", [](R& r, float v) { r.MomentPhi = v; }},
        {"ShearFiTxt", 722, "shear", [](R& r, float v) { r.ShearPhi = v; }},
        {"DevLenTxt", 723, "development length", [](R& r, float v) { r.MinDevelopmentLength = v; }},
        {"LdfactTxt", 733, "load factor", [](R& r, float v) { r.CantileverSimpleLoadFactor = v; }},
        {"ShrContDpthTxt", 734, "shear control", [](R& r, float v) { r.ShearControlDepth = v; }},
        // The structure length is stored in cm (the width of the beam editor's world window).
        {"MaxLenTxt", 730, "(cm)", [](R& r, float v) { r.MaxStructureLength = v; }},
    };
    rows.insert(rows.end(), general.begin(), general.end());
    // Starting from the factory defaults leaves the fields that no row sets at usable values. The
    // record is written as the program's settings, so the form is opened in the mode that edits
    // those.
    CheckCaptions<R, Bmseting>(
        rows, structure::BeamFactoryDefaults(1),
        [](const R& r) { structure::WriteProgramBeamSettings(state::Program.GeneralPath(), r); },
        [](Bmseting& f) { f.prepare(EditProgramBeamSettings); });
}

TEST_F(SettingsCaptions, ColumnSettingsBoxesSitBesideTheCaptionsOfTheirFields)
{
    using R = structure::ColumnSettingsRecord;
    // The parameter is auto because the fields are arrays of different element types. Indexing
    // yields a reference, so the reference is stripped to get the type the float is cast to.
    const auto shape = [](auto m, std::size_t s) { return [m, s](R& r, float v) { (r.*m)[s] = std::remove_reference_t<decltype((r.*m)[s])>(v); }; };
    std::vector<CaptionRow<R>> rows;
    // Three shapes stand for the rest; the number in the box name is the array index, counted from
    // 0.
    for (std::size_t s : {0u, 1u, 6u}) {
        const QString n = QString::number(s);
        const std::vector<CaptionRow<R>> shapeRows = {
            {"MinbarsQntTxt_" + n, 858, "number of bars", shape(&R::MinbarsQnt, s)},
            {"MinbarsDiamTxt_" + n, 859, "bar diameter", shape(&R::MinbarsDiam, s)},
            {"PHItxt_" + n, 860, "strength reduction", shape(&R::Phi, s)},
            {"RedFactortxt_" + n, 861, "eccentricity", shape(&R::RedFactor, s)},
            {"MinPercAreaTxt_" + n, 862, "steel area", shape(&R::MinPercArea, s)},
            {"SDIAMTXT_" + n, 864, "tie diameter", shape(&R::SDiam, s)},
            {"WIDTHLNK_" + n, 865, "double ties", shape(&R::WidthLnk, s)},
            {"SSPCTXT_" + n, 866, "maximum tie spacing", [s](R& r, float v) { r.SSpacing[s][0] = v; }},
        };
        rows.insert(rows.end(), shapeRows.begin(), shapeRows.end());
    }
    // MSSPCTXT_1 sets SSpacing[1][1], while the shape rows above set SSpacing[s][0], so the
    // maximum and minimum spacing of shape 1 do not overwrite each other.
    const std::vector<CaptionRow<R>> general = {
        {"MSSPCTXT_1", 867, "minimum tie spacing", [](R& r, float v) { r.SSpacing[1][1] = v; }},
        {"AnchorlenTxt", 868, "anchorage", [](R& r, float v) { r.AnchorLen = v; }},
        {"StlCoverTxt", 869, "cover", [](R& r, float v) { r.StlCover = v; }},
        {"LoadIncrTxt", 870, "(t)", [](R& r, float v) { r.LoadIncr = v; }},
        {"UpperDevLenTxt", 871, "development length", [](R& r, float v) { r.UpperDevLen = v; }},
        {"MaxConcStressTxt", 872, "fc", [](R& r, float v) { r.MaxConcStress = v; }},
        {"GTxt_1", 889, "distance between bars", [](R& r, float v) { r.MinBarsDist = v; }},
        {"GTxt_2", 890, "dead load / total load", [](R& r, float v) { r.Bd = v; }},
        {"GTxt_3", 891, "Cm", [](R& r, float v) { r.Cm = v; }},
        {"GTxt_4", 892, "effective length", [](R& r, float v) { r.KFactor = v; }},
        {"GTxt_5", 893, "eccentricity", [](R& r, float v) { r.Emin = v; }},
    };
    rows.insert(rows.end(), general.begin(), general.end());
    R base = structure::ColumnFactoryDefaults(1);
    base.Flag = "1";
    // The first argument of prepare is the same code number the defaults were made for.
    CheckCaptions<R, Clseting>(
        rows, base, [](const R& r) { structure::WriteProgramColumnSettings(state::Program.GeneralPath(), r); },
        [](Clseting& f) { f.prepare(1, 0, 0); });
}

TEST_F(SettingsCaptions, FootingSettingsBoxesSitBesideTheCaptionsOfTheirFields)
{
    using R = structure::FootingSettingsRecord;
    // The same kind of setter as in the column test, here for arrays indexed by footing kind.
    const auto kind = [](auto m, std::size_t k) { return [m, k](R& r, float v) { (r.*m)[k] = std::remove_reference_t<decltype((r.*m)[k])>(v); }; };
    std::vector<CaptionRow<R>> rows;
    for (std::size_t k : {0u, 2u, 4u}) {
        const QString n = QString::number(k);
        const std::vector<CaptionRow<R>> kindRows = {
            {"MinbarsQntTxt_" + n, 1014, "number of bars", kind(&R::MinBarsQnt, k)},
            {"MinbarsDiamTxt_" + n, 1015, "bar diameter", kind(&R::MinBarsDiam, k)},
            // Kind 3 (piles) stores the minimum pile length in the depth field.
            {"MinDepthTxt_" + n, k == 2 ? 1059 : 1016, k == 2 ? "pile length" : "depth", kind(&R::MinDepth, k)},
            {"MinPercAreaTxt_" + n, 1017, "steel", kind(&R::MinPercArea, k)},
        };
        rows.insert(rows.end(), kindRows.begin(), kindRows.end());
    }
    // The cap values are reached through a setter method and a number: pileTxt_0 to pileTxt_5
    // stand for numbers 2 to 7, so the box number is always two less.
    const auto pile = [](int j) { return [j](R& r, float v) { r.setPileCap(j, v); }; };
    const std::vector<CaptionRow<R>> other = {
        {"SDIAMTXT_2", 1027, "stirrup diameter", kind(&R::StirrupDiam, 2)},
        {"MinSpcTXT_2", 1029, "minimum spacing", kind(&R::StirrupMinSpacing, 2)},
        {"MaxSpcTXT_2", 1030, "maximum spacing", kind(&R::StirrupMaxSpacing, 2)},
        {"SDIAMTXT_4", 1027, "stirrup diameter", kind(&R::StirrupDiam, 4)},
        {"WIDTHLNKTXT_4", 1028, "double-stirrup width", kind(&R::DoubleStirrupWidth, 4)},
        {"MinSpcTXT_4", 1029, "minimum spacing", kind(&R::StirrupMinSpacing, 4)},
        {"MaxSpcTXT_4", 1030, "maximum spacing", kind(&R::StirrupMaxSpacing, 4)},
        {"pileTxt_0", 1060, "margin", pile(2)},
        {"pileTxt_1", 1061, "cap depth", pile(3)},
        {"pileTxt_2", 1062, "number of cap bars", pile(4)},
        {"pileTxt_3", 1063, "cap bar diameter", pile(5)},
        {"pileTxt_4", 1064, "pile diameter", pile(6)},
        {"pileTxt_5", 1065, "lower steel cover", pile(7)},
        {"GTxt_0", 1032, "bearing capacity", [](R& r, float v) { r.BearingCapacity = v; }},
        {"GTxt_9", 1031, "friction", [](R& r, float v) { r.SurfaceFriction = v; }},
        {"GTxt_1", 1034, "cover", [](R& r, float v) { r.SteelCover = v; }},
        {"GTxt_2", 1035, "column bars", [](R& r, float v) { r.AnchorLength[0] = v; }},
        {"GTxt_3", 1036, "footing bars", [](R& r, float v) { r.AnchorLength[1] = v; }},
        {"GTxt_5", 1038, "depth of foundation", [](R& r, float v) { r.FoundationDepth = v; }},
        {"GTxt_6", 1039, "concrete stress", [](R& r, float v) { r.MaxConcStress = v; }},
        {"GTxt_7", 1040, "bar distance", [](R& r, float v) { r.MinBarsDistance = v; }},
        {"GTxt_8", 1041, "load factor", [](R& r, float v) { r.LoadFactor = v; }},
    };
    rows.insert(rows.end(), other.begin(), other.end());
    // The second argument is only a starting value for the defaults; BearingCapacity gets its own
    // number from the GTxt_0 row.
    R base = structure::FootingFactoryDefaults(1, 2.5f);
    base.SettingsFlag = "1";
    CheckCaptions<R, FtSeting>(
        rows, base, [](const R& r) { structure::WriteProgramFootingSettings(state::Program.GeneralPath(), r); },
        [](FtSeting& f) { f.prepare(1, 0); });
}

TEST_F(SettingsCaptions, BeamSettingsStayOnTheScreenOnEveryPage)
{
    Bmseting form;
    form.prepare(EditProgramBeamSettings);
    form.show();
    // Lets the pending layout and resize events run, so that the geometry measured below is the
    // one on the screen.
    QApplication::processEvents();
    // The available geometry leaves out task bars and the like, which makes it stricter than the
    // full screen size.
    const QRect work = form.screen()->availableGeometry();
    auto* kindTabs = form.findChild<QTabBar*>(QStringLiteral("MTabStrip"));
    ASSERT_NE(kindTabs, nullptr);
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        // Changing the current index from code does not send tabBarClicked, so the signal is sent
        // by hand to take the path of a user's click. Tabs count from 0 and pages from 1: page 4
        // is tab 3.
        emit kindTabs->tabBarClicked(page - 1);
        QApplication::processEvents();
        EXPECT_EQ(form.kindPage(), page);
        // The frame geometry includes the title bar and borders; the inner area alone could fit
        // while the frame does not.
        EXPECT_TRUE(work.contains(form.frameGeometry())) << "the form reaches past the work area";
        for (const char* name : {"DefCmd", "savebmseting", "exitm"}) {
            auto* button = form.findChild<QPushButton*>(QLatin1String(name));
            ASSERT_NE(button, nullptr);
            // The button may sit in a nested panel, so its corner is converted to the form's
            // coordinates before it is compared with the form's rectangle.
            const QRect shown(button->mapTo(&form, QPoint(0, 0)), button->size());
            // Both conditions are needed: isVisible() stays true for a button that lies outside
            // the form's edge.
            EXPECT_TRUE(button->isVisible() && form.rect().contains(shown)) << name << " cannot be reached";
        }
    }
    // Saving a picture does not create the folder, so it is made first.
    QDir().mkpath(QString::fromUtf8(VELQO_ARTIFACT_DIR));
    // The loop has ended on page 4, so this picture shows that page; page 1 is chosen again for
    // the next one.
    form.grab().save((QString::fromUtf8(VELQO_ARTIFACT_DIR) + QStringLiteral("/bmseting_general_fitted.png")));
    form.selectKindPage(1);
    QApplication::processEvents();
    form.grab().save((QString::fromUtf8(VELQO_ARTIFACT_DIR) + QStringLiteral("/bmseting_beams_captions.png")));
}

// The column and foundation settings stay within the screen too, with every tab shown and the buttons in reach.
TEST_F(SettingsCaptions, ColumnAndFoundationSettingsStayOnTheScreen)
{
    // The two forms page differently, one with a bare tab bar and the other with a tab widget, so
    // the number of pages and the way to show one come in as functions. An ASSERT that fails in
    // here leaves only this lambda, and the test goes on with the next form.
    const auto check = [](QDialog& form, const char* saveName, const std::function<int()>& pages,
                          const std::function<void(int)>& show) {
        form.show();
        QApplication::processEvents();
        const QRect work = form.screen()->availableGeometry();
        for (int page = 0; page < pages(); ++page) {
            SCOPED_TRACE(page);
            show(page);
            QApplication::processEvents();
            // Checked again on each page, since a page with more content can make the form grow.
            EXPECT_TRUE(work.contains(form.frameGeometry()));
            for (const char* name : {"DefCmd", saveName, "exitm"}) {
                auto* button = form.findChild<QPushButton*>(QLatin1String(name));
                ASSERT_NE(button, nullptr) << name;
                const QRect shown(button->mapTo(&form, QPoint(0, 0)), button->size());
                EXPECT_TRUE(button->isVisible() && form.rect().contains(shown)) << name;
            }
        }
    };
    Clseting columns;
    columns.prepare(1, 0, 0);
    auto* mainTabs = columns.findChild<QTabBar*>(QStringLiteral("MTabStrip"));
    ASSERT_NE(mainTabs, nullptr);
    // The column form is paged by sending the click signal of its tab bar, as in the beam test.
    check(columns, "saveClseting", [mainTabs] { return mainTabs->count(); },
          [mainTabs](int i) { emit mainTabs->tabBarClicked(i); });
    FtSeting footings;
    footings.prepare(1, 0);
    auto* tabs = footings.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    ASSERT_NE(tabs, nullptr);
    // A tab widget switches its own page, so setting the index is enough here.
    check(footings, "saveFtSeting", [tabs] { return tabs->count(); }, [tabs](int i) { tabs->setCurrentIndex(i); });
    qft::ShowAndShot(&footings, QStringLiteral("ftseting_fitted"));
}

// The slab data form: each box beside the caption of its field, and a unit beside the boxes whose caption names
// none (a "Length" is in cm on the cross-rib and solid-slab tabs and in m on the mesh tab).
TEST_F(SettingsCaptions, SlabDataBoxesSitBesideTheCaptionsOfTheirFields)
{
    using R = structure::SlabRecord;
    state::Prompts.Global = LoadFormPrompts("GLBLPRM", 49, 120);
    state::Project.Path = folder_.path() + "/HOUSE.prj";
    QDir().mkpath(QString::fromStdString(state::Project.Path));
    ASSERT_EQ(app::AddNewSlabRecord("FIRST"), app::NewSlabResult::Added);
    // The form works on the current slab, given by name and by a number from 1; the same slab is
    // element 0 of the list ReadSlabs returns.
    state::Project.SlabName = "FIRST";
    state::Project.SlabNo = 1;
    // Covers the plain float fields. Repetitions and MeshCount are 16-bit integers and so have
    // setters of their own in the table.
    const auto f = [](float R::*m) { return [m](R& r, float v) { r.*m = v; }; };
    // Like CaptionRow, with two additions: the captions come from two prompt files, and a box may
    // have a unit label of its own beside it.
    struct Row {
        const char* box;
        const char* file;   // EGNRL.TXT or EGLBLPRM.TXT
        int line;
        QString keyword;
        int unitLine;       // EGNRL line of the unit beside the box; 0 none
        std::function<void(R&, float)> set;
    };
    const char* G = "EGLBLPRM.TXT";
    const char* N = "EGNRL.TXT";
    // These are prompt lines holding the unit texts, not lengths; the end of the test checks that
    // they read cm and m.
    constexpr int Cm = 1481, M = 1482;
    const std::vector<Row> rows = {
        {"LEVELTXT", N, 468, "floor height", 0, f(&R::FloorHeight)},
        {"HEIGHTTXT", N, 467, "thickness", 0, f(&R::Thickness)},
        {"NoReptTxt", N, 459, "repetitions", 0, [](R& r, float v) { r.Repetitions = int16_t(v); }},
        {"LfTxt", N, 475, "load factor", 0, f(&R::LoadFactor)},
        {"BTXT", N, 437, "width w (cm)", 0, f(&R::FillingW)},
        {"HTXT", N, 438, "height h (cm)", 0, f(&R::FillingH)},
        {"LTXT", N, 439, "length L (cm)", 0, f(&R::FillingL)},
        {"WTXT", N, 442, "rib width b (cm)", 0, f(&R::RibB)},
        {"HcoverTXT", N, 441, "Hc (cm)", 0, f(&R::CoverHc)},
        {"Txt_0", N, 454, "total length (cm)", 0, f(&R::RibTotalLength)},
        {"Txt_9", N, 451, "width", Cm, f(&R::RibWidth)},
        {"Txt_1", N, 456, "top", 0, f(&R::TopBarCount)},
        {"Txt_2", N, 456, "top", 0, f(&R::TopBarDiameter)},
        {"Txt_3", N, 457, "bottom", 0, f(&R::BottomBarCount)},
        {"Txt_4", N, 457, "bottom", 0, f(&R::BottomBarDiameter)},
        {"Txt_8", N, 450, "length", Cm, f(&R::MainBarLength)},
        {"Txt_6", G, 48 + 71, "diameter (mm)", 0, f(&R::RibStirrupDiameter)},
        {"Txt_7", G, 48 + 76, "spacing (cm)", 0, f(&R::RibStirrupSpacing)},
        {"NTxt_0", N, 1448, "mesh sheets", 0, [](R& r, float v) { r.MeshCount = int16_t(v); }},
        {"NTxt_1", G, 48 + 71, "diameter (mm)", 0, f(&R::MeshDiameter)},
        {"NTxt_2", N, 453, "spacing x (cm)", 0, f(&R::MeshSpacingX)},
        {"NTxt_3", N, 452, "spacing y (cm)", 0, f(&R::MeshSpacingY)},
        {"NTxt_4", N, 451, "width", M, f(&R::MeshWidth)},
        {"NTxt_5", N, 450, "length", M, f(&R::MeshLength)},
        {"SolidTxt_1", G, 48 + 71, "diameter (mm)", 0, f(&R::SolidStirrupDiameter)},
        {"SolidTxt_2", N, 458, "spacing (cm)", 0, f(&R::SolidStirrupSpacing)},
        {"SolidTxt_3", N, 450, "length", Cm, f(&R::SolidStirrupLength)},
    };
    // The stored record is read and changed instead of built anew, so the fields outside the table
    // keep what the new slab was given.
    R slab = structure::ReadSlabs(state::Project.Path).at(0);
    // The 27 rows get 11 to 37, so a box bound to another row's field shows that row's number.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].set(slab, float(11 + i));
    ASSERT_TRUE(structure::WriteSlab(state::Project.Path, 1, slab));
    structure::forms::Cieldata form;
    ASSERT_TRUE(form.prepare());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.box);
        auto* box = form.findChild<NumberBox*>(QLatin1String(r.box));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::number(11 + i)) << "the box edits another field";
        // Both sides are trimmed here, so blanks around a caption do not count, unlike in
        // CheckCaptions, which compares the lines as they are.
        const QString line = ShippedLine(r.file, r.line).trimmed();
        EXPECT_EQ(CaptionBeside(box).trimmed(), line);
        EXPECT_TRUE(line.contains(r.keyword, Qt::CaseInsensitive)) << line.toStdString();
        EXPECT_EQ(UnitBeside(box), r.unitLine ? ShippedLine("EGNRL.TXT", r.unitLine) : QString());
    }
    // Ties the two line constants to their texts; without this, the unit check would pass for
    // whatever those lines happened to hold.
    EXPECT_EQ(ShippedLine("EGNRL.TXT", Cm), "cm");
    EXPECT_EQ(ShippedLine("EGNRL.TXT", M), "m");
    // The project state is global and outlives the test, so the slab chosen above is cleared.
    state::Project.SlabName.clear();
    state::Project.SlabNo = 0;
}

// The project data rows: each row's label is the prompt line of the field the row shows.
TEST_F(SettingsCaptions, ProjectDataRowsAreLabelledWithTheirFields)
{
    state::Prompts.Global = LoadFormPrompts("GLBLPRM", 49, 120);
    state::Project.Path = folder_.path() + "/P1.prj";
    QDir().mkpath(QString::fromStdString(state::Project.Path));
    QDir().mkpath(QString::fromStdString(state::Program.DefaultProjectPath()));
    app::ProjectData d;
    // These lists are used from index 1, which is why element 0 is skipped here and left blank in
    // the lists below.
    for (int i = 1; i <= 8; ++i) d.ProjectTitleLines[std::size_t(i)] = "T" + std::to_string(i);
    d.ProjectDates = {"", "01-02-2003", "04-05-2006"};
    d.ProjectHeaderLines = {"", "H1", "H2", "H3"};
    d.ProjectShortTexts = {"", "S1", "S2"};
    d.ProjectDataSource = "SOURCE";
    d.BarMarkNumbering = 1;
    d.ProjectReportLine = "LINE";
    d.ProjectReportNumber = 42;
    d.ProjectReportNote = "NOTE";
    // 3.25 has an exact binary value, so the cell can be compared as the text 3.25.
    d.SoilBearingCapacity = 3.25f;
    // The form is given no data and has no prepare step here, so the record must be stored before
    // the form is built.
    ASSERT_TRUE(app::WriteProjectData(state::Project.Path, d));
    struct Row {
        int row;
        QString value;
        int line;         // EGNRL.TXT
        QString keyword;  // empty: a title line, whose caption names the project data it holds
    };
    const std::vector<Row> rows = {
        {1, "T1", 143, ""},  {2, "T2", 144, ""},  {3, "T3", 145, ""},  {4, "T4", 146, ""},
        {5, "T5", 147, ""},  {6, "T6", 148, ""},  {7, "T7", 149, ""},  {8, "T8", 150, ""},
        {9, "01-02-2003", 151, "date"}, {10, "04-05-2006", 152, "date"},
        {11, "H1", 153, "header line 1"}, {12, "H2", 154, "header line 2"}, {13, "H3", 155, "header line 3"},
        {14, "S1", 156, "short text 1"}, {15, "S2", 157, "short text 2"}, {16, "SOURCE", 158, "data source"},
        {17, "1", 159, "bar mark"}, {18, "LINE", 160, "report"}, {19, "42", 161, "report number"},
        {20, "NOTE", 162, "note"}, {21, "3.25", 163, "bearing capacity"},
    };
    platform::ui::ScopedMessageAnswers answers;
    app::forms::Projdata form;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(platform::ToUnicode(platform::Trim(form.state().cell(r.row, 1).toText())), r.value) << "the row shows another field";
        const QString line = ShippedLine("EGNRL.TXT", r.line);
        // Each string contains the empty keyword of the title rows, so for them the check further
        // down proves nothing; this one at least requires the line to hold text.
        EXPECT_FALSE(line.trimmed().isEmpty());
        // The expected label is built by RowLabel from the prompt line and the row number, so the
        // test does not repeat how a label is put together.
        EXPECT_EQ(platform::ToUnicode(form.state().RowLabels[std::size_t(r.row)]),
                  platform::ToUnicode(app::RowLabel(r.row, platform::FromUnicode(line))));
        EXPECT_TRUE(line.contains(r.keyword, Qt::CaseInsensitive)) << line.toStdString();
    }
}

// The reference tables: each column's head names the record field the column shows, and its unit line the
// field's unit.
TEST_F(SettingsCaptions, ReferenceTableColumnsAreHeadedByTheirFields)
{
    using tables::ReferenceTableKind;
    // Cuts one column's text out of a title line in which each column starts with a tag such as
    // @3:. Column 1 of "@1:dia@2:weight" gives "dia". The colon belongs to the tag, so looking for
    // @1: does not stop at @11:. A missing tag gives an empty string.
    const auto headCell = [](const std::string& line, int col) {
        const std::string tag = "@" + std::to_string(col) + ":";
        std::size_t from = line.find(tag);
        if (from == std::string::npos) return QString();
        from += tag.size();
        // The last column has no tag behind it, so its text runs to the end of the line.
        const std::size_t to = line.find("@" + std::to_string(col + 1) + ":", from);
        return platform::ToUnicode(platform::Trim(line.substr(from, to == std::string::npos ? std::string::npos : to - from)));
    };
    // Writes a file holding just this one encoded record, so the table under test has its data in
    // row 1.
    const auto write = [](const char* name, const platform::Record& r) {
        std::ofstream out(state::Program.GeneralPath() + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(r.bytes().data()), std::streamsize(r.size()));
    };
    tables::RoundBarRecord bar;
    bar.Diameter = 11, bar.Weight = 12;
    // The area of n bars gets 12 + n, 13 for one bar and 21 for nine. In this way a number field
    // in column c holds 10 + c, here and in the records below; only the welded flag, stored as 1,
    // departs from that.
    for (int n = 1; n <= 9; ++n) bar.Area[std::size_t(n - 1)] = float(12 + n);
    write("ROUNDBAR.DAT", bar.Encode());
    tables::FillingRecord block;
    block.Description = "BLOCK";
    // The description takes column 1 of this table, so the numbers start with 12 in column 2.
    block.Weight = 12, block.BlockWidth = 13, block.BlockHeight = 14, block.BlockLength = 15;
    write("Filling.DAT", block.Encode());
    tables::NetIronRecord mesh;
    mesh.Diameter = 11, mesh.SpacingX = 12, mesh.SpacingY = 13, mesh.SheetWidth = 14, mesh.SheetLength = 15, mesh.Welded = 1;
    write("Netiron.DAT", mesh.Encode());
    tables::SpacingRecord spacing;
    spacing.Spacing = 11;
    write("spacing.dat", spacing.Encode());

    struct Column {
        ReferenceTableKind kind;
        int col;
        double value;       // of the record above; -1 for the description
        QString head, unit; // words of the head line and of the unit line
    };
    const std::vector<Column> columns = {
        {ReferenceTableKind::RoundBar, 1, 11, "dia", "mm"},
        {ReferenceTableKind::RoundBar, 2, 12, "weight", "kg/m"},
        {ReferenceTableKind::RoundBar, 3, 13, "1 bar", "cm"},
        {ReferenceTableKind::RoundBar, 4, 14, "2 bars", "cm"},
        {ReferenceTableKind::RoundBar, 11, 21, "9 bars", "cm"},
        {ReferenceTableKind::Spacing, 1, 11, "spacing", "cm"},
        {ReferenceTableKind::Filling, 1, -1, "description", ""},
        {ReferenceTableKind::Filling, 2, 12, "weight", "kg"},
        {ReferenceTableKind::Filling, 3, 13, "w", "cm"},
        {ReferenceTableKind::Filling, 4, 14, "h", "cm"},
        {ReferenceTableKind::Filling, 5, 15, "l", "cm"},
        {ReferenceTableKind::NetIron, 1, 11, "dia", "mm"},
        {ReferenceTableKind::NetIron, 2, 12, "x", "cm"},
        {ReferenceTableKind::NetIron, 3, 13, "y", "cm"},
        {ReferenceTableKind::NetIron, 4, 14, "sheet", "w (m)"},
        {ReferenceTableKind::NetIron, 5, 15, "sheet", "l (m)"},
        {ReferenceTableKind::NetIron, 6, 1, "w", ""},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(std::string(tables::InfoOf(c.kind).name) + " column " + std::to_string(c.col));
        // The form loads its table on construction, so the files above must be written first.
        tables::forms::ReferenceTableForm form(c.kind);
        const tables::InputTableState& s = form.state();
        if (c.value < 0) EXPECT_EQ(platform::Trim(s.cell(1, c.col).toText()), "BLOCK");
        else EXPECT_FLOAT_EQ(float(s.cell(1, c.col).toNumber()), float(c.value)) << "the column shows another field";
        // The bar table's heads follow a unit-system line; the others' follow the title at once.
        const int headLine = tables::InfoOf(c.kind).promptStart + (c.kind == ReferenceTableKind::RoundBar ? 2 : 1);
        EXPECT_EQ(platform::ToUnicode(s.TitleLines[1]), ShippedLine("EGNRL.TXT", headLine));
        const QString head = headCell(s.TitleLines[1], c.col), unit = headCell(s.TitleLines[2], c.col);
        EXPECT_TRUE(head.contains(c.head, Qt::CaseInsensitive)) << head.toStdString();
        // A column without a unit must have an empty unit cell. The plain contains test would
        // accept anything there, since each string contains the empty one.
        if (c.unit.isEmpty()) EXPECT_TRUE(unit.isEmpty()) << unit.toStdString();
        else EXPECT_TRUE(unit.contains(c.unit, Qt::CaseInsensitive)) << unit.toStdString();
    }
}

// The slab data form's texts, options and grade choices: each beside (or captioned by) the prompt line of the
// field it sets, showing the stored value, and a change saved to that field.
TEST_F(SettingsCaptions, SlabDataTextsOptionsAndGradesNameTheFieldsTheySet)
{
    using R = structure::SlabRecord;
    using structure::SlabMaterial;
    state::Prompts.Global = LoadFormPrompts("GLBLPRM", 49, 120);
    state::Project.Path = folder_.path() + "/HOUSE.prj";
    QDir().mkpath(QString::fromStdString(state::Project.Path));
    ASSERT_EQ(app::AddNewSlabRecord("FIRST"), app::NewSlabResult::Added);
    state::Project.SlabName = "FIRST";
    state::Project.SlabNo = 1;
    // The grade list has three entries counted from 0, while the options count from 1, so storing
    // entry 1 below must select option 2.
    const auto concreteGrades = structure::SlabGrades(SlabMaterial::Concrete, 1);
    const auto mainGrades = structure::SlabGrades(SlabMaterial::MainSteel, 1);
    R slab = structure::ReadSlabs(state::Project.Path).at(0);
    slab.Description = "UPPER FLOOR";
    slab.FillingDescription = "HOLLOW BLOCK";
    // The stored values differ from those the test sets later, so the second half shows that each
    // change was saved.
    slab.RibStirrupType = 2;
    slab.MeshWelded = 1;
    slab.ConcreteStrength = concreteGrades[1];
    slab.SteelStrengths[1] = mainGrades[1];
    slab.SteelStrengths[2] = 1234;   // no grade of the list: the free box
    ASSERT_TRUE(structure::WriteSlab(state::Project.Path, 1, slab));
    structure::forms::Cieldata form;
    ASSERT_TRUE(form.prepare());

    // Texts beside their captions.
    const struct {
        const char* box;
        int line;   // EGNRL
        const char* keyword;
        const char* shown;
    } texts[] = {{"C_DESCTXT", 469, "description", "UPPER FLOOR"}, {"F_DESCTXT", 436, "block description", "HOLLOW BLOCK"}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.box);
        auto* box = form.findChild<QLineEdit*>(QLatin1String(t.box));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(CaptionBeside(box).trimmed(), ShippedLine("EGNRL.TXT", t.line).trimmed());
        EXPECT_TRUE(ShippedLine("EGNRL.TXT", t.line).contains(QLatin1String(t.keyword), Qt::CaseInsensitive));
        EXPECT_EQ(box->text().trimmed(), QLatin1String(t.shown));
    }
    // The stirrup type options (RibStirrupType 1 and 2) and the welded mesh box (MeshWelded).
    const struct {
        const char* name;
        int line;
        bool shown;
    } options[] = {{"Slaptype_1", 448, false}, {"Slaptype_2", 447, true}, {"WeldidChk", 449, true}};
    for (const auto& o : options) {
        SCOPED_TRACE(o.name);
        // The lookup uses the common button base class, so options and check box can share one
        // loop.
        auto* b = form.findChild<QAbstractButton*>(QLatin1String(o.name));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text().trimmed(), ShippedLine("EGNRL.TXT", o.line).trimmed());
        EXPECT_EQ(b->isChecked(), o.shown);
    }
    // This line has no box in the loops, so only its wording is checked.
    EXPECT_TRUE(ShippedLine("EGNRL.TXT", 455).contains(QStringLiteral("Stirrup type")));
    // The grade groups: headed by their material (GLBLPRM elements 73 to 75), each option captioned with the grade
    // it stores; the stored grade's option chosen.
    const struct {
        structure::forms::GradeGroup* group;
        int headLine;
        std::array<int16_t, 3> grades;
        // Concrete and main steel were stored as the second grade of their lists, which makes
        // option 2. The stirrup steel value 1234 is in no list, so its group must fall to option
        // 4.
        int chosen;   // option 1..4
    } groups[] = {{form.concrete(), 48 + 73, concreteGrades, 2},
                  {form.mainSteel(), 48 + 74, mainGrades, 2},
                  {form.stirrupSteel(), 48 + 75, structure::SlabGrades(SlabMaterial::StirrupSteel, 1), 4}};
    for (const auto& g : groups) {
        SCOPED_TRACE(g.headLine);
        bool headed = false;
        // The heading label is not looked up by name: a label anywhere in the group with the right
        // text will do.
        for (QLabel* l : g.group->findChildren<QLabel*>()) headed = headed || l->text() == ShippedLine("EGLBLPRM.TXT", g.headLine);
        EXPECT_TRUE(headed);
        // Option 4 is left out because it stands for the free box and has no grade in the list.
        // The caption only has to start with the grade, so a unit may follow.
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(g.group->option(i)->text().startsWith(QString::number(g.grades[std::size_t(i - 1)])))
                << g.group->option(i)->text().toStdString() << " does not name the grade it stores";
        EXPECT_EQ(g.group->selectedOption(), g.chosen);
    }
    EXPECT_EQ(form.stirrupSteel()->freeBox()->text(), QStringLiteral("1234"));
    QDir().mkpath(QString::fromUtf8(VELQO_ARTIFACT_DIR));
    form.grab().save((QString::fromUtf8(VELQO_ARTIFACT_DIR) + QStringLiteral("/cieldata_options_captions.png")));

    // Changes go to the fields the captions name.
    form.findChild<QLineEdit*>(QStringLiteral("C_DESCTXT"))->setText(QStringLiteral("ROOF"));
    form.findChild<QLineEdit*>(QStringLiteral("F_DESCTXT"))->setText(QStringLiteral("FOAM"));
    // A click toggles as a user would: the welded box was checked by the stored 1, so one click
    // clears it and 0 must be saved.
    form.findChild<QAbstractButton*>(QStringLiteral("Slaptype_1"))->click();
    form.findChild<QAbstractButton*>(QStringLiteral("WeldidChk"))->click();
    // Option 3 stores entry 2 of the grade list, and option 1 of the main steel stores entry 0.
    form.concrete()->option(3)->click();
    form.mainSteel()->option(1)->click();
    ASSERT_TRUE(form.save());
    // Read back from the project instead of from the form, so the checks see what was really
    // written.
    const R saved = structure::ReadSlabs(state::Project.Path).at(0);
    EXPECT_EQ(platform::Trim(saved.Description), "ROOF");
    EXPECT_EQ(platform::Trim(saved.FillingDescription), "FOAM");
    EXPECT_EQ(saved.RibStirrupType, 1);
    EXPECT_FLOAT_EQ(saved.MeshWelded, 0);
    EXPECT_EQ(saved.ConcreteStrength, concreteGrades[2]);
    EXPECT_EQ(saved.SteelStrengths[1], mainGrades[0]);
    // The stirrup grade was not touched, and the value from the free box has to come through the
    // save unchanged.
    EXPECT_EQ(saved.SteelStrengths[2], 1234);
    state::Project.SlabName.clear();
    state::Project.SlabNo = 0;
}
