#pragma once
// The screen-stack demo's buttons (content/scenes/screen_demo.json): push,
// replace and pop screens with each transition order, screens loaded from a
// scene and from a template, and the two kinds of advert. Its buttons' events
// call these methods; the screens' ids come as the events' arguments.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/ScreenReference.h"

namespace engine {
class Text;
}

namespace game::screens {

class ScreenStackDemo : public engine::Component {
public:
    // --- scene data ---
    std::string m_firstScreen;        // a screen reference pushed at start; "" for none
    engine::Ref<engine::Text> m_status;  // says how the last rewarded advert ended

    static void Reflect(engine::TypeBuilder<ScreenStackDemo>& t);
    void Inject(engine::Container& container) override;

    void PushScreen(std::string id);
    void ReplaceScreen(std::string id);
    // Through a screen reference (loaded when needed).
    void PushReference(std::string key);
    void Back();
    // Pushes the screen and pops it a second later (for one that is never shown).
    void PushThenPop(std::string id);
    void ShowInterstitial();
    // The flow that must never pop the advert: start an interstitial, pop at once.
    void ShowInterstitialThenBack();
    void ShowRewarded();

protected:
    void Start() override;

private:
    engine::Routine PlayReward();
    engine::Routine PopAfter(float seconds);

    std::shared_ptr<IScreenManager> screenManager;
    std::shared_ptr<IScreenReferences> screenReferences;
    std::shared_ptr<IAdsSupplier> adsSupplier;
};

}  // namespace game::screens
