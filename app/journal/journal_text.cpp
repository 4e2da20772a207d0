/*
 * Turns journal entries into words and back, and replays them on a table. journalWord and
 * parseWord mirror each other, so a kind given a word in one needs it in the other. readJournal
 * cuts the text into lines and words and hands them to parseWord, whose TokenError ends the
 * reading at that line. replayJournal then moves the table and the ledger of play forward
 * together, in the order of the entries, because marks such as "rnd" and "at=" act on the event
 * that follows them.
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

// These spellings are the file format. A journal left by an earlier run is read with them, so
// after a change here the old spelling would fall through to the event parser.
constexpr std::string_view UNDO_WORD = "undo";
constexpr std::string_view REDO_WORD = "redo";
constexpr std::string_view DRAW_WORD = formats::DRAWN_MARK;
constexpr std::string_view SEED_PREFIX = "seed=";
constexpr std::string_view ENTERED_PREFIX = "at=";
constexpr std::string_view ARCHIVED_PREFIX = "archived=";
constexpr std::string_view WITHHELD_WORD = "withheld";
constexpr std::string_view SHOWN_WORD = "shown";

// The whole number after `prefix` in `word`, from 0 to the largest int64; throws
// formats::TokenError naming the word and `what` otherwise.
std::int64_t wordNumber(std::string_view word, std::string_view prefix, std::string_view what) {
    // The caller has already checked that `word` starts with `prefix`; substr would throw
    // std::out_of_range for a word shorter than it.
    const std::string_view digits = word.substr(prefix.size());
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), number);
    // from_chars stops at the first character that is no digit, so "at=12x" gives 12 and is caught
    // by `end`. "at=" has no digits, a number past int64 sets `error`, and "at=-5" parses well and
    // is caught by the sign.
    if (digits.empty() || error != std::errc() || end != digits.end() || number < 0) {
        throw formats::TokenError(formats::quoteToken(word) + ": " + std::string(what) +
                                  " is a whole number from 0 to 9223372036854775807");
    }
    return number;
}

// The entry of one word; throws formats::TokenError when the word is none.
JournalEntry parseWord(std::string_view word) {
    using Kind = JournalEntry::Kind;
    // The journal's own words are tried before the session file's, so they win should an event
    // word ever be spelt the same.
    if (word == UNDO_WORD) return {Kind::UNDO};
    if (word == REDO_WORD) return {Kind::REDO};
    if (word == DRAW_WORD) return {Kind::DRAW};
    if (word == WITHHELD_WORD) return {Kind::WITHHELD};
    if (word == SHOWN_WORD) return {Kind::SHOWN};
    if (word.starts_with(SEED_PREFIX)) {
        const std::string_view digits = word.substr(SEED_PREFIX.size());
        std::uint64_t seed = 0;
        const auto [end, error] = std::from_chars(digits.begin(), digits.end(), seed);
        // No test for a sign is needed here: for an unsigned type from_chars takes no minus, so
        // "seed=-1" is already an error.
        if (digits.empty() || error != std::errc() || end != digits.end()) {
            throw formats::TokenError(formats::quoteToken(word) +
                                      ": a seed is a whole number from 0 to 18446744073709551615");
        }
        // The fields are filled by position (kind, event, seed, number), so a change of their
        // order in JournalEntry must be followed here and wherever an entry is built this way.
        return {Kind::SEED, {}, seed};
    }
    if (word.starts_with(ENTERED_PREFIX)) {
        return {Kind::ENTERED, {}, 0, wordNumber(word, ENTERED_PREFIX, "a time")};
    }
    if (word.starts_with(ARCHIVED_PREFIX)) {
        return {Kind::ARCHIVED, {}, 0, wordNumber(word, ARCHIVED_PREFIX, "a session's id")};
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
        case Kind::ENTERED:
            return std::string(ENTERED_PREFIX) + std::to_string(entry.number);
        case Kind::ARCHIVED:
            return std::string(ARCHIVED_PREFIX) + std::to_string(entry.number);
        case Kind::WITHHELD:
            return std::string(WITHHELD_WORD);
        case Kind::SHOWN:
            return std::string(SHOWN_WORD);
    }
    // Reached only with a value outside the enum, since the enumerators return above.
    return {};
}

std::string journalStart(const Table& table) {
    // The seed comes first so that a replay has seeded the draw before an "rnd" moves it on.
    std::string text = journalWord({JournalEntry::Kind::SEED, {}, table.drawSeed()}) + '\n';
    // Written out although it is every table's start, so that a journal replays alike should
    // the defaults ever change.
    formats::appendEventWords(text, formats::startingEvents());
    formats::appendEventWords(text, table.log());
    return text;
}

// A mark and its spin, written as "rnd 17" while playing, come out here on two lines. They replay
// alike, because readJournal joins the lines into one run of entries.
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
        // Blank and comment lines count too, so the number in a problem is the line's place in the
        // file.
        ++lineNumber;
        if (const std::size_t comment = line.find('#'); comment != std::string_view::npos) {
            line = line.substr(0, comment);
        }
        // A line is read whole or not at all, so that a bad line adds nothing.
        std::vector<JournalEntry> entries;
        try {
            while (!line.empty()) {
                // With "rnd 17" the first pass takes "rnd" and leaves " 17"; the second skips the
                // space and takes "17". A pass removes at least one character, so the loop ends.
                std::size_t start = 0;
                while (start < line.size() && formats::isWordSeparator(line[start])) ++start;
                std::size_t stop = start;
                while (stop < line.size() && !formats::isWordSeparator(line[stop])) ++stop;
                // Separators at the line's end leave start equal to stop: no word is added, and
                // the line is then empty.
                if (stop > start) entries.push_back(parseWord(line.substr(start, stop - start)));
                line.remove_prefix(stop);
            }
        } catch (const formats::TokenError& error) {
            // Later lines are not tried even if they are good: they would be replayed on a state
            // that lacks this one.
            reading.problem = "line " + std::to_string(lineNumber) + ": " + error.what();
            return reading;
        }
        reading.entries.insert(reading.entries.end(), entries.begin(), entries.end());
    }
    return reading;
}

JournalReplay replayJournal(Table& table, const std::vector<JournalEntry>& entries) {
    using Kind = JournalEntry::Kind;
    JournalReplay replay;
    PlayLedger& ledger = replay.ledger;
    ledger.opened(table);
    // What the journal said of the spin to come: drawn, entered at a time, or neither (read).
    SpinSource source = SpinSource::OPENED;
    std::int64_t time = 0;
    for (const JournalEntry& entry : entries) {
        switch (entry.kind) {
            case Kind::EVENT: {
                // The ledger hears of a spin only when the count has grown, so a setting or a
                // refused spin is not entered as played.
                const std::size_t before = table.spins().size();
                table.apply(entry.event);  // a spin the full carnet refused is refused again
                if (table.spins().size() > before) ledger.played(table, source, time);
                // A mark holds for one event. In "at=100 17 18" the 17 is played as entered at
                // 100, and the 18 as opened, with time 0.
                source = SpinSource::OPENED;
                time = 0;
                break;
            }
            case Kind::UNDO:
                // The ledger steps back only when the table did, or the two would part at an undo
                // with nothing to take back.
                if (table.undo()) ledger.undone(table);
                break;
            case Kind::REDO:
                if (table.redo()) ledger.redone(table);
                break;
            case Kind::DRAW:
                // Called to move the draw on by one; the number played is the one in the event
                // that follows.
                table.drawSpin();
                source = SpinSource::DRAWN;
                break;
            case Kind::SEED:
                table.seedDraw(entry.seed);
                break;
            case Kind::ENTERED:
                source = SpinSource::ENTERED;
                time = entry.number;
                break;
            case Kind::ARCHIVED:
                // When the word stands more than once, the last id holds.
                replay.archivedId = entry.number;
                break;
            case Kind::WITHHELD:
                ledger.adviceWithheld();
                break;
            case Kind::SHOWN:
                ledger.adviceShownAgain(table);
                break;
        }
    }
    return replay;
}

}  // namespace veltrix::window
