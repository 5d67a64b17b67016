/*
 * Loads one level and plays it, leaving a record in the log and the trace. Start subscribes to the
 * level state's events and then asks the loader for the level; once that is loaded, Play fetches
 * it from the container and runs it. A missing loader or level is logged as an error and ends the
 * run, while a missing level state only costs the event trace.
 */
#include "game/story/pages/LevelScreenStandIn.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/script/Trace.h"
#include "game/contracts/ILevel.h"

namespace game::story {

void LevelScreenStandIn::Reflect(engine::TypeBuilder<LevelScreenStandIn>& t) {
    t.Field("m_story", &LevelScreenStandIn::m_story).Field("m_levelIndex", &LevelScreenStandIn::m_levelIndex);
}

void LevelScreenStandIn::Inject(engine::Container& c) {
    // Kept because the level is resolved later, in Play: it is published by the scene that is yet
    // to be loaded.
    container = &c;
    levelLoader = c.TryResolve<app::ILevelLoader>();
    levelState = c.TryResolve<app::ILevelState>();
}

void LevelScreenStandIn::TraceLevelEvents() {
    if (!levelState) return;
    engine::World* world = GetGameObject()->GetWorld();
    app::ILevelState* state = levelState.get();
    auto trace = [world, state](const char* name) {
        return [world, state, name] {
            // The choice index is read when the event comes, not when the subscription is made.
            world->System<engine::Trace>().Record("level_event", {{"event", name}, {"choice", state->CurrentChoiceIndex()}});
        };
    };
    subscriptions.emplace_back(levelState->LevelStarted(), trace("LevelStarted"));
    subscriptions.emplace_back(levelState->ChoiceStarted(), trace("ChoiceStarted"));
    subscriptions.emplace_back(levelState->ChoiceFinished(), trace("ChoiceFinished"));
    subscriptions.emplace_back(levelState->ReviveUsed(), trace("ReviveUsed"));
    subscriptions.emplace_back(levelState->LevelEnded(), trace("LevelEnded"));
}

void LevelScreenStandIn::Start() {
    if (!levelLoader) {
        engine::Log::Error("LevelScreenStandIn", "no level loader is bound: nothing to play");
        return;
    }
    TraceLevelEvents();
    levelLoader->LoadLevel(app::LevelID(m_story, m_levelIndex), [this] { Play(); });
}

void LevelScreenStandIn::Play() {
    auto level = container->TryResolve<app::ILevel>();
    if (!level) {
        engine::Log::Error("LevelScreenStandIn", "the loaded scene publishes no ILevel");
        return;
    }
    engine::World* world = GetGameObject()->GetWorld();
    // Captures the world rather than this, so reporting the result does not touch the component.
    level->PlayLevel([world](app::Result result) {
        engine::Log::Info("LevelScreenStandIn", "level finished: {}", result.IsCompleted() ? "won" : "lost");
        world->System<engine::Trace>().Record("level_finished", {{"completed", result.IsCompleted()}});
    });
}

}  // namespace game::story

ENGINE_REGISTER_COMPONENT(game::story::LevelScreenStandIn, "LevelScreenStandIn")
