/*
 * Opens a SQLite database, prepares and steps statements on it, and turns failing result codes
 * into exceptions. A Connection keeps the handle and its cached statements; a Statement points
 * back to its Connection for error texts, so it must not be used after that Connection is gone.
 * Calls run in the order bind, step, read columns, then reset before another run. A Transaction
 * wraps such calls and undoes them when it leaves scope without commit().
 */
#include "sqlite_handle.h"

#include <limits>
#include <utility>

namespace veltrix::archive {

namespace {

int openFlags(Connection::Mode mode) {
    // No mutex: an Archive is used from one thread, and each has its own connection.
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    switch (mode) {
        case Connection::Mode::READ_WRITE_CREATE:
            return flags | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        // Both read-only modes open with the same flags; uriOf() tells IMMUTABLE apart in the file
        // name.
        case Connection::Mode::READ_ONLY:
        case Connection::Mode::IMMUTABLE:
            return flags | SQLITE_OPEN_READONLY;
    }
    return flags | SQLITE_OPEN_READONLY;
}

// A file: URI for the path, its reserved characters escaped; immutable=1 lets a WAL database
// in a folder that cannot be written be read without its -shm file.
std::string uriOf(const std::filesystem::path& path, Connection::Mode mode) {
    std::string uri = "file:";
    static constexpr char HEX[] = "0123456789ABCDEF";
    for (unsigned char c : path.string()) {
        // '%' is escaped as well, or a file name holding "%41" would be read as "A". '#' (0x23)
        // becomes "%23".
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 0xf];
        } else {
            uri += static_cast<char>(c);
        }
    }
    if (mode == Connection::Mode::IMMUTABLE) uri += "?immutable=1";
    return uri;
}

int sizeOf(std::size_t size) {
    // SQLite takes these lengths as int, so a larger size is refused before the cast could change
    // it.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw SqlError(SQLITE_TOOBIG, "a value too large for SQLite");
    return static_cast<int>(size);
}

}  // namespace

Connection::Connection(const std::filesystem::path& path, Mode mode) {
    int code = sqlite3_open_v2(uriOf(path, mode).c_str(), &db_, openFlags(mode), nullptr);
    if (code != SQLITE_OK) {
        // The message is copied before the handle closes. A constructor that throws runs no
        // destructor, so the handle is closed here.
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqlError(code, "cannot open " + path.string() + ": " + message);
    }
    // Codes may now carry detail in their upper bits, which SqlError::code() masks off: 517 & 0xff
    // gives 5, SQLITE_BUSY.
    sqlite3_extended_result_codes(db_, 1);
}

Connection::~Connection() {
    cache_.clear();  // each finalized before the connection closes
    sqlite3_close_v2(db_);
}

void Connection::check(int code, std::string_view doing) const {
    // Rows and completion are results of a step, not failures. sqlite3_errmsg() describes the
    // latest call on the connection, so check() must directly follow the call it reports on.
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return;
    throw SqlError(code, std::string(doing) + ": " + sqlite3_errmsg(db_));
}

void Connection::execute(const char* sql) {
    char* error = nullptr;
    int code = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(code);
        sqlite3_free(error);
        throw SqlError(code, message);
    }
}

Statement Connection::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db_, sql.data(), sizeOf(sql.size()), &statement, nullptr),
          "preparing a statement");
    return Statement(*this, statement);
}

Statement& Connection::cached(const char* sql) {
    auto found = cache_.find(sql);
    if (found == cache_.end())
        found = cache_.emplace(sql, std::make_unique<Statement>(prepare(sql))).first;
    // The same SQL text gives the same Statement, so asking again ends a run whose rows are still
    // being read.
    found->second->reset();
    return *found->second;
}

std::int64_t Connection::integer(const char* sql) {
    Statement statement = prepare(sql);
    return statement.step() ? statement.integer(0) : 0;
}

std::string Connection::text(const char* sql) {
    Statement statement = prepare(sql);
    // Copied, because the view points into a statement that is finalized on return.
    return statement.step() ? std::string(statement.text(0)) : std::string();
}

std::int64_t Connection::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}
int Connection::changes() const {
    return sqlite3_changes(db_);
}
bool Connection::readOnly() const {
    return sqlite3_db_readonly(db_, "main") == 1;
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

Statement::Statement(Statement&& other) noexcept
    : connection_(other.connection_), statement_(std::exchange(other.statement_, nullptr)) {}

Statement& Statement::bind(int index, std::int64_t value) {
    connection_->check(sqlite3_bind_int64(statement_, index, value), "binding a number");
    return *this;
}

Statement& Statement::bind(int index, double value) {
    connection_->check(sqlite3_bind_double(statement_, index, value), "binding a number");
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text need not outlive the
    // call.
    connection_->check(
        sqlite3_bind_text(statement_, index, text.data(), sizeOf(text.size()), SQLITE_TRANSIENT),
        "binding a text");
    return *this;
}

Statement& Statement::bindBlob(int index, std::span<const std::uint8_t> bytes) {
    // A zero-length blob rather than NULL when there are no bytes.
    static constexpr std::uint8_t NONE = 0;
    const void* data = bytes.empty() ? &NONE : bytes.data();
    connection_->check(
        sqlite3_bind_blob(statement_, index, data, sizeOf(bytes.size()), SQLITE_TRANSIENT),
        "binding bytes");
    return *this;
}

Statement& Statement::bindNull(int index) {
    connection_->check(sqlite3_bind_null(statement_, index), "binding NULL");
    return *this;
}

bool Statement::step() {
    int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    connection_->check(code, "running a statement");
    return false;
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    sqlite3_reset(statement_);
    // A reset alone keeps the bound values; without this, a parameter left unbound would take the
    // previous run's.
    sqlite3_clear_bindings(statement_);
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(statement_, column);
}

// The view lasts only until the next step(), reset() or conversion of the column. The text is
// fetched before its size, so that the size is that of the converted UTF-8. NULL reads as empty.
std::string_view Statement::text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    int size = sqlite3_column_bytes(statement_, column);
    if (!text || size <= 0) return {};
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)};
}

std::span<const std::uint8_t> Statement::blob(int column) const {
    const void* bytes = sqlite3_column_blob(statement_, column);
    int size = sqlite3_column_bytes(statement_, column);
    if (!bytes || size <= 0) return {};
    return {static_cast<const std::uint8_t*>(bytes), static_cast<std::size_t>(size)};
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

Transaction::Transaction(Connection& connection) : connection_(connection) {
    connection_.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    // Goes round execute(), which throws: this may run while another exception unwinds.
    if (open_) sqlite3_exec(connection_.raw(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    connection_.execute("COMMIT");
    // Cleared only once COMMIT has succeeded; if it throws, the destructor still tries to roll
    // back.
    open_ = false;
}

}  // namespace veltrix::archive
