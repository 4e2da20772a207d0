#pragma once
// PackedText: a text of up to seven characters in eight bytes, with no pointer. The value cells
// store one text per ledger row and spin, nearly always a letter or the empty text; packing
// them keeps a 9,999-row array small, and writing a row is a single store that reads nothing
// first. A cell keeps any longer text apart (see DIVERS).

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veltrix {

class PackedText {
  public:
    static constexpr std::size_t CAPACITY = 7;

    PackedText() = default;

    static bool fits(std::string_view text) { return text.size() <= CAPACITY; }
    // Precondition: fits(text).
    static PackedText of(std::string_view text) {
        PackedText packed;
        for (std::size_t i = 0; i < text.size() && i < CAPACITY; ++i) packed.chars_[i] = text[i];
        packed.size_ = static_cast<std::uint8_t>(text.size() < CAPACITY ? text.size() : CAPACITY);
        return packed;
    }
    // The one-character text `letter`, or the empty text for 0.
    // Built as one 64-bit value: assembled byte by byte, it would be stored in pieces and then
    // read back whole, a load the CPU cannot forward from the stores and must wait for.
    static PackedText ofChar(char letter) {
        const auto first = static_cast<std::uint64_t>(static_cast<unsigned char>(letter));
        const std::uint64_t size = letter != 0 ? 1 : 0;
        static_assert(offsetof(PackedText, chars_) == 0 && offsetof(PackedText, size_) == 7);
        if constexpr (std::endian::native == std::endian::little) {
            return std::bit_cast<PackedText>(first | size << 56);
        } else {
            return std::bit_cast<PackedText>(first << 56 | size);
        }
    }
    // Marks a text that did not fit and is kept elsewhere; it reads as empty here.
    static PackedText elsewhere() {
        PackedText packed;
        packed.size_ = ELSEWHERE;
        return packed;
    }

    bool isElsewhere() const { return size_ == ELSEWHERE; }
    // The text; empty for one kept elsewhere. The view lives as long as this object.
    std::string_view view() const {
        return std::string_view(chars_.data(), isElsewhere() ? 0 : size_);
    }
    // The character of a one-character text, else 0. A mask rather than a test: letters and
    // empty texts alternate at random, and a test would keep mispredicting.
    char onlyChar() const {
        const unsigned keep = 0U - static_cast<unsigned>(size_ == 1);  // all ones, or zero
        return static_cast<char>(static_cast<unsigned char>(chars_[0]) & keep);
    }

  private:
    static constexpr std::uint8_t ELSEWHERE = 0xFF;
    // Unused characters stay 0, so onlyChar() never needs the size to read a letter.
    std::array<char, CAPACITY> chars_{};
    std::uint8_t size_ = 0;
};

static_assert(sizeof(PackedText) == 8);

}  // namespace veltrix
