#pragma once
// Shows the SDK's cross-promotion view a while after it is asked to (the
// continue screen asks), when the remote configuration allows it. A scene
// publishes its one manager as a service ("bindings": [{"component": ...,
// "as": ["VellPromoManager"]}]); callers that find none do nothing.
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace game::ads {

class VellPromoManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<VellPromoManager>& t);

    // Unless vellPromoEnabled is off: forgets any pending show and shows the
    // view after vellPromoIdleTimeSecond seconds of game time.
    void Show();
    // Forgets any pending show and hides the view.
    void Hide();

private:
    engine::Routine ShowAfterIdle(int seconds);
    engine::RoutineHandle pendingShow;
};

}  // namespace game::ads
