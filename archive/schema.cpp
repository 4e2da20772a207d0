#include "schema.h"

#include <array>
#include <string>

#include "archive.h"

namespace veltrix::archive {

// session_chunks is a rowid table, not WITHOUT ROWID: an evening's chunk is one to a few
// kilobytes, and a WITHOUT ROWID table keeps at most about a kilobyte of a row in its page, the
// rest on overflow pages of its own. Measured on 2,000 evenings of 300 spins: 7.3 bytes a spin
// on disk against 16, and the pooled spins read in 1.2 times a permanence file's time against
// 1.8.
void createVersion1(Connection& connection) {
    connection.execute(R"sql(
CREATE TABLE sessions (
    id INTEGER PRIMARY KEY,
    started INTEGER NOT NULL,
    ended INTEGER NOT NULL,
    wheel TEXT NOT NULL,
    played INTEGER NOT NULL CHECK (played IN (0, 1)),
    entered_spins INTEGER NOT NULL,
    bets INTEGER NOT NULL,
    turnover INTEGER NOT NULL,
    net INTEGER NOT NULL,
    largest_stake INTEGER NOT NULL,
    alerts_rn INTEGER NOT NULL,
    alerts_pm INTEGER NOT NULL,
    alerts_eo INTEGER NOT NULL,
    law_mean_net REAL NOT NULL,
    law_variance REAL NOT NULL,
    content_hash TEXT UNIQUE
);
CREATE INDEX sessions_by_wheel ON sessions (wheel, started, id);
CREATE INDEX sessions_by_start ON sessions (played, started, id);
CREATE TABLE session_chunks (
    session_id INTEGER NOT NULL REFERENCES sessions (id) ON DELETE CASCADE,
    chunk INTEGER NOT NULL,
    events TEXT NOT NULL,
    marks BLOB NOT NULL,
    PRIMARY KEY (session_id, chunk)
);
CREATE VIEW wheels AS
    SELECT wheel AS label, MAX(ended) AS last_used, COUNT(*) AS sessions,
           SUM(played) AS played_sessions
    FROM sessions GROUP BY wheel;
)sql");
}

void addUnitValue(Connection& connection) {
    connection.execute(R"sql(
ALTER TABLE sessions ADD COLUMN unit_cents INTEGER NOT NULL DEFAULT 0;
ALTER TABLE sessions ADD COLUMN currency TEXT NOT NULL DEFAULT '';
)sql");
}

namespace {
constexpr std::array<MigrationStep, Archive::SCHEMA_VERSION> STEPS{createVersion1, addUnitValue};
}

std::span<const MigrationStep> migrationSteps() {
    return STEPS;
}

int schemaVersion(Connection& connection) {
    return static_cast<int>(connection.integer("PRAGMA user_version"));
}

void migrate(Connection& connection, int version) {
    Transaction transaction(connection);
    for (int from = version; from < Archive::SCHEMA_VERSION; ++from) {
        STEPS[static_cast<std::size_t>(from)](connection);
        // PRAGMA takes no bound parameter; the number is ours, not the file's.
        connection.execute(("PRAGMA user_version = " + std::to_string(from + 1)).c_str());
    }
    transaction.commit();
}

}  // namespace veltrix::archive
