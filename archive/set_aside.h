#pragma once
// A damaged archive is never repaired in place nor deleted: it is renamed aside, with its WAL,
// so that what it holds can still be looked at, and a new archive begins at its name.

#include <cstdint>
#include <filesystem>

namespace veltrix::archive {

// "archive.sqlite.corrupt-20270104-104500" beside `path`, from `now` (seconds since 1970 UTC)
// in local time; "...-104500-2" and on when that name is taken.
std::filesystem::path setAsideName(const std::filesystem::path& path, std::int64_t now);

// Renames `path` and its -wal to the set-aside name and removes its -shm (an index of the WAL,
// rebuilt from it). The new name; throws std::filesystem::filesystem_error.
std::filesystem::path setAside(const std::filesystem::path& path, std::int64_t now);

}  // namespace veltrix::archive
