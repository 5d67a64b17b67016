/*
 * Compares the level's stars at its start with those at the win to build the continue screen's
 * request. Awake subscribes to the level start for the first reading, and ShowWin takes the second
 * through MakeRequest.
 */
#include "game/story/presentation/win/WinCaller.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "game/contracts/ContinueRequest.h"

namespace game::story {

void WinCaller::Reflect(engine::TypeBuilder<WinCaller>& t) {
    t.Field("m_winScreen", &WinCaller::m_winScreen).Implements<app::IWinCaller>("IWinCaller");
}

void WinCaller::Inject(engine::Container& container) {
    collection = container.Resolve<collectables::ICollection>();
    levelState = container.Resolve<app::ILevelState>();
    screenReferences = container.Resolve<IScreenReferences>();
}

void WinCaller::Awake() {
    levelStarted = engine::ScopedSubscription<>(levelState->LevelStarted(), [this] {
        // Read at the start because the collection may already hold the new stars by the time of
        // the win.
        starsAtLevelStart = collection->GetCollectablesOnLevel(levelState->CurrentLevelID()).StarsCollected;
    });
}

std::shared_ptr<ContinueRequest> WinCaller::MakeRequest(const app::Result& result) const {
    auto request = std::make_shared<ContinueRequest>();
    // Looked up by the current level, so the level state must still point at the level just won.
    collectables::StarFlags starsNow = collection->GetCollectablesOnLevel(levelState->CurrentLevelID()).StarsCollected;
    request->Dance = result.Dance;
    request->Stars = starsNow;
    // A level begun with two stars and won with the same two shows them at once; a third star
    // makes the values differ and starts the animation.
    request->AnimateStars = starsNow != starsAtLevelStart;
    request->ShowStars = collection->CollectablesAvailable();
    return request;
}

void WinCaller::ShowWin(app::Result result) { screenReferences->Get(m_winScreen)->Replace(MakeRequest(result), nullptr); }

}  // namespace game::story

ENGINE_REGISTER_COMPONENT(game::story::WinCaller, "WinCaller")
