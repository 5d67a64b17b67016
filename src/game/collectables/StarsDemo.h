#pragma once
// Drives the stars demo scene (content/scenes/stars_demo.json) the way the
// level screen drives a level: pushes a start-screen stand-in and the level's
// overlay, loads a level so that stars belong to it, shows the hidden stars
// once the level is current, and wins on Finish (the continue screen follows).
// A Levels button opens the level select. It writes a "stars_demo" trace line at each level start for scripted checks.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/ICollection.h"
#include "game/contracts/ILevelListener.h"
#include "game/contracts/ILevelLoader.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/IWinCaller.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game::collectables {

class StarsDemo : public engine::Component {
public:
    // --- scene data ---
    app::Story m_story = app::Story::ManiacLateSpaceEarly;
    int32_t m_index = 0;
    engine::Ref<engine::GameObject> m_stars;  // inactive until the level is current
    engine::Ref<engine::Text> m_status;
    std::string m_startScreen = "StartScreenStandIn";
    std::string m_levelScreen = "StarsLevel";
    std::string m_levelSelectScreen = "LevelSelect";
    // ------------------

    static void Reflect(engine::TypeBuilder<StarsDemo>& t);
    void Inject(engine::Container& container) override;
    void Finish();
    void OpenLevelSelect();
    // Pops the top screen (the coming-soon stand-in's Close).
    void Back();

protected:
    void Start() override;

private:
    engine::Routine LoadWhenReady();
    void LevelReady();
    void UpdateStatus();

    std::shared_ptr<app::ILevelLoader> levelLoader;
    std::shared_ptr<app::ILevelListener> listener;
    std::shared_ptr<ICollection> collection;
    std::shared_ptr<IScreenManager> screenManager;
    std::shared_ptr<app::IWinCaller> winCaller;
    engine::ScopedSubscription<const CollectableID&> obtained;
    bool finished = false;
};

}  // namespace game::collectables
