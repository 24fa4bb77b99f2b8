// VELQO: starts the application and shows the main window.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("VELQO");
    QMainWindow window;
    window.setWindowTitle("VELQO");
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(1024, 700);
    window.show();
    return QApplication::exec();
}
