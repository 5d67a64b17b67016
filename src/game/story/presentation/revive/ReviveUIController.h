#pragma once
// The revive screen: a five-second countdown offering the revive (free in the
// trial period, otherwise after a rewarded advert), a faint "no thanks" after
// three seconds, and the answer in the screen's ReviveRequest. The screen's
// request event calls OnRequestReceived, its show calls StartCountdown, its
// buttons OnReviveClicked and OnSkipClicked.
//
// m_reviveButtonDefault / m_reviveButtonLoading stand for the revive button's
// two contents (default, and while the advert loads and plays).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/IDimScreen.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/ReviveRequest.h"
#include "game/story/presentation/revive/ReviveConfig.h"

namespace game::story {

class ReviveUIController : public engine::Component {
public:
    static constexpr float MaxTimeLeft = 5.0f;

    // --- scene data ---
    ReviveConfig m_config;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    engine::Ref<engine::Image> m_countdownBar;
    engine::Ref<engine::Text> m_countdownText;
    engine::Ref<engine::Image> m_noThanksButton;
    engine::Ref<engine::GameObject> m_reviveButtonDefault;
    engine::Ref<engine::GameObject> m_reviveButtonLoading;
    engine::Ref<engine::Text> m_reviveText;
    engine::Ref<engine::GameObject> m_rewardedBadge;
    engine::Ref<engine::GameObject> m_reviveButtonObject;
    engine::Ref<engine::GameObject> m_countdownObject;
    engine::Ref<engine::GameObject> m_continueTextObject;
    // ------------------

    static void Reflect(engine::TypeBuilder<ReviveUIController>& t);
    void Inject(engine::Container& container) override;

    void OnRequestReceived(std::shared_ptr<Request> rq);
    void StartCountdown();
    void OnReviveClicked();
    void OnSkipClicked();

    float TimeLeft() const { return timeLeft; }
    void SetTimeLeft(float value);

private:
    engine::Routine Countdown();
    engine::Routine NoThanks();
    engine::Routine FreeRevive();
    engine::Routine AdvertRevive();
    void StopRoutines();
    void ShowCountdownObjects(bool shown);
    void SwitchReviveButton(bool loading);
    void End(bool revived);

    std::shared_ptr<IAdsSupplier> adsSupplier;
    std::shared_ptr<IDimScreen> screenDimmer;
    std::shared_ptr<IScreenManager> screens;
    std::shared_ptr<ReviveRequest> request;
    engine::RoutineHandle countdownRoutine;
    engine::RoutineHandle noThanksRoutine;
    float timeLeft = 0.0f;
    bool timerSuspended = false;
};

}  // namespace game::story
