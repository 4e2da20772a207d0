#pragma once
// The window's side of its journal (journal_writer.h, journal_files.h): the journal of each
// session the window holds, synced on a timer, and ended by a clean EXIT; the offer to restore
// a journal that a crashed or killed window left; and the one line in the status bar that says
// when a journal cannot be written. Play goes on either way.

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "journal/journal_files.h"
#include "journal/journal_text.h"
#include "journal/journal_writer.h"
#include "play_ledger.h"
#include "table.h"

class QMainWindow;

namespace veltrix::window {

// A session a journal gave back: the table, its ledger of play, and the archive's id of it.
struct RestoredSession {
    std::unique_ptr<Table> table;
    PlayLedger ledger;
    std::int64_t archivedId = 0;
};

class WindowJournal final : public QObject {
    Q_OBJECT

  public:
    // The journal is fsynced at most this often, and this long at most after a change.
    static constexpr int SYNC_INTERVAL_MS = 200;

    explicit WindowJournal(QMainWindow& window);
    ~WindowJournal() override;

    // Asks about each journal that no running window holds, newest first, whether to restore
    // it (the default), discard it, or keep it for later. Returns the restored session, or
    // nothing. A journal that holds no spin is discarded without a question. A journal the
    // player discards is handed to `keep` first, so that the archive can take what it lacks;
    // it stays when `keep` returns false.
    std::optional<RestoredSession> offerRestore(
        const std::function<bool(const RestoredSession&)>& keep);
    // Writes the journal of `table` anew, from its starting state and its log, or from the
    // journal just restored, and appends the table's every change from then on.
    void begin(Table& table);
    // The session ended cleanly: its journal goes.
    void end();

    // The spin about to be applied was entered by the player at `time`.
    void entering(std::int64_t time) { writer_.entering(time); }
    // The archive keeps the session as `id`.
    void archived(std::int64_t id) { writer_.archived(id); }
    // The guard held back the advice shown after the latest spin.
    void withheld() { writer_.withheld(); }
    void shownAgain() { writer_.shownAgain(); }
    // The journal file, while there is one.
    std::string path() const;

  private:
    void failed(const std::string& problem);
    std::string headerLine() const;

    QMainWindow& window_;
    JournalWriter writer_;
    QTimer sync_;
    std::optional<JournalLock> lock_;
    // The journal restored last, removed once the next begin() has written its entries anew.
    std::optional<JournalLock> restoredFrom_;
    std::vector<JournalEntry> restored_;
};

}  // namespace veltrix::window
