#pragma once
// JSON texts built from their parts. Every function returns finished JSON; arrays and objects
// take finished JSON for their elements and values.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cli {

// A JSON string holding utf8: quotes, backslashes and control characters escaped, every
// other byte unchanged.
std::string JsonString(std::string_view utf8);

std::string JsonInteger(std::int32_t n);
std::string JsonInteger(std::int64_t n);
std::string JsonBoolean(bool value);
std::string JsonNull();

std::string JsonArray(const std::vector<std::string>& elements);

// Members keep the order given.
using JsonMember = std::pair<std::string_view, std::string>;
std::string JsonObject(const std::vector<JsonMember>& members);

}  // namespace cli
