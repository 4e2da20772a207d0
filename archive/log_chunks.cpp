/*
 * Cuts a session's log into chunks, tells changed chunks by digest, and turns events into words
 * and back. What ties the functions together is that the nth spin of a chunk belongs to its nth
 * mark, so chunkBounds counts spins while it walks the events. decodeChunk restores a chunk
 * strictly and throws ChunkError at the first misfit, while appendWheelSpins takes just the spin
 * numbers it needs and returns early when a number or mark is bad.
 */
#include "log_chunks.h"

#include <stdexcept>

#include "event_words.h"
#include "mark_packing.h"

namespace veltrix::archive {

std::vector<ChunkBounds> chunkBounds(std::span<const TableEvent> log,
                                     std::span<const SpinMark> marks) {
    return chunkBounds(log, marks, {});
}

std::vector<ChunkBounds> chunkBounds(std::span<const TableEvent> log,
                                     std::span<const SpinMark> marks,
                                     std::vector<ChunkBounds> known) {
    std::vector<ChunkBounds> bounds = std::move(known);
    std::size_t start = 0;
    std::size_t spins = 0;
    // The last known entry is taken off because the loop pushes it again: with {0, 0} and {1024,
    // 40} known, counting resumes at event 1024 with 40 spins. Its event must be a multiple of
    // CHUNK_EVENTS, or the chunk's start is lost.
    if (!bounds.empty()) {
        start = bounds.back().event;
        spins = bounds.back().mark;
        bounds.pop_back();
    }
    bounds.reserve(log.size() / CHUNK_EVENTS + 2);
    for (std::size_t i = start; i < log.size(); ++i) {
        if (i % CHUNK_EVENTS == 0) bounds.push_back({i, spins});
        if (log[i].kind == TableEvent::Kind::SPIN) ++spins;
    }
    if (spins != marks.size())
        throw std::invalid_argument("the log has " + std::to_string(spins) + " spins but " +
                                    std::to_string(marks.size()) + " marks were given");
    // The end entry lets chunk i run from bounds[i] to bounds[i + 1]. A log of 2500 events gives
    // starts 0, 1024 and 2048 and the end 2500; an empty log gives one entry and no chunk.
    bounds.push_back({log.size(), spins});
    return bounds;
}

namespace {

// A multiply and a shift per word: a write hashes its whole log each time, so the digest must
// cost little per event. Three lanes, so that the multiplies do not wait on each other.
constexpr std::uint64_t MIX = 0x9e3779b97f4a7c15ULL;
// The multiply carries changes upwards only; the shift brings the high bits back down to the low
// ones.
inline std::uint64_t mixIn(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * MIX;
    return hash ^ (hash >> 29);
}

}  // namespace

std::uint64_t chunkDigest(std::span<const TableEvent> events, std::span<const SpinMark> marks) {
    std::uint64_t eventLane = events.size(), timeLane = marks.size(), sourceLane = 1;
    // The 32-bit cast keeps a negative value out of the kind's half: kind 1 with value -1 packs as
    // 0x00000001ffffffff.
    for (const TableEvent& event : events)
        eventLane = mixIn(eventLane, static_cast<std::uint64_t>(event.kind) << 32 |
                                         static_cast<std::uint32_t>(event.value));
    for (const SpinMark& mark : marks) {
        timeLane = mixIn(timeLane, static_cast<std::uint64_t>(mark.time));
        sourceLane = mixIn(sourceLane, static_cast<std::uint64_t>(mark.source));
    }
    return mixIn(mixIn(mixIn(0, eventLane), timeLane), sourceLane);
}

std::string chunkWords(std::span<const TableEvent> events) {
    std::string words;
    words.reserve(events.size() * 3);
    for (const TableEvent& event : events) {
        if (!words.empty()) words += ' ';
        words += formats::eventWord(event);
    }
    return words;
}

// On a throw, whatever was appended before the fault stays in log and marks.
void decodeChunk(std::string_view words, std::span<const std::uint8_t> packedMarks,
                 std::vector<TableEvent>& log, std::vector<SpinMark>& marks) {
    std::size_t spins = 0;
    std::size_t at = 0;
    std::size_t index = 0;
    while (at < words.size()) {
        if (formats::isWordSeparator(words[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < words.size() && !formats::isWordSeparator(words[end])) ++end;
        std::string_view word = words.substr(at, end - at);
        try {
            TableEvent event = formats::parseEventToken(word);
            if (event.kind == TableEvent::Kind::SPIN) ++spins;
            log.push_back(event);
        } catch (const formats::TokenError& error) {
            throw ChunkError("word " + std::to_string(index + 1) + " '" + std::string(word) +
                             "': " + error.what());
        }
        ++index;
        at = end;
    }
    // marks may already hold those of earlier chunks, so the check compares what this call added.
    std::size_t before = marks.size();
    try {
        unpackMarks(packedMarks, marks);
    } catch (const MarkError& error) {
        throw ChunkError(std::string("marks: ") + error.what());
    }
    if (marks.size() - before != spins)
        throw ChunkError(std::to_string(spins) + " spins but " +
                         std::to_string(marks.size() - before) + " marks");
}

void appendWheelSpins(std::string_view words, std::span<const std::uint8_t> packedMarks,
                      bool played, std::vector<std::int8_t>& spins) {
    MarkCursor cursor(packedMarks);
    const char* at = words.data();
    const char* end = at + words.size();
    while (at < end) {
        char c = *at;
        if (c < '0' || c > '9') {
            // A command or a setting: skipped to the next separator.
            while (at < end && *at != ' ') ++at;
            if (at < end) ++at;
            continue;
        }
        int number = 0;
        while (at < end && *at >= '0' && *at <= '9') {
            number = number * 10 + (*at - '0');
            // Tested after each digit, so a long run of digits cannot overflow the int, and the
            // number fits the int8_t below.
            if (number > 36) return;
            ++at;
        }
        if (at < end) ++at;
        SpinSource source{};
        // A mark is read for every spin, even one that is not counted, or the spins after it would
        // be paired with the wrong sources.
        if (!cursor.next(source)) return;
        if (played ? source == SpinSource::ENTERED : source != SpinSource::DRAWN)
            spins.push_back(static_cast<std::int8_t>(number));
    }
}

}  // namespace veltrix::archive
