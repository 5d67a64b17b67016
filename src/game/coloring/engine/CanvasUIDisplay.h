#pragma once
// Shows a canvas's layers during play as stacked UI images, so that the
// painter never composes them: highlight (the page's picture through the
// highlight material), labels, color, lines.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class RawImage;
}

namespace game::coloring {

class Canvas;
class LabelLayerDisplay;

class CanvasUIDisplay : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<CanvasUIDisplay>& t);

    // --- scene data ---
    engine::Ref<engine::RawImage> m_highlightLayer;
    engine::Ref<engine::RawImage> m_mainLayer;
    engine::Ref<engine::RawImage> m_linesLayer;
    engine::Ref<LabelLayerDisplay> m_labelLayer;

    void Display(Canvas& newCanvas);
};

}  // namespace game::coloring
