#pragma once
// The window's session files: a file of spins read into a new session (Open), the session's
// spins saved with its starting state (Save), and its carnet written as CSV (Export). The files
// are those of veltrix-replay, read by its reader and written by its carnet writer, so the two
// agree byte for byte.

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <variant>

#include "chance_family.h"
#include "play_ledger.h"
#include "table.h"

class QWidget;

namespace veltrix::window {

// How messages show a file name: a character that is not printable, or a backslash, becomes
// the \xNN of each of its UTF-8 bytes, so that a name holding a newline or a terminal escape
// cannot break or forge a line. veltrix-replay escapes every byte outside ASCII, since it
// writes to a terminal of unknown encoding; the window draws its own text, where any printable
// character reads as itself.
QString shownName(const QString& name);

struct OpenedSpins {
    std::unique_ptr<Table> table;
    std::int64_t spins = 0;
    std::int64_t resetsWhenFull = 0;
    QString column;  // the column read of a table the reader told itself, in words; or empty
};
struct OpenCancelled {};
// What went wrong, in words for the player, the file named.
struct OpenFailed {
    QString text;
};
using OpenResult = std::variant<OpenedSpins, OpenCancelled, OpenFailed>;

// Reads every event of the file at `path` into a new session, built aside so that a failed or
// cancelled Open leaves the open one as it was. A saved session opens with its own settings;
// any other file of spins is played with `current`'s. A full carnet is reset as
// veltrix-replay --reset-when-full does, so a permanence of any length opens whole. A long
// Open shows its progress over `parent`, with Cancel. A file with no spins fails. A table
// whose column of spins the reader cannot tell asks the player which (the "ColumnQuestion"
// dialog), as --column tells veltrix-replay.
OpenResult readSpinFile(const QString& path, const Table& current, QWidget* parent);

// The player's report of a finished Open.
QString openedReport(const QString& fileName, const OpenedSpins& opened);

// Each writes the whole file or leaves it as it was, and returns why it failed, or nothing.
// Drawn spins are marked "rnd" when `ledger` (beside `table`) says which they are.
QString saveSpinFile(const QString& path, const Table& table, const PlayLedger* ledger = nullptr);
QString exportCarnetFile(const QString& path, const Table& table);

}  // namespace veltrix::window
