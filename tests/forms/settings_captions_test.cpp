// Every box of the three design-settings forms sits beside the caption that names the field it edits. For each
// box a record is stored with a distinct value in that one field, the form is opened on the shipped English
// prompts, and the test checks that the box shows the value (the box edits the field), that the label beside
// it shows the prompt line the form's caption table gives for that field, and that the line names the field
// (a word of its meaning or its unit).
#include "../engine/TestSupport.h"
#include "tests/forms/qezforms_support.h"

#include "platform/Text.h"
#include "shell/Globals.h"
#include "structure/BeamSettings.h"
#include "structure/ColumnSettings.h"
#include "structure/FootingSettings.h"
#include "structure/forms/Bmseting.h"
#include "structure/forms/Clseting.h"
#include "structure/forms/FtSeting.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

using namespace settingsforms;
namespace fs = std::filesystem;

namespace {

// Line n of a shipped prompt file, as Unicode.
QString PromptLine(const std::string& file, int line)
{
    std::ifstream in(fs::path(VELQO_SOURCE_DIR) / "data" / "ENGLISH" / file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int n = 1;
    std::size_t start = 0;
    while (n < line) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) return {};
        start = end + 2;
        ++n;
    }
    const std::size_t end = text.find("\r\n", start);
    return rt::ToUnicode(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

// The caption of a box: the nearest label to its left in the same row of its grid, or the label before it in
// its row layout.
QString CaptionBeside(QWidget* box)
{
    for (QLayout* layout : box->parentWidget()->findChildren<QLayout*>()) {
        const int index = layout->indexOf(box);
        if (index < 0) continue;
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            for (int c = column - 1; c >= 0; --c)
                if (QLayoutItem* item = grid->itemAtPosition(row, c))
                    if (auto* label = qobject_cast<QLabel*>(item->widget())) return label->text();
            return {};
        }
        for (int i = index - 1; i >= 0; --i)
            if (auto* label = qobject_cast<QLabel*>(layout->itemAt(i)->widget())) return label->text();
        return {};
    }
    return {};
}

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
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].set(base, float(11 + i));
    write(base);
    Form form;
    open(form);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CaptionRow<Rec>& r = rows[i];
        SCOPED_TRACE(r.box.toStdString());
        auto* box = form.template findChild<NumberBox*>(r.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::number(11 + i)) << "the box edits another field";
        const QString line = PromptLine("EGNRL.TXT", r.line);
        EXPECT_EQ(CaptionBeside(box), line) << "the caption beside the box is not line " << r.line;
        EXPECT_TRUE(line.contains(r.keyword, Qt::CaseInsensitive)) << "line " << r.line << " \"" << line.toStdString()
                                                                   << "\" does not name the field";
    }
}

class SettingsCaptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::copy(fs::path(VELQO_SOURCE_DIR) / "data" / "ENGLISH", fs::path(folder_.path()) / "ENGLISH",
                 fs::copy_options::recursive);
        ProgramPath = folder_.path();
        LanguageName = "ENGLISH";
        CalculationCode = 1;
        QDir().mkpath(QString::fromStdString(GeneralPath()));
    }
    testsupport::TempFolder folder_;
};

template <class T, std::size_t N> auto At(std::array<T, N> structure::BeamSettingsRecord::*m, std::size_t i)
{
    return [m, i](structure::BeamSettingsRecord& r, float v) { (r.*m)[i] = static_cast<T>(v); };
}

} // namespace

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
    CheckCaptions<R, Bmseting>(
        rows, structure::BeamFactoryDefaults(1),
        [](const R& r) { structure::WriteProgramBeamSettings(GeneralPath(), r); },
        [](Bmseting& f) { f.prepare(EditProgramBeamSettings); });
}

TEST_F(SettingsCaptions, ColumnSettingsBoxesSitBesideTheCaptionsOfTheirFields)
{
    using R = structure::ColumnSettingsRecord;
    const auto shape = [](auto m, std::size_t s) { return [m, s](R& r, float v) { (r.*m)[s] = std::remove_reference_t<decltype((r.*m)[s])>(v); }; };
    std::vector<CaptionRow<R>> rows;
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
    CheckCaptions<R, Clseting>(
        rows, base, [](const R& r) { structure::WriteProgramColumnSettings(GeneralPath(), r); },
        [](Clseting& f) { f.prepare(1, 0, 0); });
}

TEST_F(SettingsCaptions, FootingSettingsBoxesSitBesideTheCaptionsOfTheirFields)
{
    using R = structure::FootingSettingsRecord;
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
    R base = structure::FootingFactoryDefaults(1, 2.5f);
    base.SettingsFlag = "1";
    CheckCaptions<R, FtSeting>(
        rows, base, [](const R& r) { structure::WriteProgramFootingSettings(GeneralPath(), r); },
        [](FtSeting& f) { f.prepare(1, 0); });
}

TEST_F(SettingsCaptions, BeamSettingsStayOnTheScreenOnEveryPage)
{
    Bmseting form;
    form.prepare(EditProgramBeamSettings);
    form.show();
    QApplication::processEvents();
    const QRect work = form.screen()->availableGeometry();
    auto* kindTabs = form.findChild<QTabBar*>(QStringLiteral("MTabStrip"));
    ASSERT_NE(kindTabs, nullptr);
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        emit kindTabs->tabBarClicked(page - 1);
        QApplication::processEvents();
        EXPECT_EQ(form.kindPage(), page);
        EXPECT_TRUE(work.contains(form.frameGeometry())) << "the form reaches past the work area";
        for (const char* name : {"DefCmd", "savebmseting", "exitm"}) {
            auto* button = form.findChild<QPushButton*>(QLatin1String(name));
            ASSERT_NE(button, nullptr);
            const QRect shown(button->mapTo(&form, QPoint(0, 0)), button->size());
            EXPECT_TRUE(button->isVisible() && form.rect().contains(shown)) << name << " cannot be reached";
        }
    }
    QDir().mkpath(QStringLiteral(VELQO_ARTIFACT_DIR));
    form.grab().save(QStringLiteral(VELQO_ARTIFACT_DIR "/bmseting_general_fitted.png"));
    form.selectKindPage(1);
    QApplication::processEvents();
    form.grab().save(QStringLiteral(VELQO_ARTIFACT_DIR "/bmseting_beams_captions.png"));
}

// The column and foundation settings stay within the screen too, with every tab shown and the buttons in reach.
TEST_F(SettingsCaptions, ColumnAndFoundationSettingsStayOnTheScreen)
{
    const auto check = [](QDialog& form, const char* saveName, const std::function<int()>& pages,
                          const std::function<void(int)>& show) {
        form.show();
        QApplication::processEvents();
        const QRect work = form.screen()->availableGeometry();
        for (int page = 0; page < pages(); ++page) {
            SCOPED_TRACE(page);
            show(page);
            QApplication::processEvents();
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
    check(columns, "saveClseting", [mainTabs] { return mainTabs->count(); },
          [mainTabs](int i) { emit mainTabs->tabBarClicked(i); });
    FtSeting footings;
    footings.prepare(1, 0);
    auto* tabs = footings.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    ASSERT_NE(tabs, nullptr);
    check(footings, "saveFtSeting", [tabs] { return tabs->count(); }, [tabs](int i) { tabs->setCurrentIndex(i); });
    qft::ShowAndShot(&footings, QStringLiteral("ftseting_fitted"));
}
