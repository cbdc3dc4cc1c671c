// The yardstick for the keyed store: SQLite doing the same work on the same keys, as an
// application that needed a keyed list would use it. One table (key TEXT PRIMARY KEY, record
// BLOB of 128 bytes) in WAL mode; one autocommit INSERT a key through a prepared statement;
// point look-ups of every key.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// The benchmark names, for the summary.
inline constexpr const char* kSqliteInsertOff = "sqlite/insert/synchronous_off";
inline constexpr const char* kSqliteInsertFull = "sqlite/insert/synchronous_full";
inline constexpr const char* kSqliteFind = "sqlite/find";

// Registers the inserts with synchronous=OFF (changes handed to the system, as the keyed store
// does today) and with synchronous=FULL (every commit forced to the disk), and the look-ups,
// in a database under `folder`.
void registerSqliteBenchmarks(std::shared_ptr<const std::vector<std::string>> keys,
                              const std::filesystem::path& folder);

}  // namespace bench
