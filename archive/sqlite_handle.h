#pragma once
// SQLite's connection and statements as owning objects. A statement binds its parameters by
// number, so no value is ever pasted into SQL text; every failure throws SqlError with
// SQLite's code, which the archive turns into a problem at its edge.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace veltrix::archive {

class SqlError : public std::runtime_error {
  public:
    SqlError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    // The primary result code: SQLITE_BUSY, SQLITE_FULL, SQLITE_READONLY, SQLITE_CORRUPT...
    int code() const { return code_ & 0xff; }

  private:
    int code_;
};

class Statement;

class Connection {
  public:
    enum class Mode { READ_WRITE_CREATE, READ_ONLY, IMMUTABLE };

    // Throws SqlError when SQLite cannot even begin: most faults of the file show only at the
    // first statement.
    Connection(const std::filesystem::path& path, Mode mode);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs SQL that binds nothing and returns no rows wanted (pragmas, schema).
    void execute(const char* sql);
    Statement prepare(std::string_view sql);
    // The statement of `sql`, prepared once for the connection's life and reset for a new
    // run: for what every write runs, whose parse would cost as much as its work.
    Statement& cached(const char* sql);
    // The first column of the first row of `sql`, which binds nothing.
    std::int64_t integer(const char* sql);
    std::string text(const char* sql);

    std::int64_t lastInsertId() const;
    int changes() const;
    bool readOnly() const;
    sqlite3* raw() const { return db_; }

    // Throws SqlError for `code` unless it is `SQLITE_OK`, naming what was done.
    void check(int code, std::string_view doing) const;

  private:
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
};

class Statement {
  public:
    Statement(Connection& connection, sqlite3_stmt* statement)
        : connection_(&connection), statement_(statement) {}
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    // Parameters count from 1, as in SQL's ?1.
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view text);
    Statement& bindBlob(int index, std::span<const std::uint8_t> bytes);
    Statement& bindNull(int index);

    // True while it gives a row; false once done.
    bool step();
    // Runs a statement that gives no rows.
    void run();
    void reset();

    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string_view text(int column) const;
    std::span<const std::uint8_t> blob(int column) const;
    bool isNull(int column) const;

  private:
    Connection* connection_;
    sqlite3_stmt* statement_;
};

// BEGIN IMMEDIATE, so a writer waits for the write lock at the start (busy_timeout) rather
// than failing half-way; rolled back unless committed.
class Transaction {
  public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    Connection& connection_;
    bool open_ = true;
};

}  // namespace veltrix::archive
