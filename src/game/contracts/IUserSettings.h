#pragma once
// The player's two settings: music and vibration, both on by default.
#include "engine/event/Event.h"

namespace game::progress {

class IUserSettings {
public:
    virtual ~IUserSettings() = default;
    virtual bool VibroEnabled() const = 0;
    virtual void SetVibroEnabled(bool value) = 0;
    virtual bool MusicEnabled() const = 0;
    // Raises MusicChanged after storing.
    virtual void SetMusicEnabled(bool value) = 0;
    virtual engine::EventToken SubscribeMusicChanged(std::function<void()> handler) = 0;
    virtual void UnsubscribeMusicChanged(engine::EventToken token) = 0;
};

}  // namespace game::progress
