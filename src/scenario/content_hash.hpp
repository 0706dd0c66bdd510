#pragma once
// A 64-bit hash of a file's bytes (the XXH64 algorithm, seed 0), taken as the bytes stream past:
// the same bytes give the same value however they are split. It tells whether a file still holds
// exactly what the program once wrote to it, not whether anybody tampered with it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace scenario {

class ContentHash {
  public:
    ContentHash();
    // Takes the next bytes of the file.
    void Add(std::string_view bytes);
    // The hash of every byte taken so far.
    std::uint64_t Value() const;

  private:
    static constexpr std::size_t kStripe = 32;

    void TakeStripe(const char* stripe);

    std::array<std::uint64_t, 4> lanes_;
    // The bytes taken that do not fill a stripe yet.
    std::array<char, kStripe> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t length_ = 0;
};

// The hash as 16 lowercase hexadecimal digits, and back; nothing for any other text.
std::string HashText(std::uint64_t hash);
std::optional<std::uint64_t> ParseHashText(std::string_view text);

}  // namespace scenario
