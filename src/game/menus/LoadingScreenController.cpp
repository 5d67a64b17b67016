/*
 * Runs the game's start-up as one coroutine, begun in Start and ending with the destruction of its
 * own object. Load moves through the steps strictly in turn, suspending until each asynchronous
 * one reports back, so the start screen is pushed only once the assets, that screen and a level
 * are ready.
 */
#include "game/menus/LoadingScreenController.h"

#include <cmath>

#include "engine/asset/AssetLoader.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/app/ApplicationManager.h"
#include "game/app/TrackApplicationLoaded.h"
#include "game/contracts/ILevelLoader.h"
#include "game/contracts/IStoreUserProgress.h"
#include "game/contracts/Orvek.h"
#include "game/contracts/ScreenReference.h"

namespace game::menus {

void LoadingScreenController::Reflect(engine::TypeBuilder<LoadingScreenController>& t) {
    t.Field("m_canvasGroup", &LoadingScreenController::m_canvasGroup)
        .Field("m_progressBar", &LoadingScreenController::m_progressBar)
        .Field("m_startScreen", &LoadingScreenController::m_startScreen)
        .Field("m_onLoaded", &LoadingScreenController::m_onLoaded);
}

void LoadingScreenController::Inject(engine::Container& container) {
    userProgress = container.Resolve<progress::IStoreUserProgress>();
    levelLoader = container.Resolve<app::ILevelLoader>();
    screenReferences = container.Resolve<IScreenReferences>();
}

app::Story LoadingScreenController::StartingStory() { return ads::Orvek::gameConfig().Storyline(); }

// Makes the screen fully opaque before Load begins, whatever alpha the scene saved.
void LoadingScreenController::Awake() {
    if (auto* group = m_canvasGroup.Get()) group->SetAlpha(1);
}

void LoadingScreenController::Start() { StartRoutine(Load()); }

engine::Routine LoadingScreenController::Load() {
    // The SDK: no timeout, the game cannot go on without it.
    while (std::abs(loadingProgress - 1.0f) > 1e-4f) {
        // loadingProgress starts at 0, so the SDK is polled at least once and at least one frame
        // passes. The comparison allows for rounding: 0.5 keeps waiting, while 0.99995 is within
        // 0.0001 of 1 and ends the loop.
        loadingProgress = ads::Orvek::initializedProgress();
        if (auto* bar = m_progressBar.Get()) bar->SetFillAmount(loadingProgress);
        co_await engine::NextFrame();
    }
    // Read only after the loop, since the configuration comes from the SDK that has just finished
    // initialising.
    app::ApplicationManager::SetGameSpeed(ads::Orvek::gameConfig().gameplay_speed);
    auto& assets = engine::AssetLoader::Current();
    if (!assets.IsInitialized()) {
        // Named: the awaited operation must outlive the co_await (GCC 12 and operand temporaries).
        auto initialising = assets.InitializeAsync();
        co_await initialising;
    }

    auto start = screenReferences->Get(m_startScreen);
    if (!start->IsAvailable()) {
        // The callback given to Load resumes this coroutine; if it were never called, the loading
        // screen would stay up.
        auto loaded = engine::WaitForCallback();
        start->Load(loaded.callback);
        co_await loaded.wait;
    }
    // A level that is already loaded is kept as it is.
    if (!levelLoader->IsLevelLoaded()) {
        app::Story story = userProgress->GetLastPlayedStory();
        // None means no story has been played yet, so the remote configuration picks the first
        // one.
        if (story == app::Story::None) story = StartingStory();
        auto loaded = engine::WaitForCallback();
        levelLoader->LoadLevel(userProgress->GetLastUnlocked(story), loaded.callback);
        co_await loaded.wait;
    }
    start->Push(nullptr, nullptr);
    m_onLoaded.Raise();
    app::TrackApplicationLoaded::Track();
    // Without a canvas group the fade is skipped and the object is destroyed at once; otherwise
    // the wait keeps it alive until the 0.1 s fade has ended.
    if (auto* group = m_canvasGroup.Get()) {
        auto faded = engine::WaitForCallback();
        engine::Tween::Fade(group, 0.0f, 0.1f).OnComplete(faded.callback);
        co_await faded.wait;
    }
    engine::Log::Info("LoadingScreenController", "Loaded");
    engine::Object::Destroy(GetGameObject());
}

}  // namespace game::menus

ENGINE_REGISTER_COMPONENT(game::menus::LoadingScreenController, "LoadingScreenController")
