/*
 * Describes the two story data structs to the engine's reflection, field by field, and registers
 * both under plain names. Only stored fields appear; the level range and merge level are computed
 * from them on each call.
 */
#include "game/contracts/LevelSequence.h"

#include "engine/reflect/Reflect.h"

namespace game::app {

void LevelDescription::Reflect(engine::TypeBuilder<LevelDescription>& t) {
    t.Field("m_sceneBuildIndex", &LevelDescription::m_sceneBuildIndex)
        .Field("m_isCustomizationLevel", &LevelDescription::m_isCustomizationLevel);
}

void LevelSequence::Reflect(engine::TypeBuilder<LevelSequence>& t) {
    t.Field("m_story", &LevelSequence::m_story)
        .Field("m_firstLevelIndex", &LevelSequence::m_firstLevelIndex)
        .Field("m_levels", &LevelSequence::m_levels)
        .Field("m_mergeStory", &LevelSequence::m_mergeStory)
        .Field("m_mergeIndex", &LevelSequence::m_mergeIndex);
}

}  // namespace game::app

// Registration sits outside the namespace, hence the fully qualified type names.
ENGINE_REGISTER_STRUCT(game::app::LevelDescription, "LevelDescription")
ENGINE_REGISTER_STRUCT(game::app::LevelSequence, "LevelSequence")
