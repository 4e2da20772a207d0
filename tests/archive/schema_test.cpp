/*
 * Builds archive databases in memory and checks their tables, the rules that refuse bad rows, and
 * the steps from one schema version to the next. Each test opens its own connection, so none sees
 * another's rows. Tests either make version 1 directly or call migrate with the version the
 * database is at, then read the result back through schemaVersion and counting queries.
 */
#include "schema.h"

#include <gtest/gtest.h>

#include "archive.h"

namespace veltrix::archive {
namespace {

std::int64_t countOf(Connection& db, const char* sql) {
    return db.integer(sql);
}

TEST(SchemaTest, ThereIsOneStepPerVersion) {
    // A new step and a higher SCHEMA_VERSION have to come together.
    EXPECT_EQ(migrationSteps().size(), static_cast<std::size_t>(Archive::SCHEMA_VERSION));
}

TEST(SchemaTest, VersionOneMakesTheTablesTheViewAndTheirRules) {
    Connection db(":memory:", Connection::Mode::READ_WRITE_CREATE);
    // SQLite normally leaves foreign keys unenforced until a connection asks for them; without
    // this the orphan chunk would be accepted and the delete would leave chunk 0 behind.
    db.execute("PRAGMA foreign_keys = ON");
    createVersion1(db);
    EXPECT_EQ(countOf(db,
                      "SELECT COUNT(*) FROM sqlite_schema WHERE name IN "
                      "('sessions', 'session_chunks', 'wheels')"),
              3);
    db.execute(
        "INSERT INTO sessions VALUES (7, 100, 200, 'w', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0.0, "
        "NULL);"
        "INSERT INTO session_chunks VALUES (7, 0, '17', x'00');");
    // A chunk of no session is refused; deleting a session takes its chunks.
    EXPECT_THROW(db.execute("INSERT INTO session_chunks VALUES (8, 0, '1', x'00')"), SqlError);
    // Session 7 already has a chunk 0.
    EXPECT_THROW(db.execute("INSERT INTO session_chunks VALUES (7, 0, '2', x'00')"), SqlError);
    EXPECT_THROW(db.execute("UPDATE sessions SET played = 2"), SqlError);
    // Nothing was inserted into wheels: its 200 comes from the session's own row.
    EXPECT_EQ(countOf(db, "SELECT last_used FROM wheels WHERE label = 'w'"), 200);
    db.execute("DELETE FROM sessions WHERE id = 7");
    EXPECT_EQ(countOf(db, "SELECT COUNT(*) FROM session_chunks"), 0);
}

TEST(SchemaTest, MigratingAnEmptyDatabaseReachesTheCurrentVersion) {
    Connection db(":memory:", Connection::Mode::READ_WRITE_CREATE);
    ASSERT_EQ(schemaVersion(db), 0);
    migrate(db, 0);
    EXPECT_EQ(schemaVersion(db), Archive::SCHEMA_VERSION);
    EXPECT_EQ(countOf(db, "SELECT COUNT(*) FROM sessions"), 0);
}

TEST(SchemaTest, VersionTwoGivesEachSessionOfVersionOneUnitsAlone) {
    Connection db(":memory:", Connection::Mode::READ_WRITE_CREATE);
    createVersion1(db);
    db.execute(
        "PRAGMA user_version = 1;"
        "INSERT INTO sessions VALUES (7, 100, 200, 'w', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0.0, "
        "NULL);");
    // Starting from 1 skips the first step, which would fail on the sessions table already there.
    migrate(db, 1);
    EXPECT_EQ(schemaVersion(db), 2);
    EXPECT_EQ(countOf(db,
                      "SELECT COUNT(*) FROM sessions WHERE id = 7 AND unit_cents = 0 AND "
                      "currency = ''"),
              1);
    // Neither column takes a NULL.
    EXPECT_THROW(db.execute("UPDATE sessions SET unit_cents = NULL"), SqlError);
    EXPECT_THROW(db.execute("UPDATE sessions SET currency = NULL"), SqlError);
}

TEST(SchemaTest, AStepThatFailsLeavesTheVersionAsItWas) {
    Connection db(":memory:", Connection::Mode::READ_WRITE_CREATE);
    // A table of that name already there: the step fails, and its transaction goes whole.
    db.execute("CREATE TABLE sessions (x)");
    EXPECT_THROW(migrate(db, 0), SqlError);
    EXPECT_EQ(schemaVersion(db), 0);
    // A session_chunks table left behind would show that the failed step was only partly rolled
    // back.
    EXPECT_EQ(countOf(db, "SELECT COUNT(*) FROM sqlite_schema WHERE name = 'session_chunks'"), 0);
}

}  // namespace
}  // namespace veltrix::archive
