#pragma once

#include <QFont>

namespace app {

// Tahoma at a character height of 11 pixels. Where the system lacks Tahoma, the copy that comes
// with Wine's fonts is loaded; failing that, the closest sans font stands in.
QFont WindowFont();

}  // namespace app
