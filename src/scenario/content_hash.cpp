/*
 * Mixes the input in stripes of 32 bytes into four running lanes and holds back in pending_ what
 * does not fill a stripe. Value combines the lanes, the total length and the held bytes without
 * changing any of them, so Add may go on after it. HashText and ParseHashText carry the finished
 * value to text and back.
 */
#include "scenario/content_hash.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace scenario {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the hash reads its words in little-endian order");

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5ULL;

constexpr int kHashDigits = 16;

std::uint64_t Word64(const char* bytes) {
    std::uint64_t word = 0;
    // Copied rather than read through a cast pointer, since the bytes may start at any address.
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Widened to 64 bits, so that the product in WithTail keeps its upper half.
std::uint64_t Word32(const char* bytes) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
    return std::rotl(lane + word * kPrime2, 31) * kPrime1;
}

std::uint64_t MergeLane(std::uint64_t hash, std::uint64_t lane) {
    return (hash ^ Round(0, lane)) * kPrime1 + kPrime4;
}

// The lanes folded into one value; only for 32 bytes and more.
std::uint64_t FoldedLanes(const std::array<std::uint64_t, 4>& lanes) {
    std::uint64_t hash = std::rotl(lanes[0], 1) + std::rotl(lanes[1], 7) + std::rotl(lanes[2], 12) +
                         std::rotl(lanes[3], 18);
    for (const std::uint64_t lane : lanes) {
        hash = MergeLane(hash, lane);
    }
    return hash;
}

// Mixes in the last bytes, fewer than a stripe: eight at a time, then four, then one by one.
std::uint64_t WithTail(std::uint64_t hash, const char* tail, std::size_t size) {
    // A tail of 15 bytes goes as one word of eight, one of four and three single bytes.
    for (; size >= 8; tail += 8, size -= 8) {
        hash = std::rotl(hash ^ Round(0, Word64(tail)), 27) * kPrime1 + kPrime4;
    }
    if (size >= 4) {
        hash = std::rotl(hash ^ Word32(tail) * kPrime1, 23) * kPrime2 + kPrime3;
        tail += 4;
        size -= 4;
    }
    for (; size > 0; ++tail, --size) {
        // Without the cast a byte from 0x80 up would be sign-extended where char is signed, and
        // the hash would differ between platforms.
        hash = std::rotl(hash ^ static_cast<unsigned char>(*tail) * kPrime5, 11) * kPrime1;
    }
    return hash;
}

// Multiplying carries bits only upwards; the right shifts bring the high ones back down, so that
// the low digits depend on them too.
std::uint64_t Avalanche(std::uint64_t hash) {
    hash = (hash ^ (hash >> 33)) * kPrime2;
    hash = (hash ^ (hash >> 29)) * kPrime3;
    return hash ^ (hash >> 32);
}

int HexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    return digit >= 'a' && digit <= 'f' ? digit - 'a' + 10 : -1;
}

}  // namespace

ContentHash::ContentHash() : lanes_{kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1} {}

void ContentHash::TakeStripe(const char* stripe) {
    for (std::size_t lane = 0; lane < lanes_.size(); ++lane) {
        lanes_[lane] = Round(lanes_[lane], Word64(stripe + 8 * lane));
    }
}

void ContentHash::Add(std::string_view bytes) {
    length_ += bytes.size();
    if (pendingSize_ > 0) {
        // With 20 bytes pending and 50 coming, 12 complete the stripe, the loop below takes 32
        // straight from the input and 6 stay pending.
        const std::size_t taken = std::min(kStripe - pendingSize_, bytes.size());
        std::memcpy(pending_.data() + pendingSize_, bytes.data(), taken);
        pendingSize_ += taken;
        bytes.remove_prefix(taken);
        // The input is used up here; going on would set pendingSize_ to 0 and lose the held bytes.
        if (pendingSize_ < kStripe) {
            return;
        }
        TakeStripe(pending_.data());
        pendingSize_ = 0;
    }
    for (; bytes.size() >= kStripe; bytes.remove_prefix(kStripe)) {
        TakeStripe(bytes.data());
    }
    std::memcpy(pending_.data(), bytes.data(), bytes.size());
    pendingSize_ = bytes.size();
}

std::uint64_t ContentHash::Value() const {
    // Below 32 bytes no stripe has reached the lanes, so they hold only their starting values and
    // are left out.
    const std::uint64_t start = length_ >= kStripe ? FoldedLanes(lanes_) : kPrime5;
    return Avalanche(WithTail(start + length_, pending_.data(), pendingSize_));
}

std::string HashText(std::uint64_t hash) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text(kHashDigits, '0');
    // The lowest four bits are the last digit, so the text fills from its end; small values keep
    // their leading zeros.
    for (int digit = kHashDigits - 1; digit >= 0; --digit, hash >>= 4) {
        text[static_cast<std::size_t>(digit)] = kDigits[hash & 0xf];
    }
    return text;
}

std::optional<std::uint64_t> ParseHashText(std::string_view text) {
    // Exactly 16 digits fill 64 bits, so the shifts below push none out.
    if (text.size() != kHashDigits) {
        return std::nullopt;
    }
    std::uint64_t hash = 0;
    for (const char digit : text) {
        const int value = HexDigitValue(digit);
        if (value < 0) {
            return std::nullopt;
        }
        hash = hash << 4 | static_cast<std::uint64_t>(value);
    }
    return hash;
}

}  // namespace scenario
