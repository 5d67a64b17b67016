#pragma once
// The first screen: waits for the publishing SDK (its progress on the bar),
// applies the remote game speed, readies the asset loader and the start
// screen, loads the level to resume behind the menus, then shows the start
// screen and fades itself away.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/routine/Routine.h"
#include "game/contracts/Story.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {
class IScreenReferences;
namespace app {
class ILevelLoader;
}
namespace progress {
class IStoreUserProgress;
}
}  // namespace game

namespace game::menus {

class LoadingScreenController : public engine::Component {
public:
    // --- scene data ---
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    engine::Ref<engine::Image> m_progressBar;
    std::string m_startScreen;  // screen reference of the start screen
    engine::Event<> m_onLoaded;

    static void Reflect(engine::TypeBuilder<LoadingScreenController>& t);
    void Inject(engine::Container& container) override;

    // The remote configuration's starting story.
    static app::Story StartingStory();
    float LoadingProgress() const { return loadingProgress; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Load();

    std::shared_ptr<progress::IStoreUserProgress> userProgress;
    std::shared_ptr<app::ILevelLoader> levelLoader;
    std::shared_ptr<IScreenReferences> screenReferences;
    float loadingProgress = 0;
};

}  // namespace game::menus
