/*
 * Runs interstitial and rewarded attempts over Orvek and reports how a rewarded one ended.
 * PlayReward blocks input and polls for an advert, then waits either for the SDK's close callback
 * or for the error screen's request. Both paths reach EndAttempt, which lifts the blocker and
 * stores the outcome. WasRewardSkipped therefore still gives the previous attempt's answer until
 * the routine has finished.
 */
#include "game/ads/OrvekAds.h"

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "game/contracts/Orvek.h"

namespace game::ads {

namespace {

// Lifts the input blocker when the attempt's routine ends in any way, also
// when its owner stops it halfway: a stuck blocker would freeze the game.
struct InputUnblocker {
    engine::Ref<engine::GameObject> blocker;
    ~InputUnblocker() {
        if (engine::GameObject* b = blocker.Get()) b->SetActive(false);
    }
};

}  // namespace

void OrvekAds::Reflect(engine::TypeBuilder<OrvekAds>& t) {
    t.Field("m_errorScreen", &OrvekAds::m_errorScreen)
        .Field("m_inputBlocker", &OrvekAds::m_inputBlocker)
        .Field("m_checkDelay", &OrvekAds::m_checkDelay)
        .Field("m_checkTimes", &OrvekAds::m_checkTimes);
}

void OrvekAds::Inject(engine::Container& container) { screenReferences = container.Resolve<IScreenReferences>(); }

bool OrvekAds::IsRewardReady(const std::string& place) { return Orvek::isRewardedAvailable(place); }

bool OrvekAds::IsInterstitialReady(const std::string& place) { return Orvek::isInterstitialAvailable(place, false); }

void OrvekAds::PlayInterstitial(const std::string& place, std::function<void()> callback) {
    if (Orvek::isInterstitialAvailable(place, false)) {
        // Once only, whatever the SDK does with the close callback.
        auto called = std::make_shared<bool>(false);
        // The flag is shared because the SDK receives a copy of this function while the original
        // may still run below.
        auto once = [called, callback] {
            if (*called) return;
            *called = true;
            if (callback) callback();
        };
        if (Orvek::showInterstitial(place, once)) return;
        // A false result means no advert was shown, so the caller is continued here; if the SDK
        // has already run the callback, this does nothing.
        once();
        return;
    }
    if (callback) callback();
}

engine::Routine OrvekAds::PlayInterstitial(std::string place) {
    // The callback-to-wait pair of CoroutineUtils, from the engine (ads sits below app).
    auto [wait, callback] = engine::WaitForCallback();
    // The callback overload calls back even when no advert shows, so the wait below also ends in
    // that case.
    PlayInterstitial(place, callback);
    co_await wait;
}

engine::Routine OrvekAds::PlayReward(std::string place) {
    // Shared with the close callback, which may run after this routine has been stopped and its
    // locals are gone.
    auto rewardEnded = std::make_shared<bool>(false);
    SetInputBlocked(true);
    // Lives in the coroutine's frame, so destroying a suspended routine lifts the blocker too.
    InputUnblocker unblocker{m_inputBlocker};
    for (int i = 0;; ++i) {
        // With m_checkTimes 10 and m_checkDelay 0.5, i runs from 0 to 9 with a wait after each
        // failed check, so the attempt gives up after about 5 seconds. A count of 0 gives up
        // without checking.
        if (i >= m_checkTimes) {
            // The blocker must go before the error screen opens, or its close button would get no
            // touch.
            SetInputBlocked(false);
            if (auto request = ShowErrorScreen(place)) {
                co_await engine::WaitUntil(request, [](const Request& r) { return r.IsResolved(); });
            }
            EndAttempt(false);
            co_return;
        }
        if (Orvek::isRewardedAvailable(place)) {
            Orvek::showRewarded(place, RewardCloser(rewardEnded));
            // EndAttempt is not called here because the close callback has already done it.
            co_await engine::WaitUntil(rewardEnded);
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(m_checkDelay);
    }
}

std::function<void(bool)> OrvekAds::RewardCloser(std::shared_ptr<bool> rewardEnded) {
    // The callback holds a Ref and looks it up when it runs. If the component is gone, the flag is
    // still set and only EndAttempt is left out.
    return [self = engine::Ref<OrvekAds>(this), rewardEnded](bool success) {
        *rewardEnded = true;
        if (OrvekAds* ads = self.Get()) ads->EndAttempt(success);
    };
}

std::shared_ptr<Request> OrvekAds::ShowErrorScreen(const std::string& place) {
    // Without its error screen the attempt still ends (as skipped): the caller must never hang.
    if (m_errorScreen.empty()) {
        engine::Log::Error("OrvekAds", "no rewarded advert at \"{}\" and no error screen to say so", place);
        return nullptr;
    }
    try {
        // A failure to find or push the screen becomes null, so PlayReward skips its wait and ends
        // the attempt.
        auto request = std::make_shared<Request>();
        screenReferences->Get(m_errorScreen)->Push(request, nullptr);
        return request;
    } catch (const std::exception& e) {
        engine::Log::Error("OrvekAds", "the error screen {} cannot be shown: {}", m_errorScreen, e.what());
        return nullptr;
    }
}

void OrvekAds::EndAttempt(bool success) {
    SetInputBlocked(false);
    wasRewardSkipped = !success;
}

void OrvekAds::SetInputBlocked(bool blocked) {
    if (engine::GameObject* blocker = m_inputBlocker.Get()) blocker->SetActive(blocked);
}

}  // namespace game::ads

ENGINE_REGISTER_COMPONENT(game::ads::OrvekAds, "OrvekAds")
