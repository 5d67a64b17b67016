#pragma once
// A plain stand-in for the level screen, until the real one lands: it loads
// one level through the level loader and plays it, logging and tracing the
// result ("level_finished"), and traces the level state's events in the
// order they come ("level_event": LevelStarted, ChoiceStarted...). Lets a page-based level be played and scripted
// on its own (scene page_level_standin).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/event/Event.h"
#include "game/contracts/ILevelLoader.h"
#include "game/contracts/ILevelState.h"
#include "game/contracts/Story.h"

namespace game::story {

class LevelScreenStandIn : public engine::Component {
public:
    // --- scene data ---
    app::Story m_story = app::Story::TovikStory;
    int32_t m_levelIndex = 0;
    // ------------------

    static void Reflect(engine::TypeBuilder<LevelScreenStandIn>& t);
    void Inject(engine::Container& container) override;

protected:
    void Start() override;

private:
    void Play();
    void TraceLevelEvents();

    std::vector<engine::ScopedSubscription<>> subscriptions;
    std::shared_ptr<app::ILevelState> levelState;

    engine::Container* container = nullptr;
    std::shared_ptr<app::ILevelLoader> levelLoader;
};

}  // namespace game::story
