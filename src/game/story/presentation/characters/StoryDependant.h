#pragma once
// Scene wiring that runs only in one story: when created, raises m_action once
// if the level being played belongs to m_story.
#include <memory>

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/ILevelState.h"
#include "game/contracts/Story.h"

namespace game::story {

class StoryDependant : public engine::Component {
public:
    // --- scene fields ---------------------------------------------------------
    app::Story m_story = app::Story::None;
    engine::Event<> m_action;
    // ----------------------------------------------------------------------------

    void Inject(engine::Container& container) override;
    static void Reflect(engine::TypeBuilder<StoryDependant>& t);

protected:
    void Awake() override;

private:
    std::shared_ptr<app::ILevelState> state;
};

}  // namespace game::story
