/*
 * Builds a page's labels and advances their fades. Display frees the labels of the page before,
 * then takes one per region and fills its view model, group by group in palette order; Update
 * steps the labels in use. Display sets neither scale nor visibility, and a new label draws
 * nothing until both are set.
 */
#include "game/coloring/play/LabelsUI.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/time/Time.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/PageData.h"

ENGINE_REGISTER_COMPONENT(game::coloring::LabelsUI, "LabelsUI")

namespace game::coloring {

void LabelsUI::Reflect(engine::TypeBuilder<LabelsUI>& t) {
    t.Field("m_sizeCurve", &LabelsUI::m_sizeCurve).Field("m_updateDuration", &LabelsUI::m_updateDuration);
}

void LabelsUI::Awake() { pool_ = std::make_unique<LabelPool>(m_updateDuration); }

void LabelsUI::Update() {
    const float dt = engine::Time::DeltaTime();
    for (Label* label : pool_->ActiveLabels()) label->Step(dt);
}

void LabelsUI::Display(Canvas& canvas) {
    if (!pool_) pool_ = std::make_unique<LabelPool>(m_updateDuration);
    pool_->Reset();
    // Reset has just freed the labels behind these pointers, and the loop hands them out again, so
    // the list must be emptied with it to hold one entry per region.
    viewModels_.clear();
    int number = 1;
    for (const BlobGroup& group : canvas.Page()->Palette()) {
        const std::string text = std::to_string(number++);
        for (const Blob& blob : group.Blobs()) {
            LabelViewModel& vm = pool_->Extract().ViewModel();
            vm.SetText(text);
            vm.SetPosition(blob.CenterPosition());
            vm.SetSize(m_sizeCurve.Evaluate(blob.CenterPositionRemoteness()));
            // Reset deactivated any reused label, so this is a real change: it raises the event
            // that works out the target opacity again.
            vm.SetActive(true);
            viewModels_.push_back(&vm);
        }
    }
}

}  // namespace game::coloring
