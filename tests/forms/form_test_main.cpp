// Form tests need one QApplication for the whole run; the offscreen platform keeps them headless, on a screen of
// 1280 x 800, the smallest the program's windows are made for. Every window a test shows is checked against that
// work area (tests/forms/window_checks.h): a test that showed one that does not fit fails.
#include "tests/engine/qt_runtime_folder.h"
#include "tests/forms/window_checks.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

namespace {

class WindowFitReport : public ::testing::EmptyTestEventListener {
public:
    WindowFitReport(wincheck::FitWatcher& watcher, bool& failed) : watcher_(watcher), failed_(failed) {}
    void OnTestStart(const ::testing::TestInfo&) override
    {
        watcher_.seen.clear();
        watcher_.problems.clear();
    }
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        if (watcher_.problems.isEmpty()) return;
        failed_ = true;
        std::cout << "[  FAILED  ] " << test.test_suite_name() << "." << test.name()
                  << ": windows that do not fit a 1280 x 800 work area:\n  "
                  << watcher_.problems.join(QStringLiteral("\n  ")).toStdString() << std::endl;
    }

private:
    wincheck::FitWatcher& watcher_;
    bool& failed_;
};

} // namespace

int main(int argc, char** argv)
{
    testsupport::QtRuntimeFolder runtimeFolder;
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((platform.isEmpty() || platform == "offscreen") && !runtimeFolder.path().empty()) {
        const std::string config = runtimeFolder.path() + "/screen-1280x800.json";
        std::ofstream(config) << R"({"screens": [{"name": "work", "x": 0, "y": 0, "width": 1280, "height": 800,)"
                                 R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        platform = QByteArray("offscreen:configfile=") + QByteArray::fromStdString(config);
    }
    qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    wincheck::FitWatcher windows;
    bool windowsDidNotFit = false;
    ::testing::UnitTest::GetInstance()->listeners().Append(new WindowFitReport(windows, windowsDidNotFit));
    const int result = RUN_ALL_TESTS();
    return result != 0 || windowsDidNotFit ? 1 : 0;
}

// See tests/engine/sanitizer_options.cpp.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
