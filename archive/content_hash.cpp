#include "content_hash.h"

namespace veltrix::archive {

std::string contentHash(std::string_view bytes) {
    Fnv1a64 hash;
    hash.add(bytes);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text(16, '0');
    std::uint64_t value = hash.value();
    for (int i = 15; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = HEX[value & 0xf];
        value >>= 4;
    }
    return text;
}

}  // namespace veltrix::archive
