#pragma once
// Stands in for the start screen until the menus land: loads m_level behind
// it when the scene starts, and its Play button pushes the level screen. After
// a lost level the player is back here with the level reloaded.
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
