/*
 * Declares the settings store, which caches no values: each getter reads the preferences again.
 */
#pragma once
#include "game/contracts/IUserSettings.h"

namespace game::progress {

class UserSettings : public IUserSettings {
public:
    static constexpr const char* VibroState_Key = "VibroState";
    static constexpr const char* MusicState_Key = "MusicState";

    bool VibroEnabled() const override;
    void SetVibroEnabled(bool value) override;
    bool MusicEnabled() const override;
    void SetMusicEnabled(bool value) override;
    engine::EventToken SubscribeMusicChanged(std::function<void()> handler) override;
    void UnsubscribeMusicChanged(engine::EventToken token) override;

private:
    // Carries no value, so handlers ask MusicEnabled for the state. It is also raised when the
    // value set equals the old one.
    engine::Event<> MusicChanged;
};

}  // namespace game::progress
