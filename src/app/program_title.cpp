/*
 * Works on the path's text alone; a name starting with "." gives an empty title.
 */
#include "app/program_title.hpp"

#include <QFileInfo>

namespace app {

QString ProgramTitle(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName().section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

}  // namespace app
