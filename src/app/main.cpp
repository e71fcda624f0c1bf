// kalvo: the building department's record program.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kalvo");
    QLabel window(QObject::tr("Kalvo"));
    window.show();
    return app.exec();
}
