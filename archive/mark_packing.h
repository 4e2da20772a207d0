#pragma once
// The marks of a chunk of spins, packed: one byte per spin, its source in the low two bits and
// bit 2 set when a time follows, then that time as a varint of the zigzagged difference from
// the time before it in the chunk (the first from 0). An entered spin always carries its
// time; a drawn or opened one only when it is not 0. Zigzag, because a clock can be set back.
// A session's entered spins come seconds apart, so most cost two bytes.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "archive.h"

namespace veltrix::archive {

// Marks that cannot be read back; what() says where.
class MarkError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

void packMarks(std::span<const SpinMark> marks, std::vector<std::uint8_t>& out);

// Appends the marks of `bytes` to `out`. Throws MarkError for a source of no SpinSource or a
// varint cut short or too long.
void unpackMarks(std::span<const std::uint8_t> bytes, std::vector<SpinMark>& out);

// The difference b - a and back, in two's complement, so any pair of times round-trips.
std::uint64_t zigzagDelta(std::int64_t from, std::int64_t to);
std::int64_t applyZigzagDelta(std::int64_t from, std::uint64_t zigzag);

// Reads marks one at a time, for the pooled spins, which want only each spin's source.
class MarkCursor {
  public:
    explicit MarkCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    // The next mark's source, its time skipped; false at the end or at a damaged mark.
    bool next(SpinSource& source);

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

inline constexpr std::uint8_t MARK_SOURCE_BITS = 0x03;
inline constexpr std::uint8_t MARK_TIME_FOLLOWS = 0x04;

}  // namespace veltrix::archive
