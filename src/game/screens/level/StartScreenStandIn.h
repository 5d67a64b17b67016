#pragma once
// The start screen of the story-flow harness scene (story_flow.json), which
// plays one chosen level without the menus: loads m_story/m_index behind it
// when the scene starts, whatever the stored progress, and its Play button
// pushes the level screen. After a lost level the player is back here with the
// level reloaded. It pushes its own screen first, as the loading screen would.
// The game itself starts on the real loading and start screens (main, start).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/ILevelLoader.h"
#include "game/contracts/LevelID.h"
#include "game/contracts/ScreenReference.h"

namespace game::screens {

class StartScreenStandIn : public engine::Component {
public:
    // --- scene data ---
    app::Story m_story = app::Story::ManiacLateSpaceEarly;
    int32_t m_index = 0;
    std::string m_levelScreen;  // screen reference key of the level screen
    std::string m_startScreen;  // its own screen's reference key, pushed when the scene starts
    // ------------------

    static void Reflect(engine::TypeBuilder<StartScreenStandIn>& t);
    void Inject(engine::Container& container) override;
    void Play();

protected:
    void Start() override;

private:
    std::shared_ptr<app::ILevelLoader> loader;
    std::shared_ptr<IScreenReferences> references;
};

}  // namespace game::screens
