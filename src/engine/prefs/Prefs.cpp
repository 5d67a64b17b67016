#include "engine/prefs/Prefs.h"

#include "engine/base/Exceptions.h"
#include "engine/core/WorldState.h"
#include "engine/prefs/DataFolder.h"

namespace engine {

namespace {

// The current world's store: opened on first use, closed with the world (or by Close).
struct OpenStore {
    std::shared_ptr<PreferencesStore> store;
};

}  // namespace

std::shared_ptr<PreferencesStore> Prefs::Current() {
    OpenStore* open = CurrentWorldState<OpenStore>();
    // Without a world there is nowhere to keep a store, so each call opens its
    // own; no value is cached, so none is missed.
    if (!open) return std::make_shared<PreferencesStore>(DataFolder::Path());
    if (!open->store) open->store = std::make_shared<PreferencesStore>(DataFolder::Path());
    return open->store;
}

void Prefs::Open(const std::filesystem::path& folder) {
    if (!World::Current()) throw InvalidOperationException("Prefs::Open needs a World");
    Use(std::make_shared<PreferencesStore>(folder));
}

void Prefs::Use(std::shared_ptr<PreferencesStore> store) {
    OpenStore* open = CurrentWorldState<OpenStore>();
    if (!open) throw InvalidOperationException("Prefs::Use needs a World");
    open->store = std::move(store);
}

void Prefs::Close() {
    // Closing checkpoints the database; without a world no store is open.
    if (OpenStore* open = CurrentWorldState<OpenStore>()) open->store.reset();
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) { return Current()->GetInt(key, defaultValue); }
void Prefs::SetInt(std::string_view key, int32_t value) { Current()->SetInt(key, value); }
int64_t Prefs::GetLong(std::string_view key, int64_t defaultValue) { return Current()->GetLong(key, defaultValue); }
void Prefs::SetLong(std::string_view key, int64_t value) { Current()->SetLong(key, value); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Current()->GetFloat(key, defaultValue); }
void Prefs::SetFloat(std::string_view key, float value) { Current()->SetFloat(key, value); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current()->GetString(key, defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) { Current()->SetString(key, value); }
bool Prefs::HasKey(std::string_view key) { return Current()->HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Current()->DeleteKey(key); }
void Prefs::DeleteAll() { Current()->DeleteAll(); }

}  // namespace engine
