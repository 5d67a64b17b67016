#pragma once
// A level scene's root component.
#include <functional>

#include "engine/core/AssetKey.h"
#include "game/contracts/Result.h"

namespace engine {
class Scene;
}

namespace game::app {

class ILevel {
public:
    virtual ~ILevel() = default;
    // The scene that holds the level.
    virtual engine::Scene* Scene() const = 0;
    // The number of choice points in the level.
    virtual int ChoiceCount() const = 0;
    // The level's music clip.
    virtual engine::AssetKey Music() const = 0;
    // Plays the level; `callback` receives the result exactly once per play.
    virtual void PlayLevel(std::function<void(Result)> callback) = 0;
    virtual void HideLevel() = 0;
};

}  // namespace game::app
