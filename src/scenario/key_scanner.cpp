#include "scenario/key_scanner.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace scenario {

namespace {

// Bytes that the normalised line or the reader drops, and that may therefore stand inside a key.
bool IsSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string ReversedName(std::string_view pattern) {
    const std::size_t equals = pattern.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        throw std::invalid_argument("a key pattern needs a name and an \"=\"");
    }
    std::string name;
    for (const char c : pattern.substr(0, equals)) {
        if (c != ' ' && c != '\t') {
            name += c;
        }
    }
    return {name.rbegin(), name.rend()};
}

}  // namespace

KeyScanner::KeyScanner(std::span<const std::string_view> patterns) {
    for (const std::string_view pattern : patterns) {
        std::string name = ReversedName(pattern);
        if (std::find(reversedNames_.begin(), reversedNames_.end(), name) == reversedNames_.end()) {
            reversedNames_.push_back(std::move(name));
        }
    }
    if (reversedNames_.size() > 32) {
        throw std::invalid_argument("a key scanner takes at most 32 names");
    }
    for (std::size_t index = 0; index < reversedNames_.size(); ++index) {
        const auto last = static_cast<unsigned char>(reversedNames_[index].front());
        namesEndingIn_[last] |= std::uint32_t{1} << index;
    }
}

// Walks back from the "=" over skipped bytes; the LF before the line, or the start of stored,
// ends every walk, since neither is skipped nor part of a name.
bool KeyScanner::NameEndsAt(std::string_view stored, std::size_t equals) const {
    std::size_t at = equals;
    while (at > 0 && IsSkipped(stored[at - 1])) {
        --at;
    }
    if (at == 0) {
        return false;
    }
    const std::size_t nameEnd = at;
    for (std::uint32_t names = namesEndingIn_[static_cast<unsigned char>(stored[at - 1])];
         names != 0; names &= names - 1) {
        const std::string& name = reversedNames_[static_cast<std::size_t>(std::countr_zero(names))];
        std::size_t matched = 0;
        for (at = nameEnd; at > 0 && matched < name.size(); --at) {
            if (stored[at - 1] == name[matched]) {
                ++matched;
            } else if (!IsSkipped(stored[at - 1])) {
                break;
            }
        }
        if (matched == name.size()) {
            return true;
        }
    }
    return false;
}

std::optional<std::string_view> KeyScanner::NextLine(std::string_view stored,
                                                     std::size_t& from) const {
    while (from < stored.size()) {
        const auto* equals =
            static_cast<const char*>(std::memchr(stored.data() + from, '=', stored.size() - from));
        if (equals == nullptr) {
            break;
        }
        const auto at = static_cast<std::size_t>(equals - stored.data());
        if (!NameEndsAt(stored, at)) {
            from = at + 1;
            continue;
        }
        const std::size_t lineStart = stored.rfind('\n', at) + 1;
        const std::size_t lineEnd = std::min(stored.find('\n', at), stored.size());
        from = lineEnd + 1;
        return stored.substr(lineStart, lineEnd - lineStart);
    }
    from = stored.size();
    return std::nullopt;
}

}  // namespace scenario
