#pragma once
// A frame clip's behaviour: registers with the framer while its clip plays,
// weighted by the clip's blend weight. On leaving its clip, a WhenClipEnds frame
// leaves the framer; a WhenAddedOtherFrame frame stays at weight 1 and holds
// the camera until the next frame clip starts. It always leaves when the
// timeline's graph stops (the behaviour dies with it).
#include "game/camera/FramerBehaviour.h"
#include "game/camera/IFrameSource.h"

namespace game::camera {

class FramePlayableBehaviour : public FramerBehaviour, public IFrameSource {
public:
    float weight = 0.0f;
    camera::RemoveCondition removeCondition = RemoveCondition::WhenClipEnds;

    float Weight() const override { return weight; }
    camera::RemoveCondition GetRemoveCondition() const override { return removeCondition; }

    void OnBehaviourPlay(const engine::ClipFrame& frame) override;
    void ProcessFrame(const engine::ClipFrame& frame) override;
    void OnBehaviourPause(const engine::ClipFrame& frame) override;
    void OnGraphStop(engine::PlayableDirector& director) override;
};

// A fixed framing.
class StaticFrame : public FramePlayableBehaviour {
public:
    engine::Vector2 position;
    float size = 15.0f;
    float rotation = 0.0f;
    engine::Vector2 Position() const override { return position; }
    float Size() const override { return size; }
    float Rotation() const override { return rotation; }
};

}  // namespace game::camera
