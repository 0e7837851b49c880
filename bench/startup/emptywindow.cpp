// The floor for a start: a Qt program that shows one empty window of the editor's size and waits.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(615, 454);
    window.show();
    return app.exec();
}
