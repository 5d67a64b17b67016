/*
 * Checks where preferences are kept and which store serves the static Prefs calls. DataFolder
 * resolves a folder from an override, the environment or the user's home, and Prefs opens a
 * PreferencesStore there on first use. The tests treat the override and the current store as state
 * of the living World: a new World starts without either. With no World, reads and writes still
 * reach the folder's file, but calls that would have to keep something throw.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/World.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/ScopedDataFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or clears environment variables for one test and restores them after.
class ScopedEnvironment {
public:
    // Undoes the changes newest first, because one name may be set repeatedly. The table test
    // below sets HOME six times, and only the oldest entry holds the value from before the test.
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }
    void Set(const std::string& name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name.c_str());
        // The old value is copied before the change, since setenv and unsetenv may invalidate the
        // pointer getenv returned. An unset variable is saved as nullopt, so it is unset again
        // instead of becoming an empty string.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DataFolder, ResolvesFromOverrideThenEnvironmentThenUserFolder) {
    ScopedEnvironment environment;
    World world;
    struct Case {
        const char* name;
        // nullopt leaves the source unset, while "" sets the variable to an empty value; both must
        // fall through to the next source.
        std::optional<std::string> set, env, xdg, home;
        std::string expected;
    };
    const Case cases[] = {
        {"override wins", "/tmp/flag", "/tmp/env", "/tmp/xdg", "/tmp/home", "/tmp/flag"},
        {"environment next", std::nullopt, "/tmp/env", "/tmp/xdg", "/tmp/home", "/tmp/env"},
        {"empty environment ignored", std::nullopt, "", "/tmp/xdg", "/tmp/home", "/tmp/xdg/story-coloring"},
        {"XDG data home", std::nullopt, std::nullopt, "/tmp/xdg", "/tmp/home", "/tmp/xdg/story-coloring"},
        {"relative XDG ignored", std::nullopt, std::nullopt, "xdg", "/tmp/home", "/tmp/home/.local/share/story-coloring"},
        {"home", std::nullopt, std::nullopt, std::nullopt, "/tmp/home", "/tmp/home/.local/share/story-coloring"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty path clears the override, so a case without one is not answered by the previous
        // case's folder.
        DataFolder::Set(c.set ? fs::path(*c.set) : fs::path());
        environment.Set(DataFolder::EnvironmentVariable, c.env);
        environment.Set("XDG_DATA_HOME", c.xdg);
        environment.Set("HOME", c.home);
        EXPECT_EQ(fs::path(c.expected), DataFolder::Resolve());
    }
    DataFolder::Set({});
}

TEST(DataFolder, PathCreatesTheFolder) {
    ScopedDataFolder scoped;
    World world;
    // Two levels deep, so creating the folder has to make its parent too.
    fs::path nested = scoped.Path() / "a" / "b";
    DataFolder::Set(nested);
    EXPECT_EQ(nested, DataFolder::Path());
    EXPECT_TRUE(fs::is_directory(nested));
    DataFolder::Set({});
}

TEST(Prefs, FirstUseOpensTheStoreOfTheDataFolder) {
    ScopedDataFolder scoped;
    World world;
    Prefs::SetInt("LastUnlocked", 5);
    // The file is there straight after the first write, before any Close.
    EXPECT_TRUE(fs::exists(scoped.Path() / PreferencesStore::FileName));
    Prefs::Close();
    EXPECT_EQ(5, Prefs::GetInt("LastUnlocked"));  // reopened from disk
    Prefs::SetString("LastPlayedStory", "x");
    Prefs::SetFloat("Speed", 0.5f);
    EXPECT_TRUE(Prefs::HasKey("LastPlayedStory"));
    EXPECT_EQ(0.5f, Prefs::GetFloat("Speed"));
    Prefs::DeleteKey("LastPlayedStory");
    EXPECT_FALSE(Prefs::HasKey("LastPlayedStory"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("LastUnlocked"));
}

TEST(Prefs, OpenAndUseSwitchTheCurrentStore) {
    ScopedDataFolder scoped;
    World world;
    Prefs::Open(scoped.Path() / "other");
    Prefs::SetInt("k", 1);
    // A store built by hand can be made current; the write below must then be visible through this
    // same object.
    auto mine = std::make_shared<PreferencesStore>(scoped.Path() / "mine");
    Prefs::Use(mine);
    EXPECT_FALSE(Prefs::HasKey("k"));
    Prefs::SetInt("k", 2);
    EXPECT_EQ(2, mine->GetInt("k"));
    EXPECT_EQ(mine, Prefs::Current());
    // A second store on the first folder still reads 1, so the switch left the earlier file
    // untouched.
    EXPECT_EQ(1, PreferencesStore(scoped.Path() / "other").GetInt("k"));
    // Open came before any other use, so the default store was never created.
    EXPECT_FALSE(fs::exists(scoped.Path() / PreferencesStore::FileName));
}

TEST(Prefs, ANewWorldOpensTheDataFoldersStoreWithoutTheLastWorldsOverride) {
    ScopedDataFolder scoped;
    {
        World world;
        DataFolder::Set(scoped.Path() / "flag");
        Prefs::SetInt("k", 1);
        ASSERT_TRUE(fs::exists(scoped.Path() / "flag" / PreferencesStore::FileName));
    }
    World world;
    EXPECT_EQ(scoped.Path(), DataFolder::Path());  // back to the environment's folder
    EXPECT_FALSE(Prefs::HasKey("k"));              // and a store opened there
    EXPECT_TRUE(fs::exists(scoped.Path() / PreferencesStore::FileName));
}

TEST(Prefs, WithoutAWorldCallsUseTheDataFoldersFileAndNothingIsKept) {
    ScopedDataFolder scoped;
    Prefs::SetInt("k", 3);
    EXPECT_EQ(3, Prefs::GetInt("k"));
    EXPECT_EQ(3, PreferencesStore(scoped.Path()).GetInt("k"));
    // Each call gets a store of its own, so the 3 read above travelled through the file, not
    // through a shared object.
    EXPECT_NE(Prefs::Current(), Prefs::Current());
    EXPECT_THROW(Prefs::Use(Prefs::Current()), InvalidOperationException);
    EXPECT_THROW(Prefs::Open(scoped.Path() / "other"), InvalidOperationException);
    // Open must throw before it touches the disk.
    EXPECT_FALSE(fs::exists(scoped.Path() / "other"));
    EXPECT_THROW(DataFolder::Set(scoped.Path() / "flag"), InvalidOperationException);
    // Clearing is allowed without a World, as there is no override to keep.
    EXPECT_NO_THROW(DataFolder::Set({}));
    EXPECT_NO_THROW(Prefs::Close());
    EXPECT_EQ(scoped.Path(), DataFolder::Resolve());
}

}  // namespace
}  // namespace engine
