#pragma once
// Adverts as gameplay asks for them: at a named placement (OrvekConstants),
// and waited for. Implemented over the publishing SDK by OrvekAds.
#include <functional>
#include <string>

#include "engine/routine/Routine.h"

namespace game {

class IAdsSupplier {
public:
    virtual ~IAdsSupplier() = default;

    // Whether the last rewarded attempt ended without the reward.
    virtual bool WasRewardSkipped() const = 0;
    virtual bool IsRewardReady(const std::string& place) = 0;
    // Ends when the rewarded attempt is over; then read WasRewardSkipped.
    virtual engine::Routine PlayReward(std::string place) = 0;
    // `callback` (may be empty) runs when the advert closes, or at once when none is shown.
    virtual void PlayInterstitial(const std::string& place, std::function<void()> callback) = 0;
    // The same as a routine that ends when the callback would run.
    virtual engine::Routine PlayInterstitial(std::string place) = 0;
    virtual bool IsInterstitialReady(const std::string& place) = 0;
};

}  // namespace game
