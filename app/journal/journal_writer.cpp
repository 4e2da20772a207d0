/*
 * Appends a session's changes to an open journal, a line at a time. Until begin() has succeeded,
 * and again after an error, there is no descriptor and appends are dropped. drawn() and entering()
 * leave a mark that the next line carries at its front, so a spin and its origin reach the file
 * together. The first append after a sync calls the unsynced hook, whose owner must see to it that
 * sync() follows.
 */
#include "journal/journal_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "event_words.h"
#include "journal/journal_text.h"
#include "quoting.h"

namespace veltrix::window {

namespace {

// Writes all of `data`, going on after a signal or a short write. 0, or the errno that stopped it.
int writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace

JournalWriter::JournalWriter(Hooks hooks) : hooks_(std::move(hooks)) {}

JournalWriter::~JournalWriter() {
    // Must come before close(), which clears unsynced_ and would turn the sync into nothing. An
    // error here still calls the failed hook, so what the hook uses must outlive the writer.
    sync();
    close();
}

void JournalWriter::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    unsynced_ = false;
    drawPending_ = false;
}

bool JournalWriter::begin(const std::string& path, std::string_view text) {
    // The former journal is let go first, so after a failure below none is open.
    close();
    path_ = path;
    // Beside the journal, with a name no journal has: a dot first.
    const std::size_t slash = path.rfind('/');
    // "/a/b.journal" gives "/a/.b.journal.new". Without a slash, npos + 1 is 0 and the whole path
    // is taken as the name.
    const std::string staging = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".new";
    const int fd =
        ::open(staging.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        fail(staging, errno);
        return false;
    }
    int error = writeAll(fd, text);
    // Synced before the rename, or a power cut could leave the journal's name on a file whose text
    // had not reached the disk.
    if (error == 0 && ::fdatasync(fd) != 0) error = errno;
    if (error == 0 && ::rename(staging.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::close(fd);
        ::unlink(staging.c_str());
        fail(path, error);
        return false;
    }
    // The descriptor belongs to the file, not to its name, so after the rename it appends to the
    // journal itself.
    fd_ = fd;
    return true;
}

void JournalWriter::sync() {
    if (fd_ < 0 || !unsynced_) return;
    unsynced_ = false;
    if (::fdatasync(fd_) != 0) fail(path_, errno);
}

void JournalWriter::remove() {
    close();
    if (!path_.empty()) ::unlink(path_.c_str());
}

void JournalWriter::appendLine(std::string_view word) {
    if (fd_ < 0) return;
    // Words are short: one buffer on the stack, one write.
    char line[64];
    std::size_t size = 0;
    if (drawPending_) {
        std::memcpy(line, "rnd ", 4);
        size = 4;
        drawPending_ = false;
    } else if (enteredAt_ >= 0) {
        const std::string mark =
            journalWord({JournalEntry::Kind::ENTERED, {}, 0, enteredAt_}) + ' ';
        std::memcpy(line, mark.data(), mark.size());  // "at=" and 19 digits at most
        size = mark.size();
    }
    enteredAt_ = -1;
    // One byte is kept for the line's end. After "rnd " a word has 64 - 4 - 1 = 59 bytes; after
    // the longest "at=" mark, 23 bytes with its space, it has 40.
    if (word.size() > sizeof line - size - 1) word = word.substr(0, sizeof line - size - 1);
    std::memcpy(line + size, word.data(), word.size());
    size += word.size();
    line[size++] = '\n';
    if (const int error = writeAll(fd_, {line, size}); error != 0) {
        fail(path_, error);
        return;
    }
    if (!unsynced_) {
        unsynced_ = true;
        if (hooks_.unsynced) hooks_.unsynced();
    }
}

void JournalWriter::fail(const std::string& what, int error) {
    // Closed before the hook is called, so isOpen() is already false there. failed_ is not reset
    // by a later begin().
    close();
    if (failed_) return;
    failed_ = true;
    if (hooks_.failed) hooks_.failed(formats::escapeBytes(what) + ": " + std::strerror(error));
}

void JournalWriter::applying(const TableEvent& event) {
    appendLine(formats::eventWord(event));
}

void JournalWriter::undone() {
    appendLine(journalWord({JournalEntry::Kind::UNDO}));
}

void JournalWriter::redone() {
    appendLine(journalWord({JournalEntry::Kind::REDO}));
}

void JournalWriter::drawn() {
    // Written with the spin it draws, in the same write. A draw no spin used goes alone.
    if (drawPending_) {
        // Cleared first, or appendLine would write "rnd rnd" and a replay would move the draw on
        // twice.
        drawPending_ = false;
        appendLine(journalWord({JournalEntry::Kind::DRAW}));
    }
    drawPending_ = fd_ >= 0;
}

void JournalWriter::entering(std::int64_t time) {
    enteredAt_ = fd_ >= 0 ? time : -1;
}

void JournalWriter::archived(std::int64_t id) {
    appendLine(journalWord({JournalEntry::Kind::ARCHIVED, {}, 0, id}));
}

void JournalWriter::withheld() {
    appendLine(journalWord({JournalEntry::Kind::WITHHELD}));
}

void JournalWriter::shownAgain() {
    appendLine(journalWord({JournalEntry::Kind::SHOWN}));
}

void JournalWriter::seeded(std::uint64_t seed) {
    appendLine(journalWord({JournalEntry::Kind::SEED, {}, seed}));
}

}  // namespace veltrix::window
