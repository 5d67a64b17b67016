#pragma once
// Adverts for running without the SDK: nothing is shown and every reward is
// earned (after a second of game time, as if an advert had played).
#include "game/contracts/IAdsSupplier.h"

namespace game::ads {

class SkipAds : public IAdsSupplier {
public:
    bool WasRewardSkipped() const override { return false; }
    bool IsRewardReady(const std::string&) override { return true; }
    engine::Routine PlayReward(std::string place) override;
    void PlayInterstitial(const std::string& place, std::function<void()> callback) override;
    engine::Routine PlayInterstitial(std::string place) override;
    bool IsInterstitialReady(const std::string&) override { return true; }
};

}  // namespace game::ads
