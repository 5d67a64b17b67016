#pragma once
// One entry of a story: the build index of the level's scene.
#include <cstdint>

#include "engine/reflect/ReflectFwd.h"

namespace game::app {

struct LevelDescription {
    int32_t m_sceneBuildIndex = 0;
    bool m_isCustomizationLevel = false;

    LevelDescription() = default;
    explicit LevelDescription(int32_t sceneBuildIndex) : m_sceneBuildIndex(sceneBuildIndex) {}

    int32_t BuildIndex() const { return m_sceneBuildIndex; }
    bool IsCustomizationLevel() const { return m_isCustomizationLevel; }

    static void Reflect(engine::TypeBuilder<LevelDescription>& t);
};

}  // namespace game::app
