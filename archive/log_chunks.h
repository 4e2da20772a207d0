#pragma once
// A session's log as the archive stores it: in chunks of CHUNK_EVENTS events, each its events'
// words (formats::eventWord, a space between) and the packed marks of its spins. A chunk is
// the unit a write puts down again, so a long session rewrites only its last chunk or two.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "archive.h"

namespace veltrix::archive {

inline constexpr std::size_t CHUNK_EVENTS = 1024;

// A stored chunk that cannot be read back; what() says where in it.
class ChunkError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where each chunk of a log starts: its first event and its first mark.
struct ChunkBounds {
    std::size_t event = 0;
    std::size_t mark = 0;
};

// The bounds of every chunk, and a last entry at the end of the log. Throws
// std::invalid_argument when the marks are not one per spin of the log.
std::vector<ChunkBounds> chunkBounds(std::span<const TableEvent> log,
                                     std::span<const SpinMark> marks);
// The same, with the bounds of the chunks before `known.back()` already known: the rest are
// counted on from there. `known` ends at a chunk's start.
std::vector<ChunkBounds> chunkBounds(std::span<const TableEvent> log,
                                     std::span<const SpinMark> marks,
                                     std::vector<ChunkBounds> known);

// The digest of a chunk's events and marks, to tell it unchanged without encoding it.
std::uint64_t chunkDigest(std::span<const TableEvent> events, std::span<const SpinMark> marks);

std::string chunkWords(std::span<const TableEvent> events);

// Appends the chunk's events and marks. Throws ChunkError for a word that is no event or
// marks that are not one per spin.
void decodeChunk(std::string_view words, std::span<const std::uint8_t> packedMarks,
                 std::vector<TableEvent>& log, std::vector<SpinMark>& marks);

// Appends the numbers of the chunk's spins that count in the wheel's statistics: for a played
// session its entered spins, for a record all but drawn ones. A spin's word is its number and
// no other word starts with a digit, so no word is parsed whole. Stops at damage.
void appendWheelSpins(std::string_view words, std::span<const std::uint8_t> packedMarks,
                      bool played, std::vector<std::int8_t>& spins);

}  // namespace veltrix::archive
