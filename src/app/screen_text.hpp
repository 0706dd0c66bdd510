#pragma once
// Scenario bytes on screen and back: the window shows them as Windows-1251 text.

#include <QString>
#include <string>
#include <string_view>

namespace app {

// The text on screen for scenario bytes.
QString ScreenText(std::string_view bytes);

// The Windows-1251 bytes of a text typed on screen; a character that the code page lacks
// becomes "?".
std::string ScenarioBytes(const QString& text);

}  // namespace app
