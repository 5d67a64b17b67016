#pragma once
// What the bubble scenario asks of the level's speech bubble: show `message`
// over the `boneName` bone of `thinker` (none: the bubble's default) for `duration` seconds.
#include <string>

#include "engine/core/AssetKey.h"

namespace engine {
namespace skeleton {
class SkeletonRenderer;
}
}

namespace game::story {

class ISpeechBubble {
public:
    virtual ~ISpeechBubble() = default;
    virtual void ShowBubble(engine::skeleton::SkeletonRenderer* thinker, const engine::AssetKey& message, float duration,
                            const std::string& boneName) = 0;
};

}  // namespace game::story
