#include "scenario/pattern_set.hpp"

#include <algorithm>
#include <bit>
#include <optional>
#include <stdexcept>
#include <utility>

namespace scenario {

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

PatternSet::Mask PatternSet::Find(std::string_view line, std::uint32_t* starts) const {
    Mask found = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const std::uint8_t slotNumber = slotOf_[static_cast<unsigned char>(line[at])];
        if (slotNumber == 0) {
            continue;
        }
        const Mask candidates = Candidates(slots_[slotNumber - 1], line, at) & ~found;
        if (candidates != 0) {
            found |= MatchesAt(line, at, candidates, starts);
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
PatternSet::Mask PatternSet::MatchesAt(std::string_view line, std::size_t at, Mask candidates,
                                       std::uint32_t* starts) const {
    Mask found = 0;
    for (; candidates != 0; candidates &= candidates - 1) {
        const int index = std::countr_zero(candidates);
        const Pattern& pattern = patterns_[static_cast<std::size_t>(index)];
        if (pattern.anchor <= at && StandsAt(line, at - pattern.anchor, pattern.text)) {
            found |= Mask{1} << index;
            if (starts != nullptr) {
                starts[index] = static_cast<std::uint32_t>(at - pattern.anchor);
            }
        }
    }
    return found;
}

}  // namespace scenario
