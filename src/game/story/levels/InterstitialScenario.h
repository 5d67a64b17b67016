#pragma once
// An interstitial advert after a choice; the story does not wait for it.
#include <memory>

#include "game/contracts/IAdsSupplier.h"
#include "game/story/levels/IScenario.h"
#include "game/story/levels/InterstitialMarker.h"

namespace game::story {

class InterstitialScenario : public IScenario<InterstitialMarker> {
public:
    explicit InterstitialScenario(std::shared_ptr<IAdsSupplier> adsSupplier) : adsSupplier(std::move(adsSupplier)) {}
    void OnNotify(const InterstitialMarker&, EntryPoint&) override {
        if (adsSupplier) adsSupplier->PlayInterstitial("ad_interstitial_afterChoice", nullptr);
    }

private:
    std::shared_ptr<IAdsSupplier> adsSupplier;
};

}  // namespace game::story
