/*
 * Connects frame clips to the framer found on the track's binding. OnGraphStart finds it, play
 * registers the frame, and ProcessFrame keeps its blend weight current. Pause then either removes
 * the frame or holds it.
 */
#include "game/camera/FramePlayableBehaviour.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"

namespace game::camera {

void FramerBehaviour::OnGraphStart(const engine::ClipFrame& frame) {
    framer.Reset(frame.binding ? frame.binding->GetComponent<Framer>() : nullptr);
}

void FramePlayableBehaviour::OnBehaviourPlay(const engine::ClipFrame& frame) {
    // Set before AddFrame, so the frame is not listed with the weight of an earlier play.
    weight = frame.weight;
    if (Framer* f = framer.Get()) f->AddFrame(this);
}

void FramePlayableBehaviour::ProcessFrame(const engine::ClipFrame& frame) {
    if (framer) weight = frame.weight;
}

void FramePlayableBehaviour::OnBehaviourPause(const engine::ClipFrame&) {
    Framer* f = framer.Get();
    if (!f) return;
    switch (removeCondition) {
        case RemoveCondition::WhenClipEnds: f->RemoveFrame(this); return;
        // Ease-out may have left a lower weight, which would let the camera's own pose mix into
        // the held frame.
        case RemoveCondition::WhenAddedOtherFrame: weight = 1.0f; return;
    }
    throw engine::ArgumentOutOfRangeException("removeCondition", std::to_string(static_cast<int32_t>(removeCondition)));
}

void FramePlayableBehaviour::OnGraphStop(engine::PlayableDirector&) {
    if (Framer* f = framer.Get()) f->RemoveFrame(this);
}

}  // namespace game::camera
