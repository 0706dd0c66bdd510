/*
 * Builds JSON text from the inside out by plain concatenation: scalars become finished text first,
 * then arrays and objects join such texts with commas between their brackets. Strings and object
 * keys are escaped here, while elements and member values go in exactly as given.
 */
#include "cli/json.hpp"

namespace cli {

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

// The escape of a byte that may not stand in a JSON string as it is; empty for any other byte.
std::string EscapeOf(char c) {
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\b':
            return "\\b";
        case '\f':
            return "\\f";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            break;
    }
    // Plain char may be signed: without the cast, a UTF-8 byte such as 0xC3 could be negative,
    // pass for a control character and index kHexDigits out of range.
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20) {
        return {};
    }
    return std::string("\\u00") + kHexDigits[code >> 4] + kHexDigits[code & 0x0F];
}

std::string Joined(const std::vector<std::string>& parts, char open, char close) {
    std::string text(1, open);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += parts[i];
    }
    text += close;
    return text;
}

}  // namespace

std::string JsonString(std::string_view utf8) {
    std::string text = "\"";
    for (const char c : utf8) {
        const std::string escape = EscapeOf(c);
        if (escape.empty()) {
            text += c;
        } else {
            text += escape;
        }
    }
    text += '"';
    return text;
}

std::string JsonInteger(std::int32_t n) {
    return std::to_string(n);
}

std::string JsonInteger(std::int64_t n) {
    return std::to_string(n);
}

std::string JsonBoolean(bool value) {
    return value ? "true" : "false";
}

std::string JsonNull() {
    return "null";
}

std::string JsonArray(const std::vector<std::string>& elements) {
    return Joined(elements, '[', ']');
}

std::string JsonObject(const std::vector<JsonMember>& members) {
    std::vector<std::string> parts;
    parts.reserve(members.size());
    for (const auto& [key, value] : members) {
        // Only the key is quoted; quoting value too would turn a number or a nested object into a
        // string.
        parts.push_back(JsonString(key) + ':' + value);
    }
    return Joined(parts, '{', '}');
}

}  // namespace cli
