/*
 * Runs one play of a page-based level, from the loaded scene to the reported result. Awake makes
 * the pages and registers the component; PlayLevel then starts PlayRoutine, which makes a fresh
 * LevelContext and reads its current page until the pages run out or a failure is not revived. The
 * pages change the context (page index, choice index, isFailed), and the loop decides from it
 * whether to revive, show an advert or stop. Apart from IMakeChoices, the injected services may be
 * null, and their steps are then skipped.
 */
#include "game/story/pages/LevelComponent.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "game/contracts/Orvek.h"
#include "game/contracts/OrvekConstants.h"
#include "game/contracts/ReviveRequest.h"
#include "game/story/pages/ChoicePage.h"

namespace game::story {

void LevelComponent::Reflect(engine::TypeBuilder<LevelComponent>& t) {
    t.Field("m_director", &LevelComponent::m_director)
        .Field("m_level", &LevelComponent::m_level)
        .Field("m_music", &LevelComponent::m_music)
        .Field("m_reviveScreen", &LevelComponent::m_reviveScreen)
        .Field("m_gameOverScreen", &LevelComponent::m_gameOverScreen)
        .Implements<app::ILevel>("ILevel");
}

void LevelComponent::Inject(engine::Container& container) {
    owner = container.TryResolve<app::ILevelOwner>();
    listener = container.TryResolve<app::ILevelListener>();
    choiceMaker = container.TryResolve<IMakeChoices>();
    screenDimmer = container.TryResolve<IDimScreen>();
    adsSupplier = container.TryResolve<IAdsSupplier>();
    userProgress = container.TryResolve<progress::IStoreUserProgress>();
    screenReferences = container.TryResolve<IScreenReferences>();
}

void LevelComponent::Awake() {
    // Pages made in code (tests) are kept; scene data makes them here.
    if (m_level.Pages().empty() && !m_level.m_pageRecords.empty()) {
        const engine::Scene* scene = Scene();
        m_level.Build(scene ? "scene " + scene->Name() : std::string("LevelComponent"));
    }
    if (owner) owner->Register(this);
    if (listener) listener->Register(this);
}

void LevelComponent::Start() {
    // Prewarm: the first cutscene's graph is built before the level plays.
    if (engine::PlayableDirector* director = m_director.Get(); director && director->Asset()) {
        director->Play();
        director->Pause();
    }
}

engine::Scene* LevelComponent::Scene() const { return GetGameObject() ? GetGameObject()->GetScene() : nullptr; }

void LevelComponent::PlayLevel(std::function<void(app::Result)> callback) {
    // Ends a play still running, so that two routines do not drive the same director and pages.
    HideLevel();
    playing = true;
    playRoutine = StartRoutine(PlayRoutine(std::move(callback)));
}

void LevelComponent::HideLevel() {
    if (playRoutine) StopRoutine(playRoutine);
    playRoutine = {};
    playing = false;
}

engine::Routine LevelComponent::PlayRoutine(std::function<void(app::Result)> callback) {
    // Checked up front, even for a level of transitions only, because LevelContext calls the
    // choice maker without a null check.
    if (!choiceMaker) throw engine::InvalidOperationException("[LevelComponent] no IMakeChoices is bound: the level cannot ask");
    context = std::make_shared<LevelContext>(m_director.Get(), choiceMaker, adsSupplier, listener, &m_level);
    choiceCount = static_cast<int>(std::count_if(m_level.Pages().begin(), m_level.Pages().end(),
                                                 [](const auto& page) { return dynamic_cast<ChoicePage*>(page.get()) != nullptr; }));
    if (listener) listener->OnLevelStarted();
    // Waiting a frame also lets PlayLevel store the routine's handle before the end of this
    // routine clears it, even for a level with no pages.
    co_await engine::NextFrame{};

    while (!context->LevelCompleted()) {
        BasePage* page = context->CurrentPage();
        co_await page->Read(context);
        if (context->isFailed) {
            if (ads::Orvek::gameConfig().Rewardless()) co_await FreeRevive();
            else co_await RewardedRevive();
            if (context->isFailed) {
                // In rewardless mode FreeRevive leaves before its own advert when no revive is
                // possible, so a lost level shows this one only.
                if (adsSupplier) co_await adsSupplier->PlayInterstitial(OrvekConstants::INTERSTITIAL_AFTER_GAME_OVER);
                break;
            }
            continue;  // revived: the same page is read again
        }
        // No advert follows the last choice: with 3 choice pages the index runs 0, 1, 2, and after
        // the last one 2 + 1 equals 3.
        if (context->currentChoiceIndex + 1 != choiceCount && page->InterstitialAfterPage() && adsSupplier)
            co_await adsSupplier->PlayInterstitial(OrvekConstants::INTERSTITIAL_AFTER_CHOICE);
    }

    app::Result result{!context->isFailed, m_level.WinDance()};
    // Cleared before the callback, so that a callback that calls PlayLevel or HideLevel does not
    // stop the routine it is called from.
    playing = false;
    playRoutine = {};
    if (callback) callback(result);
    if (listener) listener->OnLevelFinished(result);
}

engine::Routine LevelComponent::FreeRevive() {
    // A failure at choice 0 cannot be revived; leaving here keeps isFailed set, and PlayRoutine
    // ends the level.
    if (!context->CanRevive()) co_return;
    if (screenDimmer) co_await screenDimmer->CurtainWait(true);
    if (adsSupplier) co_await adsSupplier->PlayInterstitial(OrvekConstants::INTERSTITIAL_AFTER_GAME_OVER);
    co_await engine::WaitForSeconds(0.2);
    // Not awaited: Revive follows at once, and the page is read again while the curtain still
    // moves.
    if (screenDimmer) screenDimmer->Curtain(false, 0.2f, nullptr);
    context->Revive();
}

engine::Routine LevelComponent::RewardedRevive() {
    if (screenDimmer) screenDimmer->Shadow(true, nullptr);
    co_await PushAndWait(m_gameOverScreen, std::make_shared<Request>());
    // The request also carries the answer back: Revived is read from it once the wait is over.
    auto request = std::make_shared<ReviveRequest>();
    request->Actor = m_level.GetReviveActor();
    request->IsTrial = userProgress && userProgress->IsTrialPeriod();
    co_await PushAndWait(m_reviveScreen, request);
    // A revive granted at the first choice is ignored: there is nothing to go back to.
    if (request->Revived && context->CanRevive()) context->Revive();
    if (screenDimmer) screenDimmer->Shadow(false, nullptr);
}

engine::Routine LevelComponent::PushAndWait(std::string key, std::shared_ptr<Request> request) {
    std::shared_ptr<ScreenReference> reference;
    if (screenReferences && !key.empty()) reference = screenReferences->Get(key);
    if (!reference) {
        engine::Log::Warning("LevelComponent", "no screen \"{}\" to show; going on without it", key);
        co_return;
    }
    // The play stays here until the request is resolved, so a screen that is pushed must see to
    // that.
    reference->Push(request, nullptr);
    co_await engine::WaitUntil(request, [](const Request& r) { return r.IsResolved(); });
}

}  // namespace game::story

ENGINE_REGISTER_COMPONENT(game::story::LevelComponent, "LevelComponent")
