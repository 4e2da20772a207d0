#pragma once
// Whether the bytes of a permanence are text: ASCII or UTF-8, and no NUL. The reader hands it
// every buffer it reads, the bytes it skips (comments, unused columns) as well as those it
// reads, so a byte that is not text is refused wherever it stands. A character cut by the end
// of one buffer is completed by the next.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace veltrix::formats {

class TextCheck {
  public:
    // A byte that is not text. `at` counts from the start of the piece checked; a character
    // begun in an earlier piece and not completed is named by its first byte, at 0.
    struct Fault {
        std::size_t at = 0;
        char byte = 0;
    };

    // The first fault of `piece`, which follows the pieces checked before. `more`: another
    // piece may follow, so a character cut by the end waits for it.
    std::optional<Fault> check(std::string_view piece, bool more);

  private:
    std::array<char, 4> cut_{};  // the start of a character cut by the end of the last piece
    std::size_t cutLength_ = 0;
};

}  // namespace veltrix::formats
