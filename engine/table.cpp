#include "table.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace veltrix {

namespace {

void check(bool inRange, const char* what, std::int64_t value, std::int64_t low,
           std::int64_t high) {
    if (!inRange) {
        throw std::out_of_range(std::string(what) + " " + std::to_string(value) + " is outside " +
                                std::to_string(low) + ".." + std::to_string(high));
    }
}

[[gnu::noinline]] void checkAnyValue(const TableEvent& event) {
    using Kind = TableEvent::Kind;
    const std::int64_t v = event.value;
    const auto within = [&](const char* what, std::int64_t low, std::int64_t high) {
        check(v >= low && v <= high, what, v, low, high);
    };
    switch (event.kind) {
        case Kind::SPIN:
            return within("spin", 0, WHEEL_MAX);
        case Kind::RID:
            return within("Rid. Progressione", Engine::RID_MIN, Engine::RID_MAX);
        case Kind::CHANCES:
            return within("chance switches", 0, (1 << CHANCE_PAIRS) - 1);
        case Kind::STOP_LOSS:
            return within("stop-loss limit", 0, TableSettings::LIMIT_MAX);
        case Kind::STOP_WIN:
            return within("stop-win limit", 0, TableSettings::LIMIT_MAX);
        case Kind::TABLE_MAX:
            return within("table maximum", TABLE_MAX_MIN, TABLE_MAX_LIMIT);
        case Kind::ALERT_ONCE:
            return within("alert once", 0, 1);
        case Kind::RESET:
        case Kind::IMBATTIBILE:
        case Kind::MARTINGALA:
            return;
    }
}

// Nearly every event is a spin in range: that test inline, the rest out of line (a call and a
// switch a spin saved).
void checkValue(const TableEvent& event) {
    if (event.kind == TableEvent::Kind::SPIN &&
        static_cast<std::uint32_t>(event.value) <= static_cast<std::uint32_t>(WHEEL_MAX)) [[likely]]
        return;
    checkAnyValue(event);
}

}  // namespace

void Table::keepSpin(SpinRecords& spins, std::int32_t n, const CarnetRow& row) {
    spins.push_back(n, row);
}

Table::Table(Memory memory, std::uint64_t drawSeed, std::size_t checkpointEvery)
    : memory_(memory),
      checkpointEvery_(std::max<std::size_t>(checkpointEvery, 1)),
      engine_(std::make_unique<Engine>()),
      draw_(drawSeed),
      drawSeed_(drawSeed) {}

Table::Table(Progression progression, const TableSettings& settings, Memory memory,
             std::uint64_t drawSeed)
    : Table(memory, drawSeed) {
    applySettings(progression, settings);
}

Table::Table(const Table& from, std::uint64_t drawSeed)
    : memory_(Memory::NONE),
      checkpointEvery_(from.checkpointEvery_),
      engine_(std::make_unique<Engine>(*from.engine_)),
      state_(from.state_),
      draw_(drawSeed),
      drawSeed_(drawSeed),
      whenFull_(from.whenFull_) {
    state_.carnetStart = 0;  // it keeps no spins
}

void Table::applySettings(Progression progression, const TableSettings& settings) {
    for (const TableEvent& event : settingEvents(progression, settings)) apply(event);
}

void Table::reserveEvents(std::size_t events) {
    if (memory_ != Memory::SESSION) return;
    try {
        log_.reserve(log_.size() + events);
        spins_.reserve(spins_.size() + events);
    } catch (const std::exception&) {
        // Too much address space at once (length_error, bad_alloc): the vectors grow as they
        // go instead.
    }
}

SpinOutcome Table::apply(const TableEvent& event) {
    SpinView quiet(SpinView::ROW_ONLY);
    return apply(event, quiet);
}

SpinOutcome Table::apply(const TableEvent& event, SpinView& view) {
    if (event.kind == Kind::SPIN && whenFull_ == WhenFull::RESET &&
        engine_->carnetRows() >= Engine::CARNET_CAPACITY) {
        checkValue(event);              // a spin out of range resets nothing
        apply({Kind::RESET, 0}, view);  // an event of the session, journalled like the menu's
        view.carnetResetWhenFull();
    }
    if (observer_ != nullptr) {
        checkValue(event);  // an event out of range reaches no journal
        observer_->applying(event);
    }
    const SpinOutcome outcome = perform(event, view);
    // A new spin or RESET takes the place of what was undone.
    if (outcome == SpinOutcome::ACCEPTED && !changesSetting(event.kind)) redo_.clear();
    return outcome;
}

SpinOutcome Table::perform(const TableEvent& event, SpinView& view) {
    checkValue(event);
    switch (event.kind) {
        case Kind::SPIN: {
            const SpinOutcome outcome = performSpin(event.value, view);
            if (outcome != SpinOutcome::ACCEPTED) return outcome;
            break;
        }
        case Kind::RESET:
            engine_->RESET();
            ++state_.resetCount;
            state_.carnetStart = spins_.size();
            break;
        case Kind::IMBATTIBILE:
            state_.settings.rid = engine_->selectProgression(Progression::IMBATTIBILE);
            break;
        case Kind::MARTINGALA:
            state_.settings.rid = engine_->selectProgression(Progression::MARTINGALA);
            break;
        case Kind::RID:
            state_.settings.rid = event.value;
            break;
        case Kind::CHANCES:
            state_.settings.chances = chancesOf(event.value);
            break;
        case Kind::STOP_LOSS:
            state_.settings.stopLoss = event.value;
            break;
        case Kind::STOP_WIN:
            state_.settings.stopWin = event.value;
            break;
        case Kind::TABLE_MAX:
            state_.settings.tableMax = event.value;
            break;
        case Kind::ALERT_ONCE:
            state_.settings.alertOnce = event.value != 0;
            break;
    }
    remember(event);
    if (event.kind == Kind::SPIN) keepCheckpoint();
    return SpinOutcome::ACCEPTED;
}

void Table::remember(const TableEvent& event) {
    if (memory_ != Memory::SESSION) return;
    ++logRevision_;
    // Dragging the track bar or typing a limit changes a setting many times in a row; the log
    // keeps the last value only.
    // Not while redo can still put an event back behind that last value, nor while the log is
    // being replayed, which must give back the very same log.
    if (changesSetting(event.kind) && redo_.empty() && !rebuilding_ && !log_.empty() &&
        log_.back().kind == event.kind) {
        logChangedFrom_ = std::min(logChangedFrom_, log_.size() - 1);
        log_.back() = event;
        return;
    }
    logChangedFrom_ = std::min(logChangedFrom_, log_.size());
    log_.push_back(event);
}

// Taken just after a logged spin: the log's last event is then no setting, so a later setting
// can never be merged into an event the checkpoint has already seen.
void Table::keepCheckpoint() {
    if (memory_ != Memory::SESSION) return;
    const std::size_t last = checkpoints_.empty() ? 0 : checkpoints_.back().logSize;
    if (log_.size() < last + checkpointEvery_) return;
    checkpoints_.push_back(
        {log_.size(), spins_.size(), std::make_unique<const Engine>(*engine_), state_});
    thinCheckpoints();
}

// A checkpoint stays while the span between its neighbours is longer than CHECKPOINT_EVERY
// and than its own age (its distance from the newest): spacing grows about as fast as age, so
// there are a few checkpoints per doubling of the session, each as useful as the span it
// splits. The oldest and the newest always stay.
void Table::thinCheckpoints() {
    for (bool dropped = true; dropped;) {
        dropped = false;
        const std::size_t newest = checkpoints_.back().logSize;
        for (std::size_t i = checkpoints_.size() - 1; i-- > 1;) {
            const std::size_t span = checkpoints_[i + 1].logSize - checkpoints_[i - 1].logSize;
            const std::size_t age = newest - checkpoints_[i].logSize;
            if (span <= std::max(checkpointEvery_, age)) {
                checkpoints_.erase(checkpoints_.begin() + static_cast<std::ptrdiff_t>(i));
                dropped = true;
                break;
            }
        }
    }
}

void Table::selectProgression(Progression progression) {
    apply({progression == Progression::IMBATTIBILE ? Kind::IMBATTIBILE : Kind::MARTINGALA, 0});
}

void Table::setTableMax(Amount tableMax) {
    check(tableMax >= TABLE_MAX_MIN && tableMax <= TABLE_MAX_LIMIT, "table maximum", tableMax,
          TABLE_MAX_MIN, TABLE_MAX_LIMIT);
    apply({Kind::TABLE_MAX, static_cast<std::int32_t>(tableMax)});
}

void Table::seedDraw(std::uint64_t seed) {
    draw_ = WheelDraw(seed);
    drawSeed_ = seed;
    if (observer_ != nullptr) observer_->seeded(seed);
}

// Under Memory::SESSION every spin and RESET counted is in the log.
bool Table::canUndo() const {
    return memory_ == Memory::SESSION && state_.spinCount + state_.resetCount > 0;
}

bool Table::undo() {
    for (std::size_t i = log_.size(); i-- > 0;) {
        const Kind kind = log_[i].kind;
        if (kind != Kind::SPIN && kind != Kind::RESET) continue;
        redo_.push_back({log_[i], i});
        rewriteLog(i, {log_.begin() + static_cast<std::ptrdiff_t>(i) + 1, log_.end()});
        if (observer_ != nullptr) observer_->undone();
        return true;
    }
    return false;
}

bool Table::redo() {
    if (redo_.empty()) return false;
    const TakenBack taken = redo_.back();
    if (taken.at >= log_.size()) {
        // Nothing came after it: the event simply runs again.
        SpinView quiet(SpinView::ROW_ONLY);
        if (perform(taken.event, quiet) != SpinOutcome::ACCEPTED) return false;  // a full carnet
        redo_.pop_back();
        if (observer_ != nullptr) observer_->redone();
        return true;
    }
    std::vector<TableEvent> after{taken.event};
    after.insert(after.end(), log_.begin() + static_cast<std::ptrdiff_t>(taken.at), log_.end());
    redo_.pop_back();
    rewriteLog(taken.at, std::move(after));
    if (observer_ != nullptr) observer_->redone();
    return true;
}

void Table::rewriteLog(std::size_t keep, std::vector<TableEvent> after) {
    ++logRevision_;
    while (!checkpoints_.empty() && checkpoints_.back().logSize > keep) checkpoints_.pop_back();
    std::size_t from = 0;
    if (checkpoints_.empty()) {
        engine_ = std::make_unique<Engine>();
        state_ = State{};
        spins_.clear();
    } else {
        const Checkpoint& checkpoint = checkpoints_.back();
        engine_ = std::make_unique<Engine>(*checkpoint.engine);
        state_ = checkpoint.state;
        spins_.truncate(checkpoint.spinsSize);
        from = checkpoint.logSize;
    }
    // The events between the checkpoint and `keep` are replayed too, then `after`.
    std::vector<TableEvent> events(log_.begin() + static_cast<std::ptrdiff_t>(from),
                                   log_.begin() + static_cast<std::ptrdiff_t>(keep));
    events.insert(events.end(), after.begin(), after.end());
    // The events up to `keep` come back as they were: the log changed from there on.
    const std::size_t changedFrom = std::min(logChangedFrom_, keep);
    log_.resize(from);
    SpinView quiet(SpinView::ROW_ONLY);
    rebuilding_ = true;
    for (const TableEvent& event : events) perform(event, quiet);
    rebuilding_ = false;
    logChangedFrom_ = changedFrom;
}

}  // namespace veltrix
