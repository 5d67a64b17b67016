#pragma once
// The number labels of a canvas's page: one for every region, at the
// region's centre, reading the 1-based palette number of its color, its size
// from the region's room (m_sizeCurve of CenterPositionRemoteness).
//
// LabelsUI keeps the labels; LabelBatchGraphic (on the same layer) draws all
// of them in one draw. ScalableLabelsUI adds the zoom response.
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/coloring/engine/LabelLayerDisplay.h"
#include "game/coloring/play/LabelPool.h"

namespace game::coloring {

class LabelsUI : public LabelLayerDisplay {
public:
    static void Reflect(engine::TypeBuilder<LabelsUI>& t);

    // --- scene data ---
    engine::AnimationCurve m_sizeCurve;  // remoteness -> label side in the layer's units
    float m_updateDuration = 0.2f;       // seconds of a label's fade

    void Display(Canvas& canvas) override;

    std::vector<LabelViewModel*>& ViewModels() { return viewModels_; }
    const LabelPool& Pool() const { return *pool_; }
    LabelPool& Pool() { return *pool_; }

protected:
    void Awake() override;
    void Update() override;

    std::unique_ptr<LabelPool> pool_;
    std::vector<LabelViewModel*> viewModels_;
};

}  // namespace game::coloring
