/*
 * Exercises a key-value store kept in an SQLite file: values must survive reopening, keep their
 * kind, be visible to other connections at once and outlast a killed process. Other tests damage
 * the file or block its folder and check the recovery, which is either a fresh file with the
 * damaged one set aside or values held in memory. A common path is that one store writes and is
 * closed by its scope, the file may be changed from outside, and a second store opens the same
 * folder. Captured log messages show which way the store went.
 */
#include "engine/prefs/PreferencesStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/prefs/ScopedDataFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Iterators over the raw stream buffer keep whitespace and NUL bytes, so the copy is byte for
// byte. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A negative offset replaces the whole file. Otherwise the bytes overwrite the existing content
// from that offset; opening with in and out but without trunc keeps the rest, and needs the file
// to exist already.
void WriteFile(const fs::path& path, const std::string& bytes, std::streamoff offset = -1) {
    if (offset < 0) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return;
    }
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(offset);
    file << bytes;
}

std::vector<fs::path> DamagedCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("prefs.sqlite3.damaged-", 0) == 0) found.push_back(entry.path());
    }
    return found;
}

class PreferencesStoreTest : public ::testing::Test {
protected:
    ScopedDataFolder folder_;
    const fs::path& Folder() const { return folder_.Path(); }
};

TEST_F(PreferencesStoreTest, ValuesPersistAcrossReopenAndReadOnlyAsTheirKind) {
    constexpr int64_t kBig = (int64_t{1} << 62) + 638400000000000123;
    {
        // This store is destroyed at the end of the block, so the reads below come from the file
        // and not from its state.
        PreferencesStore store(Folder());
        store.SetInt("LastUnlocked", 12);
        store.SetInt("Negative", std::numeric_limits<int32_t>::min());
        store.SetLong("Big", kBig);
        store.SetFloat("Speed", 1.25f);
        store.SetFloat("Third", 1.0f / 3.0f);
        store.SetString("GiftsSaveData", R"({"m_openedGifts":[3,7]})");
        store.SetString("Empty", "");
        store.SetInt("Replaced", 1);
        store.SetString("Replaced", "now a text");
        store.SetInt("Deleted", 5);
        store.DeleteKey("Deleted");
    }
    PreferencesStore store(Folder());
    EXPECT_EQ(12, store.GetInt("LastUnlocked"));
    EXPECT_EQ(std::numeric_limits<int32_t>::min(), store.GetInt("Negative", 3));
    EXPECT_EQ(kBig, store.GetLong("Big"));
    EXPECT_EQ(1.25f, store.GetFloat("Speed"));
    EXPECT_EQ(1.0f / 3.0f, store.GetFloat("Third"));
    EXPECT_EQ(R"({"m_openedGifts":[3,7]})", store.GetString("GiftsSaveData"));
    EXPECT_TRUE(store.HasKey("Empty"));
    // A stored empty string counts as present, so the default is not returned.
    EXPECT_EQ("", store.GetString("Empty", "default"));
    EXPECT_EQ("now a text", store.GetString("Replaced"));
    EXPECT_FALSE(store.HasKey("Deleted"));

    // Absent keys and keys of another kind read as the caller's default.
    struct Case {
        const char* key;
        int32_t asInt;
        float asFloat;
        std::string asString;
    };
    // Each row lists what the three getters return for one key; -7, -7.5 and "dflt" are the
    // defaults passed in, so they mean the value was not readable as that kind.
    const Case cases[] = {
        {"Missing", -7, -7.5f, "dflt"},
        {"LastUnlocked", 12, -7.5f, "dflt"},
        {"Speed", -7, 1.25f, "dflt"},
        {"GiftsSaveData", -7, -7.5f, R"({"m_openedGifts":[3,7]})"},
        {"Big", -7, -7.5f, "dflt"},  // an integer beyond 32 bits is not an int
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.asInt, store.GetInt(c.key, -7));
        EXPECT_EQ(c.asFloat, store.GetFloat(c.key, -7.5f));
        EXPECT_EQ(c.asString, store.GetString(c.key, "dflt"));
    }
    // Widening is allowed: a value written with SetInt reads back through GetLong.
    EXPECT_EQ(12, store.GetLong("LastUnlocked"));
    EXPECT_FALSE(store.HasKey("Missing"));

    store.DeleteAll();
    PreferencesStore reopened(Folder());
    EXPECT_FALSE(reopened.HasKey("LastUnlocked"));
    EXPECT_EQ(0, reopened.GetInt("LastUnlocked"));
    EXPECT_FALSE(reopened.HasKey("Empty"));
}

TEST_F(PreferencesStoreTest, KeysAndValuesAreDataNotSql) {
    // The string with a NUL is given its length of 10, since construction from a plain literal
    // would stop after "nul". "IsPageUnlocked6" differs by one character from a key set below, so
    // a prefix match would show.
    const std::string nasty[] = {
        "'; DROP TABLE prefs; --",
        "\" OR 1=1 --",
        "Robert'); DELETE FROM prefs WHERE ('1'='1",
        "%",
        "_",
        "?1",
        "",
        std::string("nul\0inside", 10),
        "IsPageUnlocked6",
        "ключ ✓",
    };
    {
        PreferencesStore store(Folder());
        for (const auto& key : nasty) store.SetString(key, key + "|value");
        store.SetInt("IsPageUnlocked", 1);
        store.DeleteKey("%");  // must not act as a pattern
    }
    PreferencesStore store(Folder());
    for (const auto& key : nasty) {
        SCOPED_TRACE(key);
        if (key == "%") {
            EXPECT_FALSE(store.HasKey(key));
            continue;
        }
        EXPECT_TRUE(store.HasKey(key));
        EXPECT_EQ(key + "|value", store.GetString(key));
    }
    EXPECT_EQ(1, store.GetInt("IsPageUnlocked"));
    // A key cut at its NUL byte would show up as "nul".
    EXPECT_FALSE(store.HasKey("nul"));
}

TEST_F(PreferencesStoreTest, TwoStoresOnOneFileSeeEachOthersWritesAtOnce) {
    PreferencesStore writer(Folder());
    PreferencesStore reader(Folder());
    EXPECT_EQ(0, reader.GetInt("LastSeenPagesCount"));  // read once, so any caching would show below

    writer.SetInt("LastSeenPagesCount", 4);
    EXPECT_EQ(4, reader.GetInt("LastSeenPagesCount"));
    reader.SetString("timersValue", R"({"m_data":[]})");
    EXPECT_EQ(R"({"m_data":[]})", writer.GetString("timersValue"));
    reader.DeleteKey("LastSeenPagesCount");
    EXPECT_FALSE(writer.HasKey("LastSeenPagesCount"));
    writer.DeleteAll();
    EXPECT_FALSE(reader.HasKey("timersValue"));
}

// The child sets values in a loop and reports each set that returned; the
// parent kills it mid-stream. Every reported value must be on disk.
TEST_F(PreferencesStoreTest, ProcessKilledRightAfterASetLosesNothing) {
    int report[2];
    ASSERT_EQ(0, ::pipe(report));
    pid_t child = ::fork();
    ASSERT_NE(-1, child);
    // The child never leaves this block: it runs until killed or ends through _exit, which skips
    // the exit handlers and test teardown it inherited from the parent.
    if (child == 0) {
        ::close(report[0]);
        // Opened after the fork, because an SQLite connection must not be carried into a child
        // process.
        PreferencesStore store(Folder());
        for (int32_t i = 1;; ++i) {
            store.SetInt("counter", i);
            store.SetString("text", std::to_string(i));
            // The number is reported only after both sets have returned. A pipe write this small
            // is atomic, so the parent does not read part of a number.
            if (::write(report[1], &i, sizeof i) != sizeof i) ::_exit(2);
        }
    }
    ::close(report[1]);

    // The parent's copy of the write end is closed by now, so read returns 0 once the child is
    // gone and its queued numbers are drained; otherwise the second loop would wait forever.
    int32_t last = 0;
    int32_t value = 0;
    while (last < 300 && ::read(report[0], &value, sizeof value) == sizeof value) last = value;
    ::kill(child, SIGKILL);
    while (::read(report[0], &value, sizeof value) == sizeof value) last = value;  // reported before it died
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own, status " << status;
    ASSERT_GE(last, 300);

    ScopedLogCapture capture;
    PreferencesStore store(Folder());
    int32_t counter = store.GetInt("counter");
    int32_t text = std::stoi(store.GetString("text", "0"));
    // The child may have finished one more set than it got to report.
    EXPECT_TRUE(counter == last || counter == last + 1) << counter << " vs reported " << last;
    // The two keys are set one after the other, so with last at 300 the file may hold counter 301
    // and text 300. Each is checked by itself.
    EXPECT_TRUE(text == last || text == last + 1) << text << " vs reported " << last;
    EXPECT_EQ(0u, capture->Count(LogLevel::Error));
}

struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> apply;
};

class DamagedFileTest : public PreferencesStoreTest, public ::testing::WithParamInterface<Damage> {};

// A database with enough keys to span several pages.
void FillStore(const fs::path& folder) {
    // 400 values of 200 characters come to 80000 bytes, about 20 pages of 4096. The store closes
    // on return, so callers may then alter the file directly.
    PreferencesStore store(folder);
    for (int i = 0; i < 400; ++i) store.SetString("PageProgress_" + std::to_string(i), std::string(200, 'a' + i % 26));
}

TEST_P(DamagedFileTest, IsMovedAsideAndAFreshStoreStarts) {
    const fs::path file = Folder() / PreferencesStore::FileName;
    GetParam().apply(file);
    const std::string damagedBytes = ReadFile(file);

    ScopedLogCapture capture;
    {
        PreferencesStore store(Folder());
        EXPECT_TRUE(capture->Contains(LogLevel::Error, "[PreferencesStore]"));
        EXPECT_TRUE(capture->Contains(LogLevel::Error, "damaged or unreadable"));
        // A fresh file replaces the damaged one, so the store is still on disk, without the old
        // keys.
        EXPECT_FALSE(store.InMemory());
        EXPECT_FALSE(store.HasKey("PageProgress_1"));
        store.SetInt("LastUnlocked", 3);
    }
    auto copies = DamagedCopies(Folder());
    ASSERT_EQ(1u, copies.size());
    EXPECT_TRUE(damagedBytes == ReadFile(copies[0])) << "the copy kept for inspection was changed";

    // Drops the errors logged by the recovery, so the count below covers the second opening alone.
    capture->Clear();
    PreferencesStore reopened(Folder());
    EXPECT_EQ(3, reopened.GetInt("LastUnlocked"));
    EXPECT_EQ(0u, capture->Count(LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(
    PreferencesStore, DamagedFileTest,
    ::testing::Values(
        Damage{"GarbageBytes", [](const fs::path& file) { WriteFile(file, std::string(5000, '\x5a') + "not a database"); }},
        Damage{"TextFile", [](const fs::path& file) { WriteFile(file, "LastUnlocked=3\n"); }},
        Damage{"HeaderOverwritten",
               [](const fs::path& file) {
                   FillStore(file.parent_path());
                   // Zeroes the 100-byte SQLite header and leaves everything after it untouched.
                   WriteFile(file, std::string(100, '\0'), 0);
               }},
        Damage{"PageOverwritten",
               [](const fs::path& file) {
                   FillStore(file.parent_path());
                   // Offset 12288 is the start of the fourth 4096-byte page. The header stays
                   // valid, so the start of the file does not reveal this damage.
                   WriteFile(file, std::string(4096, '\xee'), 4096 * 3);
               }},
        Damage{"Truncated",
               [](const fs::path& file) {
                   FillStore(file.parent_path());
                   fs::resize_file(file, fs::file_size(file) / 2 + 100);
               }},
        Damage{"ForeignSchema",
               [](const fs::path& file) {
                   {
                       PreferencesStore store(file.parent_path());
                       store.SetInt("PageProgress_1", 1);
                   }
                   // Same file name, a "prefs" table without the columns we use.
                   fs::remove(file);
                   // This file is sound as a database and only its columns differ, so an integrity
                   // check alone would not reject it.
                   sqlite3* db = nullptr;
                   ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
                   EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB)", nullptr, nullptr, nullptr));
                   sqlite3_close(db);
               }}),
    [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

TEST_F(PreferencesStoreTest, DamageFoundWhileOpenRecoversOnTheSpot) {
    FillStore(Folder());
    const fs::path file = Folder() / PreferencesStore::FileName;
    // Opened while the file is still good, so it is a later read, not the opening, that meets the
    // damage.
    PreferencesStore store(Folder());
    // Damage every page but the first, then let another connection commit so
    // that the store drops its cached pages and reads the file again.
    WriteFile(file, std::string(fs::file_size(file) - 4096, '\xee'), 4096);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
        sqlite3_exec(db, "CREATE TABLE other(x)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ScopedLogCapture capture;
    EXPECT_EQ("fallback", store.GetString("PageProgress_200", "fallback"));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "[PreferencesStore]"));
    EXPECT_EQ(1u, DamagedCopies(Folder()).size());
    store.SetInt("LastUnlocked", 2);
    // A second store finds the value, so the open one has switched to the new file and is not
    // writing to the one moved aside.
    EXPECT_EQ(2, PreferencesStore(Folder()).GetInt("LastUnlocked"));
}

TEST_F(PreferencesStoreTest, FolderThatCannotHoldTheFileKeepsValuesInMemory) {
    fs::create_directory(Folder() / PreferencesStore::FileName);  // a folder where the file should be
    ScopedLogCapture capture;
    PreferencesStore store(Folder());
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "kept in memory"));
    EXPECT_TRUE(store.InMemory());
    store.SetString("RatedUs", "1");
    EXPECT_EQ("1", store.GetString("RatedUs"));
}

// A folder that cannot be written (here: folders where the -wal and -shm
// files must go, which stops even root) still gives back the saved progress.
TEST_F(PreferencesStoreTest, AFolderThatCannotBeWrittenIsReadAndTheRunKeptInMemory) {
    {
        // Closing the last connection makes SQLite merge the -wal file into the database and
        // remove it, so the names are free for the folders below and the main file holds both
        // values.
        PreferencesStore saved(Folder());
        saved.SetInt("Level", 7);
        saved.SetString("Name", "Tovik");
    }
    fs::create_directory(Folder() / (std::string(PreferencesStore::FileName) + "-wal"));
    fs::create_directory(Folder() / (std::string(PreferencesStore::FileName) + "-shm"));
    const std::string before = ReadFile(Folder() / PreferencesStore::FileName);
    ScopedLogCapture capture;
    PreferencesStore store(Folder());
    EXPECT_TRUE(store.InMemory());
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "starting from the values saved there"));
    EXPECT_EQ(store.GetInt("Level"), 7);
    EXPECT_EQ(store.GetString("Name"), "Tovik");
    store.SetInt("Level", 8);
    EXPECT_EQ(store.GetInt("Level"), 8);
    EXPECT_EQ(ReadFile(Folder() / PreferencesStore::FileName), before) << "the saved file is left as it was";
}

TEST_F(PreferencesStoreTest, CallsFromSeveralThreadsAreSerialised) {
    PreferencesStore store(Folder());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while threads run; store can be
        // captured by reference because the threads are joined before it goes out of scope.
        threads.emplace_back([&store, t] {
            for (int i = 0; i < 50; ++i) {
                std::string key = "T" + std::to_string(t) + "_" + std::to_string(i);
                store.SetInt(key, i);
                // A mismatch is recorded under a key of its own and checked after the join, so no
                // assertion runs inside a thread.
                if (store.GetInt(key, -1) != i) store.SetString("mismatch", key);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_FALSE(store.HasKey("mismatch")) << store.GetString("mismatch");
    for (int t = 0; t < 4; ++t) EXPECT_EQ(49, store.GetInt("T" + std::to_string(t) + "_49"));
}

}  // namespace
}  // namespace engine
