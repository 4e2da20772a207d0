#pragma once
// What an Archive holds: its connection, what it could not do, and what it last wrote of each
// session. Shared by archive_open.cpp (opening and its faults) and archive.cpp (reads and
// writes).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "archive.h"
#include "log_chunks.h"
#include "sqlite_handle.h"

namespace veltrix::archive {

struct Archive::Impl {
    std::filesystem::path path;
    std::function<std::int64_t()> now;
    OpenOptions options;
    ArchiveProblem problem;
    // The problem goes with the next write that lands: a lock held too long, a full disk.
    bool problemPasses = false;
    std::unique_ptr<Connection> db;
    // The schema is the current one: reads and, when writable, writes can go on.
    bool ready = false;
    bool writable = false;
    std::string readFault;
    // Per session id, the bounds and the digest of each chunk this object last wrote.
    struct WrittenLog {
        std::vector<ChunkBounds> bounds;
        std::vector<std::uint64_t> digests;
    };
    std::unordered_map<std::int64_t, WrittenLog> written;

    // Opens the file at `path`, setting problem when it cannot be used as it is.
    void open();
    // Retries an open that met a lock; true when reads can go on.
    bool usable();
    // The problem a failed statement says; `doing` names what was asked ("writing session 4").
    void failed(const SqlError& error, const std::string& doing);
    void setProblem(ArchiveProblem::Kind kind, std::string message, bool passes = false);

  private:
    // Connects and checks the schema and the file; throws SqlError.
    void connect(Connection::Mode mode);
    void begin();
    void setAsideAndBegin(const std::string& why);
    bool setAsideDone = false;
};

}  // namespace veltrix::archive
