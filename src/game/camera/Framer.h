#pragma once
// Drives the story camera: after every other late update it blends the
// registered frame requests into one pose and adds the registered effects on
// top. Sources (timeline camera clips, sway components) add and remove
// themselves; the framer owns nothing but the lists.
//
// Each frame: take back last frame's effect; sum the pre-weighted frames
// (most recent first), let the camera's own pose fill a total weight below 1,
// average a total above 1; apply it at the camera's own depth; then apply the
// summed effect (offset added, size divided by zoom, roll added).
// Rotations blend linearly in degrees (350 and 10 give 180).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/camera/Effect.h"
#include "game/camera/Frame.h"

namespace engine {
class Camera;
}

namespace game::camera {

class IEffectSource;
class IFrameSource;

class Framer : public engine::Component {
public:
    // After the other late updates: sources set their values before.
    static constexpr int ExecutionOrder = 1000;

    // Drops every frame that leaves when another is added, then puts `target` first.
    void AddFrame(IFrameSource* target);
    void RemoveFrame(IFrameSource* target);
    void AddEffect(IEffectSource* effect);
    void RemoveEffect(IEffectSource* effect);
    // Puts the camera back where it was when the framer was created.
    void ResetCamera();

    const std::vector<IFrameSource*>& Frames() const { return cameraFrames_; }
    const std::vector<IEffectSource*>& Effects() const { return cameraEffects_; }
    // One composition step (LateUpdate runs it; tests may call it directly).
    void Compose();

    static void Reflect(engine::TypeBuilder<Framer>& t);

protected:
    void Awake() override;
    void LateUpdate() override { Compose(); }

private:
    void ApplyFrame(const Frame& frame);

    engine::Camera* camera_ = nullptr;
    std::vector<IEffectSource*> cameraEffects_;
    std::vector<IFrameSource*> cameraFrames_;  // [0] is the most recent
    Effect currentEffect_ = Effect::None();
    engine::Vector3 zOffset_{0, 0, -10};
    Frame startingFrame_;
};

}  // namespace game::camera
