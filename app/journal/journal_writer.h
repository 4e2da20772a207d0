#pragma once
// Keeps a window's journal: every change the session hears (see TableObserver) is appended to
// the journal file with one write(), before the window shows it, so a killed window loses
// nothing it showed. The kernel keeps what write() gave it when the process dies; a power cut
// needs fdatasync too, which costs milliseconds, so the caller calls sync() on a timer rather
// than per change. A journal that cannot be written is said once, and then left alone: play
// goes on without it.

#include <functional>
#include <string>
#include <string_view>

#include "table.h"

namespace veltrix::window {

class JournalWriter final : public TableObserver {
  public:
    struct Hooks {
        // The journal could not be written: what failed, naming the file. Called once at most.
        std::function<void(const std::string& problem)> failed;
        // Something was written that is not yet synced: time to plan a sync().
        std::function<void()> unsynced;
    };

    explicit JournalWriter(Hooks hooks);
    // Closes the journal and leaves it where it is.
    ~JournalWriter() override;
    // The descriptor is owned; a copy would close it twice.
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // Makes `text` the whole journal at `path`, synced: written beside it and renamed over it,
    // so that a crash meanwhile leaves either the journal that was there or the new one whole.
    // Appends go there from then on. False, after Hooks::failed, when it cannot.
    bool begin(const std::string& path, std::string_view text);
    // fdatasync, when something was written since the last one.
    void sync();
    // Closes the journal and removes it: the session ended cleanly.
    void remove();

    bool isOpen() const { return fd_ >= 0; }
    bool hasFailed() const { return failed_; }
    const std::string& path() const { return path_; }

    void applying(const TableEvent& event) override;
    void undone() override;
    void redone() override;
    void drawn() override;
    void seeded(std::uint64_t seed) override;
    // The spin about to be applied was entered by the player at `time`: written with it.
    void entering(std::int64_t time);
    // The archive keeps this session as `id`.
    void archived(std::int64_t id);
    // The guard held back the advice shown after the latest spin.
    void withheld();
    // That advice was shown after all: its stop ended.
    void shownAgain();

  private:
    // One line: the pending "rnd " or "at=T " if any, then `word`, then the line's end.
    void appendLine(std::string_view word);
    void fail(const std::string& what, int error);
    void close();

    Hooks hooks_;
    std::string path_;
    int fd_ = -1;
    bool failed_ = false;
    bool unsynced_ = false;
    bool drawPending_ = false;     // the RND draw gave a number that its spin has not yet used
    std::int64_t enteredAt_ = -1;  // the time of the spin about to be entered, or -1
};

}  // namespace veltrix::window
