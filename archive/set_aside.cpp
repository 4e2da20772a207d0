/*
 * Moves a database file and its WAL out of the way under one new time-stamped name, so a fresh
 * file can take the old path.
 */
#include "set_aside.h"

#include <ctime>
#include <string>

namespace veltrix::archive {

namespace {

std::filesystem::path withSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

std::string localStamp(std::int64_t now) {
    auto seconds = static_cast<std::time_t>(now);
    std::tm local{};
    char text[32] = "00000000-000000";
    // The zero stamp stands when the local time cannot be had.
    if (localtime_r(&seconds, &local)) std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

std::filesystem::path setAsideName(const std::filesystem::path& path, std::int64_t now) {
    std::filesystem::path name = withSuffix(path, ".corrupt-" + localStamp(now));
    std::filesystem::path candidate = name;
    // A name counts as taken if either file of the pair exists, since the WAL is renamed to match
    // it.
    for (int n = 2; std::filesystem::exists(candidate) ||
                    std::filesystem::exists(withSuffix(candidate, "-wal"));
         ++n)
        candidate = withSuffix(name, "-" + std::to_string(n));
    return candidate;
}

std::filesystem::path setAside(const std::filesystem::path& path, std::int64_t now) {
    std::filesystem::path name = setAsideName(path, now);
    std::filesystem::rename(path, name);
    std::error_code ignored;
    // The WAL's name must stay the database's plus "-wal", or SQLite would not find it.
    if (std::filesystem::exists(withSuffix(path, "-wal")))
        std::filesystem::rename(withSuffix(path, "-wal"), withSuffix(name, "-wal"));
    std::filesystem::remove(withSuffix(path, "-shm"), ignored);
    return name;
}

}  // namespace veltrix::archive
