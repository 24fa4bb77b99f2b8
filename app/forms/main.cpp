// VELQO: starts the application and shows the main window; the program ends when the main window has closed.
#include "app/forms/MdiQEZ.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("VELQO");
    int code = 0;
    {
        app::forms::MdiQEZ window;
        window.show();
        code = QApplication::exec();
    }
    return code;
}
