#pragma once
// Static access to the current preferences store, for game code. The store is
// the current World's: until Open or Use is called, the first call opens the
// store in DataFolder::Path(), and it closes with the world, so a new World
// opens the store of the data folder in force then. Without a World each call
// opens the data folder's store for itself (values are never cached, so it
// reads and writes the same file), and Open and Use throw
// InvalidOperationException. Call it from the world's (the main) thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PreferencesStore.h"

namespace engine {

class Prefs {
public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
    static void SetLong(std::string_view key, int64_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Opens the store in `folder` and makes it current.
    static void Open(const std::filesystem::path& folder);
    static void Use(std::shared_ptr<PreferencesStore> store);
    static void Close();
    // The current store, opening the default one if none is.
    static std::shared_ptr<PreferencesStore> Current();
};

}  // namespace engine
