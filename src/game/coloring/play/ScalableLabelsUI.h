#pragma once
// Number labels that answer the camera's zoom: every label grows with the
// scale, and shows only while its size is above the visibility curve's
// threshold at that scale (a roomy region shows its number sooner).
//
// The camera calls ScaleUpdated on every change of its scale; until the
// screen has a camera, a displayed page is shown at scale 1.
#include "game/coloring/play/LabelsUI.h"

namespace game::coloring {

class ScalableLabelsUI : public LabelsUI {
public:
    static void Reflect(engine::TypeBuilder<ScalableLabelsUI>& t);

    // --- scene data ---
    engine::AnimationCurve m_visibilityCurve;  // zoom scale -> smallest label size shown
    bool m_standAloneScale = true;              // no camera on the screen: show pages at scale 1

    void Display(Canvas& canvas) override;
    void ScaleUpdated(float currentScale);
    float CurrentScale() const { return scale_; }

private:
    float scale_ = 1.0f;
};

}  // namespace game::coloring
