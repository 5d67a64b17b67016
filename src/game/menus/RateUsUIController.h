#pragma once
// The rate-us screen: a row of stars; four or five open the app's store page
// on submit; the screen closes either way. Its exit button waits 3 s after
// each show, so that a rating is not skipped by reflex.
#include <vector>

#include "engine/core/AssetKey.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {
class IScreenManager;
}

namespace game::menus {

class RateUsUIController : public engine::Component {
public:
    // --- scene data ---
    std::vector<engine::Ref<engine::Image>> m_stars;
    engine::Ref<engine::Button> m_submitButton;
    engine::Ref<engine::Button> m_exitButton;
    engine::Event<> m_onSubmitAvailable;
    engine::AssetKey m_inactiveSprite;
    engine::AssetKey m_activeSprite;

    static void Reflect(engine::TypeBuilder<RateUsUIController>& t);
    void Inject(engine::Container& container) override;

    void OnStarClicked(int starNumber);
    void OnSubmitClicked();
    void OnBeforeShow();
    void OnBeforeHide();
    int StarsGiven() const { return starsGiven; }

private:
    engine::Routine EnableExitLater();

    std::shared_ptr<IScreenManager> screenManager;
    int starsGiven = 0;
    engine::RoutineHandle exitButtonRoutine;
};

}  // namespace game::menus
