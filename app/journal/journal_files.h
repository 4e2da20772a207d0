#pragma once
// Where the window's journals live, and which of them a running window holds. Each window
// writes its own journal, NAME.journal, in the journal folder; beside it NAME.lock holds the
// window's process id and is locked (flock) for as long as the window runs, and the kernel lets
// go of that lock however the process ends. So a journal whose lock nobody holds was not closed
// cleanly: its window crashed or was killed. The process id alone could not tell: after a
// restart another process may have it, and a crashed journal would then never be offered.
//
// The folder is $XDG_STATE_HOME/veltrix, or ~/.local/state/veltrix when XDG_STATE_HOME is
// unset or not an absolute path: where a user expects state that is not a document.

#include <string>
#include <vector>

namespace veltrix::window {

// The journal folder, from the environment. Throws std::runtime_error when neither
// XDG_STATE_HOME nor HOME gives one.
std::string journalFolder();

// A journal held by this process: no other window offers it while the lock lives. When it
// goes without removeJournal(), the journal stays for the next window to offer.
class JournalLock {
  public:
    // A new journal name in `folder` (made with its parents, private to the user, when missing),
    // locked, its lock file holding this process's id. Throws std::runtime_error naming the path
    // and the reason when it cannot.
    static JournalLock create(const std::string& folder);

    JournalLock(JournalLock&& other) noexcept;
    JournalLock& operator=(JournalLock&& other) noexcept;
    ~JournalLock();

    const std::string& journalPath() const { return journalPath_; }
    // Removes the journal, then the lock file, and lets go of the lock: the journal is done with.
    void removeJournal();

  private:
    friend std::vector<JournalLock> claimOrphanJournals(const std::string& folder);
    JournalLock(int fd, std::string stem);
    void release();

    int fd_ = -1;
    std::string journalPath_;
    std::string lockPath_;
};

// Locks, for this window, every journal in `folder` that no running window holds, newest
// first. A folder that is missing holds none. Throws std::runtime_error when the folder cannot
// be read.
std::vector<JournalLock> claimOrphanJournals(const std::string& folder);

}  // namespace veltrix::window
