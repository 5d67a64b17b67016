/*
 * Rewards finish after a one-second wait, while interstitials end at once, with any callback run
 * inside the call.
 */
#include "game/ads/SkipAds.h"

namespace game::ads {

engine::Routine SkipAds::PlayReward(std::string) { co_await engine::WaitForSeconds(1.0); }

void SkipAds::PlayInterstitial(const std::string&, std::function<void()> callback) {
    if (callback) callback();
}

engine::Routine SkipAds::PlayInterstitial(std::string) { co_return; }

}  // namespace game::ads
