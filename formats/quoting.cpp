/*
 * Both functions share one byte-by-byte escaper that appends to a string its caller has begun.
 */
#include "quoting.h"

namespace veltrix::formats {

namespace {

constexpr std::size_t QUOTE_MAX = 40;  // longer tokens are cut in messages

void appendEscaped(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    for (char c : text) {
        // Unsigned, so byte 0xE9 gives the table indexes 14 and 9 and comes out as \xe9; a
        // negative char would index outside HEX.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 0xf];
        }
    }
}

}  // namespace

std::string escapeBytes(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    appendEscaped(escaped, text);
    return escaped;
}

std::string quoteToken(std::string_view token) {
    std::string quoted = "'";
    // The cut counts bytes before escaping, so 40 of them can grow to 160 characters.
    appendEscaped(quoted, token.substr(0, QUOTE_MAX));
    if (token.size() > QUOTE_MAX) quoted += "...";
    quoted += '\'';
    return quoted;
}

}  // namespace veltrix::formats
