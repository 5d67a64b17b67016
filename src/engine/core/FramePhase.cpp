/*
 * Gives each frame phase the name of its enumerator as a string literal, which the caller need not
 * free.
 */
#include "engine/core/FramePhase.h"

namespace engine {

const char* ToString(FramePhase phase) {
    switch (phase) {
        case FramePhase::Time: return "Time";
        case FramePhase::SceneLoading: return "SceneLoading";
        case FramePhase::Start: return "Start";
        case FramePhase::Input: return "Input";
        case FramePhase::Update: return "Update";
        case FramePhase::Routines: return "Routines";
        case FramePhase::Tweens: return "Tweens";
        case FramePhase::Timelines: return "Timelines";
        case FramePhase::Skeletons: return "Skeletons";
        case FramePhase::LateUpdate: return "LateUpdate";
        case FramePhase::EndOfFrame: return "EndOfFrame";
        case FramePhase::Present: return "Present";
    }
    // Reached only by a value outside the enumerators listed above; a phase added later needs its
    // own case.
    return "?";
}

}  // namespace engine
