#pragma once
// Finger gestures of the coloring camera: one finger scrolls, two pinch, the
// mouse wheel zooms on desktop. Fingers come from the UI's drag events; a
// gesture starts and steps in Update, so it reads the fingers of the frame
// before (drag events run after the updates).
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"

namespace game::coloring {

class Pilot;

class ManualPilot {
public:
    explicit ManualPilot(Pilot& pilot);
    ~ManualPilot();
    ManualPilot(const ManualPilot&) = delete;
    ManualPilot& operator=(const ManualPilot&) = delete;

    void BeginDrag(int pointerId, engine::Vector2 pressPosition);
    void Drag(int pointerId, engine::Vector2 position);
    void EndDrag(int pointerId);

    // One frame: starts a gesture when none runs (scroll for one finger, pinch
    // for two, wheel zoom when the wheel moved by more than 0.01), steps it,
    // and drops it when it ends. `wheelDelta` is this frame's wheel movement
    // in notches, `wheelAnchor` the screen point the wheel zooms about.
    void Update(float wheelDelta = 0, engine::Vector2 wheelAnchor = {});

    int FingerCount() const { return static_cast<int>(fingerPositions_.size()); }
    bool HasGesture() const { return gesture_ != nullptr; }

    // Zoom per wheel notch and frame (fraction of the current scale).
    float wheelZoomPerNotch = 0.01f;

    class Gesture;

private:
    Pilot& pilot_;
    std::vector<std::pair<int, engine::Vector2>> fingerPositions_;  // in the order they went down
    std::unique_ptr<Gesture> gesture_;
};

}  // namespace game::coloring
