#pragma once
// The search for one byte that the readers of scenario text make most: the end of a short line,
// the next "=" of a short entry. The byte is mostly found in the first few bytes, which are
// looked at without a call; a longer search is handed to the C library.

#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace scenario {

// Where byte c stands first in the bytes from first up to last, or last where none is c.
inline const char* FindByte(const char* first, const char* last, char c) {
#if defined(__SSE2__)
    constexpr std::ptrdiff_t kLook = 16;
    const __m128i wanted = _mm_set1_epi8(c);
    for (int look = 0; look < 2 && last - first >= kLook; ++look, first += kLook) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
        if (found != 0) {
            return first + std::countr_zero(found);
        }
    }
#endif
    const void* found = std::memchr(first, c, static_cast<std::size_t>(last - first));
    return found != nullptr ? static_cast<const char*>(found) : last;
}

}  // namespace scenario
