/*
 * Ties a journal to the life of its window. offerRestore() goes through the journals that ended
 * windows left behind, and for a restored one keeps the entries and the lock in restored_ and
 * restoredFrom_. begin() uses both up: it writes this window's own journal, makes the writer the
 * table's observer and then removes the old journal. So offerRestore() comes before begin(), which
 * is to be given the restored table. end() removes the journal; without it the file stays to be
 * offered at a later start.
 */
#include "journal/window_journal.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>

#include "controls/message_text.h"
#include "controls/status_line.h"
#include "veltrix_version.h"

namespace veltrix::window {

WindowJournal::WindowJournal(QMainWindow& window)
    : window_(window),
      writer_({.failed = [this](const std::string& problem) { failed(problem); },
               .unsynced =
                   [this] {
                       // A timer already running is left alone: starting it again would put off
                       // the sync of what is already written.
                       if (!sync_.isActive()) sync_.start();
                   }}) {
    // One shot is enough, since the writer calls the unsynced hook again at the first append after
    // a sync.
    sync_.setSingleShot(true);
    sync_.setInterval(SYNC_INTERVAL_MS);
    connect(&sync_, &QTimer::timeout, this, [this] { writer_.sync(); });
}

WindowJournal::~WindowJournal() = default;

std::string WindowJournal::path() const {
    // Empty after a failure too, although the writer still remembers the path then.
    return writer_.isOpen() ? writer_.path() : std::string();
}

void WindowJournal::failed(const std::string& problem) {
    // What it means and why first, the path last: a long path would push the reason out of
    // the narrow window. The whole problem is in the tooltip.
    const std::size_t colon = problem.rfind(": ");
    // The last ": " is taken because a path may hold one itself: "/a: b/x.journal: No space left
    // on device" gives "No space left on device".
    const QString reason =
        QString::fromLocal8Bit(colon == std::string::npos ? problem : problem.substr(colon + 2));
    sayOnStatusLine(
        window_,
        tr("The journal cannot be written (%1): a crash would lose this session.").arg(reason),
        tr("The journal cannot be written: a crash would lose this session. %1")
            .arg(QString::fromLocal8Bit(problem)));
}

std::string WindowJournal::headerLine() const {
    // Must stay a single line that starts with '#' and has its line end, so that readJournal drops
    // it as a comment.
    return "# VELTRIX " VELTRIX_VERSION " journal of process " + std::to_string(::getpid()) +
           ", begun " + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString() +
           ": the session's changes as they happened\n";
}

// Asks about the orphans newest first and returns the first one restored. The locks of the others
// go with `orphans` on return, so journals not removed can be offered again.
std::optional<RestoredSession> WindowJournal::offerRestore(
    const std::function<bool(const RestoredSession&)>& keep) {
    std::vector<JournalLock> orphans;
    try {
        orphans = claimOrphanJournals(journalFolder());
    } catch (const std::exception& error) {
        failed(error.what());
        return std::nullopt;
    }
    for (JournalLock& orphan : orphans) {
        QFile file(QFile::decodeName(orphan.journalPath().c_str()));
        if (!file.open(QIODevice::ReadOnly)) continue;  // kept for a later start
        const QByteArray text = file.readAll();
        const JournalReading reading =
            readJournal(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        // A fresh table for each journal, so that nothing of one discarded before it is carried
        // over.
        auto table = std::make_unique<Table>();
        JournalReplay replay = replayJournal(*table, reading.entries);
        // Resets are counted as well as spins: a session reset a moment before the crash has an
        // empty carnet but was still played.
        if (table->spinCount() == 0 && table->resetCount() == 0) {
            orphan.removeJournal();  // nothing in it that a fresh window lacks
            continue;
        }
        const QString changed =
            QLocale().toString(QFileInfo(file).lastModified(), QLocale::ShortFormat);
        const std::int64_t spins = table->spinCount();
        QString question =
            tr("VELTRIX did not close cleanly. Its journal holds a session of %1, last changed %2.")
                .arg(spins == 1 ? tr("1 spin") : tr("%1 spins").arg(spins), changed);
        if (!reading.problem.empty()) {
            question +=
                QLatin1Char('\n') +
                tr("The journal's end could not be read (%1); the spins before it are "
                   "there.")
                    .arg(QString::fromStdString(reading.problem));  // its token quoted and escaped
        }
        QMessageBox box(QMessageBox::Question, window_.windowTitle(), breakableText(question),
                        QMessageBox::NoButton, &window_);
        box.setObjectName(QStringLiteral("RestoreJournal"));
        box.setInformativeText(tr("Restore it?"));
        QPushButton* restore = box.addButton(tr("Restore"), QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(tr("Discard"), QMessageBox::DestructiveRole);
        QPushButton* later = box.addButton(tr("Later"), QMessageBox::RejectRole);
        restore->setObjectName(QStringLiteral("RestoreJournalRestore"));
        discard->setObjectName(QStringLiteral("RestoreJournalDiscard"));
        later->setObjectName(QStringLiteral("RestoreJournalLater"));
        box.setDefaultButton(restore);
        // Escape and closing the box count as Later, the answer that removes nothing.
        box.setEscapeButton(later);
        box.exec();
        // Built before the answer is looked at, since both keep() and the caller need it. `table`
        // and the replay's ledger are moved from here on.
        RestoredSession session{std::move(table), std::move(replay.ledger), replay.archivedId};
        // When keep() returns false the journal stays on disk and comes up again at a later start.
        if (box.clickedButton() == discard) {
            // The archive is the record of play: it takes the session's last spins first.
            if (!keep || keep(session)) orphan.removeJournal();
            continue;
        }
        // Later ends the whole round: the older journals are not asked about either.
        if (box.clickedButton() != restore) return std::nullopt;
        // The entries are kept for begin() to write out anew, and the lock is held until then so
        // that no other window offers the same journal meanwhile.
        restored_ = reading.entries;
        restoredFrom_ = std::move(orphan);
        return session;
    }
    return std::nullopt;
}

void WindowJournal::begin(Table& table) {
    // A restored journal that cannot be written anew stays where it is, for a later start.
    std::optional<JournalLock> restoredFrom = std::exchange(restoredFrom_, std::nullopt);
    const std::vector<JournalEntry> restored = std::exchange(restored_, {});
    // A second begin() keeps the name it has, and its new text replaces the journal there.
    if (!lock_) {
        try {
            lock_ = JournalLock::create(journalFolder());
        } catch (const std::exception& error) {
            failed(error.what());
            return;
        }
    }
    // A restored session is written as its entries, so that its undo steps, draws and entry times
    // can be replayed once more.
    const std::string text =
        headerLine() + (restoredFrom ? journalStart(restored) : journalStart(table));
    // On failure the table gets no observer, and the local restoredFrom lets go of the old journal
    // without removing it.
    if (!writer_.begin(lock_->journalPath(), text)) return;
    // Set after the start is written: that text holds what came before, and the observer adds what
    // comes next.
    table.setObserver(&writer_);
    // The restored entries are safe in this window's journal: the old one can go.
    if (restoredFrom) restoredFrom->removeJournal();
}

void WindowJournal::end() {
    sync_.stop();
    // The journal goes before its lock file. The other way round, another window could find a
    // journal without a lock and offer it.
    writer_.remove();
    if (lock_) lock_->removeJournal();
    // Emptied so that a later begin() takes a new name and lock.
    lock_.reset();
}

}  // namespace veltrix::window
