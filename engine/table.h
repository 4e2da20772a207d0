#pragma once
// Table: one session at the table, and the one owner of everything a front end drives: the
// engine, the table settings, the random draw and, when asked to remember, the event log and
// what every spin showed. The window, veltrix-replay, the fuzzers, the tests and the benchmarks
// all enter spins and commands here, so no two of them can apply a command differently.
//
//   apply(event) -> SPIN: runSpin through the caller's view (alerts filtered by "alert once");
//                         on a full carnet, a RESET first when the table is set to WhenFull::RESET
//               -> RESET, IMBATTIBILE, MARTINGALA: the engine's menu commands
//               -> a setting: TableSettings, read by the next spin
//   undo()      -> the latest spin or RESET leaves the log; what follows it is replayed,
//                  quietly, from the latest checkpoint before it. Changes of settings stay.
//
// Under Memory::SESSION a checkpoint (a copy of the engine and the counters) is kept every
// CHECKPOINT_EVERY events, so an undo of the latest spins replays at most that many events at
// any session length. Older checkpoints are thinned as the session grows, each one further
// apart the further back it lies: an undo that reaches d events back replays at most about
// 2 * max(CHECKPOINT_EVERY, d) events, and a session of millions of spins keeps some ten
// checkpoints instead of hundreds.

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "carnet.h"
#include "engine.h"
#include "spin_cycle.h"
#include "spin_records.h"
#include "table_event.h"
#include "table_settings.h"
#include "wheel_draw.h"

namespace veltrix {

// Hears every change a front end makes to a session, so that a journal can keep a copy that
// replays to the same session: each event just before it takes effect (a spin that the full
// carnet then refuses included: its replay is refused alike), each undo and redo once done,
// each number the RND draw gives and each new seed of the draw. The quiet replays inside undo
// and redo are not heard.
class TableObserver {
  public:
    virtual ~TableObserver() = default;
    virtual void applying(const TableEvent& event) = 0;
    virtual void undone() = 0;
    virtual void redone() = 0;
    virtual void drawn() = 0;
    virtual void seeded(std::uint64_t seed) = 0;

  protected:
    TableObserver() = default;
    TableObserver(const TableObserver&) = default;
    TableObserver& operator=(const TableObserver&) = default;
};

class Table {
  public:
    // SESSION keeps the event log and every spin's carnet row, for undo, saving and the
    // window's lists; NONE keeps neither, for runs of any length (veltrix-replay, benchmarks).
    enum class Memory { SESSION, NONE };

    // An undo replays at most this many events (12 ms in BM_UndoInALongSession); a checkpoint
    // costs up to 1 MB (a full carnet).
    static constexpr std::size_t CHECKPOINT_EVERY = 16384;

    using SpinRecord = veltrix::SpinRecord;

    // What a spin that finds the carnet full does: REFUSE returns CARNET_FULL and changes
    // nothing; RESET applies a RESET (logged like the menu's), tells the view, then spins.
    enum class WhenFull { REFUSE, RESET };

    // checkpointEvery: events between checkpoints, 1 or more; tests set it small.
    explicit Table(Memory memory = Memory::SESSION, std::uint64_t drawSeed = clockSeed(),
                   std::size_t checkpointEvery = CHECKPOINT_EVERY);
    // A table that starts with `progression` and every one of `settings`, applied as events so
    // that a session's log holds its whole starting state. Throws std::out_of_range as apply().
    Table(Progression progression, const TableSettings& settings, Memory memory = Memory::SESSION,
          std::uint64_t drawSeed = clockSeed());
    // A table that stands where `from` stands now: its engine, settings, counters and
    // full-carnet policy, seeded afresh, and remembering nothing (Memory::NONE), since no log
    // of its own would replay to where it starts. A study plays many sessions from one
    // prepared table this way instead of replaying the way there for each of them.
    Table(const Table& from, std::uint64_t drawSeed);
    // The engine inside holds references into itself; a session has one owner.
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // One event. A SPIN runs the whole spin cycle through `view` (a refused spin, CARNET_FULL,
    // changes nothing and is not logged); the other events reach no view and return ACCEPTED.
    // Throws std::out_of_range, before changing anything, for a value outside its range.
    SpinOutcome apply(const TableEvent& event, SpinView& view);
    SpinOutcome apply(const TableEvent& event);
    // apply() for a view of a final class, as veltrix-replay's: a spin in range, on a table that
    // remembers nothing, has no observer and has room in the carnet, calls the view directly,
    // open to inlining, where apply() calls it through SpinView. Any other event goes through
    // apply(). Defined in table_spin.h.
    template <std::derived_from<SpinView> View>
    SpinOutcome applyDirect(const TableEvent& event, View& view);

    SpinOutcome spin(std::int32_t n, SpinView& view) { return apply({Kind::SPIN, n}, view); }
    SpinOutcome spin(std::int32_t n) { return apply({Kind::SPIN, n}); }
    void RESET() { apply({Kind::RESET, 0}); }
    // The progression menu: SELPR of the three ledgers and the track bar (5 or 1) with it.
    void selectProgression(Progression progression);
    void setRid(std::int32_t rid) { apply({Kind::RID, rid}); }
    void setChances(const std::array<bool, CHANCE_PAIRS>& chances) {
        apply({Kind::CHANCES, chanceMask(chances)});
    }
    void setStopLoss(std::int32_t limit) { apply({Kind::STOP_LOSS, limit}); }
    void setStopWin(std::int32_t limit) { apply({Kind::STOP_WIN, limit}); }
    void setTableMax(Amount tableMax);
    void setAlertOnce(bool on) { apply({Kind::ALERT_ONCE, on ? 1 : 0}); }
    // The progression and every setting, in the order a saved session states them.
    void applySettings(Progression progression, const TableSettings& settings);

    void setWhenFull(WhenFull whenFull) { whenFull_ = whenFull; }
    WhenFull whenFull() const { return whenFull_; }

    // Takes back the latest spin or RESET, or gives back the latest one taken back, in its place
    // among the other events. False when there is none (or the session keeps no log). A new
    // spin or RESET ends what redo can give.
    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const { return !redo_.empty(); }

    // The one observer of the session's changes, or none (nullptr). It must outlive the Table
    // or be taken off first.
    void setObserver(TableObserver* observer) { observer_ = observer; }

    // The RND draw: the next number, and the seed the draw started from.
    std::int32_t drawSpin() {
        if (observer_ != nullptr) observer_->drawn();
        return draw_.next();
    }
    void seedDraw(std::uint64_t seed);
    std::uint64_t drawSeed() const { return drawSeed_; }

    const Engine& engine() const { return *engine_; }
    const TableSettings& settings() const { return state_.settings; }
    Progression progression() const { return engine_->progression(); }
    // Every spin and command of the session, in order (empty under Memory::NONE).
    const std::vector<TableEvent>& log() const { return log_; }
    // Changes whenever the log does, undo and redo included: equal revisions, equal logs.
    std::uint64_t logRevision() const { return logRevision_; }
    // The first event of the log that may have changed since the last call (the log's size
    // when none did), and the mark set again at the end: a keeper of a copy of the log, the
    // archive, puts down only what follows. The log changes only at its end: appended, its
    // last setting replaced, or cut back by undo and replayed from there.
    std::size_t takeLogChangedFrom() { return std::exchange(logChangedFrom_, log_.size()); }
    // Every spin of the session with the carnet row it showed, across RESETs.
    const SpinRecords& spins() const { return spins_; }
    // Room for `events` more events and spins in the log and spins() (Memory::SESSION), taken
    // at once: memory a long Open only touches as it fills it, where growing by doubling
    // would hold the old and the new copy at the same time. Address space alone for an
    // estimate above the events that come. Reserves nothing when that much cannot be had.
    void reserveEvents(std::size_t events);
    // Where the open carnet starts in spins(): the first spin since the latest RESET.
    std::size_t carnetStart() const { return state_.carnetStart; }
    std::int64_t spinCount() const { return state_.spinCount; }
    std::int64_t resetCount() const { return state_.resetCount; }
    // The stop alerts shown so far, per pair.
    const std::array<std::int64_t, CHANCE_PAIRS>& alertsShown() const { return state_.alertsShown; }

  private:
    using Kind = TableEvent::Kind;
    template <std::derived_from<SpinView> View>
    class ShownView;

    // What a replay of the log builds besides the engine and the lists.
    struct State {
        TableSettings settings;
        std::size_t carnetStart = 0;
        std::int64_t spinCount = 0;
        std::int64_t resetCount = 0;
        std::array<std::int64_t, CHANCE_PAIRS> alertsShown{};
        std::uint32_t alertsOfLastSpin = 0;  // bit per (kind, pair) raised by the latest spin
    };
    // The session as it stood after the first `logSize` events of the log.
    struct Checkpoint {
        std::size_t logSize = 0;
        std::size_t spinsSize = 0;
        std::unique_ptr<const Engine> engine;
        State state;
    };
    // What undo took back, newest last, each with its place in the log: redo puts it back
    // there, so that undo then redo gives the very same session.
    struct TakenBack {
        TableEvent event;
        std::size_t at = 0;
    };

    SpinOutcome perform(const TableEvent& event, SpinView& view);
    // perform()'s spin: runSpin through a ShownView of `view`, and the counters. Always inlined:
    // left to the compiler, perform() called it, and BM_SpinCycleWithCsvRow took 19
    // instructions a spin more.
    template <std::derived_from<SpinView> View>
    [[gnu::always_inline]] SpinOutcome performSpin(std::int32_t n, View& view);
    // Out of line, so that a table that keeps no rows passes the row on without first saving
    // every register the copy needs (25 instructions a spin).
    [[gnu::noinline]] static void keepSpin(SpinRecords& spins, std::int32_t n,
                                           const CarnetRow& row);
    void remember(const TableEvent& event);
    void keepCheckpoint();
    // Drops the checkpoints that lie closer to their neighbours than to the newest one.
    void thinCheckpoints();
    // Keeps the first `keep` events of the log and replays `after` behind them, quietly.
    void rewriteLog(std::size_t keep, std::vector<TableEvent> after);

    Memory memory_;
    std::size_t checkpointEvery_;
    std::unique_ptr<Engine> engine_;
    State state_;
    WheelDraw draw_;
    std::uint64_t drawSeed_;
    std::vector<TableEvent> log_;
    std::vector<TakenBack> redo_;
    SpinRecords spins_;
    std::vector<Checkpoint> checkpoints_;  // by increasing logSize
    std::uint64_t logRevision_ = 0;
    std::size_t logChangedFrom_ = 0;
    WhenFull whenFull_ = WhenFull::REFUSE;
    bool rebuilding_ = false;
    TableObserver* observer_ = nullptr;
};

}  // namespace veltrix

#include "table_spin.h"
