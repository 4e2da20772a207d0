#pragma once
// The text of a window's journal: the session file's own words (spins, menu commands and
// settings, as permanence_reader.h reads them, and the mark "rnd" of a drawn spin), written
// one change to a line as it happens, and words of the journal's own:
//   undo, redo   the window's Undo and Redo
//   rnd          the spin after it came from the RND draw: the draw moves on by one
//   seed=S       the RND draw was seeded with S
//   at=T         the spin after it was entered by the player at T (seconds since 1970, UTC)
//   archived=ID  the archive keeps this session as session ID
//   withheld     the guard held back the advice shown after the latest spin: its bets count not
//   shown        that advice was shown after all, its stop ended: its bets count again
// A spin with neither "rnd" nor "at=" before it was read by Open.
// Replayed in order on a fresh Table, a journal gives back the session it was written from:
// the carnet, the lists, the settings, the undo and redo history and where the RND draw stands.
// '#' starts a comment, as in a session file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "play_ledger.h"
#include "table.h"
#include "table_event.h"

namespace veltrix::window {

struct JournalEntry {
    enum class Kind : std::uint8_t {
        EVENT,
        UNDO,
        REDO,
        DRAW,
        SEED,
        ENTERED,
        ARCHIVED,
        WITHHELD,
        SHOWN
    };
    Kind kind = Kind::EVENT;
    TableEvent event{};       // for EVENT
    std::uint64_t seed = 0;   // for SEED
    std::int64_t number = 0;  // ENTERED: the time; ARCHIVED: the session's id

    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

// The entry's word: "17", "rid=3", "undo", "rnd", "seed=42".
std::string journalWord(const JournalEntry& entry);

// The first lines of a journal of `table`, which has only just been made (its RND draw has not
// yet moved): the draw's seed, then the whole state a table starts from, then the table's log.
std::string journalStart(const Table& table);
// The first lines of a journal that goes on from `entries`: the entries, one to a line.
std::string journalStart(const std::vector<JournalEntry>& entries);

struct JournalReading {
    std::vector<JournalEntry> entries;
    // Empty when every line was read; otherwise what stopped the reading, and where. The entries
    // before that line stand.
    std::string problem;
};

// Reads a journal's text. A last line without its end is left out without a word: the journal
// ends every line it writes, so only a power cut leaves such a line, and it holds nothing the
// window showed. Any other line that is not journal words ends the reading there.
JournalReading readJournal(std::string_view text);

// What a replay gives besides the table: the ledger of play, and the archive's id of the session
// (0 when the archive had not yet kept it).
struct JournalReplay {
    PlayLedger ledger;
    std::int64_t archivedId = 0;
};

// Replays `entries` on `table` in order, quietly, with whatever observer the table has taken
// off for the while.
JournalReplay replayJournal(Table& table, const std::vector<JournalEntry>& entries);

}  // namespace veltrix::window
