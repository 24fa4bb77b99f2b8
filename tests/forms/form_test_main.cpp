// Form tests need one QApplication for the whole run; the offscreen platform keeps them headless.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// See tests/engine/sanitizer_options.cpp.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
