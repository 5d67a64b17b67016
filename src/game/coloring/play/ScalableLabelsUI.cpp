/*
 * Applies the zoom scale to the labels built by the base class and hides those too small for it.
 * Awake subscribes to the camera, whose notifications lead to ScaleUpdated; Display calls it
 * directly when there is no camera.
 */
#include "game/coloring/play/ScalableLabelsUI.h"

#include "engine/reflect/Reflect.h"
#include "game/coloring/play/PinchController.h"

ENGINE_REGISTER_COMPONENT(game::coloring::ScalableLabelsUI, "ScalableLabelsUI")

namespace game::coloring {

void ScalableLabelsUI::Reflect(engine::TypeBuilder<ScalableLabelsUI>& t) {
    t.Field("m_sizeCurve", &LabelsUI::m_sizeCurve)
        .Field("m_updateDuration", &LabelsUI::m_updateDuration)
        .Field("m_pinchController", &ScalableLabelsUI::m_pinchController)
        .Field("m_visibilityCurve", &ScalableLabelsUI::m_visibilityCurve);
}

void ScalableLabelsUI::Awake() {
    LabelsUI::Awake();
    // The event carries no value, so the handler reads the scale from the camera.
    if (m_pinchController)
        scaleUpdated_ = engine::ScopedSubscription<>(m_pinchController->ScaleUpdated,
                                                     [this] { ScaleUpdated(m_pinchController->CurrentScale()); });
}

void ScalableLabelsUI::Display(Canvas& canvas) {
    LabelsUI::Display(canvas);
    // The camera's next scale notification decides the labels' visibility;
    // without a camera they show at scale 1 at once.
    if (!m_pinchController) ScaleUpdated(scale_);
}

void ScalableLabelsUI::ScaleUpdated(float currentScale) {
    scale_ = currentScale;
    const float threshold = m_visibilityCurve.Evaluate(currentScale);
    for (LabelViewModel* vm : viewModels_) {
        vm->SetScale(currentScale);
        // The comparison is strict: with a threshold of 20, a label of size 20 stays hidden and
        // one of 21 shows.
        vm->SetVisible(threshold < vm->Size());
    }
}

}  // namespace game::coloring
