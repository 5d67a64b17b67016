#pragma once
// The gift button of the start screen: shown while a gift counts down or is
// ready (daily gifts on); a tap on a ready gift opens it, starts the next
// countdown and plays the unboxing, a tap before then makes the box buzz.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game::progress {
class IUserSettings;
}

namespace game::album {

class GiftAnimation;
class IDailyGiftManager;
class UnboxingTransition;

class GiftButtonController : public engine::Component {
public:
    // --- scene data ---
    engine::Ref<engine::Button> m_button;
    engine::Ref<engine::GameObject> m_root;
    engine::Ref<UnboxingTransition> m_transition;
    engine::Ref<engine::Transform> m_transitionOrigin;
    engine::Ref<GiftAnimation> m_animation;

    static void Reflect(engine::TypeBuilder<GiftButtonController>& t);
    void Inject(engine::Container& container) override;

    // Bound to the start screen's show-begins event.
    void OnBeforeShow();
    void OnClick();

protected:
    void Awake() override;

private:
    std::shared_ptr<IDailyGiftManager> giftManager;
    std::shared_ptr<progress::IUserSettings> settings;
};

}  // namespace game::album
