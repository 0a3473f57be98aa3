// Saves a picture of the whole X screen ($DISPLAY) as PNG, optionally scaled to a width:
// zeth_screengrab OUT.png [WIDTH]. Used by the screenshot script and the host's tests.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUT.png [WIDTH]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication Application(argc, argv);
    QScreen* Screen = QGuiApplication::primaryScreen();
    if (Screen == nullptr) return 1;
    QImage Picture = Screen->grabWindow(0).toImage();
    if (argc == 3) {
        const int Width = QByteArray(argv[2]).toInt();
        if (Width > 0) Picture = Picture.scaledToWidth(Width, Qt::SmoothTransformation);
    }
    return Picture.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
