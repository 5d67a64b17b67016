// The program the kill test (scripts/kill-test.sh) starts and kills. It saves
// through the game's own paths into a real preferences store, and prints an
// acknowledgement line after each write has returned:
//
//   kill_driver write <data folder> <seed>   writes until killed:
//       "level <n>"        UserProgressTracker::Unlock(level n), n rising
//       "page <p> <k>"     Memory::Save(page p) with its first k blobs painted, k rising
//       "gift <g>"         UserProgressTracker::OpenGift(page g)
//       "timer <id>"       TimerManager::SetTimer(id, one day)
//   kill_driver check <data folder> <acks file>
//       reopens the store and checks that every acknowledged write is there and
//       that the store opened clean (no error line, nothing moved aside,
//       SQLite's integrity check "ok"). Exit status 0 when all holds.
//
// A write started after the last acknowledgement may or may not be there:
// both are fine, which is why values only ever rise.
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/Prefs.h"
#include "game/album/Book.h"
#include "game/album/Memory.h"
#include "support/FakeLevelLoader.h"
#include "game/app/LevelProvider.h"
#include "game/app/LevelState.h"
#include "game/progress/TimerManager.h"
#include "game/progress/UserProgressTracker.h"

namespace {

using namespace game;
constexpr int Pages = 4;
constexpr int BlobsPerPage = 40;

// Acknowledgements go straight to the file descriptor: nothing waits in a buffer when the kill comes.
void Ack(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(STDOUT_FILENO, text.data(), text.size()) != ssize_t(text.size())) std::exit(3);
}

std::shared_ptr<album::Book> MakeBook() {
    nlohmann::json metas = nlohmann::json::array();
    for (int p = 0; p < Pages; ++p)
        metas.push_back({{"m_assetReference", "pages/p" + std::to_string(p) + "/page.json"}, {"m_blobCount", BlobsPerPage}});
    return album::Book::FromJson({{"m_pageMetas", metas}}, "kill-test book");
}

// The game's progress services on the store of the data folder.
struct Game {
    engine::World world;
    progress::UserProgressTracker* tracker = nullptr;
    std::shared_ptr<progress::TimerManager> timers;
    album::Memory memory{MakeBook()};

    Game() {
        auto& c = world.GetContainer();
        c.BindInstance<app::ILevelLoader>(std::make_shared<testing_support::FakeLevelLoader>());
        app::LevelSequence tovik;
        tovik.m_story = app::Story::TovikStory;
        for (int i = 0; i < 1000000; i += 1000) tovik.m_levels.emplace_back(i);
        c.BindInstance(std::make_shared<std::vector<app::LevelSequence>>(std::vector<app::LevelSequence>{tovik}));
        c.BindSelfAndInterfaces<app::LevelProvider, app::ILibrary>().AsSingle();
        c.BindSelfAndInterfaces<app::LevelState, app::ILevelState, app::ILevelListener>().AsCached();
        tracker = world.CreateGameObject("progress")->AddComponent<progress::UserProgressTracker>();
        world.Tick();
        timers = std::make_shared<progress::TimerManager>();
    }
};

int Write(uint32_t seed) {
    Game game;
    std::mt19937 rng(seed);
    // Carry on from what is stored, so that every value keeps rising across restarts.
    int level = engine::Prefs::GetInt(progress::UserProgressTracker::LastUnlockedLevel_Key, 0);
    std::vector<int> painted(Pages);
    for (int p = 0; p < Pages; ++p) {
        const auto stored = game.memory.Load(album::PageID(p));
        for (int b = 0; b < stored.Count(); ++b) painted[size_t(p)] += stored[b] ? 1 : 0;
    }
    for (;;) {
        switch (rng() % 4) {
            case 0:
                game.tracker->Unlock(app::LevelID(app::Story::TovikStory, ++level));
                Ack("level " + std::to_string(level));
                break;
            case 1: {
                const int p = int(rng() % Pages);
                int& k = painted[size_t(p)];
                if (k == BlobsPerPage) break;
                album::PageProgress progress(BlobsPerPage);
                for (int b = 0; b <= k; ++b) progress.SetState(b, true);
                game.memory.Save(album::PageID(p), progress);
                Ack("page " + std::to_string(p) + " " + std::to_string(++k));
                break;
            }
            case 2: {
                const int g = int(rng() % 1000);
                game.tracker->OpenGift(album::PageID(g));
                Ack("gift " + std::to_string(g));
                break;
            }
            default: {
                const int id = int(rng() % 1000);
                game.timers->SetTimer(id, engine::TimeSpan::FromDays(1));
                Ack("timer " + std::to_string(id));
                break;
            }
        }
    }
}

bool IntegrityOk(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            ok = std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok";
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return ok;
}

int Check(const std::filesystem::path& folder, const std::filesystem::path& acks) {
    int failures = 0;
    auto fail = [&](const std::string& what) {
        std::cerr << "kill test: " << what << "\n";
        ++failures;
    };
    auto log = std::make_shared<engine::CapturingLogSink>();
    engine::Log::AddSink(log);
    {
        Game game;
        int maxLevel = 0;
        std::map<int, int> pages;
        std::set<int> gifts, timers;
        std::ifstream in(acks);
        std::string kind;
        int a = 0, b = 0;
        while (in >> kind >> a) {
            if (kind == "level") maxLevel = std::max(maxLevel, a);
            else if (kind == "page" && in >> b) pages[a] = std::max(pages[a], b);
            else if (kind == "gift") gifts.insert(a);
            else if (kind == "timer") timers.insert(a);
        }
        if (!game.tracker->IsUnlocked(app::LevelID(app::Story::TovikStory, maxLevel)))
            fail("level " + std::to_string(maxLevel) + " was acknowledged but is not unlocked");
        for (auto [p, k] : pages) {
            const auto stored = game.memory.Load(album::PageID(p));
            int count = 0;
            for (int i = 0; i < stored.Count(); ++i) count += stored[i] ? 1 : 0;
            if (stored.Count() != BlobsPerPage || count < k)
                fail("page " + std::to_string(p) + " holds \"" + stored.ToString() + "\", acknowledged " + std::to_string(k));
        }
        const auto opened = game.tracker->OpenedGifts();
        for (int g : gifts)
            if (std::find(opened.begin(), opened.end(), album::PageID(g)) == opened.end())
                fail("gift " + std::to_string(g) + " was acknowledged but is not open");
        for (int id : timers)
            if (!game.timers->IsTicking(id) && !game.timers->IsCompleted(id))
                fail("timer " + std::to_string(id) + " was acknowledged but is not stored");
    }
    engine::Log::RemoveSink(log);
    if (log->Contains(engine::LogLevel::Error, "")) fail("the store logged an error on opening");
    for (auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find("damaged") != std::string::npos)
            fail("the store was moved aside: " + entry.path().filename().string());
    engine::Prefs::Close();
    if (!IntegrityOk(folder / engine::PreferencesStore::FileName)) fail("SQLite's integrity check failed");
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[1] : "";
    if ((mode != "write" && mode != "check") || argc != 4) {
        std::cerr << "usage: kill_driver write <data folder> <seed> | check <data folder> <acks file>\n";
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::absolute(argv[2]);
    // Through the environment: every new World resets DataFolder::Set, not this.
    ::setenv(engine::DataFolder::EnvironmentVariable, folder.c_str(), 1);
    std::filesystem::create_directories(folder);
    engine::Log::SetConsoleEnabled(false);
    if (mode == "write") return Write(uint32_t(std::strtoul(argv[3], nullptr, 10)));
    return Check(folder, argv[3]);
}
