/*
 * Sets up and runs one play of a timeline level. Inject collects the services, Awake loads the
 * timelines and registers the level, and PlayLevel builds the play's shared state and scenarios
 * before it starts the director. Inject has to run before PlayLevel, which uses the screen
 * references without a null check. During the play, markers come in through OnNotify, directly or
 * by a relay, and go on to the entry point, while each Played event makes OnTimelinePlay prepare
 * the markers and relays of the timeline now on the director.
 */
#include "game/story/levels/LevelPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/contracts/Orvek.h"
#include "game/story/levels/AnimationRestore.h"
#include "game/story/levels/BubbleScenario.h"
#include "game/story/levels/CheckpointScenario.h"
#include "game/story/levels/ChoiceScenario.h"
#include "game/story/levels/ContextualMarker.h"
#include "game/story/levels/EntryPoint.h"
#include "game/story/levels/GameOverScenario.h"
#include "game/story/levels/InterstitialScenario.h"
#include "game/story/levels/JumpScenario.h"
#include "game/story/levels/LevelMarkerRelay.h"
#include "game/story/levels/MusicScenario.h"
#include "game/story/levels/ProgressRestore.h"
#include "game/story/levels/RevealScenario.h"
#include "game/story/levels/SnapshotScenario.h"
#include "game/story/levels/Snapshoter.h"
#include "game/story/levels/State.h"
#include "game/story/levels/VibrationScenario.h"
#include "game/story/levels/WinScenario.h"

namespace game::story {

LevelPlayer::LevelPlayer() = default;
LevelPlayer::~LevelPlayer() = default;

void LevelPlayer::Reflect(engine::TypeBuilder<LevelPlayer>& t) {
    t.Field("m_timelines", &LevelPlayer::m_timelines)
        .Field("m_music", &LevelPlayer::m_music)
        .Field("m_gameOverScreen", &LevelPlayer::m_gameOverScreen)
        .Field("m_reviveScreen", &LevelPlayer::m_reviveScreen)
        .Field("m_director", &LevelPlayer::m_director)
        .Field("m_vibrator", &LevelPlayer::m_vibrator)
        .Field("m_bubble", &LevelPlayer::m_bubble)
        .Implements<app::ILevel>("ILevel");
}

void LevelPlayer::Inject(engine::Container& container) {
    owner = container.Resolve<app::ILevelOwner>();
    listener = container.Resolve<app::ILevelListener>();
    adsSupplier = container.Resolve<IAdsSupplier>();
    choiceMaker = container.Resolve<IChoiceMaker>();
    dimmer = container.Resolve<IDimScreen>();
    screenReferences = container.Resolve<IScreenReferences>();
    // Until the music player and the progress store are there, a level plays without them.
    musicPlayer = container.TryResolve<IMusicPlayer>();
    userProgress = container.TryResolve<progress::IStoreUserProgress>();
}

// The details are worked out from the stored list, after the move, so ChoiceCount() stays in step
// with the timelines as long as the list changes only through here.
void LevelPlayer::SetTimelines(std::vector<std::shared_ptr<engine::TimelineAsset>> value) {
    timelines = std::move(value);
    details = app::LevelDetails(timelines);
}

void LevelPlayer::Awake() {
    // A list already given through SetTimelines wins over the scene's keys, and nothing is loaded.
    if (timelines.empty()) {
        std::vector<std::shared_ptr<engine::TimelineAsset>> loaded;
        // A bad file throws a ContentException naming it: the level cannot play without it.
        for (const auto& key : m_timelines) loaded.push_back(engine::TimelineAsset::LoadKey(key.key));
        // Reached only when every key has loaded; an exception above leaves the member list empty
        // and the level unregistered.
        SetTimelines(std::move(loaded));
    }
    // Registration comes after the timelines are set, so an owner or listener that asks for the
    // choice count at once gets the real one.
    if (owner) owner->Register(this);
    if (listener) listener->Register(this);
}

engine::Scene* LevelPlayer::Scene() const { return GetGameObject() ? GetGameObject()->GetScene() : nullptr; }

void LevelPlayer::PlayLevel(std::function<void(app::Result)> callback) {
    // The state comes first because the progress restore, the snapshoter and several scenarios
    // share this one object; a choice counted by one is seen by the others.
    state = std::make_shared<State>();
    animationRestore = std::make_shared<AnimationRestore>();
    progressRestore = std::make_shared<ProgressRestore>(state, listener);
    snapshoter = std::make_shared<Snapshoter>(state, std::vector<IRestorable*>{});
    entryPoint = std::make_shared<EntryPoint>(*this);

    // Scenarios get the Ref, not a raw pointer. The jump scenarios resolve it at each notification
    // and do nothing when it is null.
    engine::Ref<engine::PlayableDirector> director = m_director;
    entryPoint->AddScenario<ChoiceMarker>(std::make_shared<ChoiceScenario>(state, choiceMaker, director, listener));
    entryPoint->AddScenario<ChoiceReveal>(std::make_shared<RevealScenario>(state, choiceMaker, listener));
    GameOverScenario::Collaborators gameOver;
    gameOver.state = state;
    gameOver.gameOverScreen = screenReferences->Get(m_gameOverScreen);
    gameOver.reviveScreen = screenReferences->Get(m_reviveScreen);
    gameOver.dimmer = dimmer;
    gameOver.listener = listener;
    gameOver.adsSupplier = adsSupplier;
    gameOver.choiceMaker = choiceMaker;
    gameOver.userProgress = userProgress;
    // Copied, not moved, because the win scenario below needs the callback too.
    gameOver.callback = callback;
    // A function rather than a value, so the config is read when the scenario calls it and not
    // fixed at the start of the play.
    gameOver.rewardless = [] { return ads::Orvek::gameConfig().Rewardless(); };
    entryPoint->AddScenario<GameOverMarker>(std::make_shared<GameOverScenario>(std::move(gameOver)));
    entryPoint->AddScenario<WinMarker>(std::make_shared<WinScenario>(state, listener, callback));
    entryPoint->AddScenario<InterstitialMarker>(std::make_shared<InterstitialScenario>(adsSupplier));
    // The lookup turns a plain timeline pointer into a shared owner. It captures this component,
    // so the scenario must not be used after the component is gone.
    entryPoint->AddScenario<Checkpoint>(std::make_shared<CheckpointScenario>(
        state, snapshoter, [this](const engine::TimelineAsset* t) { return OwningTimeline(t); }));
    entryPoint->AddScenario<Jump>(std::make_shared<JumpScenario>(director));
    entryPoint->AddScenario<JumpMarker>(std::make_shared<JumpMarkerScenario>(director));
    // The field holds a plain Component, so the interface is found by a cross-cast; the scenario
    // is given null when the field is unset or the component does not implement it. The vibrator
    // below works the same way.
    entryPoint->AddScenario<BubbleMarker>(std::make_shared<BubbleScenario>(dynamic_cast<ISpeechBubble*>(m_bubble.Get())));
    entryPoint->AddScenario<VibroMarker>(std::make_shared<VibrationScenario>(dynamic_cast<IVibration*>(m_vibrator.Get())));
    entryPoint->AddScenario<SnapshotMarker>(std::make_shared<SnapshotScenario>(animationRestore, progressRestore));
    entryPoint->AddScenario<MusicMarker>(std::make_shared<MusicScenario>(musicPlayer));

    if (engine::PlayableDirector* d = m_director.Get()) {
        // Subscribed before Play() below, so that the start of the first timeline is not missed.
        played = engine::ScopedSubscription<>(d->Played, [this] { OnTimelinePlay(); });
        // After a jump in an earlier play the director may still hold another timeline, so the
        // first one is put back. With no timelines the director keeps the asset it has.
        if (!timelines.empty() && d->Asset() != timelines.front()) d->SetAsset(timelines.front());
        d->Play();
    }
    if (listener) listener->OnLevelStarted();
}

void LevelPlayer::OnNotify(engine::PlayableDirector&, engine::Marker& marker) {
    // Before the first PlayLevel there is no entry point, and markers are dropped.
    if (entryPoint) entryPoint->OnNotify(marker);
}

// Runs again at each start because tracks and bindings belong to the timeline being played; a jump
// can bring in tracks that have had no context or relay yet.
void LevelPlayer::OnTimelinePlay() {
    engine::PlayableDirector* d = m_director.Get();
    if (!d) return;
    for (const engine::TrackAsset* track : d->GetOutputTracks()) {
        engine::GameObject* bound = d->GetGenericBinding(track);
        // The context is the bound object's skeleton renderer if it has one, else the object
        // itself, and null for an unbound track.
        engine::Object* context = bound;
        if (bound)
            if (auto* skeleton = bound->GetComponent<engine::skeleton::SkeletonRenderer>()) context = skeleton;
        for (const auto& marker : track->Markers())
            if (auto* contextual = dynamic_cast<ContextualMarker*>(marker.get())) contextual->Context = context;
        // The director hands a bound track's markers to the bound object: relay them here.
        if (bound && bound != GetGameObject() && !track->Markers().empty()) {
            // An existing relay is reused: a second one on the same object, from a replay or
            // another track, would pass each marker on twice. This component's own object is left
            // out above for the same reason, as it hears its markers directly.
            auto* relay = bound->GetComponent<LevelMarkerRelay>();
            if (!relay) relay = bound->AddComponent<LevelMarkerRelay>();
            relay->SetTarget(this);
        }
    }
}

// Matches by identity. The director's asset is tried first because a timeline reached by a jump
// need not be in the level's list; a timeline found in neither place gives null.
std::shared_ptr<engine::TimelineAsset> LevelPlayer::OwningTimeline(const engine::TimelineAsset* timeline) {
    if (!timeline) return nullptr;
    if (engine::PlayableDirector* d = m_director.Get())
        if (auto playing = d->Asset(); playing.get() == timeline) return playing;
    for (const auto& t : timelines)
        if (t.get() == timeline) return t;
    return nullptr;
}

// The marker is dropped when the level player is no longer there.
void LevelMarkerRelay::OnNotify(engine::PlayableDirector& origin, engine::Marker& marker) {
    if (LevelPlayer* player = target.Get()) player->OnNotify(origin, marker);
}

}  // namespace game::story

ENGINE_REGISTER_COMPONENT(game::story::LevelPlayer, "LevelPlayer")
