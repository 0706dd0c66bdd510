#pragma once
// Scenario text on screen: the bytes of a scenario are Windows-1251.

#include <string>
#include <string_view>

namespace scenario {

// The UTF-8 text of Windows-1251 bytes. A byte that the code page leaves undefined (0x98)
// becomes U+FFFD.
std::string Cp1251ToUtf8(std::string_view bytes);

}  // namespace scenario
