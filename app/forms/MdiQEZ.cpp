#include "app/forms/MdiQEZ.h"

#include "FORMSDLL/DialogLibrary.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Units.h"
#include "platform/ui/Dialogs.h"
#include "app/GnSubs.h"
#include "app/ProjectCommands.h"
#include "shell/Prompts.h"
#include "app/Startup.h"
#include "shell/forms/DialogWrappers.h"
#include "shell/forms/FormServices.h"
#include "app/forms/MenuDispatch.h"
#include "shell/forms/Openlib.h"
#include "sheets/View.h"
#include "shell/forms/WindowState.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace app::forms {

using shell::ReadPrompts;
using shell::forms::GlobalText;
using shell::forms::MainWindowState;
using shell::forms::SetStatusLabels;

namespace {


// The menu tree with its design-time captions. Separators are items of their own; an item may start hidden
// or disabled whatever its command.
enum ItemFlags : unsigned { Plain = 0, Separator = 1, Hidden = 2, Off = 4 };
struct ItemDef {
    const char* caption;
    unsigned flags = Plain;
    const char* subMenu = nullptr;
};
struct MenuDef {
    const char* name;
    std::vector<ItemDef> items;
};

const std::vector<MenuDef>& MenuTree()
{
    static const std::vector<MenuDef> tree = {
        {"Menu1", {{"Projects Dir"}, {"-", Separator}, {"Project data"}, {"Archeive of projects", Hidden},
                   {"-", Separator}, {"new"}, {"open"}, {"copy", Hidden}, {"delete"}, {"-", Separator}, {"exit"}}},
        {"Menu2", {{"New"}, {"Select"}, {"Data"}, {"-", Separator | Hidden | Off}, {"Thickness", Hidden | Off}}},
        {"Menu3", {{"Settings"}, {"-", Separator}, {"Thickness", Hidden | Off}, {"-", Separator | Hidden | Off},
                   {"Analysis and Design"}, {"Long time deflection calculation"}}},
        {"Menu4", {{"Settings"}, {"Columns data"}, {"Down load on columns from slabs"}, {"Groups data/Design"}}},
        {"Menu5", {{"Settings"}, {"Columns necks data"}, {"Columns necks Groups data"}, {"-", Separator},
                   {"Foundation Groups/Design"}}},
        {"Menu6", {{"Steel update"}, {"steel print"}}},
        {"menu72", {{"Config"}, {"pages data"}}},
        {"Menu7", {{"Software"}, {"Printer"}, {"plotter ", Plain, "menu72"}, {"-", Separator}, {"Areas for bars"},
                   {"Areas for spacing"}, {"Filling"}, {"NetWork Iron"}}},
        {"Menu8", {{"Beam/Rip"}, {"Columns groups"}, {"Foundations columns necks groups"}, {"Foundations groups"}}},
        {"Menu9", {{"Contents"}, {"&Input data", Hidden | Off}, {"&Graphics", Hidden | Off},
                   {"&Settings", Hidden | Off}, {"Steel &quantities", Hidden | Off}, {"&Report", Hidden | Off}}},
    };
    return tree;
}

// The menu bar: item 5 (Graphics) is a command of its own, the others open the menus above.
const char* const BarCaptions[10] = {"Project", "Cielling", "Beam\\Rip", "Columns", "Foundation", "Graphics",
                                     "Quantities", "Setting", "Reports", "Help"};
const char* const BarMenus[10] = {"Menu1", "Menu2", "Menu3", "Menu4", "Menu5", nullptr, "Menu6", "Menu7", "Menu8", "Menu9"};

// Where each menu takes its captions from block GNRL: first line, lines read, then the items set from
// MenuPromptWork elements 1, 2, ... in order.
struct CaptionBlock {
    int firstLine, lines;
    std::vector<std::pair<const char*, int>> items;   // (menu, index) for elements 1, 2, ...
};

constexpr int LongDeflectionCaptionLine = 1483;

const std::vector<CaptionBlock>& CaptionBlocks()
{
    auto run = [](const char* menu, int count) {
        std::vector<std::pair<const char*, int>> v;
        for (int i = 0; i < count; ++i) v.push_back({menu, i});
        return v;
    };
    static const std::vector<CaptionBlock> blocks = [&] {
        std::vector<CaptionBlock> b = {
            {23, 11, run("Menu1", 11)}, {51, 5, run("Menu2", 5)},  {61, 5, run("Menu3", 5)},
            {72, 4, run("Menu4", 4)},   {81, 5, run("Menu5", 5)},  {91, 2, run("Menu6", 2)},
            {101, 10, run("Menu7", 8)}, {116, 4, run("Menu8", 4)}, {131, 5, run("Menu9", 1)},
        };
        b[6].items.push_back({"menu72", 0});
        b[6].items.push_back({"menu72", 1});
        // The Beams menu's sixth item takes its caption from a line of its own, apart from its menu's block.
        b.push_back({LongDeflectionCaptionLine, 1, {{"Menu3", 5}}});
        return b;
    }();
    return blocks;
}

int ToPixelsX(double twips) { return platform::TwipsToPixelsX(twips); }
int ToPixelsY(double twips) { return platform::TwipsToPixelsY(twips); }

QFont FaceFont(const QString& family, int pointSize, bool bold, bool italic)
{
    QFont f;
    f.setFamilies({family, "URW Chancery L", "Z003", "DejaVu Serif", "Liberation Serif"});
    f.setStyleHint(QFont::Serif);
    f.setPointSize(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

} // namespace

namespace {
std::function<bool(const QUrl&)>& HelpOpener()
{
    static std::function<bool(const QUrl&)> opener;
    return opener;
}
} // namespace

void SetHelpOpener(std::function<bool(const QUrl&)> opener) { HelpOpener() = std::move(opener); }

int HelpContextOf(const QWidget* w)
{
    for (const QWidget* a = w; a; a = a->parentWidget()) {
        bool ok = false;
        const int context = a->property("helpContext").toInt(&ok);
        if (ok && context > 0) return context;
    }
    return 1111;
}

void OpenHelpPage(int helpContext)
{
    const std::string page = platform::JoinPath(platform::JoinPath(state::Program.Path, "help-docs"), "index.html");
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(platform::ResolvePath(page)));
    if (helpContext > 0) url.setFragment(QStringLiteral("context-%1").arg(helpContext));
    const bool shown = HelpOpener() ? HelpOpener()(url) : QDesktopServices::openUrl(url);
    if (!shown) {
        const QString text = platform::ToUnicode(platform::Trim(shell::PromptLine("GNRL", 1158)));
        platform::ui::MsgBox(text + "\n" + url.toLocalFile(), platform::ui::OkOnly | platform::ui::Exclamation, platform::ToUnicode(state::Program.Title),
                   shell::forms::MainWindow());
    }
}

// The start face.

StartFace::StartFace(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmface");
    setAttribute(Qt::WA_OpaquePaintEvent);
    logo_ = new QLabel(this);
    logo_->setObjectName("Logopic");
    logo_->setAttribute(Qt::WA_TranslucentBackground);
    logo_->installEventFilter(this);
    name_ = new QLabel(this);
    name_->setObjectName("LblName");
    name_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    name_->setWordWrap(true);
    name_->setAttribute(Qt::WA_TranslucentBackground);
    name_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette pal = name_->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    name_->setPalette(pal);
}

int StartFace::BandBlue(int bandIndex, int h)
{
    // The blue falls by 246 / H for each band of two pixels, from 190 at the top, held as a single as it
    // always was.
    float b = 190.0f;
    const float step = h > 0 ? -246.0f / static_cast<float>(h) : 0.0f;
    for (int i = 0; i < bandIndex; ++i) b += step;
    return static_cast<int>(std::nearbyint(b));
}

void StartFace::DrawFace()
{
    const int H = height(), W = width();
    if (H <= 0 || W <= 0) return;
    face_ = QPixmap(W, H);
    face_.fill(QColor(0, 0, 128));
    QPainter g(&face_);
    float b = 190.0f;
    const float s = -246.0f / static_cast<float>(H);
    for (int y = 0; y <= H; y += 2) {
        const int blue = std::clamp(static_cast<int>(std::nearbyint(b)), 0, 255);
        g.fillRect(QRect(QPoint(-1, y - 1), QPoint(W, y + 2)), QColor(0, 0, blue));
        b += s;
    }
    // The title lines are laid out by the ink their fonts leave (shadows included), not by fixed steps, so that
    // no font or screen resolution makes them run into each other or into the logo below.
    const QString initials = QStringLiteral("V L Q");
    const QString version = platform::ToUnicode(state::Program.Title);
    const QFont big = FaceFont("complex", 40, true, false), small = FaceFont("complex", 20, true, false);
    const QFontMetrics fb(big, &face_), fs(small, &face_);
    constexpr int Shadow = 8;   // the shadow lies 8 pixels right of and below the initials, half that for the version
    const QPoint initialsAt(W / 4 + 24, H / 11 + 4 + fb.ascent());   // baseline origins
    const QRect initialsInk = fb.boundingRect(initials).translated(initialsAt);
    layout_.initials = initialsInk.united(initialsInk.translated(Shadow, Shadow));
    const int gap = fs.horizontalAdvance(QStringLiteral("  "));
    const int versionX = std::max(initialsAt.x() + fb.horizontalAdvance(initials), layout_.initials.right() + 1) + gap -
                         std::min(0, fs.boundingRect(version).left());
    const QPoint versionAt(versionX, initialsAt.y());   // on the initials' baseline
    const QRect versionInk = fs.boundingRect(version).translated(versionAt);
    layout_.version = versionInk.united(versionInk.translated(Shadow / 2, Shadow / 2));
    auto title = [&](int dx, const QColor& colour) {
        g.setPen(colour);
        g.setFont(big);
        g.drawText(initialsAt + QPoint(dx, dx), initials);
        g.setFont(small);
        g.drawText(versionAt + QPoint(dx / 2, dx / 2), version);
    };
    title(Shadow, Qt::black);
    title(0, Qt::white);
    // The product's long name, below both.
    g.setFont(small);
    const QString longName = shell::forms::GnrlText(1490);
    const int longTop = std::max(H / 10 + 72, std::max(layout_.initials.bottom(), layout_.version.bottom()) + 8);
    const QPoint longAt(W / 4 - 48, longTop + fs.ascent());
    g.drawText(longAt, longName);
    layout_.longName = longName.isEmpty() ? QRect() : fs.boundingRect(longName).translated(longAt);
    const int textBottom = std::max(longTop + fs.height(), layout_.longName.bottom());
    g.end();

    // The logo's box lies below the title lines and above the company lines, whatever the face's height.
    const int side = static_cast<int>(std::lround(H * 0.5));
    const int logoTop = std::max(H / 5 + 72, textBottom + 8);
    logoBox_ = QRect((W - side) / 2, logoTop, side, std::max(1, static_cast<int>(std::lround(H * 0.55)) - 8 - logoTop));
    logo_->setGeometry(logoBox_);
    if (!platform::Trim(state::Settings.LogoPicturePath).empty() && platform::FileExists(platform::Trim(state::Settings.LogoPicturePath))) loadLogo(state::Settings.LogoPicturePath);

    name_->setFont(formsdll::LegacyFont("Fixedsys", 14, true));
    const int labelWidth = static_cast<int>(std::lround(W * 0.6));
    const int labelTop = static_cast<int>(std::lround(H * 0.55));
    name_->setGeometry((W - labelWidth) / 2, labelTop, labelWidth, std::max(0, H - labelTop));
    name_->setText(platform::ToUnicode(platform::Trim(state::Settings.CompanyName)) + "\n" + platform::ToUnicode(platform::Trim(state::Settings.CompanyAddress)) + "\n" +
                   platform::ToUnicode(platform::Trim(state::Settings.CompanyTelFax)));
    update();
}

bool StartFace::loadLogo(const std::string& path)
{
    QImageReader reader(QString::fromStdString(platform::ResolvePath(platform::Trim(path))));
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) return false;
    // The image takes the picture's own size, shrunk (not stretched) to the face's logo box; its top-left corner
    // stays where the face put it.
    if (!logoBox_.isEmpty() && (image.width() > logoBox_.width() || image.height() > logoBox_.height()))
        image = image.scaled(logoBox_.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    logo_->setPixmap(QPixmap::fromImage(image));
    logo_->resize(image.size());
    logo_->update();
    return true;
}

void StartFace::clearLogo()
{
    logo_->clear();
    logo_->update();
}

void StartFace::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    if (face_.isNull()) g.fillRect(rect(), QColor(0, 0, 128));
    else g.drawPixmap(0, 0, face_);
}

void StartFace::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    DrawFace();
}

void StartFace::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) emit popupRequested(e->position().toPoint());
    QWidget::mousePressEvent(e);
}

bool StartFace::eventFilter(QObject* watched, QEvent* e)
{
    // A right click on the logo opens the pop-up where a click on the face at that point would.
    if (watched == logo_ && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) {
            emit popupRequested(m->position().toPoint() + logo_->pos());
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// The main window.

MdiQEZ::MdiQEZ(QWidget* parent) : shell::forms::MainWindowHost(parent)
{
    shell::forms::SetMainWindow(this);
    setObjectName("MdiQEZ");
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    mdi_ = new QMdiArea(central);
    mdi_->setObjectName("WorkArea");
    mdi_->setBackground(QColor(0, 0, 128));
    face_ = new StartFace(mdi_->viewport());
    mdi_->viewport()->installEventFilter(this);
    qApp->installEventFilter(this);
    connect(face_, &StartFace::popupRequested, this, &MdiQEZ::showSlabPopup);
    column->addWidget(mdi_, 1);
    buildStatusPanel();
    column->addWidget(panel_);
    setCentralWidget(central);
    buildMenus();
    load();
}

MdiQEZ::~MdiQEZ()
{
    if (shell::forms::MainWindow() == this) shell::forms::SetMainWindow(nullptr);
}

void MdiQEZ::buildMenus()
{
    std::map<QString, QMenu*> menus;
    // Sub-menus first, so a parent item can take its sub-menu's action.
    for (const MenuDef& def : MenuTree()) {
        auto* m = new QMenu(this);
        m->setObjectName(def.name);
        menus[def.name] = m;
    }
    for (const MenuDef& def : MenuTree()) {
        QMenu* m = menus[def.name];
        std::vector<QAction*>& items = items_[def.name];
        for (std::size_t i = 0; i < def.items.size(); ++i) {
            const ItemDef& item = def.items[i];
            QAction* a = nullptr;
            if (item.subMenu) {
                QMenu* sub = menus[item.subMenu];
                sub->setTitle(QString::fromLatin1(item.caption));
                a = m->addMenu(sub);
            } else if (item.flags & Separator) {
                // A separator is a line only: the caption "-" it has in the menu tables would show beside it.
                a = m->addSeparator();
            } else {
                a = m->addAction(QString::fromLatin1(item.caption));
                const QString menu = def.name;
                const int index = static_cast<int>(i);
                connect(a, &QAction::triggered, this, [this, menu, index] { MenuClick(menu, index); });
                a->setEnabled(!(item.flags & Off) && app::forms::FindMenuCommand(menu, index) != nullptr);
            }
            a->setObjectName(QStringLiteral("%1_%2").arg(def.name).arg(i));
            if (item.flags & Hidden) a->setVisible(false);
            if (item.flags & Off) a->setEnabled(false);
            items.push_back(a);
        }
    }
    std::vector<QAction*>& bar = items_["menu0"];
    for (int i = 0; i < 10; ++i) {
        QAction* a = nullptr;
        if (BarMenus[i]) {
            QMenu* m = menus[BarMenus[i]];
            m->setTitle(QString::fromLatin1(BarCaptions[i]));
            a = menuBar()->addMenu(m);
        } else {
            a = menuBar()->addAction(QString::fromLatin1(BarCaptions[i]));
            connect(a, &QAction::triggered, this, [this, i] { MenuClick(QStringLiteral("menu0"), i); });
            a->setEnabled(app::forms::FindMenuCommand(QStringLiteral("menu0"), i) != nullptr);
        }
        a->setObjectName(QStringLiteral("menu0_%1").arg(i));
        bar.push_back(a);
    }
    // The pop-up of the start face: the slab menu's first three items, New as its default.
    slabPopup_ = new QMenu(this);
    slabPopup_->setObjectName("SlabPopup");
    for (int i = 0; i < 3; ++i) slabPopup_->addAction(items_["Menu2"][static_cast<std::size_t>(i)]);
    slabPopup_->setDefaultAction(items_["Menu2"][0]);
}

void MdiQEZ::buildStatusPanel()
{
    panel_ = new QFrame(centralWidget() ? centralWidget() : this);
    panel_->setObjectName("PrjFrame");
    panel_->setFixedHeight(ToPixelsY(360));
    panel_->setAutoFillBackground(true);
    struct LabelDef {
        const char* name;
        int left, top, width, height;
        bool centred;
    };
    const LabelDef labels[] = {
        {"Project", 75, 60, 3435, 255, false}, {"CLbl", 3540, 60, 2325, 255, true},
        {"SLbl", 5925, 60, 1200, 255, true},   {"workingfrm", 7170, 75, 1455, 255, false},
        {"PrjUnt", 8670, 60, 495, 255, false},
    };
    QFont bold = formsdll::LegacyFont("MS Sans Serif", 8.25, true);
    for (const LabelDef& d : labels) {
        auto* l = new QLabel(panel_);
        l->setObjectName(d.name);
        l->setFrameShape(QFrame::Box);
        l->setFont(bold);
        l->setProperty("controlKind", "Image");   // keeps its own font when the window's fonts are set
        if (d.centred) l->setAlignment(Qt::AlignCenter);
        l->setGeometry(ToPixelsX(d.left), ToPixelsY(d.top), ToPixelsX(d.width), ToPixelsY(d.height));
    }
    progress_ = new QProgressBar(panel_);
    progress_->setObjectName("ProgressBar1");
    progress_->setGeometry(ToPixelsX(7155), ToPixelsY(60), ToPixelsX(1425), ToPixelsY(240));
    progress_->setTextVisible(false);
    progress_->hide();
}

QLabel* MdiQEZ::statusLabel(const char* name) const { return panel_->findChild<QLabel*>(QLatin1String(name)); }

QAction* MdiQEZ::menuItem(const QString& menuName, int index) const
{
    auto it = items_.find(menuName);
    if (it == items_.end() || index < 0 || index >= static_cast<int>(it->second.size())) return nullptr;
    return it->second[static_cast<std::size_t>(index)];
}

int MdiQEZ::menuItemCount(const QString& menuName) const
{
    auto it = items_.find(menuName);
    return it == items_.end() ? 0 : static_cast<int>(it->second.size());
}

void MdiQEZ::load()
{
    app::TakeStepFailures();   // what an earlier run noted is not this start's
    state::Program.Geometry = basedll::CreateBaseCls();
    MainWindowState.Forms = formsdll::CreateFORMSClS();
    QScreen* screen = QGuiApplication::primaryScreen();
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    platform::SetTwipsPerPixel(static_cast<int>(std::lround(1440.0 / dpiX)), static_cast<int>(std::lround(1440.0 / dpiY)));
    app::SetFixedNames();
    setProperty("tag", QString::fromStdString(MainWindowState.Tag));
    setWindowTitle(platform::ToUnicode(state::Program.Title));
    app::ReadSettingsAndLastProject();
    SetStatusLabels(MainWindowState.Tag, state::Project.SlabName, "");
    app::OpenStartupProject();
    ReadAllPrompts();

    // The window fills the screen's work area with its frame: its title bar stays on the screen (a panel or task
    // bar is not covered), and its client area is the height of the work area less the title bar.
    const QRect screenRect = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int height = std::min(screenRect.height() - ToPixelsY(410), screenRect.height() - titleBar);
    resize(screenRect.width(), std::max(height, 200));
    move(screenRect.topLeft());
    shell::forms::SetControlFonts(this);
    app::LoadDrawingTables();
    MainWindowState.Width = static_cast<int32_t>(std::lround(platform::PixelsToTwipsX(width())));
    MainWindowState.Top = static_cast<int32_t>(std::lround(platform::PixelsToTwipsY(y())));
    MainWindowState.WorkAreaHeight = static_cast<int16_t>(std::lround(platform::PixelsToTwipsY(this->height()) - MainWindowState.WorkAreaReserve - 50));
    ShowProjectStatus();
    BuildFace();
    setProperty("helpContext", 1111);
    app::OpenStartupDefParam();
    app::forms::InstallServiceHooks();
    // The steps of the start that failed are told once the window can show a message.
    QTimer::singleShot(0, this, [this] { TellStepFailures(); });
}

void MdiQEZ::TellStepFailures(int headerLine)
{
    const std::vector<std::string> failures = app::TakeStepFailures();
    if (failures.empty()) return;
    QString text = shell::forms::GnrlText(headerLine);
    for (const std::string& f : failures) text += QLatin1Char('\n') + QString::fromLocal8Bit(f.c_str());
    platform::ui::MsgBox(text, platform::ui::OkOnly | platform::ui::Exclamation, platform::ToUnicode(state::Program.Title), this);
}

void MdiQEZ::ReadAllPrompts()
{
    GnrlPrompts = state::PromptArray(31);
    MenuPromptWork = state::PromptArray(31);
    int16_t erri = 0;
    ReadPrompts(state::Settings.LanguageName, "GNRL", 2, 30, GnrlPrompts, erri);
    SetMenuCaptions();
    if (state::Prompts.Graphics.size() < 41) state::Prompts.Graphics.resize(41);
    ReadPrompts(state::Settings.LanguageName, "GLBLPRM", 2, 36, state::Prompts.Graphics, erri);
    if (state::Prompts.Global.size() < 121) state::Prompts.Global.resize(121);
    ReadPrompts(state::Settings.LanguageName, "GLBLPRM", 49, 120, state::Prompts.Global, erri);
}

void MdiQEZ::SetMenuCaptions()
{
    for (int i = 0; i < 10; ++i) {
        const std::string& text = GnrlPrompts[static_cast<std::size_t>(i + 2)];
        // An empty prompt line leaves the caption as designed: a menu without a title cannot be found.
        if (!text.empty()) items_["menu0"][static_cast<std::size_t>(i)]->setText(platform::ToUnicode(text));
    }
    for (const CaptionBlock& block : CaptionBlocks()) {
        int16_t read = 0;
        ReadPrompts(state::Settings.LanguageName, "GNRL", block.firstLine, block.lines, MenuPromptWork, read);
        if (read < 1) continue;
        for (std::size_t k = 0; k < block.items.size(); ++k) {
            QAction* a = menuItem(QString::fromLatin1(block.items[k].first), block.items[k].second);
            // A separator keeps no text: some styles draw it as a heading.
            if (a && !a->isSeparator()) a->setText(platform::ToUnicode(MenuPromptWork[k + 1]));
        }
    }
}

void MdiQEZ::ShowProjectStatus()
{
    panel_->setVisible(true);
    statusLabel("Project")->setText(QString::fromStdString(state::Project.Path));
    statusLabel("Project")->setToolTip(QString::fromStdString(state::Project.Path));
    statusLabel("workingfrm")->setText(platform::ToUnicode(MainWindowState.Tag));
    if (state::Project.UnitSystem == 1) statusLabel("PrjUnt")->setText(GlobalText(24));
    else if (state::Project.UnitSystem == 2) statusLabel("PrjUnt")->setText(GlobalText(23));
    statusLabel("CLbl")->setText(platform::ToUnicode(platform::Trim(state::Project.SlabName)));
}

void MdiQEZ::BuildFace()
{
    face_->setProperty("tag", "frmface");
    const int faceHeight = std::max(1, ToPixelsY(MainWindowState.WorkAreaHeight));
    face_->setGeometry(0, 0, std::max(1, mdi_->viewport()->width()), faceHeight);
    face_->DrawFace();
    face_->update();
}

bool MdiQEZ::eventFilter(QObject* watched, QEvent* e)
{
    // F1 in any window of the program opens the help at that window's context.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1 && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->window() != this) {
            OpenHelpPage(HelpContextOf(w));
            return true;
        }
    }
    if (watched->isWidgetType() && watched != this) {
        auto* w = static_cast<QWidget*>(watched);
        const bool window = w->isWindow() && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip);
        // A window that closes hands the keyboard back to the window it was opened from, when no other took it.
        if (window && e->type() == QEvent::Hide) {
            QPointer<QWidget> owner = w->parentWidget() ? w->parentWidget()->window() : this;
            QTimer::singleShot(0, this, [owner] {
                if (owner && owner->isVisible() && !QApplication::activeWindow() && !QApplication::activeModalWidget())
                    owner->activateWindow();
            });
        }
        // The status panel names the active window, also one that does not name itself.
        if (window && e->type() == QEvent::WindowActivate) QTimer::singleShot(0, this, [this] { nameActiveWindow(); });
    }
    // The face spans the work area's width and keeps its height.
    if (watched == mdi_->viewport() && e->type() == QEvent::Resize)
        face_->resize(mdi_->viewport()->width(), std::max(1, ToPixelsY(MainWindowState.WorkAreaHeight)));
    return QMainWindow::eventFilter(watched, e);
}

void MdiQEZ::showSlabPopup(const QPoint& facePoint)
{
    slabPopup_->popup(face_->mapToGlobal(facePoint));
}

void MdiQEZ::MenuClick(const QString& menuName, int index)
{
    const app::forms::MenuCommand* command = app::forms::FindMenuCommand(menuName, index);
    if (!command) return;
    QAction* item = menuItem(menuName, index);
    if (command->needs == app::forms::OpenProject && platform::Trim(state::Project.Path).empty()) {
        platform::ui::MsgBox(GlobalText(109), platform::ui::OkOnly | platform::ui::Exclamation, platform::ToUnicode(state::Program.Title), this);
        return;
    }
    app::forms::MenuContext context{*this, menuName, index, item ? item->text() : QString()};
    try {
        command->run(context);
    } catch (const std::exception& e) {
        // A command that fails leaves the program running; the user learns why.
        platform::ui::MsgBox(QString::fromLocal8Bit(e.what()), platform::ui::OkOnly | platform::ui::Critical, platform::ToUnicode(state::Program.Title), this);
    }
}

// The Project menu.

namespace {
// Shows the projects-folder form; after OK its folder becomes the projects folder (ending in "/") and the
// number of its projects comes back. False after Cancel.
bool AskProjectsFolder(QWidget* parent, int16_t& projectCount)
{
    state::Settings.ProjectChoice.clear();
    {
        shell::forms::Openlib form(QString::fromStdString(state::Settings.ProjectsPath), parent);
        form.exec();
    }
    if (state::Settings.ProjectChoiceAccepted == 0 || state::Settings.ProjectChoice.empty()) return false;
    state::Settings.ProjectsPath = state::Settings.ProjectChoice;
    SaveLastProject();
    std::vector<std::string> names;
    ListProjectFolders(state::Settings.ProjectsPath, projectCount, names);
    return true;
}

// With no projects folder chosen yet, a project command asks for one first instead of working in the root.
bool EnsureProjectsFolder(QWidget* parent)
{
    int16_t count = 0;
    return !platform::Trim(state::Settings.ProjectsPath).empty() || AskProjectsFolder(parent, count);
}
} // namespace

void MdiQEZ::chooseProjectsFolder()
{
    int16_t count = 0;
    if (!AskProjectsFolder(this, count)) return;
    if (count == 0) newProject();
    else openProject();
}

void MdiQEZ::newProject()
{
    if (!EnsureProjectsFolder(this)) return;
    const std::string label = GnrlPrompts.size() > 16 ? GnrlPrompts[16] : std::string();
    const QString title = platform::ToUnicode(state::Program.Title);
    for (;;) {
        const shell::forms::InputAnswer name = shell::forms::AskInputValue(0, std::to_string(state::ProjectNameWidth) + ".0", state::Program.Title, label, "");
        if (!name.accepted) return;
        std::string folder;
        switch (app::CheckNewProjectName(name.text, folder)) {
        case app::NewProjectName::Ok:
            break;
        case app::NewProjectName::Blank:
            continue;
        case app::NewProjectName::Unsafe:
        case app::NewProjectName::NoFolder:
            platform::ui::MsgBox(GlobalText(110), platform::ui::OkOnly | platform::ui::Exclamation, title, this);
            continue;
        case app::NewProjectName::Exists:
            platform::ui::MsgBox(GlobalText(111), platform::ui::OkOnly | platform::ui::Exclamation, title, this);
            continue;
        }
        const app::ProjectCreation made = app::CreateProject(folder, [this] { ShowProjectStatus(); });
        if (made == app::ProjectCreation::FolderNotMade) {
            platform::ui::MsgBox(GlobalText(110), platform::ui::OkOnly | platform::ui::Exclamation, title, this);
            continue;
        }
        if (made == app::ProjectCreation::RecordNotWritten) {
            // The project current before is current again: the labels show it, and the user is told why.
            ShowProjectStatus();
            SetStatusLabels(MainWindowState.Tag);
            TellStepFailures(ProjectNotMadeLine);
            return;
        }
        // The labels show the new project's own unit and slab, not those of the project left behind.
        ShowProjectStatus();
        SetStatusLabels(MainWindowState.Tag);
        TellStepFailures();
        MenuClick(QStringLiteral("Menu1"), 2);
        return;
    }
}

void MdiQEZ::openProject()
{
    if (!EnsureProjectsFolder(this)) return;
    state::Settings.ProjectChoice = state::Project.FolderName;
    int16_t mode = 1;
    shell::forms::FormsObject().OPENPROJECT(state::Settings.ProjectsPath, state::Settings.ProjectChoice, state::Settings.ProjectChoiceAccepted, state::Prompts.Global, mode);
    if (state::Settings.ProjectChoiceAccepted == 0 || state::Settings.ProjectChoice.empty()) return;
    app::OpenProject(state::Settings.ProjectChoice, [this] { ShowProjectStatus(); });
    ShowProjectStatus();
    SetStatusLabels(MainWindowState.Tag);
    TellStepFailures();
}

void MdiQEZ::deleteProject()
{
    if (!EnsureProjectsFolder(this)) return;
    state::Settings.ProjectChoice = state::Project.FolderName;
    int16_t mode = 2;
    shell::forms::FormsObject().OPENPROJECT(state::Settings.ProjectsPath, state::Settings.ProjectChoice, state::Settings.ProjectChoiceAccepted, state::Prompts.Global, mode);
}

// Start and end.

void MdiQEZ::closeEvent(QCloseEvent* e)
{
    if (!shutDown_) {
        shutDown_ = true;
        MainWindowState.Forms.reset();
        app::ShutDown();
        // The last-projects file and what else could not be saved on the way out.
        TellStepFailures(ClosingFailuresLine);
        MenuPromptWork.clear();
        GnrlPrompts.clear();
        // Windows that stay open on their own (the sheet editor, the deflection form) close with the program.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible() && !w->isModal()) w->close();
    }
    QMainWindow::closeEvent(e);
}

void MdiQEZ::changeEvent(QEvent* e)
{
    // Only on becoming active: the window that took over has named itself already.
    if (e->type() == QEvent::ActivationChange && panel_ && isActiveWindow())
        statusLabel("workingfrm")->setText(platform::ToUnicode(MainWindowState.Tag));
    QMainWindow::changeEvent(e);
}

void MdiQEZ::nameActiveWindow()
{
    if (!panel_) return;
    QWidget* active = QApplication::activeWindow();
    QLabel* label = statusLabel("workingfrm");
    if (active == this) {
        label->setText(platform::ToUnicode(MainWindowState.Tag));
        return;
    }
    // A message box belongs to the window that asks; a window that named itself keeps its name.
    if (!active || qobject_cast<QMessageBox*>(active)) return;
    const QString own = platform::ToUnicode(MainWindowState.Tag);
    if (!label->text().trimmed().isEmpty() && label->text() != own) return;
    QString name = active->property("tag").toString();
    if (name.isEmpty()) name = active->objectName();
    if (!name.isEmpty()) label->setText(name);
}

void MdiQEZ::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        OpenHelpPage(HelpContextOf(this));
        return;
    }
    QMainWindow::keyPressEvent(e);
}

} // namespace app::forms
