#pragma once
// The main scene's advert supplier over the publishing SDK. Interstitials show
// when the SDK has one and go on at once otherwise. A rewarded attempt blocks
// input, checks m_checkTimes times, m_checkDelay seconds of real time apart
// (so it goes on while the game is paused), and shows the error screen when no
// advert came; the attempt then counts as skipped.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/ScreenReference.h"

namespace engine {
class GameObject;
}

namespace game::ads {

class OrvekAds : public engine::Component, public IAdsSupplier {
public:
    // --- scene data ---
    std::string m_errorScreen;                       // a screen reference, "screens/advert_error.json"
    engine::Ref<engine::GameObject> m_inputBlocker;  // active: no touch gets through
    float m_checkDelay = 0.5f;
    int m_checkTimes = 10;

    static void Reflect(engine::TypeBuilder<OrvekAds>& t);
    void Inject(engine::Container& container) override;

    bool WasRewardSkipped() const override { return wasRewardSkipped; }
    bool IsRewardReady(const std::string& place) override;
    engine::Routine PlayReward(std::string place) override;
    void PlayInterstitial(const std::string& place, std::function<void()> callback) override;
    engine::Routine PlayInterstitial(std::string place) override;
    bool IsInterstitialReady(const std::string& place) override;

private:
    void SetInputBlocked(bool blocked);
    void EndAttempt(bool success);
    // The SDK's close callback of one rewarded attempt: step 5 of the attempt.
    std::function<void(bool)> RewardCloser(std::shared_ptr<bool> rewardEnded);
    // The request the error screen was pushed with, or null when it could not be.
    std::shared_ptr<Request> ShowErrorScreen(const std::string& place);

    std::shared_ptr<IScreenReferences> screenReferences;
    bool wasRewardSkipped = false;
};

}  // namespace game::ads
