#pragma once

#include <string>
#include <string_view>

namespace scenario {

// A failure's message as it is shown: a message that ends in a letter, a digit or any other
// character above "." gets a full stop; an empty one stays empty.
std::string WithFullStop(std::string_view message);

}  // namespace scenario
