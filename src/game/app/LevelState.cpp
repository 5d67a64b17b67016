/*
 * Turns each report from the level into stored state, then a trace entry, then an event, in that
 * order, so that subscribers already read the new values through the getters. Unloading is the
 * exception: it is reported by the loader, and is passed on through a subscription held from
 * constructor to destructor.
 */
#include "game/app/LevelState.h"

#include "engine/core/World.h"
#include "engine/script/Trace.h"

namespace game::app {

namespace {

// Every level event goes to the run's trace, so scripted plays can check their order.
void Trace(const char* event, nlohmann::json fields = nlohmann::json::object()) {
    // Without a current world nothing is recorded, but the caller still raises its event.
    if (engine::World* world = engine::World::Current()) {
        fields["event"] = event;
        world->System<engine::Trace>().Record("level_event", fields);
    }
}

}  // namespace

LevelState::LevelState(std::shared_ptr<ILevelLoader> loader) : levelLoader(std::move(loader)) {
    unloadedToken = levelLoader->LevelUnloaded().Subscribe([this] {
        Trace("LevelUnloaded");
        levelUnloaded.Raise();
    });
}

LevelState::~LevelState() { levelLoader->LevelUnloaded().Unsubscribe(unloadedToken); }

int LevelState::ChoiceCount() const {
    ILevel* l = level.Get();
    return l ? l->ChoiceCount() : 0;
}

engine::AssetKey LevelState::Music() const {
    ILevel* l = level.Get();
    return l ? l->Music() : engine::AssetKey();
}

void LevelState::Register(ILevel* newLevel) {
    level.Reset(newLevel);
    Trace("LevelLoaded");
    levelLoaded.Raise();
}

void LevelState::OnLevelStarted() {
    // The result of the previous level stays readable until this point, even after that level is
    // unloaded.
    result.reset();
    Trace("LevelStarted");
    levelStarted.Raise();
}

void LevelState::OnChoiceStarted(int32_t choiceIndex) {
    currentChoiceIndex = choiceIndex;
    Trace("ChoiceStarted", {{"choice", choiceIndex}});
    choiceStarted.Raise();
}

void LevelState::OnChoiceEnded(int32_t choiceIndex, OutcomeType outcome) {
    currentChoiceIndex = choiceIndex;
    // Set only when a choice ends, so while a later choice is running CurrentChoiceOption still
    // gives the outcome of the one before.
    currentChoiceOption = outcome;
    Trace("ChoiceFinished", {{"choice", choiceIndex}, {"outcome", ToString(outcome)}});
    choiceFinished.Raise();
}

void LevelState::OnReviveUsed(int32_t choiceIndex) {
    currentChoiceIndex = choiceIndex;
    Trace("ReviveUsed", {{"choice", choiceIndex}});
    reviveUsed.Raise();
}

void LevelState::OnChoiceReset(int32_t choiceIndex) {
    // There is no reset event of its own; the progress bar refreshes on a revive.
    currentChoiceIndex = choiceIndex;
    Trace("ChoiceReset", {{"choice", choiceIndex}});
    reviveUsed.Raise();
}

void LevelState::OnLevelFinished(Result levelResult) {
    // The parameter is moved from here, so the trace below has to read the stored result.
    result = std::move(levelResult);
    Trace("LevelEnded", {{"completed", result->IsCompleted()}});
    levelEnded.Raise();
}

}  // namespace game::app
