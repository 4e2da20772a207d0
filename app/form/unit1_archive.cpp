// The window's side of the archive of evenings: the session is written as it is played, a
// little after each change, and once more before it goes (Open, a restore, EXIT). The archive's
// faults never stop play: the status line says each kind once, and the journal keeps the
// session until the archive has it.
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>

#include "archive.h"
#include "controls/message_text.h"
#include "controls/status_line.h"
#include "form/unit1.h"
#include "guard.h"
#include "history/history_page.h"
#include "journal/window_journal.h"
#include "preferences/preferences_dialog.h"
#include "preferences/wheel_label.h"
#include "session_keeper.h"
#include "session_text.h"
#include "stats/stats_page.h"
#include "table/table_page.h"

using namespace veltrix::window;

void TForm1::setArchive(std::unique_ptr<veltrix::archive::Archive> archive) {
    archive_ = std::move(archive);
    historyPage->setArchive(archive_.get());
    statsPage->setWheelSpinsAvailable(archive_ != nullptr);
    offerWheelLabels();
    preferences_->setArchivePath(archive_ ? QString::fromStdString(archive_->path().string())
                                          : QString());
    archiveProblemsSaid_ = 0;
    sayArchiveProblem();
}

void TForm1::setKeepNoArchive(bool keepNone) {
    keepNoArchive_ = keepNone;
    if (keepNone) archiveBeat_->stop();
}

void TForm1::setMoney(const veltrix::analysis::Money& money) {
    money_ = money;
    // The session not yet archived takes it; an archived one keeps its own.
    keeper_->setMoney(money);
    tablePage->setMoney(money);
    if (guard_) guard_->setMoney(money);
    showPlayLine();
}

std::int64_t TForm1::archivedId() const {
    return keeper_->id();
}

void TForm1::archiveSoon() {
    if (archive_ != nullptr && !keepNoArchive_ && !archiveBeat_->isActive()) archiveBeat_->start();
}

bool TForm1::writeArchive(bool durable) {
    if (archive_ == nullptr || keepNoArchive_) return true;
    // A stop alert's box waits inside a spin: the ledger hears the spin once the box is closed.
    if (ledger_.size() != table_->spins().size()) {
        archiveSoon();
        return false;
    }
    const std::int64_t before = keeper_->id();
    const bool written =
        keeper_->write(*archive_, *table_, ledger_, table_->takeLogChangedFrom(), durable);
    if (!written) {
        sayArchiveProblem();
        return false;
    }
    if (before == 0 && keeper_->id() != 0) {
        if (journal_) journal_->archived(keeper_->id());
        offerWheelLabels();
    }
    historyPage->refresh();
    return true;
}

void TForm1::connectArchive() {
    connect(historyPage, &HistoryPage::openSession, this, &TForm1::openArchived);
    connect(historyPage, &HistoryPage::deleteSession, this, [this](std::int64_t id) {
        if (archive_ == nullptr) return;
        // The session being played, deleted, is archived afresh from its next change on.
        if (id == keeper_->id()) keeper_->begin(0);
        if (!archive_->remove(id)) sayArchiveProblem();
        historyPage->refresh();
    });
    connect(historyPage, &HistoryPage::deleteAllSessions, this, [this] {
        if (archive_ == nullptr) return;
        keeper_->begin(0);
        if (!archive_->removeAllPlayed()) sayArchiveProblem();
        historyPage->refresh();
    });
    connect(wheelLabel_, &WheelLabel::changed, this, [this](const QString& label) {
        keeper_->setWheel(label.toStdString());
        archiveSoon();
        // Kept at once: a window killed later still knows the wheel it was playing.
        if (settings_ != nullptr) saveSettings();
    });
    connect(statsPage, &StatsPage::wheelSpinsChosen, this, [this](bool on) {
        if (!on || archive_ == nullptr) return;
        statsPage->setWheelSpins(archive_->wheelSpins(keeper_->wheel()));
    });
}

std::optional<veltrix::archive::SessionHead> TForm1::archivedHead(std::int64_t id) const {
    if (archive_ == nullptr || id == 0) return std::nullopt;
    for (const veltrix::archive::SessionHead& head : archive_->sessions()) {
        if (head.id == id) return head;
    }
    return std::nullopt;
}

void TForm1::takeArchivedHead() {
    if (const std::optional<veltrix::archive::SessionHead> head = archivedHead(keeper_->id())) {
        wheelLabel_->setCurrent(QString::fromStdString(head->wheel));
        keeper_->goOnAs(*head);
    }
}

void TForm1::offerWheelLabels() {
    if (archive_ == nullptr) return;
    QStringList labels;
    for (const std::string& label : archive_->wheelLabels())
        labels.append(QString::fromStdString(label));
    wheelLabel_->setOffered(labels);
}

// Looking at an archived session changes nothing in the archive: it opens as a saved session
// does, its spins read, none of them played again.
void TForm1::openArchived(std::int64_t id) {
    if (archive_ == nullptr || !askBeforeLosingSpins()) return;
    const std::optional<veltrix::archive::StoredSession> stored = archive_->session(id);
    if (!stored) {
        showMessage(tr("The archived session %1 could not be read.").arg(id));
        return;
    }
    guarded([&] {
        // The stored log starts with the state every table starts from.
        auto next = std::make_unique<veltrix::Table>();
        next->reserveEvents(stored->log.size());
        for (const veltrix::TableEvent& event : stored->log) next->apply(event);
        veltrix::PlayLedger ledger;
        ledger.opened(*next);
        replaceSession(std::move(next), std::move(ledger));
        if (journal_) journal_->begin(*table_);
        savedRevision_ = table_->logRevision();
        tabs->setCurrentWidget(tablePage);
    });
}

void TForm1::endArchivedSession(std::int64_t nextArchivedId) {
    archiveBeat_->stop();
    writeArchive(true);  // what fails stays in the journal of the session
    keeper_->begin(nextArchivedId);
}

void TForm1::sayArchiveProblem() {
    if (archive_ == nullptr) return;
    const veltrix::archive::ArchiveProblem& problem = archive_->problem();
    const int kind = static_cast<int>(problem.kind);
    if (problem.kind == veltrix::archive::ArchiveProblem::Kind::NONE) {
        archiveProblemsSaid_ = 0;
        return;
    }
    if (kind == archiveProblemsSaid_) return;
    archiveProblemsSaid_ = kind;
    const QString message = QString::fromStdString(problem.message);
    sayOnStatusLine(*this, tr("Archive: %1").arg(message),
                    tr("%1\nPlay goes on; the session's journal keeps it until the archive has it.")
                        .arg(message));
}
