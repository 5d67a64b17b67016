#pragma once
// Offers a hint for watching a rewarded advert. Shown while the hint is the
// default one and the page is not complete; hidden during the tutorial, while a
// rewarded hint lasts and when the win starts.
//
// The badge shows its alternative content while the advert plays (the two
// contents are m_badgeDefault and m_badgeAlternative).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/routine/Routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {
class IAdsSupplier;
}

namespace game::coloring {

class IRewardedHintSource;

class RewardedHintButton : public engine::Component {
public:
    static constexpr const char* Placement = "ad_rewarded_pageHint";

    // --- scene fields ---------------------------------------------------------
    engine::Ref<engine::CanvasGroup> m_group;
    engine::Ref<engine::GameObject> m_badgeDefault;
    engine::Ref<engine::GameObject> m_badgeAlternative;
    float m_updateDuration = 1;
    // ----------------------------------------------------------------------------

    // The coloring controller whose hints this button offers.
    void Attach(IRewardedHintSource& controller);
    // The button's click.
    void OnClicked();
    bool ShouldShow() const;
    bool IsAdvertRunning() const { return advertRunning_; }

    void Inject(engine::Container& container) override;
    static void Reflect(engine::TypeBuilder<RewardedHintButton>& t);

private:
    engine::Routine PlayAdvert();
    void FadeTo(float alpha);
    void SetBadgeAlternative(bool alternative);

    std::shared_ptr<IAdsSupplier> adsSupplier_;
    IRewardedHintSource* controller_ = nullptr;
    engine::ScopedSubscription<> winStarted_;
    engine::ScopedSubscription<> hintChanged_;
    bool advertRunning_ = false;
};

}  // namespace game::coloring
