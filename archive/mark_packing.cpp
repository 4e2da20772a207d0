/*
 * Packs spin marks into bytes and reads them back, storing each time as the difference from the
 * last stored one. packMarks and unpackMarks must move that running time at the same marks, or
 * every later time in the chunk comes out wrong. MarkCursor walks the same bytes for sources alone
 * and so keeps no running time.
 */
#include "mark_packing.h"

#include <string>

namespace veltrix::archive {

namespace {

constexpr int VARINT_MAX_BYTES = 10;  // 64 bits, 7 a byte

// Writes seven bits a byte, lowest first, the top bit meaning that more follow: 300 becomes 0xac
// 0x02.
void putVarint(std::uint64_t value, std::vector<std::uint8_t>& out) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

// False when the varint runs past the end or past 64 bits.
bool getVarint(std::span<const std::uint8_t> bytes, std::size_t& at, std::uint64_t& value) {
    value = 0;
    for (int i = 0; i < VARINT_MAX_BYTES; ++i) {
        if (at >= bytes.size()) return false;
        std::uint8_t byte = bytes[at++];
        // Nine bytes hold 63 bits, so the tenth has room for bit 63 alone.
        if (i == VARINT_MAX_BYTES - 1 && byte > 1) return false;
        value |= static_cast<std::uint64_t>(byte & 0x7f) << (7 * i);
        if (byte < 0x80) return true;
    }
    return false;
}

// Relies on OPENED having the highest value; a source added beyond it must be let in here and
// still fit MARK_SOURCE_BITS.
bool knownSource(std::uint8_t bits) {
    return bits <= static_cast<std::uint8_t>(SpinSource::OPENED);
}

bool carriesTime(const SpinMark& mark) {
    return mark.source == SpinSource::ENTERED || mark.time != 0;
}

}  // namespace

// Subtracts unsigned because signed overflow is undefined. The sign goes to the lowest bit, so
// small steps either way stay short: from 100 to 97 the difference -3 becomes 5, while +3 becomes
// 6.
std::uint64_t zigzagDelta(std::int64_t from, std::int64_t to) {
    auto delta = static_cast<std::int64_t>(static_cast<std::uint64_t>(to) -
                                           static_cast<std::uint64_t>(from));
    return (static_cast<std::uint64_t>(delta) << 1) ^ static_cast<std::uint64_t>(delta >> 63);
}

std::int64_t applyZigzagDelta(std::int64_t from, std::uint64_t zigzag) {
    // The second operand is all ones for an odd value and 0 for an even one: 5 gives 2 with every
    // bit flipped, which is -3.
    std::uint64_t delta = (zigzag >> 1) ^ (~(zigzag & 1) + 1);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(from) + delta);
}

void packMarks(std::span<const SpinMark> marks, std::vector<std::uint8_t>& out) {
    std::int64_t previous = 0;
    for (const SpinMark& mark : marks) {
        auto byte = static_cast<std::uint8_t>(mark.source);
        if (!carriesTime(mark)) {
            out.push_back(byte);
            continue;
        }
        out.push_back(byte | MARK_TIME_FOLLOWS);
        putVarint(zigzagDelta(previous, mark.time), out);
        // A mark without a time leaves previous alone: for times 1000, none, 1005 the last
        // difference is 5, zigzagged to 10, one byte.
        previous = mark.time;
    }
}

void unpackMarks(std::span<const std::uint8_t> bytes, std::vector<SpinMark>& out) {
    std::int64_t previous = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t markAt = at;
        std::uint8_t byte = bytes[at++];
        auto bits = static_cast<std::uint8_t>(byte & MARK_SOURCE_BITS);
        if (!knownSource(bits) || (byte & ~(MARK_SOURCE_BITS | MARK_TIME_FOLLOWS)) != 0)
            throw MarkError("byte " + std::to_string(markAt) + " is no spin's mark");
        SpinMark mark{static_cast<SpinSource>(bits), 0};
        if (byte & MARK_TIME_FOLLOWS) {
            std::uint64_t zigzag = 0;
            if (!getVarint(bytes, at, zigzag))
                throw MarkError("the time of the mark at byte " + std::to_string(markAt) +
                                " is cut short or too long");
            mark.time = applyZigzagDelta(previous, zigzag);
            previous = mark.time;
        }
        out.push_back(mark);
    }
}

// After false the position may lie inside a mark, so the cursor must not be read further.
bool MarkCursor::next(SpinSource& source) {
    if (at_ >= bytes_.size()) return false;
    std::uint8_t byte = bytes_[at_++];
    auto bits = static_cast<std::uint8_t>(byte & MARK_SOURCE_BITS);
    if (!knownSource(bits)) return false;
    source = static_cast<SpinSource>(bits);
    if (byte & MARK_TIME_FOLLOWS) {
        // Skipping the varint: every byte but its last has the top bit set.
        int length = 0;
        while (at_ < bytes_.size() && (bytes_[at_] & 0x80)) {
            ++at_;
            if (++length >= VARINT_MAX_BYTES) return false;
        }
        if (at_ >= bytes_.size()) return false;
        ++at_;
    }
    return true;
}

}  // namespace veltrix::archive
