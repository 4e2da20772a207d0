#pragma once
// The core's texts as Qt strings: its fixed words are Latin-1, what it formats is UTF-8.

#include <QString>

#include <string>
#include <string_view>

namespace veltrix::window {

inline QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace veltrix::window
