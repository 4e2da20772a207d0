/*
 * Holds one session's head, stored log and spin marks in memory and hands them to the archive when
 * there is something to store. write() asks due(), lets follow() read the ledger into figures_,
 * marks_ and firstEntered_, then brings log_ level with the table's log. The written marks move on
 * only after the archive accepts the write. begin() must come before goOnAs(), whose unit value it
 * would otherwise replace.
 */
#include "session_keeper.h"

#include <algorithm>
#include <utility>

#include "session_text.h"

namespace veltrix::archive {

namespace {

analysis::PlayFigures noFigures() {
    analysis::PlayFigures figures;
    figures.sessions = 1;
    return figures;
}

}  // namespace

SessionKeeper::SessionKeeper(std::function<std::int64_t()> now) : now_(std::move(now)) {
    begin();
}

void SessionKeeper::begin(std::int64_t archivedId) {
    // The wheel outlives the session: it is taken out before head_ is replaced, then put back.
    std::string wheel = std::move(head_.wheel);
    head_ = SessionHead{};
    head_.id = archivedId;
    if (!wheel.empty()) head_.wheel = std::move(wheel);
    head_.money = money_;
    marks_.clear();
    log_ = formats::startingEvents();
    prefixFigures_.assign(1, noFigures());
    figures_ = noFigures();
    followed_ = 0;
    firstEntered_ = SIZE_MAX;
    started_ = 0;
    written_ = false;
    moneyKept_ = false;
    writtenRevision_ = 0;
    writtenSpins_ = 0;
    unchangedEvents_ = 0;
}

void SessionKeeper::setMoney(analysis::Money money) {
    money_ = std::move(money);
    // After the first write, or once goOnAs() has set an archived value, only money_ changes, and
    // begin() hands it to the next session.
    if (!written_ && !moneyKept_) head_.money = money_;
}

void SessionKeeper::goOnAs(const SessionHead& archived) {
    head_.wheel = archived.wheel;
    head_.money = archived.money;
    moneyKept_ = true;
}

void SessionKeeper::follow(PlayLedger& ledger) {
    const std::vector<PlayEntry>& entries = ledger.entries();
    const std::size_t changed = std::min(ledger.takeChangedFrom(), followed_);
    if (changed < followed_) {
        // Back to the latest figures that changed nothing, and on from there.
        const std::size_t k = changed / FIGURES_EVERY;
        prefixFigures_.resize(k + 1);
        figures_ = prefixFigures_[k];
        followed_ = k * FIGURES_EVERY;
        marks_.resize(followed_);
        if (firstEntered_ >= followed_) firstEntered_ = SIZE_MAX;
    }
    for (; followed_ < entries.size(); ++followed_) {
        if (followed_ > 0 && followed_ % FIGURES_EVERY == 0) prefixFigures_.push_back(figures_);
        const PlayEntry& entry = entries[followed_];
        analysis::addPlayed(figures_, entry);
        marks_.push_back({entry.source, entry.time});
        if (firstEntered_ == SIZE_MAX && entry.source == SpinSource::ENTERED) {
            firstEntered_ = followed_;
            started_ = entry.time;
        }
    }
}

bool SessionKeeper::due(const Table& table, PlayLedger& ledger) {
    if (written_) return writtenRevision_ != table.logRevision() || writtenSpins_ != ledger.size();
    follow(ledger);  // a session is written from its first entered spin on
    return firstEntered_ != SIZE_MAX;
}

bool SessionKeeper::write(Archive& archive, const Table& table, PlayLedger& ledger,
                          std::size_t logChangedFrom, bool durable) {
    // Lowered before any return, since a skipped or failed write must not lose the earliest
    // changed event.
    unchangedEvents_ = std::min(unchangedEvents_, logChangedFrom);
    if (!due(table, ledger) && !(durable && written_)) return true;
    follow(ledger);
    head_.started = started_;
    // A clock set back cannot make the session end before it started.
    head_.ended = std::max(now_(), head_.started);
    head_.figures = figures_;
    // The copy of the log follows the table's from the first event that may have changed.
    const std::vector<TableEvent>& log = table.log();
    const std::size_t start = formats::startingEvents().size();
    // With 3 starting events, 13 in log_, 12 in the table's log and 8 unchanged, keep is min(8,
    // 12, 10) = 8: log_ is cut to 11 and 4 events are appended, making 15. Before the first write
    // nothing is kept.
    const std::size_t keep =
        std::min({written_ ? unchangedEvents_ : 0, log.size(), log_.size() - start});
    log_.resize(start + keep);
    log_.insert(log_.end(), log.begin() + static_cast<std::ptrdiff_t>(keep), log.end());
    if (!archive.write(head_, log_, marks_, written_ ? start + unchangedEvents_ : 0, durable))
        return false;
    unchangedEvents_ = table.log().size();
    written_ = true;
    writtenRevision_ = table.logRevision();
    writtenSpins_ = ledger.size();
    return true;
}

}  // namespace veltrix::archive
