#pragma once
// The coloring camera's state and its mathematics. The picture lives in a UI
// rectangle (the content) inside a fixed viewport; the camera moves the
// content's local position and grows its layout size, so that everything
// anchored in the picture follows by layout. The content's pivot is expected
// at its centre and its anchors at one point (its size is its size delta).
#include "engine/event/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"
#include "game/coloring/play/ElasticitySettings.h"

namespace engine {
class RectTransform;
}

namespace game::coloring {

class Pilot {
public:
    static constexpr engine::Vector2 Half{0.5f, 0.5f};

    Pilot(engine::RectTransform& transform, engine::Rect scrollRect, float minScale, float maxScale,
          ElasticitySettings elasticity);

    engine::Event<> ScaleUpdated;

    float minScale = 1;
    float maxScale = 2;
    float TargetScale = 0;
    engine::Vector2 TargetPosition;
    bool Smooth = true;

    float CurrentScale() const;
    engine::Vector2 CurrentPosition() const;
    float StartScale() const { return startScale_; }
    engine::Vector2 StartPosition() const { return startPosition_; }
    const engine::Rect& ScrollRect() const { return scrollRect_; }
    engine::Vector2 StartingSizeDelta() const { return startingSizeDelta_; }

    // Applies the targets: eased when Smooth, else at once. After every update of the frame.
    void UpdateCamera(float deltaTime);
    // Back to scale 1 at the viewport's centre, at once.
    void Repose();

    engine::Vector2 SetPositionElastic(engine::Vector2 newPosition);
    float SetScaleElastic(float newScale);
    // Zooms keeping the screen point `anchor` (UI world space) where it is.
    void SetScaleElastic(float newScale, engine::Vector2 anchor);

    void ClampScale() { TargetScale = ClampScale(TargetScale); }
    float ClampScale(float scale) const;
    void ClampPosition() { TargetPosition = ClampPosition(TargetPosition); }
    engine::Vector2 ClampPosition(engine::Vector2 position) const;
    engine::Vector2 ClampPosition(engine::Vector2 position, float customScale) const;
    // Where a gesture leaves the camera when it ends: the scale back inside
    // its limits, and the position inside the free-move rectangle of that
    // settled scale. Clamping for the current layout instead would keep a
    // position that only the stretched size allows, and a pinch out past the
    // largest scale would settle with the page partly outside the viewport.
    void SettleInsideLimits();
    // The content position at scale `customScale` that puts the normalised page
    // point `normal` at the origin of the content's parent space.
    engine::Vector2 NormalToLocal(engine::Vector2 normal, float customScale) const;
    // A screen delta in content units.
    engine::Vector2 ScaleVector(engine::Vector2 unscaledPosition) const;

private:
    void CompensateScale(float from, float to, engine::Vector2 anchor);
    engine::Vector2 ClampPositionForSize(engine::Vector2 position, engine::Vector2 size) const;
    void SetLayout(float scale);
    void SetPosition(engine::Vector2 position);

    engine::RectTransform& transform_;
    engine::Rect scrollRect_;
    engine::Vector2 startingSizeDelta_;
    float startingWidth_ = 1;
    ElasticitySettings elasticity_;
    engine::Vector2 smoothVelocity_;
    float smoothScaleVelocity_ = 0;
    float startScale_ = 1;
    engine::Vector2 startPosition_;
};

}  // namespace game::coloring
