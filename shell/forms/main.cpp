// VELQO: starts the application and shows the main window.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include "shell/Globals.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Created once app exists and released after the event loop returns, while app and the window
    // are still alive, so Qt is up for its whole life.
    BaseClsObject = CreateBaseCls();
    QApplication::setApplicationName("VELQO");
    QMainWindow window;
    window.setWindowTitle("VELQO");
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(1024, 700);
    window.show();
    int code = QApplication::exec();
    BaseClsObject.reset();
    return code;
}
