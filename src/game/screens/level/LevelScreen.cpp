/*
 * Starts the loaded level when shown and drives what follows its end. A completed result leads to
 * the win caller, possibly after a rate prompt; any other result and the player's own exit share
 * ReturnAndReload, a chain of callbacks. The leaving flag keeps the back button from starting a
 * second exit. Callbacks that touch this screen first check a Ref to it, since it may be destroyed
 * while they are pending.
 */
#include "game/screens/level/LevelScreen.h"

#include "engine/base/Log.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "game/contracts/IChoiceMaker.h"
#include "game/contracts/Orvek.h"

namespace game::screens {

void LevelScreen::Reflect(engine::TypeBuilder<LevelScreen>& t) {
    t.Base<UIScreenBehaviour>()
        .Field("m_rateUsScreen", &LevelScreen::m_rateUsScreen)
        .Method("LeaveLevel", &LevelScreen::LeaveLevel);
}

void LevelScreen::Inject(engine::Container& c) {
    UIScreenBehaviour::Inject(c);
    // Kept as a plain pointer for later lookups, so the container must outlive this screen.
    container = &c;
    levelLoader = c.Resolve<app::ILevelLoader>();
    screenDimmer = c.Resolve<story::IDimScreen>();
    screens = c.Resolve<IScreenManager>();
    references = c.Resolve<IScreenReferences>();
    // A predicate assigned before injection is kept; only an empty one gets the SDK default.
    if (!RatePromptDue) RatePromptDue = [] { return ads::Orvek::showCustomRateAppPopup(0); };
}

app::ILevel* LevelScreen::LevelPlayer() {
    // Each Show replaces the stored level, and Hide then uses the stored one, so it addresses the
    // level that this play started.
    levelPlayer = container ? container->TryResolve<app::ILevel>() : nullptr;
    return levelPlayer.get();
}

void LevelScreen::Show(std::shared_ptr<Request> request, std::function<void()> callback) {
    // Cleared before PlayLevel: if the level ended inside that call, clearing it afterwards would
    // wipe out the mark set by OnLevelEnded.
    leaving = false;
    if (app::ILevel* level = LevelPlayer())
        level->PlayLevel([this, self = engine::Ref<LevelScreen>(this)](app::Result result) {
            if (self.Get()) OnLevelEnded(result);
        });
    else
        engine::Log::Error("LevelScreen", "Show: no level is loaded");
    UIScreenBehaviour::Show(std::move(request), std::move(callback));
}

void LevelScreen::Hide(std::function<void()> callback) {
    if (levelPlayer) levelPlayer->HideLevel();
    UIScreenBehaviour::Hide(std::move(callback));
}

void LevelScreen::OnLevelEnded(app::Result result) {
    leaving = true;
    if (result.IsCompleted()) {
        // The tests stop at the first that holds, so the SDK is not asked when no prompt screen is
        // configured.
        if (m_rateUsScreen.empty() || !RatePromptDue || !RatePromptDue()) {
            ShowWin(result);
            return;
        }
        auto rate = std::make_shared<Request>();
        // The shared flag lets only the first resolution through, so one result cannot start the
        // win sequence twice, even if the handler is copied.
        rate->OnResolved([this, self = engine::Ref<LevelScreen>(this), result, once = std::make_shared<bool>(false)] {
            if (!self.Get() || *once) return;
            *once = true;
            ShowWin(result);
        });
        references->Get(m_rateUsScreen)->Push(rate, nullptr);
        return;
    }
    ReturnAndReload();
}

void LevelScreen::LeaveLevel() {
    // After a win the flag stays set until the next Show, so the back button does nothing during
    // the rate prompt or the win sequence.
    if (leaving || levelLoader->IsBusy()) return;
    leaving = true;
    engine::Log::Info("LevelScreen", "Leaving the level");
    // A choice on screen belongs to the play being given up; the next play asks its own.
    ReturnAndReload([choices = container ? container->TryResolve<story::IChoiceMaker>() : nullptr] {
        if (choices) choices->HideInstant();
    });
}

void LevelScreen::ReturnAndReload(std::function<void()> whileCovered) {
    // Each step starts from the callback of the one before: the pop waits for the curtain, the
    // reload for the pop, and the curtain lifts only when the reload reports back. Starting them
    // side by side could reveal the change of level.
    screenDimmer->Curtain(true, [this, self = engine::Ref<LevelScreen>(this), whileCovered] {
        if (!self.Get()) return;
        if (whileCovered) whileCovered();
        // This screen may go with the pop; everything after holds its own services.
        screens->Pop([loader = levelLoader, dimmer = screenDimmer] {
            loader->ReloadLevel([dimmer] { dimmer->Curtain(false, nullptr); });
        });
    });
}

void LevelScreen::ShowWin(const app::Result& result) {
    if (auto winCaller = container ? container->TryResolve<app::IWinCaller>() : nullptr)
        winCaller->ShowWin(result);
    else
        engine::Log::Info("LevelScreen", "No win caller: the level ends without a win sequence");
}

}  // namespace game::screens

ENGINE_REGISTER_COMPONENT(game::screens::LevelScreen, "LevelScreen")
