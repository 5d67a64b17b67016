#pragma once
// The root of a timeline story level's scene. PlayLevel plays the level's
// first timeline on m_director; every marker the director passes reaches the
// play's EntryPoint, which hands it to the scenario of its type (choices,
// reveals, game over, win, checkpoints, snapshots, bubbles, adverts, jumps,
// music, vibration). A fresh State, restores and entry point per play.
//
// Scene data:
//   { "type": "LevelPlayer", "fields": {
//       "m_timelines": ["timelines/lse_1.json", "timelines/lse_1_bad.json"],
//       "m_music": "audio/music_a.ogg", "m_director": "director",
//       "m_gameOverScreen": "screens/game_over.json", "m_reviveScreen": "screens/revive.json",
//       "m_vibrator": "vibrator", "m_bubble": "bubble" } }
// The component sits on the director's object, so that it hears the markers
// of unbound tracks; for bound tracks that carry markers it adds a
// LevelMarkerRelay to the bound object when a timeline starts to play.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetKey.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/timeline/INotificationReceiver.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/app/LevelDetails.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/IChoiceMaker.h"
#include "game/contracts/IDimScreen.h"
#include "game/contracts/ILevel.h"
#include "game/contracts/ILevelListener.h"
#include "game/contracts/ILevelOwner.h"
#include "game/contracts/IMusicPlayer.h"
#include "game/contracts/IStoreUserProgress.h"
#include "game/contracts/ScreenReference.h"

namespace game::story {

class AnimationRestore;
class EntryPoint;
class ProgressRestore;
class Snapshoter;
struct State;

class LevelPlayer : public engine::Component, public app::ILevel, public engine::INotificationReceiver {
public:
    LevelPlayer();
    ~LevelPlayer() override;

    // --- scene data ---
    std::vector<engine::AssetKey> m_timelines;
    engine::AssetKey m_music;
    std::string m_gameOverScreen;  // screen reference keys
    std::string m_reviveScreen;
    engine::Ref<engine::PlayableDirector> m_director;
    engine::Ref<engine::Component> m_vibrator;  // an IVibration
    engine::Ref<engine::Component> m_bubble;    // an ISpeechBubble
    // ------------------

    static void Reflect(engine::TypeBuilder<LevelPlayer>& t);
    void Inject(engine::Container& container) override;

    const std::vector<std::shared_ptr<engine::TimelineAsset>>& Timelines() const { return timelines; }
    void SetTimelines(std::vector<std::shared_ptr<engine::TimelineAsset>> value);

    // ILevel
    engine::Scene* Scene() const override;
    int ChoiceCount() const override { return details.ChoiceNumber; }
    engine::AssetKey Music() const override { return m_music; }
    void PlayLevel(std::function<void(app::Result)> callback) override;
    void HideLevel() override {}

    // The director's markers of unbound tracks (and, through relays, of bound ones).
    void OnNotify(engine::PlayableDirector& origin, engine::Marker& marker) override;

    // The play's shared state; null before the first PlayLevel (tests read it).
    const State* CurrentState() const { return state.get(); }

protected:
    void Awake() override;

private:
    void OnTimelinePlay();
    std::shared_ptr<engine::TimelineAsset> OwningTimeline(const engine::TimelineAsset* timeline);

    std::shared_ptr<IChoiceMaker> choiceMaker;
    std::shared_ptr<app::ILevelOwner> owner;
    std::shared_ptr<app::ILevelListener> listener;
    std::shared_ptr<IDimScreen> dimmer;
    std::shared_ptr<IAdsSupplier> adsSupplier;
    std::shared_ptr<IMusicPlayer> musicPlayer;
    std::shared_ptr<progress::IStoreUserProgress> userProgress;
    std::shared_ptr<IScreenReferences> screenReferences;

    std::vector<std::shared_ptr<engine::TimelineAsset>> timelines;
    std::shared_ptr<EntryPoint> entryPoint;
    std::shared_ptr<AnimationRestore> animationRestore;
    std::shared_ptr<ProgressRestore> progressRestore;
    std::shared_ptr<State> state;
    std::shared_ptr<Snapshoter> snapshoter;
    app::LevelDetails details;
    engine::ScopedSubscription<> played;
};

}  // namespace game::story
