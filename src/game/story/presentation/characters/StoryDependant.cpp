/*
 * Compares the level's story with m_story a single time, in Awake, so a later change of story is
 * not noticed. Inject has to run first; without a level state the action is not raised.
 */
#include "game/story/presentation/characters/StoryDependant.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(game::story::StoryDependant, "StoryDependant")

namespace game::story {

void StoryDependant::Reflect(engine::TypeBuilder<StoryDependant>& t) {
    t.Field("m_story", &StoryDependant::m_story).Field("m_action", &StoryDependant::m_action);
}

void StoryDependant::Inject(engine::Container& container) { state = container.Resolve<app::ILevelState>(); }

void StoryDependant::Awake() {
    if (state && state->CurrentStory() == m_story) m_action();
}

}  // namespace game::story
