/*
 * Forwards button events to the screen manager, the screen references and the advert supplier,
 * which Inject takes from the container and which must be in place before any button method or
 * Start runs. Calls to the screen manager pass null callbacks, so nothing here learns when a
 * transition ends. The delayed pop and the reward report run as routines started on this
 * component.
 */
#include "game/screens/ScreenStackDemo.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"
#include "game/contracts/OrvekConstants.h"

namespace game::screens {

// Events find methods by these strings, so a string has to stay in step with the scene data even
// if the C++ member is renamed.
void ScreenStackDemo::Reflect(engine::TypeBuilder<ScreenStackDemo>& t) {
    t.Field("m_firstScreen", &ScreenStackDemo::m_firstScreen)
        .Field("m_status", &ScreenStackDemo::m_status)
        .Method("PushScreen", &ScreenStackDemo::PushScreen)
        .Method("ReplaceScreen", &ScreenStackDemo::ReplaceScreen)
        .Method("PushReference", &ScreenStackDemo::PushReference)
        .Method("Back", &ScreenStackDemo::Back)
        .Method("PushThenPop", &ScreenStackDemo::PushThenPop)
        .Method("ShowInterstitial", &ScreenStackDemo::ShowInterstitial)
        .Method("ShowInterstitialThenBack", &ScreenStackDemo::ShowInterstitialThenBack)
        .Method("ShowRewarded", &ScreenStackDemo::ShowRewarded);
}

void ScreenStackDemo::Inject(engine::Container& container) {
    screenManager = container.Resolve<IScreenManager>();
    screenReferences = container.Resolve<IScreenReferences>();
    adsSupplier = container.Resolve<IAdsSupplier>();
}

void ScreenStackDemo::Start() {
    if (!m_firstScreen.empty()) PushReference(m_firstScreen);
}

void ScreenStackDemo::PushScreen(std::string id) { screenManager->Push(id, std::make_shared<Request>(), nullptr); }

void ScreenStackDemo::ReplaceScreen(std::string id) { screenManager->Replace(id, std::make_shared<Request>(), nullptr); }

void ScreenStackDemo::PushReference(std::string key) { screenReferences->Get(key)->Push(nullptr); }

void ScreenStackDemo::Back() { screenManager->Pop(nullptr); }

void ScreenStackDemo::PushThenPop(std::string id) {
    PushScreen(std::move(id));
    // The second is counted from the push call, not from the screen appearing. Back names no
    // screen, so it pops whatever the manager takes as current by then.
    StartRoutine(PopAfter(1.0f));
}

engine::Routine ScreenStackDemo::PopAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Back();
}

void ScreenStackDemo::ShowInterstitial() { adsSupplier->PlayInterstitial(OrvekConstants::INTERSTITIAL_AFTER_LEVEL, nullptr); }

void ScreenStackDemo::ShowInterstitialThenBack() {
    adsSupplier->PlayInterstitial(OrvekConstants::INTERSTITIAL_AFTER_COLORING_WIN, nullptr);
    // No callback links the two calls: the pop is requested as soon as PlayInterstitial returns.
    screenManager->Pop(nullptr);
}

void ScreenStackDemo::ShowRewarded() { StartRoutine(PlayReward()); }

engine::Routine ScreenStackDemo::PlayReward() {
    co_await adsSupplier->PlayReward(OrvekConstants::REWARD_REVIVE);
    // The status reference is looked up after the wait, because the text may be unset or may have
    // been destroyed while the advert played.
    if (engine::Text* status = m_status.Get())
        status->SetText(adsSupplier->WasRewardSkipped() ? "Reward skipped" : "Reward earned");
}

}  // namespace game::screens

ENGINE_REGISTER_COMPONENT(game::screens::ScreenStackDemo, "ScreenStackDemo")
