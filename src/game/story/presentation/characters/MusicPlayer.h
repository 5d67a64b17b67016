#pragma once
// The game's background music over the engine's music channels: the default
// clip from the library at first, the level's own music when a level loads,
// and whatever a story marker or the album asks for. A change fades the
// music out, switches the clip and fades it back in (real seconds: music goes
// on while the game is paused). The player's "music" setting mutes it
// without stopping it.
#include <memory>
#include <optional>

#include "engine/core/AssetKey.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/IMusicPlayer.h"
#include "game/contracts/ILevelState.h"
#include "game/contracts/IUserSettings.h"

namespace engine {
class MusicPlayer;
}

namespace game::story {

class MusicLibrary;

class MusicPlayer : public engine::Component, public IMusicPlayer {
public:
    engine::Ref<MusicLibrary> m_library;  // --- scene field

    ~MusicPlayer() override;
    void ChangeMusic(const engine::AssetKey& music, float fadeOut, float fadeIn) override;

    // What is set now (the clip of a running mix once it has switched).
    const engine::AssetKey& CurrentMusic() const { return current; }
    bool Mixing() const { return audioMix.has_value(); }
    // The music volume 0..1 the mix has reached.
    float Volume() const;

    void Inject(engine::Container& container) override;
    static void Reflect(engine::TypeBuilder<MusicPlayer>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Volume to 0 over fadeOut, switch to `next`, volume to 1 over fadeIn.
    struct Mix {
        engine::AssetKey next;
        float fadeOut = 0;
        float fadeIn = 0;
        float elapsed = 0;
        bool switched = false;
        float startVolume = 1;
    };
    engine::AssetKey DefaultClip() const;
    void OnLevelLoaded();
    void ApplySetting();
    void StartMix(const engine::AssetKey& next, float fadeOut, float fadeIn);
    void FinishMix();
    void Switch(const engine::AssetKey& next);
    void Step(float delta);
    engine::MusicPlayer& Channels() const;

    std::shared_ptr<progress::IUserSettings> settings;
    std::shared_ptr<app::ILevelState> state;
    engine::EventToken musicChanged{};
    engine::ScopedSubscription<> levelLoaded;
    engine::AssetKey current;
    std::optional<Mix> audioMix;
};

}  // namespace game::story
