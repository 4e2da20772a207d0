#include "case_fold.h"

namespace veltrix::formats {

namespace {

// The lower case of one code point, or the code point itself.
char32_t lowerCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c < 0xC0) return c;
    if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;  // U+00D7 is the sign of multiplication
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) return U'i';  // the dotted capital I
        if (c == 0x178) return 0xFF;  // Y with diaeresis, whose small letter is Latin-1's
        if (c == 0x17F) return U's';  // the long s
        // Pairs: capital first, at an even place, except in two runs that start odd.
        const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool unpaired = c == 0x131 || c == 0x138 || c == 0x149;
        if (unpaired) return c;
        return (c % 2 == 1) == oddCapitals ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;  // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string foldCase(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // Only the letters folded here matter: those of two bytes (U+0080..U+07FF) and ASCII.
        if (byte >= 0xC2 && byte <= 0xDF && at + 1 < text.size() && isContinuation(text[at + 1])) {
            const char32_t c =
                static_cast<char32_t>(byte & 0x1F) << 6 |
                static_cast<char32_t>(static_cast<unsigned char>(text[at + 1]) & 0x3F);
            appendUtf8(folded, lowerCase(c));
            at += 2;
            continue;
        }
        folded += byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 0x20) : text[at];
        ++at;
    }
    return folded;
}

}  // namespace veltrix::formats
