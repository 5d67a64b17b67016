/*
 * A level that plays nothing by itself: it registers on Awake, and a play lasts from PlayLevel
 * until something calls Finish. Owner and listener are both optional, and a missing one is
 * skipped.
 */
#include "game/app/TestLevel.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"

namespace game::app {

void TestLevel::Reflect(engine::TypeBuilder<TestLevel>& t) {
    t.Field("m_choiceCount", &TestLevel::m_choiceCount).Field("m_music", &TestLevel::m_music).Implements<ILevel>("ILevel");
}

void TestLevel::Inject(engine::Container& container) {
    owner = container.TryResolve<ILevelOwner>();
    listener = container.TryResolve<ILevelListener>();
}

void TestLevel::Awake() {
    // The owner goes first: with LevelLoader in that role, the level ID is settled before the
    // listener announces the level.
    if (owner) owner->Register(this);
    if (listener) listener->Register(this);
}

engine::Scene* TestLevel::Scene() const { return GetGameObject() ? GetGameObject()->GetScene() : nullptr; }

void TestLevel::PlayLevel(std::function<void(Result)> callback) {
    ++playCount;
    onEnded = std::move(callback);
    if (listener) listener->OnLevelStarted();
}

void TestLevel::Finish(bool completed) {
    Result result = completed ? Result::MakeCompleted() : Result::MakeFailed();
    // Moved out and cleared before the call, so the callback may start another play without its
    // new callback being wiped, and a repeated Finish does not call the old one again.
    auto callback = std::move(onEnded);
    onEnded = nullptr;
    if (callback) callback(result);
    if (listener) listener->OnLevelFinished(result);
}

}  // namespace game::app

ENGINE_REGISTER_COMPONENT(game::app::TestLevel, "TestLevel")
