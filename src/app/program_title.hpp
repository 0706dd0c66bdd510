#pragma once

#include <QString>

namespace app {

// The program's title, from the file name of its executable: the name without its folder, cut
// before its first ".", every character after the first in lower case ("MapTOOL.old.exe" gives
// "Maptool"). It captions the failure display and labels the task-bar button.
QString ProgramTitle(const QString& executablePath);

}  // namespace app
