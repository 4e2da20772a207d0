#include "text_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace veltrix::formats {

namespace {

// The length of the UTF-8 character at the start of `text`: 0 when it is none, or when it is
// cut by the end of `text` and `more` bytes may follow.
std::size_t utf8Length(std::string_view text, bool more, bool& cut) {
    const auto byte = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (byte < 0x80) return 1;
    if (byte >= 0xC2 && byte <= 0xDF) {
        length = 2;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        length = 3;
        if (byte == 0xE0) low = 0xA0;
        if (byte == 0xED) high = 0x9F;  // no surrogates
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        length = 4;
        if (byte == 0xF0) low = 0x90;
        if (byte == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i == text.size()) {
            cut = more;
            return 0;
        }
        const auto next = static_cast<unsigned char>(text[i]);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

// Eight bytes of ASCII, none of them NUL: nothing in them to look at.
bool isPlainAscii(const char* eight) {
    constexpr std::uint64_t HIGH_BITS = 0x8080808080808080U;
    constexpr std::uint64_t LOW_BITS = 0x0101010101010101U;
    std::uint64_t word = 0;
    std::memcpy(&word, eight, sizeof word);
    // With every byte below 0x80, some byte is zero exactly when this leaves a high bit set.
    const bool nul = ((word - LOW_BITS) & ~word & HIGH_BITS) != 0;
    return (word & HIGH_BITS) == 0 && !nul;
}

// How many bytes at the start of `text` are passed as plain ASCII without NUL, in whole blocks:
// the byte that stops it is at or after the end of the run. Every byte of a permanence passes
// through here, so it goes 64 bytes a step where the processor allows (a third of an
// instruction a byte), else 8.
std::size_t plainAsciiRun(std::string_view text) {
    const char* const bytes = text.data();
    std::size_t at = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const auto text16 = [&](std::size_t offset) {
        // As signed bytes, ASCII other than NUL is exactly what is above zero.
        return _mm_cmpgt_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at + offset)), zero);
    };
    while (text.size() - at >= 64) {
        const __m128i all = _mm_and_si128(_mm_and_si128(text16(0), text16(16)),
                                          _mm_and_si128(text16(32), text16(48)));
        if (_mm_movemask_epi8(all) != 0xFFFF) break;
        at += 64;
    }
#endif
    while (text.size() - at >= sizeof(std::uint64_t) && isPlainAscii(bytes + at))
        at += sizeof(std::uint64_t);
    return at;
}

}  // namespace

std::optional<TextCheck::Fault> TextCheck::check(std::string_view piece, bool more) {
    std::size_t at = 0;
    if (cutLength_ > 0) {
        // The character cut last time, completed by the first bytes of this piece.
        const std::size_t taken = std::min(cut_.size() - cutLength_, piece.size());
        std::array<char, 8> joined{};
        std::copy_n(cut_.begin(), cutLength_, joined.begin());
        std::copy_n(piece.begin(), taken, joined.begin() + static_cast<std::ptrdiff_t>(cutLength_));
        bool cut = false;
        const std::size_t length =
            utf8Length(std::string_view(joined.data(), cutLength_ + taken), more, cut);
        if (cut) {
            std::copy_n(piece.begin(), taken,
                        cut_.begin() + static_cast<std::ptrdiff_t>(cutLength_));
            cutLength_ += taken;
            return std::nullopt;
        }
        if (length == 0) return Fault{0, cut_[0]};
        at = length - cutLength_;
        cutLength_ = 0;
    }
    while (at < piece.size()) {
        at += plainAsciiRun(piece.substr(at));
        if (at == piece.size()) break;
        if (piece[at] == '\0') return Fault{at, piece[at]};
        bool cut = false;
        const std::size_t length = utf8Length(piece.substr(at), more, cut);
        if (cut) {
            cutLength_ = piece.size() - at;
            std::copy_n(piece.begin() + static_cast<std::ptrdiff_t>(at), cutLength_, cut_.begin());
            return std::nullopt;
        }
        if (length == 0) return Fault{at, piece[at]};
        at += length;
    }
    return std::nullopt;
}

}  // namespace veltrix::formats
