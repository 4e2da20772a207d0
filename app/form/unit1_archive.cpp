// The window's side of the archive of evenings: the session is written as it is played, a
// little after each change, and once more before it goes (Open, a restore, EXIT). The archive's
// faults never stop play: the status line says each kind once, and the journal keeps the
// session until the archive has it.
#include <QMessageBox>
#include <QTimer>

#include "archive.h"
#include "controls/message_text.h"
#include "controls/status_line.h"
#include "form/unit1.h"
#include "history/history_page.h"
#include "journal/window_journal.h"
#include "preferences/preferences_dialog.h"
#include "session_keeper.h"

using namespace veltrix::window;

void TForm1::setArchive(std::unique_ptr<veltrix::archive::Archive> archive) {
    archive_ = std::move(archive);
    historyPage->setArchive(archive_.get());
    preferences_->setArchivePath(archive_ ? QString::fromStdString(archive_->path().string())
                                          : QString());
    archiveProblemsSaid_ = 0;
    sayArchiveProblem();
}

void TForm1::setKeepNoArchive(bool keepNone) {
    keepNoArchive_ = keepNone;
    if (keepNone) archiveBeat_->stop();
}

std::int64_t TForm1::archivedId() const {
    return keeper_->id();
}

void TForm1::archiveSoon() {
    if (archive_ != nullptr && !keepNoArchive_ && !archiveBeat_->isActive()) archiveBeat_->start();
}

bool TForm1::writeArchive() {
    if (archive_ == nullptr || keepNoArchive_) return true;
    // A stop alert's box waits inside a spin: the ledger hears the spin once the box is closed.
    if (ledger_.size() != table_->spins().size()) {
        archiveSoon();
        return false;
    }
    const std::int64_t before = keeper_->id();
    const bool written = keeper_->write(*archive_, *table_, ledger_);
    if (!written) {
        sayArchiveProblem();
        return false;
    }
    if (before == 0 && keeper_->id() != 0 && journal_) journal_->archived(keeper_->id());
    return true;
}

void TForm1::endArchivedSession(std::int64_t nextArchivedId) {
    archiveBeat_->stop();
    writeArchive();  // what fails stays in the journal of the session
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
