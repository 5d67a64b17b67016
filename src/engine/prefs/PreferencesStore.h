#pragma once
// A key-value store of integers, floats and texts in one SQLite file
// ("prefs.sqlite3") of a folder.
//
// - Every call goes to the database (no cache), so a value written through one
//   store is seen at once by every other store or process on the same file.
// - Durability: the file is in WAL mode. With the default Durability::ProcessKill
//   (synchronous=NORMAL) a commit is a write() into the WAL without an fsync: once
//   a setter returns, the value survives the process being killed or crashing,
//   and a write costs no disk flush, so it never stalls a frame. A power cut can
//   lose the last writes, but never damages the file. Durability::PowerLoss
//   (synchronous=FULL) also flushes the WAL on every write.
// - Typed values: a value is read back only by a getter of the kind it was set
//   with: SetInt/SetLong (integers), SetFloat, SetString. Any other getter
//   returns its default, as does GetInt for an integer outside 32 bits.
// - A damaged or unreadable file is moved aside ("prefs.sqlite3.damaged-<UTC
//   time>", with its -wal and -shm files) with an error line, and a fresh store
//   is started. When the folder cannot hold a database at all (a folder in the
//   way, read-only media), the store keeps its values in memory for this run,
//   starting from the values saved there when the file can still be read,
//   again with an error line. Getters and
//   setters never throw for storage failures: they log and go on.
// - Keys and values are bound as SQL parameters, never put into SQL text.
// - Safe to call from any thread (calls are serialised); the game uses it from
//   the main thread.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferencesStore {
public:
    static constexpr const char* FileName = "prefs.sqlite3";

    enum class Durability { ProcessKill, PowerLoss };

    explicit PreferencesStore(const std::filesystem::path& folder, Durability durability = Durability::ProcessKill);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    void SetInt(std::string_view key, int32_t value);
    int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
    void SetLong(std::string_view key, int64_t value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // The database file; empty while the store runs in memory.
    const std::filesystem::path& FilePath() const { return file_; }
    bool InMemory() const { return file_.empty(); }

private:
    enum Statement { Select, Upsert, Exists, Delete, DeleteEverything, StatementCount };
    struct Binding;

    void Open();
    // `seed`: a saved file whose values an in-memory store starts from.
    bool TryOpen(const char* location, std::string& problem, bool& damaged, const std::filesystem::path* seed = nullptr);
    bool CopySavedValues(const std::filesystem::path& saved);
    int PrepareStatements();
    void CloseDatabase();
    std::string MoveDamagedAside();  // returns where the file went
    // Runs `statement` with `key` (and `value`), then `onRow` for a result row.
    // Recovers once from damage found on the way. False when the call failed.
    template <typename OnRow>
    bool Run(Statement statement, std::string_view key, const Binding* value, OnRow&& onRow);
    bool Write(Statement statement, std::string_view key, const Binding* value);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    Durability durability_;
    bool seededFromFile_ = false;
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statements_[StatementCount] = {};
};

}  // namespace engine
