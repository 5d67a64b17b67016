/*
 * Keeps the vibration and music switches in Prefs as 0 or 1, both on until the player changes
 * them. Only the music switch notifies subscribers.
 */
#include "game/progress/UserSettings.h"

#include "engine/prefs/Prefs.h"

namespace game::progress {

bool UserSettings::VibroEnabled() const { return engine::Prefs::GetInt(VibroState_Key, 1) != 0; }
void UserSettings::SetVibroEnabled(bool value) { engine::Prefs::SetInt(VibroState_Key, value ? 1 : 0); }
bool UserSettings::MusicEnabled() const { return engine::Prefs::GetInt(MusicState_Key, 1) != 0; }

void UserSettings::SetMusicEnabled(bool value) {
    engine::Prefs::SetInt(MusicState_Key, value ? 1 : 0);
    // Raised after the store is written, so a handler calling MusicEnabled reads the new value.
    MusicChanged.Raise();
}

engine::EventToken UserSettings::SubscribeMusicChanged(std::function<void()> handler) {
    return MusicChanged.Subscribe(std::move(handler));
}

void UserSettings::UnsubscribeMusicChanged(engine::EventToken token) { MusicChanged.Unsubscribe(token); }

}  // namespace game::progress
