/*
 * Runs the sheet editor's plot commands and carries plot files to a port. The registered commands
 * all go through RunPlot, which hands the plotting code a WindowPlotUi; questions, messages, the
 * simulation surface, the printer and port output come back to the window through that object. Its
 * sendToPort leads to SendPlotFile, which resolves the port to a device and takes one of two
 * routes: an event-driven SerialTransfer, or a worker thread that appends to the device. Either
 * route can outlast the call and reports through the done callback, where empty text means
 * success.
 */
#include "plot/forms/PlotOutput.h"

#include "drawing/DisplayList.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/Transforms.h"
#include "drawing/forms/GraphicsDialogs.h"
#include "drawing/forms/SheetPictureWidget.h"
#include "FORMSDLL/FORMSClS.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SystemPrinter.h"
#include "plot/PlotSheet.h"
#include "plot/PortSettings.h"
#include "shell/DeviceConfig.h"
#include "shell/forms/WindowState.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "app/ProjectRecord.h"
#include "shell/Prompts.h"
#include "sheets/CommandLoop.h"
#include "sheets/EditorState.h"
#include "sheets/View.h"
#include "sheets/forms/Graphics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSerialPort>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <memory>

namespace plot::forms {

namespace {

QString U(const std::string& s) { return platform::ToUnicode(s); }

// The loaded array counts from 1, so the one line asked for sits at index 1; an array without it
// gives an empty text.
std::string PromptLine(const std::string& block, int line)
{
    const state::PromptArray p = shell::LoadFormPrompts(block, line, 1);
    return p.size() > 1 ? platform::RTrim(p[1]) : std::string();
}

void ReportTransfer(const std::string& path, const QString& error)
{
    if (error.isEmpty()) return;
    drawing::forms::ShowGraphicsMessage(U(PromptLine("GRPPLTR", 534)) + " " + U(path) + "\n" + error);
}

// A folder the user can write to, for a plot whose project cannot take it: the documents folder, else the home
// folder, else the temporary folder.
QString WritableFolder()
{
    // The order is the preference. A location can be empty or refuse writing, so both are tested
    // before it is taken.
    for (const auto location : {QStandardPaths::DocumentsLocation, QStandardPaths::HomeLocation,
                                QStandardPaths::TempLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && platform::CanWrite(platform::FromUnicode(folder))) return folder;
    }
    return QDir::tempPath();
}

// g_ is borrowed and null when no Graphics form is loaded, so its uses must allow for that.
// printer_ is owned here: the pointer choosePrinter returns is good until the next choice or the
// end of the RunPlot call that holds this object.
class WindowPlotUi : public plot::PlotUi {
public:
    explicit WindowPlotUi(sheets::forms::Graphics* g) : g_(g) {}

    void message(const std::string& text) override { drawing::forms::ShowGraphicsMessage(U(text)); }
    int pickFromList(const std::string& caption, const std::vector<std::string>& items, int start) override
    {
        // 0 means that nothing was chosen; real answers count from 1, like the list built below
        // with its unused element 0.
        if (!shell::forms::MainWindowState.Forms || items.empty()) return 0;
        state::PromptArray list(1);
        // At most 50 items are offered, and start is then held within 1 to n: with 3 items, 0
        // becomes 1 and 7 becomes 3.
        const int n = static_cast<int>(std::min<std::size_t>(items.size(), 50));
        for (int i = 0; i < n; ++i) list.push_back(items[static_cast<std::size_t>(i)]);
        int16_t answer = 0, chosen = static_cast<int16_t>(start < 1 ? 1 : (start > n ? n : start));
        int16_t count = static_cast<int16_t>(n);
        std::string title = caption;
        state::PromptArray heading(4);
        shell::forms::MainWindowState.Forms->CLS_GRP_UT07(answer, chosen, count, title, heading, list, state::Prompts.Global);
        return answer == 27 ? 0 : chosen;
    }
    bool inputText(const std::string& prompt, const std::string& def, std::string& answer) override
    {
        bool ok = false;
        const QString a = platform::ui::InputBox(U(prompt), U(state::Program.Title), U(platform::NativePath(def)), &ok, g_);
        // On cancel the caller's answer stays untouched. An empty text that was confirmed still
        // counts as an answer.
        if (!ok) return false;
        answer = platform::FromUnicode(a);
        return true;
    }
    bool confirm(const std::string& text) override
    {
        const QString q = U(PromptLine("GRPPLTR", 535));
        // The second button, No, is the default, so pressing Enter without thinking does not
        // confirm.
        return platform::ui::MsgBox(U(text) + "\n" + q, platform::ui::YesNo | platform::ui::Question | platform::ui::DefaultButton2, U(state::Program.Title), g_) ==
               platform::ui::AnsYes;
    }
    void status(const std::string& line1) override
    {
        if (g_) g_->ShowStatusLines(line1, "");
    }
    drawing::DrawSurface* beginSimulation() override
    {
        drawing::ClearDrawingArea(sheets::Editor.picture);
        // The loaded form's own picture comes first; without a form the simulation draws on the
        // editor's picture.
        return g_ && g_->picture() ? &g_->picture()->surface() : sheets::Editor.picture;
    }
    void refresh() override
    {
        if (drawing::DrawSurface* s = g_ && g_->picture() ? &g_->picture()->surface() : nullptr) s->refresh();
    }
    bool zoomWindow(int16_t& key) override
    {
        sheets::Editor.plotSimulation.active = true;
        sheets::ZoomAndRedraw(3, key, drawing::SheetView.window.view);
        sheets::Editor.plotSimulation.active = false;
        return true;
    }
    // The sizes come in centimetres and the request wants millimetres: a sheet of 29.7 by 21
    // becomes 297 by 210.
    platform::Printer* choosePrinter(float lengthCm, float widthCm, const std::string& sheet) override
    {
        platform::ui::ReportPrinterRequest request;
        request.documentName = U(sheet);
        request.pdfFolder = U(platform::NativePath(state::Project.Path));
        request.pdfFileName = U(platform::Trim(sheet)) + QStringLiteral(".pdf");
        // Paper of the sheet's own size where the printer (or the PDF) takes it.
        request.pageSizeMm = QSizeF(lengthCm * 10.0, widthCm * 10.0);
        // Assigning destroys the printer of an earlier choice, so a pointer from that call must no
        // longer be used. An empty result comes back as null.
        printer_ = platform::ui::ChooseReportPrinter(request, g_);
        return printer_.get();
    }
    void sendToPort(const std::string& path, const std::string& port) override
    {
        // The path is captured by value and this object not at all, because the transfer may end
        // after RunPlot has returned and the object is gone.
        SendPlotFile(path, port, [path](const QString& error) { ReportTransfer(path, error); });
    }
    bool chooseOutputFile(const std::string& reason, const std::string& suggestedName, std::string& path) override
    {
        platform::ui::FileRequest request;
        request.save = true;
        request.title = U(reason);
        request.startFolder = QDir(WritableFolder()).filePath(U(suggestedName));
        const QString ext = QFileInfo(U(suggestedName)).suffix();
        // Label and pattern alternate: the suffix plt gives "*.plt|*.plt|*.*|*.*". A name without
        // a suffix gets no filter.
        request.filter = ext.isEmpty() ? QString() : QStringLiteral("*.%1|*.%1|*.*|*.*").arg(ext);
        const QString chosen = platform::ui::ChooseFile(request, g_);
        if (chosen.isEmpty()) return false;
        path = platform::FromUnicode(chosen);
        return true;
    }

private:
    sheets::forms::Graphics* g_;
    std::unique_ptr<platform::Printer> printer_;
};

// Runs a plot item as the editor runs a command: active while it runs, the editor's sheet shown again after.
void RunPlot(sheets::CommandContext& c, int kind, bool viewer)
{
    sheets::forms::Graphics* g = sheets::forms::Graphics::Loaded();
    WindowPlotUi ui(g);
    // The handler below catches a failing plot, so control still reaches the line that clears this
    // flag and the editor does not stay marked as busy.
    sheets::Editor.commandActive = true;
    try {
        if (viewer) {
            plot::ZoomPlotSimulation(c.inputMode, ui);
        } else {
            // PlotSheet works on a copy, so the redraw test after the run still sees the kind that
            // was asked for.
            int k = kind;
            plot::PlotSheet(c.inputMode, k, ui);
        }
    } catch (const std::exception& e) {
        drawing::forms::ShowGraphicsMessage(QString::fromLocal8Bit(e.what()));
    }
    sheets::Editor.commandActive = false;
    // A simulation stays on the picture until the next redraw; the other outputs leave the sheet as it was.
    if (g && (viewer || kind != plot::PlotSimulation)) {
        try {
            // The scale must be set before the sheet is drawn with it, and the clearing must come
            // before the redraw or it would wipe the sheet.
            drawing::CalcViewScale();
            drawing::ClearDrawingArea(sheets::Editor.picture);
            g->RedrawSheet();
        } catch (const std::exception&) {
            // The picture only shows the stored sheet: nothing is lost, and the next redraw draws it again.
        }
    }
}

} // namespace

void InstallPlotOutputCommands()
{
    sheets::CommandRegistry& r = sheets::EditorCommands();
    r.add(6, 3, [](sheets::CommandContext& c) { RunPlot(c, plot::PlotSimulation, false); });
    // With viewer set, RunPlot zooms into the simulation instead of plotting, and it restores the
    // sheet afterwards whatever the kind says.
    r.add(6, 4, [](sheets::CommandContext& c) { RunPlot(c, plot::PlotSimulation, true); });
    r.add(6, 6, [](sheets::CommandContext& c) { RunPlot(c, plot::PlotHpgl, false); });
    r.add(6, 7, [](sheets::CommandContext& c) { RunPlot(c, plot::PlotDxf, false); });
    r.add(6, 8, [](sheets::CommandContext& c) { RunPlot(c, plot::PlotPrinter, false); });
}

// --- port transfer -----------------------------------------------------------------------------------------------

namespace {

// Owns itself: it is created with new and without a parent, and finish schedules its deletion. It
// needs a running event loop, since writing, errors and the stall timer all arrive as signals.
class SerialTransfer : public QObject {
public:
    SerialTransfer(QByteArray data, const QString& device, const plot::SerialSettings& s,
                   std::function<void(const QString&)> done)
        : data_(std::move(data)), done_(std::move(done))
    {
        port_.setPortName(device);
        port_.setBaudRate(s.baud);
        // The enum's values equal the bit counts, 5 to 8, so the number can be cast directly.
        port_.setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits));
        port_.setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
        switch (s.parity) {
        case 'E': port_.setParity(QSerialPort::EvenParity); break;
        case 'O': port_.setParity(QSerialPort::OddParity); break;
        case 'M': port_.setParity(QSerialPort::MarkParity); break;
        case 'S': port_.setParity(QSerialPort::SpaceParity); break;
        default: port_.setParity(QSerialPort::NoParity); break;
        }
        port_.setFlowControl(s.hardwareFlow ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
        // The bytes may be reported in parts: of 1000, a report of 600 leaves 400 and the next 400
        // ends the transfer. Each report restarts the stall timer, so a slow plotter has no limit
        // on the total time.
        connect(&port_, &QSerialPort::bytesWritten, this, [this](qint64 n) {
            left_ -= n;
            stall_.start();
            if (left_ <= 0) finish(QString());
        });
        connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
            if (e != QSerialPort::NoError) finish(port_.errorString());
        });
        // A plotter that takes nothing for a minute (switched off, no handshake) ends the transfer.
        stall_.setSingleShot(true);
        stall_.setInterval(60000);
        connect(&stall_, &QTimer::timeout, this, [this] { finish(QStringLiteral("timeout")); });
    }
    void start()
    {
        if (!port_.open(QIODevice::WriteOnly)) {
            finish(port_.errorString());
            return;
        }
        left_ = data_.size();
        // With nothing to write, bytesWritten would not come and the transfer would end only by
        // timeout; an empty file therefore succeeds at once.
        if (left_ == 0) {
            finish(QString());
            return;
        }
        stall_.start();
        // This only queues the bytes. The port sends them from the event loop, so success is
        // decided in the bytesWritten handler.
        if (port_.write(data_) < 0) finish(port_.errorString());
    }

private:
    void finish(const QString& error)
    {
        // A failed open is reported both by the error signal and by start, and closing may raise
        // further signals. The flag lets only the first result through, so done runs once.
        if (finished_) return;
        finished_ = true;
        stall_.stop();
        if (port_.isOpen()) port_.close();
        auto done = done_;
        // finish can run inside a signal of port_ or stall_, both members, so deleting the object
        // at once would destroy the sender in the middle of its signal.
        deleteLater();
        if (done) done(error);
    }
    QSerialPort port_;
    QByteArray data_;
    qint64 left_ = 0;
    QTimer stall_;
    bool finished_ = false;
    std::function<void(const QString&)> done_;
};

} // namespace

// done may be empty. It can run before this function returns, as for an unreadable file or an
// unknown port, or later from the event loop, so a caller must be ready for both.
void SendPlotFile(const std::string& path, const std::string& port, std::function<void(const QString& error)> done)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) {
        if (done) done(f.errorString());
        return;
    }
    QByteArray data = f.readAll();
    f.close();
    const std::string device = plot::PortDevicePath(port, plot::ReadPortSettingLines(state::Program.GeneralPath()));
    if (device.empty()) {
        if (done) done(QStringLiteral("unknown port ") + U(port));
        return;
    }
    const plot::PortTarget target = plot::PortTargetOf(device);
    // This test has to come before the writing below, because opening a missing path for appending
    // would create a plain file there.
    if (target == plot::PortTarget::None) {
        if (done) done(U(device) + ": " + QString::fromLocal8Bit(std::strerror(ENOENT)));
        return;
    }
    // A serial port's device takes the plotter's serial settings; a port mapped to a file gets the bytes as they are.
    if (plot::IsSerialPort(port) && target == plot::PortTarget::Device) {
        // The defaults go in first so that settings exist even when the configuration file is
        // missing.
        shell::PlotterConfig cfg;
        cfg.setDefaults();
        int16_t ok = 0;
        shell::ReadPlotterConfig(state::Program.GeneralDirName, cfg, ok);
        auto* t = new SerialTransfer(std::move(data), QString::fromStdString(device),
                                     plot::ParseSerialSettings(cfg.PlotterPortSettings), std::move(done));
        t->start();
        return;
    }
    // A parallel port, a port mapped to a file or any device file: written on a thread of its own, the result reported on the window's.
    QObject* receiver = qApp;
    // The thread outlives this call, so it gets its own data, device name and callback. The lambda
    // is mutable because done is moved on again into the queued call, which runs on the
    // application object's thread.
    QThread* thread = QThread::create([data = std::move(data), device, done = std::move(done), receiver]() mutable {
        QFile out(QString::fromStdString(device));
        // Stays empty on success. A short write counts as a failure, and the flush is checked too
        // because QFile buffers and a device error may first show there.
        QString error;
        if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
            error = out.errorString();
        else if (out.write(data) != data.size() || !out.flush())
            error = out.errorString();
        out.close();
        QMetaObject::invokeMethod(receiver, [done = std::move(done), error] {
            if (done) done(error);
        }, Qt::QueuedConnection);
    });
    // Connected before the start, so that even a thread that ends at once still gets its object
    // deleted.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace plot::forms
