/*
 * Registers SQLite insert and look-up benchmarks that share one database file and one key list
 * through a single SqliteFolder. An insert round deletes the file and builds it anew; the look-ups
 * read what the inserts left, or build the file themselves while `filled` is still false. Failures
 * travel as text, an empty string meaning success.
 */
#include "bench/sqlite_yardstick.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <utility>

#include "bench/bench_main.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kRecordSize = 128;

// The record stored with a key: the key, then a fixed filler, as a list entry holds its
// ticker and name.
std::array<unsigned char, kRecordSize> recordOf(const std::string& key) {
    // A key longer than 128 bytes is cut; a 5-byte key is followed by 123 spaces.
    std::array<unsigned char, kRecordSize> record{};
    record.fill(' ');
    std::memcpy(record.data(), key.data(), std::min(key.size(), record.size()));
    return record;
}

// An open database that closes itself; every call's result is checked by the caller.
class Database {
  public:
    explicit Database(const fs::path& file) {
        // sqlite3_open can hand back a handle even when it fails, so it is closed here; close()
        // also nulls it, which makes open() false.
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) close();
    }
    ~Database() { close(); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool open() const { return db_ != nullptr; }
    bool exec(const char* sql) const {
        return open() && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_stmt* prepare(const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        if (open() && sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
            statement = nullptr;
        return statement;
    }
    // The message lives in the connection and must be copied before the Database goes;
    // insertEvery's std::string result is built ahead of the destructors.
    const char* error() const { return open() ? sqlite3_errmsg(db_) : "cannot open"; }

  private:
    void close() {
        if (db_ != nullptr) sqlite3_close(db_);
        db_ = nullptr;
    }
    sqlite3* db_ = nullptr;
};

// Must be declared after its Database so that it is destroyed first: sqlite3_close refuses a
// connection with unfinalized statements. Finalizing a null handle does nothing.
struct Statement {
    explicit Statement(sqlite3_stmt* s) : handle(s) {}
    ~Statement() { sqlite3_finalize(handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* handle;
};

// With SQLITE_STATIC SQLite keeps the pointer, not a copy, so the key must stay unchanged while
// the statement uses it.
bool bindKey(sqlite3_stmt* s, const std::string& key) {
    return sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) ==
           SQLITE_OK;
}

struct SqliteFolder {
    fs::path file;
    std::shared_ptr<const std::vector<std::string>> keys;
    bool filled = false;  // the database holds every key
};

// WAL mode keeps -wal and -shm files beside the database; ones left from an earlier round must not
// meet a new database.
void removeDatabase(const fs::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(file.string() + suffix, ignored);
}

// A new database holding every key, one autocommit statement each, then closed: "" or what
// went wrong. The open and the close are timed with the inserts, as the store's are.
std::string insertEvery(const SqliteFolder& f, const char* synchronous) {
    removeDatabase(f.file);
    Database db(f.file);
    if (!db.exec("PRAGMA journal_mode=WAL") || !db.exec(synchronous) ||
        !db.exec("CREATE TABLE list(key TEXT PRIMARY KEY, record BLOB NOT NULL)"))
        return db.error();
    Statement insert(db.prepare("INSERT INTO list(key, record) VALUES(?, ?)"));
    if (insert.handle == nullptr) return db.error();
    for (const std::string& key : *f.keys) {
        const auto record = recordOf(key);
        // The record is local to the loop, so SQLITE_TRANSIENT has SQLite copy it. The reset must
        // follow each step, since a stepped statement rejects new bindings until then; a duplicate
        // key fails at the step.
        if (!bindKey(insert.handle, key) ||
            sqlite3_bind_blob(insert.handle, 2, record.data(), static_cast<int>(record.size()),
                              SQLITE_TRANSIENT) != SQLITE_OK ||
            sqlite3_step(insert.handle) != SQLITE_DONE || sqlite3_reset(insert.handle) != SQLITE_OK)
            return db.error();
    }
    return {};
}

void insertBenchmark(benchmark::State& state, SqliteFolder& f, const char* synchronous) {
    if (timeRounds(state, f.keys->size(), [&] { return insertEvery(f, synchronous); }))
        f.filled = true;
}

void findBenchmark(benchmark::State& state, SqliteFolder& f) {
    // True when the inserts were filtered out or failed. The fill lies ahead of timeRounds, and
    // the flag spares later calls the same work.
    if (!f.filled) {
        if (const std::string error = insertEvery(f, "PRAGMA synchronous=OFF"); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        f.filled = true;
    }
    Database db(f.file);
    Statement find(db.prepare("SELECT record FROM list WHERE key = ?"));
    if (find.handle == nullptr) {
        state.SkipWithError(db.error());
        return;
    }
    std::array<unsigned char, kRecordSize> record{};
    timeRounds(state, f.keys->size(), [&]() -> std::string {
        for (const std::string& key : *f.keys) {
            if (!bindKey(find.handle, key) || sqlite3_step(find.handle) != SQLITE_ROW ||
                sqlite3_column_bytes(find.handle, 0) != static_cast<int>(kRecordSize))
                return "the key " + key + " was not found";
            // The size check above guards this fixed 128-byte copy, which must precede the reset
            // because the blob pointer is valid only until then.
            std::memcpy(record.data(), sqlite3_column_blob(find.handle, 0), record.size());
            sqlite3_reset(find.handle);
        }
        benchmark::DoNotOptimize(record);
        return {};
    });
}

}  // namespace

void registerSqliteBenchmarks(std::shared_ptr<const std::vector<std::string>> keys,
                              const fs::path& folder) {
    auto f = std::make_shared<SqliteFolder>(SqliteFolder{folder / "list.db", std::move(keys)});
    for (auto [name, synchronous] : {std::pair{kSqliteInsertOff, "PRAGMA synchronous=OFF"},
                                     std::pair{kSqliteInsertFull, "PRAGMA synchronous=FULL"}}) {
        // One iteration a run, as each rebuilds the whole table; real time, since waiting for the
        // disk uses no CPU time.
        benchmark::RegisterBenchmark(
            name, [f, synchronous](benchmark::State& s) { insertBenchmark(s, *f, synchronous); })
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(kSqliteFind, [f](benchmark::State& s) { findBenchmark(s, *f); })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
