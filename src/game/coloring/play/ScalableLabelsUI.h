#pragma once
// Number labels that answer the camera's zoom: every label grows with the
// scale, and shows only while its size is above the visibility curve's
// threshold at that scale (a roomy region shows its number sooner).
//
// The camera's ScaleUpdated drives it; on a screen without a camera a
// displayed page is shown at scale 1.
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "game/coloring/play/LabelsUI.h"

namespace game::coloring {

class PinchController;

class ScalableLabelsUI : public LabelsUI {
public:
    static void Reflect(engine::TypeBuilder<ScalableLabelsUI>& t);

    // --- scene data ---
    engine::Ref<PinchController> m_pinchController;
    engine::AnimationCurve m_visibilityCurve;  // zoom scale -> smallest label size shown

    void Display(Canvas& canvas) override;
    void ScaleUpdated(float currentScale);
    float CurrentScale() const { return scale_; }

protected:
    void Awake() override;

private:
    float scale_ = 1.0f;
    engine::ScopedSubscription<> scaleUpdated_;
};

}  // namespace game::coloring
