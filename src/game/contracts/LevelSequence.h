#pragma once
// One story: its levels in order, where its numbering starts and the level
// that follows its last one.
#include <cstdint>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/LevelDescription.h"
#include "game/contracts/LevelID.h"

namespace game::app {

// Start and length; the end is exclusive.
struct LevelRangeInfo {
    int32_t start = 0;
    int32_t length = 0;
    int32_t End() const { return start + length; }
};

struct LevelSequence {
    app::Story m_story = app::Story::TovikStory;
    int32_t m_firstLevelIndex = 0;
    std::vector<LevelDescription> m_levels;
    app::Story m_mergeStory = app::Story::TovikStory;
    int32_t m_mergeIndex = 0;

    app::Story Story() const { return m_story; }
    const std::vector<LevelDescription>& Levels() const { return m_levels; }
    LevelID MergeLevel() const { return LevelID(m_mergeStory, m_mergeIndex); }
    LevelRangeInfo LevelRange() const { return {m_firstLevelIndex, static_cast<int32_t>(m_levels.size())}; }

    static void Reflect(engine::TypeBuilder<LevelSequence>& t);
};

}  // namespace game::app
