#include "engine/prefs/Prefs.h"

#include <mutex>

#include "engine/base/StaticState.h"
#include "engine/prefs/DataFolder.h"

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::shared_ptr<PreferencesStore> store;
};

State& GetState() {
    static State state;
    return state;
}

[[maybe_unused]] const bool registered = StaticState::OnReset([] { Prefs::Close(); });

}  // namespace

std::shared_ptr<PreferencesStore> Prefs::Current() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (!state.store) state.store = std::make_shared<PreferencesStore>(DataFolder::Path());
    return state.store;
}

void Prefs::Open(const std::filesystem::path& folder) { Use(std::make_shared<PreferencesStore>(folder)); }

void Prefs::Use(std::shared_ptr<PreferencesStore> store) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.store = std::move(store);
}

void Prefs::Close() {
    std::shared_ptr<PreferencesStore> closing;
    {
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        closing = std::move(state.store);
    }
    // Released outside the lock: closing checkpoints the database.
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
