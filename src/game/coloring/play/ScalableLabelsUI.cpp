#include "game/coloring/play/ScalableLabelsUI.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(game::coloring::ScalableLabelsUI, "ScalableLabelsUI")

namespace game::coloring {

void ScalableLabelsUI::Reflect(engine::TypeBuilder<ScalableLabelsUI>& t) {
    t.Field("m_sizeCurve", &LabelsUI::m_sizeCurve)
        .Field("m_updateDuration", &LabelsUI::m_updateDuration)
        .Field("m_visibilityCurve", &ScalableLabelsUI::m_visibilityCurve)
        .Field("m_standAloneScale", &ScalableLabelsUI::m_standAloneScale);
}

void ScalableLabelsUI::Display(Canvas& canvas) {
    LabelsUI::Display(canvas);
    if (m_standAloneScale) ScaleUpdated(scale_);
}

void ScalableLabelsUI::ScaleUpdated(float currentScale) {
    scale_ = currentScale;
    const float threshold = m_visibilityCurve.Evaluate(currentScale);
    for (LabelViewModel* vm : viewModels_) {
        vm->SetScale(currentScale);
        vm->SetVisible(threshold < vm->Size());
    }
}

}  // namespace game::coloring
