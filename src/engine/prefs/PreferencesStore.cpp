/*
 * Keeps typed key-value pairs in a SQLite table, with one prepared statement per operation.
 * Getters and setters take mutex_, directly or through another method, and pass through Run, which
 * binds, steps, resets and logs failures. Open chooses the database: the file, a fresh file after
 * a damaged one was moved aside, or memory. Run goes back to Open once if a statement meets
 * damage, so a single call may replace db_, statements_ and file_. The private methods expect
 * mutex_ to be held already, apart from Write, which locks it.
 */
#include "engine/prefs/PreferencesStore.h"

#include <sqlite3.h>

#include <chrono>
#include <limits>
#include <system_error>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kClass = "PreferencesStore";

// Values keep the storage class they were bound with (ANY column of a STRICT
// table), which is what makes reads typed.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID";

// Indexed by the Statement enum, so both must keep the same order. ?1 is the key and ?2 the value,
// as Run binds them.
constexpr const char* kStatementSql[] = {
    "SELECT value FROM prefs WHERE key = ?1",
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A null pointer would bind SQL NULL; an empty text must stay an empty text.
const char* TextData(std::string_view text) { return text.data() != nullptr ? text.data() : ""; }

std::string SuffixedPath(const std::filesystem::path& file, std::string_view suffix) {
    return file.string() + std::string(suffix);
}

}  // namespace

// One value to bind; `kind` tells which of the other fields counts. `text` is a view, so the
// caller's string must outlive the Run call.
struct PreferencesStore::Binding {
    enum class Kind { Integer, Real, Text } kind;
    int64_t integer = 0;
    double real = 0.0;
    std::string_view text;

    void Bind(sqlite3_stmt* statement, int index) const {
        switch (kind) {
            case Kind::Integer: sqlite3_bind_int64(statement, index, integer); break;
            case Kind::Real: sqlite3_bind_double(statement, index, real); break;
            case Kind::Text:
                // SQLITE_STATIC makes SQLite keep the pointer without copying; Run clears the
                // bindings before it returns.
                sqlite3_bind_text64(statement, index, TextData(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
                break;
        }
    }
};

PreferencesStore::PreferencesStore(const std::filesystem::path& folder, Durability durability)
    : folder_(folder), durability_(durability) {
    std::lock_guard lock(mutex_);
    Open();
}

PreferencesStore::~PreferencesStore() {
    std::lock_guard lock(mutex_);
    CloseDatabase();
}

// Runs from the constructor and again from Run after damage. Only damage gets a file moved aside;
// other failures, such as a folder that cannot be written, leave it in place and go straight to
// the in-memory store.
void PreferencesStore::Open() {
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
    file_ = folder_ / FileName;

    std::string problem;
    bool damaged = false;
    if (TryOpen(file_.c_str(), problem, damaged)) return;
    if (damaged) {
        std::string aside = MoveDamagedAside();
        Log::Error(kClass, "'{}' is damaged or unreadable ({}); moved it to '{}' and started a fresh store",
                   file_.string(), problem, aside);
        if (TryOpen(file_.c_str(), problem, damaged)) return;
    }
    const std::filesystem::path saved = file_;
    // An empty file_ is what InMemory() tests, and it keeps Run from trying to move a file aside
    // later.
    file_.clear();
    // If this fails too, db_ stays null: Run then returns false, getters give their defaults and
    // writes are dropped.
    if (!TryOpen(":memory:", problem, damaged, &saved)) {
        Log::Error(kClass, "cannot open an in-memory store ({})", problem);
        return;
    }
    Log::Error(kClass, "cannot open '{}' ({}); preferences are kept in memory for this run{}", saved.string(), problem,
               seededFromFile_ ? ", starting from the values saved there" : "");
}

bool PreferencesStore::CopySavedValues(const std::filesystem::path& saved) {
    // A folder we cannot write (read-only media, no room for the -wal file)
    // may still hold the player's progress: read it without touching anything.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(saved, ec)) return false;
    sqlite3* source = nullptr;
    // immutable=1 lets SQLite read without locks or a -shm file, which could not be created in a
    // read-only folder.
    const std::string uri = "file:" + saved.string() + "?immutable=1";
    bool copied = false;
    if (sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        if (sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source, "main")) {
            // -1 copies all pages in one step; anything but SQLITE_DONE means the copy is
            // incomplete.
            copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            sqlite3_backup_finish(backup);
        }
    }
    // A failed open can still leave a handle to release, and closing null does nothing.
    sqlite3_close(source);
    return copied;
}

// On success db_ is open with its statements prepared. On failure db_ is null again, `problem`
// holds the reason and `damaged` says whether the content, rather than access to it, is at fault.
bool PreferencesStore::TryOpen(const char* location, std::string& problem, bool& damaged,
                               const std::filesystem::path* seed) {
    damaged = false;
    auto fail = [&](int code, bool schemaProblem) {
        // The message belongs to the connection, so it is copied before CloseDatabase. Without a
        // handle only the code can be described.
        problem = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        damaged = schemaProblem || IsDamage(code);
        CloseDatabase();
        return false;
    };

    int rc = sqlite3_open_v2(location, &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc, false);
    sqlite3_extended_result_codes(db_, 1);
    // Seeding comes before the checks below, so copied values must pass them like a file's own.
    seededFromFile_ = seed && CopySavedValues(*seed);
    // Another store or process on the same file holds the write lock only for one small statement.
    sqlite3_busy_timeout(db_, 1000);

    // Everything is checked before the first write, so that a file moved aside
    // is exactly what was found. The first statement reads the header: a file
    // that is not a database fails here. A damaged page would otherwise only
    // show when a key on it is read.
    std::string check;
    // Keeps the first row's value and lets the query run on. quick_check gives a single "ok" row,
    // or else rows describing problems, of which the first is reported.
    auto firstValue = [](void* out, int, char** values, char**) {
        auto& text = *static_cast<std::string*>(out);
        if (text.empty() && values[0] != nullptr) text = values[0];
        return 0;
    };
    rc = sqlite3_exec(db_, "PRAGMA quick_check", firstValue, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc, false);
    if (check != "ok") {
        problem = "integrity check: " + check;
        damaged = true;
        CloseDatabase();
        return false;
    }
    std::string tables;
    rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", firstValue,
                      &tables, nullptr);
    if (rc != SQLITE_OK) return fail(rc, false);
    // The count is "0" or "1". With a table present, preparing the statements also tests its
    // columns: a missing `value` column gives SQLITE_ERROR, which is classed as damage, while a
    // busy database is not.
    const bool hasTable = tables != "0";
    // A "prefs" table of another shape is as unusable as a damaged file.
    if (hasTable && (rc = PrepareStatements()) != SQLITE_OK) return fail(rc, (rc & 0xff) == SQLITE_ERROR);

    // For ":memory:" SQLite keeps its own journal mode and still returns SQLITE_OK, so both kinds
    // of store share this path.
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, false);
    const char* synchronous = durability_ == Durability::PowerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    rc = sqlite3_exec(db_, synchronous, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, false);
    // In a new database the statements can be prepared only once the table exists.
    if (!hasTable) {
        rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, false);
        if ((rc = PrepareStatements()) != SQLITE_OK) return fail(rc, false);
    }
    return true;
}

// Stops at the first failure; the statements already prepared stay in statements_ until
// CloseDatabase finalizes them.
int PreferencesStore::PrepareStatements() {
    for (int i = 0; i < StatementCount; ++i) {
        int rc = sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

// Statements go first, because sqlite3_close_v2 keeps the connection alive while any remain.
// Everything is nulled, so a second call does nothing.
void PreferencesStore::CloseDatabase() {
    for (auto& statement : statements_) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// Expects the database to be closed. The name has a resolution of one second, so a second file
// within the same second gets "-2", the next "-3".
std::string PreferencesStore::MoveDamagedAside() {
    auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    std::string base = fmt::format("{}.damaged-{:%Y%m%dT%H%M%SZ}", file_.string(), now);
    std::string target = base;
    std::error_code error;
    for (int n = 2; std::filesystem::exists(target, error); ++n) target = fmt::format("{}-{}", base, n);

    std::filesystem::rename(file_, target, error);
    if (error) Log::Error(kClass, "cannot move '{}' aside: {}", file_.string(), error.message());
    // SQLite finds these files by appending the suffix to the database's name, so they take the
    // new name plus the same suffix and still belong to the moved file.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string companion = SuffixedPath(file_, suffix);
        if (!std::filesystem::exists(companion, error)) continue;
        std::filesystem::rename(companion, target + suffix, error);
        // A stale log next to a fresh database must not survive, even if it cannot be kept.
        if (error) std::filesystem::remove(companion, error);
    }
    return target;
}

// Loops at most twice: the second pass happens only after damage was found and Open ran again. A
// missing key is a success without a call to onRow, which is how getters keep their default.
template <typename OnRow>
bool PreferencesStore::Run(Statement statement, std::string_view key, const Binding* value, OnRow&& onRow) {
    for (int attempt = 0;; ++attempt) {
        if (db_ == nullptr) return false;
        sqlite3_stmt* stmt = statements_[statement];
        // DeleteEverything has no parameters, so its key is not bound.
        if (sqlite3_bind_parameter_count(stmt) >= 1)
            sqlite3_bind_text64(stmt, 1, TextData(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (value != nullptr) value->Bind(stmt, 2);
        int rc = sqlite3_step(stmt);
        // The key is the primary key, so there is at most one row and no need to step again. onRow
        // must read it before the reset, which invalidates column pointers.
        if (rc == SQLITE_ROW) {
            onRow(stmt);
            rc = SQLITE_DONE;
        }
        // Copied now, since the calls below can change the connection's message.
        std::string problem = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
        // The reset ends the statement's hold on the database; clearing the bindings drops
        // pointers into the caller's memory.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc == SQLITE_DONE) return true;

        // In memory there is no file to move, and the attempt limit stops endless recovery.
        if (IsDamage(rc) && attempt == 0 && !InMemory()) {
            CloseDatabase();
            std::string aside = MoveDamagedAside();
            Log::Error(kClass, "'{}' is damaged ({}); moved it to '{}' and started a fresh store", file_.string(),
                       problem, aside);
            // Open may clear file_, so the log line above has to come first. The retry picks up
            // the new statements; a read then usually finds no key, while a write lands in the new
            // store.
            Open();
            continue;
        }
        Log::Error(kClass, "{} of key '{}' failed: {}", statement == Select || statement == Exists ? "reading" : "writing",
                   key, problem);
        return false;
    }
}

bool PreferencesStore::Write(Statement statement, std::string_view key, const Binding* value) {
    std::lock_guard lock(mutex_);
    return Run(statement, key, value, [](sqlite3_stmt*) {});
}

// Takes no lock itself: GetLong does, and std::mutex is not recursive. A stored 3000000000 exceeds
// 2147483647, so the default comes back rather than a truncated number.
int32_t PreferencesStore::GetInt(std::string_view key, int32_t defaultValue) {
    int64_t value = GetLong(key, int64_t{defaultValue});
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return defaultValue;
    return static_cast<int32_t>(value);
}

void PreferencesStore::SetInt(std::string_view key, int32_t value) { SetLong(key, value); }

int64_t PreferencesStore::GetLong(std::string_view key, int64_t defaultValue) {
    std::lock_guard lock(mutex_);
    int64_t result = defaultValue;
    Run(Select, key, nullptr, [&](sqlite3_stmt* stmt) {
        // The type is checked first because SQLite would otherwise convert, reading the text "12"
        // as 12.
        if (sqlite3_column_type(stmt, 0) == SQLITE_INTEGER) result = sqlite3_column_int64(stmt, 0);
    });
    return result;
}

void PreferencesStore::SetLong(std::string_view key, int64_t value) {
    Binding binding{Binding::Kind::Integer, value, 0.0, {}};
    Write(Upsert, key, &binding);
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(mutex_);
    float result = defaultValue;
    Run(Select, key, nullptr, [&](sqlite3_stmt* stmt) {
        if (sqlite3_column_type(stmt, 0) == SQLITE_FLOAT) result = static_cast<float>(sqlite3_column_double(stmt, 0));
    });
    return result;
}

// Widening to double is exact, so the same float comes back. SQLite stores NaN as NULL, so
// GetFloat then returns its default although HasKey is true.
void PreferencesStore::SetFloat(std::string_view key, float value) {
    Binding binding{Binding::Kind::Real, 0, static_cast<double>(value), {}};
    Write(Upsert, key, &binding);
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(mutex_);
    std::string result(defaultValue);
    Run(Select, key, nullptr, [&](sqlite3_stmt* stmt) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) return;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The byte count keeps embedded zero characters. It is asked for after
        // sqlite3_column_text, which settles the encoding.
        result.assign(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    });
    return result;
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    Binding binding{Binding::Kind::Text, 0, 0.0, value};
    Write(Upsert, key, &binding);
}

// True for a value of any kind, even one that a given getter would answer with its default.
bool PreferencesStore::HasKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    bool found = false;
    Run(Exists, key, nullptr, [&](sqlite3_stmt*) { found = true; });
    return found;
}

void PreferencesStore::DeleteKey(std::string_view key) { Write(Delete, key, nullptr); }

void PreferencesStore::DeleteAll() { Write(DeleteEverything, {}, nullptr); }

}  // namespace engine
