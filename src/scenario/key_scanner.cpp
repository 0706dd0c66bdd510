#include "scenario/key_scanner.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "scenario/byte_search.hpp"

namespace scenario {

namespace {

// Bytes that the normalised line or the reader drops, and that may therefore stand inside a key.
bool IsSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The bytes that a pair scanner tests at once: in a loop of this fixed length over plain bytes
// the compiler tests many bytes in one instruction.
constexpr std::size_t kChunk = 64;

// Whether, in the chunk of kChunk bytes after the byte at before, a byte second follows a byte
// first or a CR.
// The tests are bytes, so that the compiler keeps them in byte lanes.
bool ChunkMayHoldPair(const unsigned char* before, unsigned char first, unsigned char second) {
    unsigned char found = 0;
    for (std::size_t i = 0; i < kChunk; ++i) {
        const auto isSecond = static_cast<unsigned char>(before[i + 1] == second);
        const auto isFirst =
            static_cast<unsigned char>(static_cast<unsigned char>(before[i] == first) |
                                       static_cast<unsigned char>(before[i] == '\r'));
        found = static_cast<unsigned char>(found | (isSecond & isFirst));
    }
    return found != 0;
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
    for (unsigned beforeLast = 0; beforeLast < 256; ++beforeLast) {
        for (unsigned last = 0; last < 256; ++last) {
            mayEndIn_[beforeLast * 256 + last] =
                IsSkipped(static_cast<char>(last)) ||
                (namesEndingIn_[last] != 0 && IsSkipped(static_cast<char>(beforeLast)));
        }
    }
    for (const std::string& name : reversedNames_) {
        const auto last = static_cast<unsigned char>(name[0]);
        for (unsigned beforeLast = 0; beforeLast < 256; ++beforeLast) {
            if (name.size() == 1 || static_cast<unsigned char>(name[1]) == beforeLast) {
                mayEndIn_[beforeLast * 256 + last] = true;
            }
        }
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
        const char* const end = stored.data() + stored.size();
        const char* const equals = FindByte(stored.data() + from, end, '=');
        if (equals == end) {
            break;
        }
        const auto at = static_cast<std::size_t>(equals - stored.data());
        if ((at >= 2 && !MayEndName(stored[at - 2], stored[at - 1])) || !NameEndsAt(stored, at)) {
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

PairScanner::PairScanner(std::string_view pair) {
    if (pair.size() != 2 || pair.find_first_of("\r\n") != std::string_view::npos) {
        throw std::invalid_argument("a pair scanner takes two bytes other than CR and LF");
    }
    first_ = pair[0];
    second_ = pair[1];
}

bool PairScanner::PairEndsAt(std::string_view stored, std::size_t at) const {
    return stored[at] == second_ && (stored[at - 1] == first_ || stored[at - 1] == '\r');
}

// Chunks without the pair are passed over whole; a line found is passed over from its pair on.
void PairScanner::FindLines(std::string_view stored, std::vector<std::size_t>& lines) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(stored.data());
    const auto first = static_cast<unsigned char>(first_);
    const auto second = static_cast<unsigned char>(second_);
    std::size_t at = 1;
    while (at < stored.size()) {
        if (at + kChunk <= stored.size() && !ChunkMayHoldPair(bytes + at - 1, first, second)) {
            at += kChunk;
            continue;
        }
        const std::size_t end = std::min(at + kChunk, stored.size());
        while (at < end && !PairEndsAt(stored, at)) {
            ++at;
        }
        if (at == end) {
            continue;
        }
        lines.push_back(stored.rfind('\n', at) + 1);
        at = std::min(stored.find('\n', at), stored.size()) + 2;
    }
}

}  // namespace scenario
