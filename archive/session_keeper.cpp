#include "session_keeper.h"

#include <algorithm>
#include <utility>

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
    std::string wheel = std::move(head_.wheel);
    head_ = SessionHead{};
    head_.id = archivedId;
    if (!wheel.empty()) head_.wheel = std::move(wheel);
    head_.money = money_;
    marks_.clear();
    prefixFigures_.assign(1, noFigures());
    figures_ = noFigures();
    followed_ = 0;
    written_ = false;
    writtenRevision_ = 0;
    writtenSpins_ = 0;
}

void SessionKeeper::setMoney(analysis::Money money) {
    money_ = std::move(money);
    if (!written_) head_.money = money_;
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
    }
    for (; followed_ < entries.size(); ++followed_) {
        if (followed_ > 0 && followed_ % FIGURES_EVERY == 0) prefixFigures_.push_back(figures_);
        const PlayEntry& entry = entries[followed_];
        analysis::addPlayed(figures_, entry);
        marks_.push_back({entry.source, entry.time});
    }
}

bool SessionKeeper::upToDate(const Table& table, const PlayLedger& ledger) const {
    if (written_) {
        return writtenRevision_ == table.logRevision() && writtenSpins_ == ledger.size();
    }
    return ledger.enteredSpins() == 0;
}

bool SessionKeeper::write(Archive& archive, const Table& table, PlayLedger& ledger) {
    if (upToDate(table, ledger)) return true;
    follow(ledger);
    head_.started = ledger.firstEntered();
    head_.ended = std::max(now_(), head_.started);
    head_.figures = figures_;
    if (!archive.write(head_, table.log(), marks_)) return false;
    written_ = true;
    writtenRevision_ = table.logRevision();
    writtenSpins_ = ledger.size();
    return true;
}

}  // namespace veltrix::archive
