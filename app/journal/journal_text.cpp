/*
 * Turns journal entries into words and back, and plays them on a table. Writing goes through
 * journalWord, which both forms of journalStart use; readJournal splits text into lines and words
 * and hands each word to parseWord; replayJournal carries out the resulting entries in order. A
 * word that journalWord writes must be one parseWord accepts, or reading stops at that line.
 */
#include "journal/journal_text.h"

#include <charconv>
#include <system_error>

#include "event_words.h"
#include "permanence_reader.h"
#include "quoting.h"
#include "session_text.h"

namespace veltrix::window {

namespace {

constexpr std::string_view UNDO_WORD = "undo";
constexpr std::string_view REDO_WORD = "redo";
constexpr std::string_view DRAW_WORD = "rnd";
constexpr std::string_view SEED_PREFIX = "seed=";

// The entry of one word; throws formats::TokenError when the word is none.
JournalEntry parseWord(std::string_view word) {
    using Kind = JournalEntry::Kind;
    if (word == UNDO_WORD) return {Kind::UNDO};
    if (word == REDO_WORD) return {Kind::REDO};
    if (word == DRAW_WORD) return {Kind::DRAW};
    if (word.starts_with(SEED_PREFIX)) {
        const std::string_view digits = word.substr(SEED_PREFIX.size());
        std::uint64_t seed = 0;
        const auto [end, error] = std::from_chars(digits.begin(), digits.end(), seed);
        // from_chars stops at the first character that is no digit and reports overflow, so each
        // check has its case: "seed=" has no digits, "seed=18446744073709551616" is one too large,
        // and "seed=12x" leaves the x unread.
        if (digits.empty() || error != std::errc() || end != digits.end()) {
            throw formats::TokenError(formats::quoteToken(word) +
                                      ": a seed is a whole number from 0 to 18446744073709551615");
        }
        return {Kind::SEED, {}, seed};
    }
    return {Kind::EVENT, formats::parseEventToken(word)};
}

}  // namespace

std::string journalWord(const JournalEntry& entry) {
    using Kind = JournalEntry::Kind;
    switch (entry.kind) {
        case Kind::EVENT:
            return formats::eventWord(entry.event);
        case Kind::UNDO:
            return std::string(UNDO_WORD);
        case Kind::REDO:
            return std::string(REDO_WORD);
        case Kind::DRAW:
            return std::string(DRAW_WORD);
        case Kind::SEED:
            return std::string(SEED_PREFIX) + std::to_string(entry.seed);
    }
    return {};
}

std::string journalStart(const Table& table) {
    // The seed goes first because replay runs in order: an rnd word ahead of it would move the
    // draw on from another seed.
    std::string text = journalWord({JournalEntry::Kind::SEED, {}, table.drawSeed()}) + '\n';
    // Written out although it is every table's start, so that a journal replays alike should
    // the defaults ever change.
    formats::appendEventWords(text, formats::startingEvents());
    formats::appendEventWords(text, table.log());
    return text;
}

// An entry has a line to itself here, while JournalWriter joins a draw to its spin. A line "rnd
// 17" that was read comes out as "rnd" and "17" on two lines, which read back as the same two
// entries.
std::string journalStart(const std::vector<JournalEntry>& entries) {
    std::string text;
    for (const JournalEntry& entry : entries) {
        text += journalWord(entry);
        text += '\n';
    }
    return text;
}

JournalReading readJournal(std::string_view text) {
    JournalReading reading;
    std::int64_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) break;  // torn by a power cut: never shown
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        // Counted from 1 before comments are cut, so blank and comment lines count too and the
        // number in a problem matches the text.
        ++lineNumber;
        if (const std::size_t comment = line.find('#'); comment != std::string_view::npos) {
            line = line.substr(0, comment);
        }
        // A line is read whole or not at all, so that a bad line adds nothing.
        std::vector<JournalEntry> entries;
        try {
            while (!line.empty()) {
                std::size_t start = 0;
                while (start < line.size() && formats::isWordSeparator(line[start])) ++start;
                std::size_t stop = start;
                while (stop < line.size() && !formats::isWordSeparator(line[stop])) ++stop;
                if (stop > start) entries.push_back(parseWord(line.substr(start, stop - start)));
                // stop is above 0 whenever the line is not empty, so the loop ends. For "rnd 17"
                // the first pass takes "rnd" and leaves " 17"; the second skips the blank and
                // takes "17".
                line.remove_prefix(stop);
            }
        } catch (const formats::TokenError& error) {
            reading.problem = "line " + std::to_string(lineNumber) + ": " + error.what();
            return reading;
        }
        reading.entries.insert(reading.entries.end(), entries.begin(), entries.end());
    }
    return reading;
}

void replayJournal(Table& table, const std::vector<JournalEntry>& entries) {
    using Kind = JournalEntry::Kind;
    for (const JournalEntry& entry : entries) {
        switch (entry.kind) {
            case Kind::EVENT:
                table.apply(entry.event);  // a spin the full carnet refused is refused again
                break;
            case Kind::UNDO:
                table.undo();
                break;
            case Kind::REDO:
                table.redo();
                break;
            case Kind::DRAW:
                // The result is not used: the spin follows as its own EVENT entry, and this call
                // only moves the draw on.
                table.drawSpin();
                break;
            case Kind::SEED:
                table.seedDraw(entry.seed);
                break;
        }
    }
}

}  // namespace veltrix::window
