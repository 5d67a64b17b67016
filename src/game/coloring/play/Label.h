#pragma once
// One number label of the label layer. Labels are light records drawn
// together by the layer's LabelBatchGraphic in one draw (glyph quads from one
// digit atlas), so a page of hundreds of regions costs one command, and a
// label follows its view model: its square (centre, side = size x scale) and
// a fade of its opacity towards visible or hidden.
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "game/coloring/play/LabelViewModel.h"

namespace game::coloring {

class Label {
public:
    explicit Label(float updateDuration);
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;

    LabelViewModel& ViewModel() { return viewModel_; }
    const LabelViewModel& ViewModel() const { return viewModel_; }

    // Deactivates the label (through its view model).
    void Hide();

    bool IsActive() const { return active_; }
    const std::string& ShownText() const { return text_; }
    engine::Vector2 Anchor() const { return anchor_; }
    // The side of the drawn square in the layer's units: size x scale.
    float Side() const { return side_; }
    float Opacity() const { return opacity_; }
    // Moves the opacity towards its target; `dt` in seconds.
    void Step(float dt);

private:
    void OnVisibilityChanged();

    LabelViewModel viewModel_;
    float updateDuration_;
    std::string text_;
    engine::Vector2 anchor_{0, 0};
    float side_ = 0.0f;
    bool active_ = false;
    float opacity_ = 0.0f;
    float targetOpacity_ = 0.0f;
};

}  // namespace game::coloring
