/*
 * Folds a file's bytes one by one into a 64-bit number and writes that as fixed-width hex text.
 */
#include "content_hash.h"

#include <cstdint>

namespace veltrix::archive {

std::string contentHash(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (char c : bytes) {
        // Without the cast a negative char would sign-extend and flip the upper bits too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the last digit backwards, so leading zeros stay.
    for (std::size_t i = 16; i-- > 0; hash >>= 4) text[i] = HEX[hash & 0xf];
    return text;
}

}  // namespace veltrix::archive
