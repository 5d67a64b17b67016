#pragma once
// What one number label shows. Every setter raises its event only when the
// value really changes, so a zoom step touches only the labels it changes.
#include <string>

#include "engine/event/Event.h"
#include "engine/math/Vector2.h"

namespace game::coloring {

class LabelViewModel {
public:
    engine::Event<> ContentChanged;
    engine::Event<> PointChanged;
    engine::Event<> VisibilityChanged;

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    // Normalised coordinates of the label layer.
    engine::Vector2 Position() const { return position_; }
    void SetPosition(engine::Vector2 position);
    // Side of the label's square, in the label layer's units.
    float Size() const { return size_; }
    void SetSize(float size);
    float Scale() const { return scale_; }
    void SetScale(float scale);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Active() const { return active_; }
    void SetActive(bool active);

    // |a - b| below a millionth of the larger magnitude (or the smallest floats).
    static bool Approximately(float a, float b);

private:
    std::string text_;
    engine::Vector2 position_{0, 0};
    float size_ = 0.0f;
    float scale_ = 0.0f;
    bool visible_ = false;
    bool active_ = false;
};

}  // namespace game::coloring
