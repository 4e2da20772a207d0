#pragma once
// The archive's tables and the steps from each schema version to the next. A database's
// version is its PRAGMA user_version: 0 is a file just created, and each step takes version n
// to n + 1 on its own, so a database of any earlier version is brought up one step at a time.

#include <functional>
#include <span>

#include "sqlite_handle.h"

namespace veltrix::archive {

// MIGRATIONS[n] takes a database of version n to version n + 1; each sets no version itself.
using MigrationStep = void (*)(Connection&);
std::span<const MigrationStep> migrationSteps();

// Version 0 to 1: sessions, their chunks, the wheels view.
void createVersion1(Connection& connection);
// Version 1 to 2: each session keeps the value of a unit it was played at (analysis/money.h),
// 0 and '' for units alone, which every session before it was.
void addUnitValue(Connection& connection);

// Takes the database from `version` (below Archive::SCHEMA_VERSION) to the current one, in
// one transaction, the version set after each step. Throws SqlError.
void migrate(Connection& connection, int version);

int schemaVersion(Connection& connection);

}  // namespace veltrix::archive
