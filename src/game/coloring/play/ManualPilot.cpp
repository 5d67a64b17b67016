/*
 * Turns held fingers and the wheel into elastic camera moves on a Pilot. BeginDrag, Drag and
 * EndDrag only edit the finger list; Update picks a gesture when none runs and steps it. The
 * finger gestures hold a reference to that list and measure from the state at their start. When
 * its input no longer fits, a gesture has the pilot settle inside its limits and ends, and a later
 * Update starts the next.
 */
#include "game/coloring/play/ManualPilot.h"

#include <algorithm>
#include <cmath>

#include "game/coloring/play/Pilot.h"

namespace game::coloring {

using engine::Vector2;

class ManualPilot::Gesture {
public:
    virtual ~Gesture() = default;
    // One step; false when the gesture has ended.
    virtual bool Step(float wheelDelta, Vector2 wheelAnchor) = 0;
};

namespace {

using Fingers = std::vector<std::pair<int, Vector2>>;

class ScrollGesture : public ManualPilot::Gesture {
public:
    // Needs at least one finger in the list, since front() is read here.
    ScrollGesture(Pilot& pilot, const Fingers& fingers)
        : pilot_(pilot), fingers_(fingers), startPosition_(pilot.CurrentPosition()),
          fingerId_(fingers.front().first), startFinger_(fingers.front().second) {}

    bool Step(float, Vector2) override {
        // The id matters when the finger lifts and another lands between two steps: the count is
        // still one, but the start point belongs to the old finger, and going on would make the
        // view jump.
        if (fingers_.size() == 1 && fingers_.front().first == fingerId_) {
            // Applies the whole offset since the start to the start position, so what the pilot
            // did with one step does not build up in the next.
            const Vector2 delta = pilot_.ScaleVector(fingers_.front().second - startFinger_);
            pilot_.SetPositionElastic(startPosition_ + delta);
            return true;
        }
        pilot_.SettleInsideLimits();
        return false;
    }

private:
    Pilot& pilot_;
    const Fingers& fingers_;
    Vector2 startPosition_;
    int fingerId_;
    Vector2 startFinger_;
};

class PinchGesture : public ManualPilot::Gesture {
public:
    PinchGesture(Pilot& pilot, const Fingers& fingers)
        : pilot_(pilot), fingers_(fingers), startScale_(pilot.CurrentScale()),
          startDistance_((fingers[0].second - fingers[1].second).Magnitude()) {}

    bool Step(float, Vector2) override {
        // A pinch ends as soon as a finger is added or lifted; a finger that stays down can then
        // begin a scroll with a fresh start point.
        if (fingers_.size() == 2) {
            const Vector2 a = fingers_[0].second, b = fingers_[1].second;
            const float distance = (a - b).Magnitude();
            // Two fingers on one spot give no scale to start from: hold still.
            if (startDistance_ > 0.5f) pilot_.SetScaleElastic(startScale_ * distance / startDistance_, (a + b) * 0.5f);
            return true;
        }
        pilot_.SettleInsideLimits();
        return false;
    }

private:
    Pilot& pilot_;
    const Fingers& fingers_;
    float startScale_;
    float startDistance_;
};

class WheelGesture : public ManualPilot::Gesture {
public:
    WheelGesture(Pilot& pilot, float zoomPerNotch) : pilot_(pilot), zoomPerNotch_(zoomPerNotch) {}

    bool Step(float wheelDelta, Vector2 anchor) override {
        if (std::fabs(wheelDelta) > 0.01f) {
            // Works on the current scale, so it compounds from step to step: two notches at 0.01
            // each and scale 2 ask for 2.04.
            pilot_.SetScaleElastic((wheelDelta * zoomPerNotch_ + 1.0f) * pilot_.CurrentScale(), anchor);
            return true;
        }
        pilot_.SettleInsideLimits();
        return false;
    }

private:
    Pilot& pilot_;
    float zoomPerNotch_;
};

}  // namespace

ManualPilot::ManualPilot(Pilot& pilot) : pilot_(pilot) {}
// Defined here, where Gesture is a complete type, because the unique_ptr must be able to delete
// it.
ManualPilot::~ManualPilot() = default;

void ManualPilot::BeginDrag(int pointerId, Vector2 pressPosition) {
    // A second press with a known id moves that finger instead of adding an entry, so the list's
    // size stays the number of distinct fingers that Update chooses by.
    for (auto& [id, position] : fingerPositions_)
        if (id == pointerId) {
            position = pressPosition;
            return;
        }
    fingerPositions_.emplace_back(pointerId, pressPosition);
}

void ManualPilot::Drag(int pointerId, Vector2 position) {
    for (auto& [id, p] : fingerPositions_)
        if (id == pointerId) p = position;
}

void ManualPilot::EndDrag(int pointerId) {
    std::erase_if(fingerPositions_, [&](const auto& f) { return f.first == pointerId; });
}

void ManualPilot::Update(float wheelDelta, Vector2 wheelAnchor) {
    // A running gesture is never replaced, only ended by its own Step. With three or more fingers
    // down, only the wheel can start one.
    if (!gesture_) {
        if (fingerPositions_.size() == 1)
            gesture_ = std::make_unique<ScrollGesture>(pilot_, fingerPositions_);
        else if (fingerPositions_.size() == 2)
            gesture_ = std::make_unique<PinchGesture>(pilot_, fingerPositions_);
        else if (std::fabs(wheelDelta) > 0.01f)
            gesture_ = std::make_unique<WheelGesture>(pilot_, wheelZoomPerNotch);
    }
    if (gesture_ && !gesture_->Step(wheelDelta, wheelAnchor)) gesture_.reset();
}

}  // namespace game::coloring
