// Kestrova: designs and prints the paper inserts of CD cases and the labels of the discs.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("Kestrova");
    w.show();
    return app.exec();
}
