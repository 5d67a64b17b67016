/*
 * Drives the engine's music channels with at most one running mix, held in audioMix, which Update
 * carries through fade out, clip switch and fade in. A level load drops a running mix and fades on
 * from the volume it had reached, while ChangeMusic completes the running one first and then fades
 * from full. Switch is the one place that sets current, so during a fade out it still names the
 * old music. The player's setting goes through SetEnabled, apart from the volume that the mix
 * works on.
 */
#include "game/story/presentation/characters/MusicPlayer.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/time/Time.h"
#include "game/story/presentation/characters/MusicLibrary.h"

ENGINE_REGISTER_COMPONENT(game::story::MusicPlayer, "MusicPlayer")

namespace game::story {

namespace {
constexpr float LevelFade = 0.25f;  // seconds out and in when a level brings its music
}

void MusicPlayer::Reflect(engine::TypeBuilder<MusicPlayer>& t) {
    t.Field("m_library", &MusicPlayer::m_library).Implements<IMusicPlayer>("IMusicPlayer");
}

MusicPlayer::~MusicPlayer() = default;

void MusicPlayer::Inject(engine::Container& container) {
    settings = container.Resolve<progress::IUserSettings>();
    state = container.Resolve<app::ILevelState>();
}

engine::MusicPlayer& MusicPlayer::Channels() const { return GetGameObject()->GetWorld()->System<engine::MusicPlayer>(); }

engine::AssetKey MusicPlayer::DefaultClip() const {
    MusicLibrary* library = m_library.Get();
    return library ? library->DefaultClip() : engine::AssetKey{};
}

float MusicPlayer::Volume() const { return Channels().Volume(); }

void MusicPlayer::Awake() {
    // Inject has to come before Awake: without settings or state the matching subscription is not
    // made.
    if (settings) musicChanged = settings->SubscribeMusicChanged([this] { ApplySetting(); });
    if (state) levelLoaded = {state->LevelLoaded(), [this] { OnLevelLoaded(); }};
}

void MusicPlayer::OnDestroy() {
    // Both callbacks capture this, so they are detached before the component goes away.
    if (settings && musicChanged) settings->UnsubscribeMusicChanged(musicChanged);
    musicChanged = {};
    levelLoaded.Reset();
}

void MusicPlayer::Start() {
    Switch(DefaultClip());
    Channels().SetVolume(1);
    ApplySetting();
}

void MusicPlayer::ApplySetting() {
    if (settings) Channels().SetEnabled(settings->MusicEnabled());
}

void MusicPlayer::OnLevelLoaded() {
    engine::AssetKey next = state && !state->Music().Empty() ? state->Music() : DefaultClip();
    audioMix.reset();  // stopped where it is: its pending switch does not happen
    // The wanted clip is already set, perhaps partly faded out by the mix just dropped, so it only
    // needs its full volume back.
    if (next == current) {
        Channels().SetVolume(1);
        return;
    }
    StartMix(next, LevelFade, LevelFade);
}

void MusicPlayer::ChangeMusic(const engine::AssetKey& music, float fadeOut, float fadeIn) {
    engine::AssetKey next = music.Empty() ? DefaultClip() : music;
    if (next == current) return;
    // Sets the pending clip and full volume at once, so the new mix starts from 1.
    FinishMix();
    StartMix(next, fadeOut, fadeIn);
}

void MusicPlayer::StartMix(const engine::AssetKey& next, float fadeOut, float fadeIn) {
    // Negative fades become 0, which Step treats as an immediate change.
    audioMix = Mix{next, std::max(0.0f, fadeOut), std::max(0.0f, fadeIn), 0.0f, false, Channels().Volume()};
}

void MusicPlayer::FinishMix() {
    if (!audioMix) return;
    if (!audioMix->switched) Switch(audioMix->next);
    Channels().SetVolume(1);
    audioMix.reset();
}

void MusicPlayer::Switch(const engine::AssetKey& next) {
    current = next;
    engine::MusicPlayer& channels = Channels();
    if (next.Empty()) {
        channels.Stop();
        return;
    }
    // A clip that fails to load is logged and leaves silence instead of the old music; a mix in
    // progress still runs to its end.
    try {
        channels.Play(GetGameObject()->GetWorld()->System<engine::Audio>().LoadClip(next));
    } catch (const std::exception& e) {
        engine::Log::Error("MusicPlayer", e.what());
        channels.Stop();
    }
}

void MusicPlayer::Update() { Step(engine::Time::UnscaledDeltaTime()); }

void MusicPlayer::Step(float delta) {
    if (!audioMix) return;
    Mix& mix = *audioMix;
    mix.elapsed += delta;
    if (!mix.switched) {
        if (mix.elapsed < mix.fadeOut) {
            // Scaled from the starting volume to avoid a jump: from 0.8 with a 0.25 s fade, 0.1 s
            // in gives 0.8 * 0.6 = 0.48. A zero fadeOut never gets here, so nothing divides by
            // zero.
            Channels().SetVolume(mix.startVolume * (1.0f - mix.elapsed / mix.fadeOut));
            return;
        }
        // The overshoot counts towards the fade in: with both fades 0.25 s, an elapsed time of
        // 0.30 leaves 0.05 and the volume becomes 0.2 in the same step.
        mix.elapsed -= mix.fadeOut;
        mix.switched = true;
        Switch(mix.next);
    }
    if (mix.elapsed < mix.fadeIn) {
        Channels().SetVolume(mix.elapsed / mix.fadeIn);
        return;
    }
    Channels().SetVolume(1);
    audioMix.reset();
}

}  // namespace game::story
