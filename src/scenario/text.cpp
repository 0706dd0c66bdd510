#include "scenario/text.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

namespace scenario {

std::size_t TextPos(std::string_view line, std::string_view pattern) {
    if (pattern.empty()) {
        return 0;
    }
    const std::size_t found = line.find(pattern);
    return found == std::string_view::npos ? 0 : found + 1;
}

namespace {

// border[i]: the length of the longest proper prefix of pattern that is also a suffix of its
// first i + 1 bytes.
std::vector<std::uint32_t> Borders(std::string_view pattern) {
    std::vector<std::uint32_t> border(pattern.size(), 0);
    std::uint32_t length = 0;
    for (std::size_t i = 1; i < pattern.size(); ++i) {
        while (length > 0 && pattern[i] != pattern[length]) {
            length = border[length - 1];
        }
        if (pattern[i] == pattern[length]) {
            ++length;
        }
        border[i] = length;
    }
    return border;
}

}  // namespace

// The kept bytes form a stack, each with the length of the pattern prefix that the kept text
// ends with up to it. A complete match is popped at once and matching goes on from the state
// of the byte below it, so an occurrence that the removal joins is found without searching
// again: the result is that of removing the first occurrence and searching from the start
// until none is left, in time linear in the line's length. Patterns are key texts, far
// shorter than 4 GiB.
std::string RemoveAll(std::string_view line, std::string_view pattern) {
    if (pattern.empty() || line.find(pattern) == std::string_view::npos) {
        return std::string(line);
    }
    const std::vector<std::uint32_t> border = Borders(pattern);
    const auto complete = static_cast<std::uint32_t>(pattern.size());
    std::string kept;
    kept.reserve(line.size());
    std::vector<std::uint32_t> matched;
    matched.reserve(line.size());
    for (const char c : line) {
        std::uint32_t state = matched.empty() ? 0 : matched.back();
        while (state > 0 && pattern[state] != c) {
            state = border[state - 1];
        }
        if (pattern[state] == c) {
            ++state;
        }
        kept.push_back(c);
        matched.push_back(state);
        if (state == complete) {
            kept.resize(kept.size() - complete);
            matched.resize(matched.size() - complete);
        }
    }
    return kept;
}

std::string Normalised(std::string_view line) {
    std::string result;
    result.reserve(line.size());
    std::copy_if(line.begin(), line.end(), std::back_inserter(result),
                 [](char c) { return c != ' ' && c != '\t'; });
    return result;
}

namespace {

[[noreturn]] void ThrowNotInteger(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::optional<unsigned> DigitValue(char c, unsigned base) {
    unsigned value = 0;
    if (c >= '0' && c <= '9') {
        value = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
        value = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
        value = static_cast<unsigned>(c - 'A' + 10);
    } else {
        return std::nullopt;
    }
    if (value >= base) {
        return std::nullopt;
    }
    return value;
}

// Length of a hexadecimal prefix at the start of digits: "$", "x", "X", "0x" or "0X"; 0 if none.
std::size_t HexPrefixLength(std::string_view digits) {
    if (!digits.empty() && (digits[0] == '$' || digits[0] == 'x' || digits[0] == 'X')) {
        return 1;
    }
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        return 2;
    }
    return 0;
}

// The magnitude of the digits, or nothing when a digit is out of base or the value is too large.
std::optional<std::uint64_t> Magnitude(std::string_view digits, unsigned base,
                                       std::uint64_t limit) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : digits) {
        const auto digit = DigitValue(c, base);
        if (!digit) {
            return std::nullopt;
        }
        value = value * base + *digit;
        if (value > limit) {
            return std::nullopt;
        }
    }
    return value;
}

}  // namespace

std::int32_t ParseInteger(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    const bool negative = !rest.empty() && rest.front() == '-';
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        rest.remove_prefix(1);
    }
    const std::size_t prefix = HexPrefixLength(rest);
    if (prefix > 0) {
        const auto pattern = Magnitude(rest.substr(prefix), 16, 0xFFFFFFFFu);
        if (!pattern) {
            ThrowNotInteger(text);
        }
        const std::uint32_t bits = static_cast<std::uint32_t>(*pattern);
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    const auto magnitude = Magnitude(rest, 10, limit);
    if (!magnitude) {
        ThrowNotInteger(text);
    }
    const auto value = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::string IntegerText(std::int32_t n) {
    return std::to_string(n);
}

namespace {

std::size_t AnchorOf(std::string_view pattern, std::string_view anchors) {
    for (const char anchor : anchors) {
        const std::size_t at = pattern.find(anchor);
        if (at != std::string_view::npos) {
            return at;
        }
    }
    return 0;
}

}  // namespace

PatternSet::PatternSet(std::span<const std::string_view> patterns, std::string_view anchors) {
    if (patterns.size() > 64) {
        throw std::invalid_argument("a pattern set holds at most 64 patterns");
    }
    for (const std::string_view text : patterns) {
        if (text.empty()) {
            throw std::invalid_argument("a pattern set holds no empty pattern");
        }
        patterns_.push_back({text, AnchorOf(text, anchors)});
        AddToSlot(patterns_.size() - 1);
    }
    for (AnchorSlot& slot : slots_) {
        ChooseProbes(slot);
    }
}

void PatternSet::AddToSlot(std::size_t index) {
    const Pattern& pattern = patterns_[index];
    const auto anchorByte = static_cast<unsigned char>(pattern.text[pattern.anchor]);
    if (slotOf_[anchorByte] == 0) {
        slots_.emplace_back();
        slotOf_[anchorByte] = static_cast<std::uint8_t>(slots_.size());
    }
    slots_[slotOf_[anchorByte] - 1].patterns |= Mask{1} << index;
}

namespace {

// The byte of pattern at distance from its anchor, if the pattern reaches that far.
std::optional<unsigned char> ByteAtDistance(std::string_view pattern, std::size_t anchor,
                                            int distance) {
    const auto at = static_cast<std::ptrdiff_t>(anchor) + distance;
    if (at < 0 || at >= static_cast<std::ptrdiff_t>(pattern.size())) {
        return std::nullopt;
    }
    return static_cast<unsigned char>(pattern[static_cast<std::size_t>(at)]);
}

// The distances from the anchor that probes may look at.
constexpr int kProbeReach = 8;

}  // namespace

namespace {

// The patterns of a slot, and which pairs of them the probes chosen so far leave together.
class ProbeChoice {
  public:
    ProbeChoice(std::vector<std::string_view> texts, std::vector<std::size_t> anchors)
        : texts_(std::move(texts)),
          anchors_(std::move(anchors)),
          together_(texts_.size() * texts_.size(), true) {}

    std::optional<unsigned char> ByteOf(std::size_t i, int distance) const {
        return ByteAtDistance(texts_[i], anchors_[i], distance);
    }

    // The distance at which a probe tells apart the most pairs still together. At the anchor
    // itself all patterns of a slot have the same byte.
    int Best() const {
        int best = -1;
        std::size_t bestSplit = 0;
        for (int distance = -kProbeReach; distance <= kProbeReach; ++distance) {
            const std::size_t split = Split(distance);
            if (split > bestSplit) {
                best = distance;
                bestSplit = split;
            }
        }
        return best;
    }

    // Pairs that a probe at distance tells apart are together no more.
    void Choose(int distance) {
        const std::size_t n = texts_.size();
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                together_[i * n + j] = together_[i * n + j] && !Apart(i, j, distance);
            }
        }
    }

  private:
    bool Apart(std::size_t i, std::size_t j, int distance) const {
        const auto a = ByteOf(i, distance);
        const auto b = ByteOf(j, distance);
        return a && b && *a != *b;
    }

    std::size_t Split(int distance) const {
        const std::size_t n = texts_.size();
        std::size_t split = 0;
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                split += together_[i * n + j] && Apart(i, j, distance) ? 1 : 0;
            }
        }
        return split;
    }

    std::vector<std::string_view> texts_;
    std::vector<std::size_t> anchors_;
    std::vector<bool> together_;
};

}  // namespace

// Each probe is put where it tells apart the most pairs of the slot's patterns that the probes
// before it left together.
void PatternSet::ChooseProbes(AnchorSlot& slot) const {
    std::vector<std::size_t> members;
    std::vector<std::string_view> texts;
    std::vector<std::size_t> anchors;
    for (Mask rest = slot.patterns; rest != 0; rest &= rest - 1) {
        const auto index = static_cast<std::size_t>(std::countr_zero(rest));
        members.push_back(index);
        texts.push_back(patterns_[index].text);
        anchors.push_back(patterns_[index].anchor);
    }
    ProbeChoice choice(std::move(texts), std::move(anchors));
    for (std::size_t probe = 0; probe < kProbes; ++probe) {
        const int distance = choice.Best();
        choice.Choose(distance);
        slot.distance[probe] = distance;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const Mask bit = Mask{1} << members[i];
            if (const auto byte = choice.ByteOf(i, distance)) {
                slot.possibleWith[probe][*byte] |= bit;
            } else {
                slot.notReaching[probe] |= bit;
                for (Mask& possible : slot.possibleWith[probe]) {
                    possible |= bit;
                }
            }
        }
    }
}

PatternSet::Mask PatternSet::Find(std::string_view line) const {
    Mask found = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const std::uint8_t slotNumber = slotOf_[static_cast<unsigned char>(line[at])];
        if (slotNumber == 0) {
            continue;
        }
        const Mask candidates = Candidates(slots_[slotNumber - 1], line, at) & ~found;
        if (candidates != 0) {
            found |= MatchesAt(line, at, candidates);
        }
    }
    return found;
}

// The slot's patterns that the bytes at its probes around the anchor at leave possible.
PatternSet::Mask PatternSet::Candidates(const AnchorSlot& slot, std::string_view line,
                                        std::size_t at) const {
    Mask candidates = slot.patterns;
    for (std::size_t probe = 0; probe < kProbes; ++probe) {
        const auto position = static_cast<std::ptrdiff_t>(at) + slot.distance[probe];
        if (position >= 0 && position < static_cast<std::ptrdiff_t>(line.size())) {
            candidates &= slot.possibleWith[probe][static_cast<unsigned char>(line[position])];
        } else {
            candidates &= slot.notReaching[probe];
        }
    }
    return candidates;
}

namespace {

// Whether pattern stands in line at start. Its first and last bytes, which differ between most
// patterns sharing an anchor, are compared first.
bool StandsAt(std::string_view line, std::size_t start, std::string_view pattern) {
    if (line.size() - start < pattern.size() || line[start] != pattern.front() ||
        line[start + pattern.size() - 1] != pattern.back()) {
        return false;
    }
    for (std::size_t i = 1; i + 1 < pattern.size(); ++i) {
        if (line[start + i] != pattern[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The candidates, anchored at the byte at, that stand in line around it.
PatternSet::Mask PatternSet::MatchesAt(std::string_view line, std::size_t at,
                                       Mask candidates) const {
    Mask found = 0;
    for (; candidates != 0; candidates &= candidates - 1) {
        const int index = std::countr_zero(candidates);
        const Pattern& pattern = patterns_[static_cast<std::size_t>(index)];
        if (pattern.anchor <= at && StandsAt(line, at - pattern.anchor, pattern.text)) {
            found |= Mask{1} << index;
        }
    }
    return found;
}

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
