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

// The text on screen for a name of the game without its prefix: "CIVILIZATION_CELT" with the
// prefix "CIVILIZATION_" reads as "CELT".
QString ShortName(std::string_view bytes, std::string_view prefix);

}  // namespace app
