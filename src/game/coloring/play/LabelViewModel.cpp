/*
 * Holds a label's values and announces changes. Setters compare first, store second and raise
 * last, so a handler that calls the getters sees the new value. Position, size and scale share one
 * event.
 */
#include "game/coloring/play/LabelViewModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::coloring {

bool LabelViewModel::Approximately(float a, float b) {
    // The tolerance grows with the values: near 100 it is about 0.0001. For two zeros the tiny
    // second term keeps the strict comparison true.
    return std::fabs(a - b) <
           std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
}

void LabelViewModel::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    ContentChanged.Raise();
}

void LabelViewModel::SetPosition(engine::Vector2 position) {
    const float dx = position.x - position_.x, dy = position.y - position_.y;
    // Compares squared lengths, so moves shorter than 0.00001 are dropped. The stored position
    // stays as it was, so a slow drift still counts once it adds up.
    if (dx * dx + dy * dy < 1e-10f) return;
    position_ = position;
    PointChanged.Raise();
}

void LabelViewModel::SetSize(float size) {
    if (Approximately(size, size_)) return;
    size_ = size;
    PointChanged.Raise();
}

void LabelViewModel::SetScale(float scale) {
    if (Approximately(scale, scale_)) return;
    scale_ = scale;
    PointChanged.Raise();
}

void LabelViewModel::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    VisibilityChanged.Raise();
}

void LabelViewModel::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    VisibilityChanged.Raise();
}

}  // namespace game::coloring
