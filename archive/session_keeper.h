#pragma once
// Keeps the session being played in the archive: its head, its log (after the state every
// table starts from, as a saved session has it) and the ledger's marks,
// written on the caller's beat. It starts with the session's first entered spin; a session with
// none is never written. Between writes it keeps the figures of the ledger so far, so that a
// write after one more spin costs that spin, not the whole evening again.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archive.h"
#include "money.h"
#include "play_law.h"
#include "play_ledger.h"
#include "table.h"

namespace veltrix::archive {

class SessionKeeper {
  public:
    // `now`: seconds since 1970-01-01 UTC, for the session's end.
    explicit SessionKeeper(std::function<std::int64_t()> now);

    // A new session: after Open, or one a journal gave back, which the archive may already
    // keep as `archivedId` (0 for none). Its ledger is read whole at the next write.
    void begin(std::int64_t archivedId = 0);
    void setWheel(std::string wheel) { head_.wheel = std::move(wheel); }
    const std::string& wheel() const { return head_.wheel; }
    // The unit value in force (unset: units alone). A session takes the value in force until
    // its first write, and keeps it: a later change applies from the next session on.
    void setMoney(analysis::Money money);
    // A session the archive already keeps as `archived` goes on at its wheel and its unit
    // value, whatever they are now (begin() with its id first).
    void goOnAs(const SessionHead& archived);

    // Writes the session when it changed since the last write and holds an entered spin.
    // False when a write was due and failed: archive.problem() says why, and the next call
    // tries again with all of it. `logChangedFrom`: what Table::takeLogChangedFrom() said since
    // the last call (0 when the caller does not know): the archive looks again only at the
    // events from there on.
    // `durable`: the write, even of nothing new, waits until the disk holds the session (at
    // EXIT, before the journal goes).
    bool write(Archive& archive, const Table& table, PlayLedger& ledger,
               std::size_t logChangedFrom = 0, bool durable = false);

    // The archive's id of the session; 0 until its first write.
    std::int64_t id() const { return head_.id; }
    const SessionHead& head() const { return head_; }

  private:
    // Brings the marks and the figures up to the ledger, from where it changed.
    void follow(PlayLedger& ledger);
    // Something to write: a change since the last write, or a first entered spin.
    bool due(const Table& table, PlayLedger& ledger);

    // Figures of the first k * FIGURES_EVERY entries, so that an undo redoes at most that many.
    static constexpr std::size_t FIGURES_EVERY = 4096;

    std::function<std::int64_t()> now_;
    SessionHead head_;
    analysis::Money money_;  // in force, for the next session
    std::vector<SpinMark> marks_;
    // The session's log as stored: the state every table starts from, written out so that it
    // replays alike should the defaults ever change, then the table's log. Kept in step with
    // it from where it changed.
    std::vector<TableEvent> log_;
    std::vector<analysis::PlayFigures> prefixFigures_;  // [k]: of the first k * FIGURES_EVERY
    analysis::PlayFigures figures_;                     // of all entries followed
    std::size_t followed_ = 0;
    // The first entered spin among the entries followed, and its time; SIZE_MAX for none.
    std::size_t firstEntered_ = SIZE_MAX;
    std::int64_t started_ = 0;
    std::uint64_t writtenRevision_ = 0;
    std::size_t writtenSpins_ = 0;
    // The log's events unchanged since the last write that went down.
    std::size_t unchangedEvents_ = 0;
    bool written_ = false;
    bool moneyKept_ = false;  // the session's unit value is the archive's, not the one in force
};

}  // namespace veltrix::archive
