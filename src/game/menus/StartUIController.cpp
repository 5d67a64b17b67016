/*
 * Drives the start screen from injected services: it writes the level header, opens the other
 * screens and lays out the two tabs. Start subscribes to the level events, so Inject must have run
 * before it. OnBeforeShow recomputes the tabs, the badge and the input state from current progress
 * and configuration on each call. ShowColoringBook works as its counterpart: it switches input
 * off, records the seen pages and remembers a level, all of which OnBeforeShow reads or undoes
 * later.
 */
#include "game/menus/StartUIController.h"

#include <climits>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/album/Book.h"
#include "game/contracts/AlbumRequest.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/ILevelLoader.h"
#include "game/contracts/ILevelState.h"
#include "game/contracts/IStoreUserProgress.h"
#include "game/contracts/Orvek.h"
#include "game/contracts/OrvekConstants.h"
#include "game/contracts/ScreenReference.h"
#include "game/menus/StartScreenTab.h"

namespace game::menus {

void StartUIController::Reflect(engine::TypeBuilder<StartUIController>& t) {
    t.Field("m_levelScreen", &StartUIController::m_levelScreen)
        .Field("m_levelSelectScreen", &StartUIController::m_levelSelectScreen)
        .Field("m_settingsScreen", &StartUIController::m_settingsScreen)
        .Field("m_albumScreen", &StartUIController::m_albumScreen)
        .Field("m_canvasGroup", &StartUIController::m_canvasGroup)
        .Field("m_startLabel", &StartUIController::m_startLabel)
        .Field("m_header", &StartUIController::m_header)
        .Field("m_newPagesBadge", &StartUIController::m_newPagesBadge)
        .Field("m_leftTab", &StartUIController::m_leftTab)
        .Field("m_rightTab", &StartUIController::m_rightTab)
        .Field("m_levelSelectStyle", &StartUIController::m_levelSelectStyle)
        .Field("m_albumStyle", &StartUIController::m_albumStyle)
        .Method("StartLevel", &StartUIController::StartLevel)
        .Method("ShowSettings", &StartUIController::ShowSettings)
        .Method("ShowColoringBook", &StartUIController::ShowColoringBook)
        .Method("ShowLevelSelect", &StartUIController::ShowLevelSelect)
        .Method("OnBeforeShow", &StartUIController::OnBeforeShow)
        .Method("StartButtonAnimation", &StartUIController::StartButtonAnimation)
        .Method("FetchLevelNumber", &StartUIController::FetchLevelNumber);
}

void StartUIController::Inject(engine::Container& container) {
    levelLoader = container.Resolve<app::ILevelLoader>();
    levelState = container.Resolve<app::ILevelState>();
    userProgress = container.Resolve<progress::IStoreUserProgress>();
    book = container.Resolve<album::Book>();
    adsSupplier = container.Resolve<IAdsSupplier>();
    screenReferences = container.Resolve<IScreenReferences>();
}

bool StartUIController::DailyGiftsEnabled() { return ads::Orvek::gameConfig().DailyGifts(); }

void StartUIController::Start() {
    // Must come before the fetch below: it clears canShowHeader, so the header starts empty even
    // if a level is already loaded.
    HideHeaderForOneLevel();
    levelLoadedToken = levelState->LevelLoaded().Subscribe([this] { FetchLevelNumber(); });
    FetchLevelNumber();
}

void StartUIController::OnDestroy() {
    // levelState is null until Inject fills it, and without it Start cannot have subscribed to
    // anything.
    if (!levelState) return;
    levelState->LevelLoaded().Unsubscribe(levelLoadedToken);
    // The token is emptied once the first LevelStarted has arrived, so this applies when the
    // controller goes away while still waiting for it.
    if (headerToken) levelState->LevelStarted().Unsubscribe(headerToken);
}

// On the first start the header stays empty until a level has been played.
void StartUIController::HideHeaderForOneLevel() {
    canShowHeader = false;
    // One-shot handler: it removes itself after the first level start. It changes the flag but not
    // the text, which appears with the next FetchLevelNumber call.
    headerToken = levelState->LevelStarted().Subscribe([this] {
        canShowHeader = true;
        levelState->LevelStarted().Unsubscribe(headerToken);
        headerToken = {};
    });
}

void StartUIController::FetchLevelNumber() {
    engine::Text* header = m_header.Get();
    if (!header) return;
    // Both conditions are needed for a number. The index counts from zero, so index 0 reads "LEVEL
    // 1".
    if (levelLoader->IsLevelLoaded() && canShowHeader)
        header->SetText(fmt::format("LEVEL {}", levelLoader->CurrentLevelID().Index() + 1));
    else
        header->SetText("");
}

// An exception from the lookup or from the push ends here as a log entry, so callers carry on and
// can't tell that the screen did not open.
void StartUIController::Push(const std::string& reference, std::shared_ptr<Request> request, std::function<void()> callback) {
    try {
        screenReferences->Get(reference)->Push(std::move(request), std::move(callback));
    } catch (const std::exception& e) {
        engine::Log::Error("StartUIController", "cannot show {}: {}", reference, e.what());
    }
}

void StartUIController::StartLevel() {
    // The level screen plays the level behind the menus; without one it would open on nothing.
    if (levelLoader->IsBusy() || !levelLoader->IsLevelLoaded()) {
        engine::Log::Warning("StartUIController", "StartLevel: the level is not loaded yet");
        return;
    }
    Push(m_levelScreen, nullptr, nullptr);
}

void StartUIController::ShowSettings() {
    adsSupplier->PlayInterstitial(OrvekConstants::INTERSTITIAL_AFTER_SETTINGS_OPEN, nullptr);
    Push(m_settingsScreen, nullptr, nullptr);
}

void StartUIController::ShowLevelSelect() { Push(m_levelSelectScreen, nullptr, nullptr); }

int StartUIController::UnlockedPageCount() const {
    return book->CountUnlockedPagesAt(userProgress->GetLastUnlocked(app::Story::None).Index());
}

void StartUIController::ShowColoringBook() {
    // Read before the next line overwrites the stored count. With 3 pages seen and 5 unlocked, the
    // request gets 3 and the store gets 5, which also makes the badge test in OnBeforeShow false
    // until another page unlocks. With daily gifts on, the threshold is INT_MAX, which no page
    // count can exceed.
    const int shake = DailyGiftsEnabled() ? INT_MAX : userProgress->LastSeenPagesCount();
    userProgress->SetLastSeenPagesCount(UnlockedPageCount());
    // Input on this screen stays off until OnBeforeShow switches it on again.
    if (auto* group = m_canvasGroup.Get()) group->SetInteractable(false);
    auto request = std::make_shared<album::AlbumRequest>();
    request->ShakePagesAfter = shake;
    // The callback may outlive this controller, so the watch is tested before any member is
    // touched. The remembered level is the one OnBeforeShow loads if none is loaded by then.
    Push(m_albumScreen, request, [this, watch = liveness.Watch()] {
        if (watch.Alive()) memorizedLevelID = levelLoader->CurrentLevelID();
    });
}

bool StartUIController::AlbumUnlocked() const {
    const auto mode = ads::Orvek::gameConfig().AlbumUnlock();
    switch (mode) {
        case progress::AlbumUnlock::NotAvailable: return false;
        case progress::AlbumUnlock::ByLevels: return true;
        case progress::AlbumUnlock::ByDailyGifts: return true;
        case progress::AlbumUnlock::ByGameCompletion: return userProgress->GameCompleted();
    }
    // Reached when the configuration holds a value outside the enumerators. Leaving out a default
    // case lets the compiler warn when a new enumerator is not handled above.
    throw engine::ArgumentOutOfRangeException("AlbumUnlock", std::to_string(int(mode)));
}

void StartUIController::OnBeforeShow() {
    // memorizedLevelID is None until the album's callback has run, so before that nothing is
    // reloaded here.
    if (!levelLoader->IsLevelLoaded() && !(memorizedLevelID == app::LevelID::None)) levelLoader->LoadLevel(memorizedLevelID);
    if (auto* group = m_canvasGroup.Get()) group->SetInteractable(true);
    const bool albumUnlocked = AlbumUnlocked();
    StartScreenTab* left = m_leftTab.Get();
    StartScreenTab* right = m_rightTab.Get();
    // The right tab is shown in both layouts, while level select moves: it sits on the left beside
    // an unlocked album, and takes the right tab when the album is locked and the left one is
    // hidden.
    if (albumUnlocked) {
        if (left) {
            left->SetState({[this] { ShowLevelSelect(); }}, m_levelSelectStyle);
            left->Show();
        }
        if (right) right->SetState({[this] { ShowColoringBook(); }}, m_albumStyle);
    } else {
        if (right) right->SetState({[this] { ShowLevelSelect(); }}, m_levelSelectStyle);
        if (left) left->Hide();
    }
    if (right) right->Show();
    if (engine::Transform* badge = m_newPagesBadge.Get()) {
        // Strictly less: 3 seen of 5 unlocked counts as unseen, 5 of 5 does not. Even then the
        // badge needs an unlocked album and daily gifts switched off.
        const bool unseen = userProgress->LastSeenPagesCount() < UnlockedPageCount();
        badge->GetGameObject()->SetActive(albumUnlocked && unseen && !DailyGiftsEnabled());
    }
}

void StartUIController::StartButtonAnimation() {
    // The handle doubles as a guard, so repeated calls don't stack a second pulse on the same
    // label. If the label reference is empty the handle stays unset, and a later call tries again.
    if (!buttonScaleSequence)
        if (engine::Transform* label = m_startLabel.Get())
            buttonScaleSequence = engine::Tween::Sequence()
                                      .Append(engine::Tween::Scale(label, 1.05f, 0.5f))
                                      .Append(engine::Tween::Scale(label, 1.0f, 0.5f))
                                      .SetLoops(INT_MAX);
    // Guarded separately from the label, so a missing badge does not stop the button's pulse. Its
    // cycle takes 0.8 against the label's 1.0, so the two drift in and out of step.
    if (!coloringBadgeBumpSequence)
        if (engine::Transform* badge = m_newPagesBadge.Get())
            coloringBadgeBumpSequence = engine::Tween::Sequence()
                                            .Append(engine::Tween::Scale(badge, 1.25f, 0.4f))
                                            .Append(engine::Tween::Scale(badge, 1.0f, 0.4f))
                                            .SetLoops(INT_MAX);
}

}  // namespace game::menus

ENGINE_REGISTER_COMPONENT(game::menus::StartUIController, "StartUIController")
