/*
 * Picks the font family once, the installed Tahoma before Wine's file, and builds a fresh QFont
 * from it on each call.
 */
#include "app/window_font.hpp"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace app {

namespace {

const QString kTahoma = QStringLiteral("Tahoma");
const QString kWineTahomaFile = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");

QString LoadedWineTahoma() {
    const int id = QFontDatabase::addApplicationFont(kWineTahomaFile);
    // A file that fails to load gives the id -1, which has no families, so the plain name is used.
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? kTahoma : families.front();
}

QString TahomaFamily() {
    if (QFontDatabase::families().contains(kTahoma) || !QFile::exists(kWineTahomaFile)) {
        return kTahoma;
    }
    return LoadedWineTahoma();
}

}  // namespace

QFont WindowFont() {
    // Looked up at the first call because Qt's font database needs the application object to
    // exist.
    static const QString family = TahomaFamily();
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

}  // namespace app
