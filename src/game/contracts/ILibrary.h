#pragma once
// The level catalogue: every story level and the scene that holds it.
#include "game/contracts/LevelDescription.h"
#include "game/contracts/LevelID.h"
#include "game/contracts/LevelSequence.h"

namespace engine {
class Scene;
}

namespace game::app {

class ILibrary {
public:
    virtual ~ILibrary() = default;
    // The entry at list position id.Index of id's story, or of the first story
    // when id's story has none.
    virtual const LevelDescription& operator[](const LevelID& id) const = 0;
    virtual LevelRangeInfo LevelRange(app::Story story) const = 0;
    // The level whose scene has this scene's build index; (TovikStory, 0) when none.
    virtual LevelID LevelByScene(const engine::Scene& scene) const = 0;
    virtual LevelID LevelAfter(const LevelID& previous) const = 0;
    virtual bool IsValid(const LevelID& id) const = 0;
    virtual bool IsLast(const LevelID& id) const = 0;
};

}  // namespace game::app
