// Saves the screen of the X server named by DISPLAY, or the part of it given, as a PNG file.
// Usage: screen_shot FILE [LEFT TOP WIDTH HEIGHT]

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 2 && argc != 6) {
        return 2;
    }
    int box[4] = {0, 0, -1, -1};
    for (int i = 0; argc == 6 && i < 4; ++i) {
        box[i] = QString::fromLocal8Bit(argv[i + 2]).toInt();
    }
    const QPixmap screen =
        QGuiApplication::primaryScreen()->grabWindow(0, box[0], box[1], box[2], box[3]);
    return screen.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
