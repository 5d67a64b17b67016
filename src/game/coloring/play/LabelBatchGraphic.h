#pragma once
// Draws every active label of a LabelsUI in one command: the digits are
// rasterised once into a small atlas, and each label adds one quad per digit,
// centred on its point of the layer's rect, so neither zooming nor a new page
// rasterises any text.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/Graphic.h"

namespace engine::gfx {
class Texture2D;
}

namespace game::coloring {

class LabelsUI;

class LabelBatchGraphic : public engine::Graphic {
public:
    static void Reflect(engine::TypeBuilder<LabelBatchGraphic>& t);

    // --- scene data ---
    engine::Ref<LabelsUI> m_labels;
    std::string m_font = "DejaVuSans";
    float m_textHeight = 0.55f;  // digit height as a fraction of the label's side

    void Populate(const engine::UIMeshContext& context, engine::DrawList& list) override;

private:
    struct Glyph {
        engine::Vector2 uvMin, uvMax;
        float aspect = 0.5f;  // width / height
    };
    bool BuildAtlas();

    std::shared_ptr<engine::gfx::Texture2D> atlas_;
    std::array<Glyph, 10> glyphs_{};
    bool atlasFailed_ = false;
};

}  // namespace game::coloring
