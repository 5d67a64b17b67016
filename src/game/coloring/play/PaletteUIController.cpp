/*
 * Connects the palette buttons with the coloring controller. A click goes to the controller as
 * SelectColor, and the controller's events come back to update the buttons, so a button does not
 * mark itself as selected. A level start binds the buttons to the page's groups by index; after
 * that a button is found by the address of its group.
 */
#include "game/coloring/play/PaletteUIController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/coloring/engine/PageData.h"
#include "game/coloring/play/ColoringController.h"
#include "game/coloring/play/PaletteButton.h"

ENGINE_REGISTER_COMPONENT(game::coloring::PaletteUIController, "PaletteUIController")

namespace game::coloring {

void PaletteUIController::Reflect(engine::TypeBuilder<PaletteUIController>& t) {
    t.Field("m_controller", &PaletteUIController::m_controller)
        .Field("m_scrollRect", &PaletteUIController::m_scrollRect)
        .Field("m_contentPanel", &PaletteUIController::m_contentPanel)
        .Field("m_snapMargin", &PaletteUIController::m_snapMargin)
        .Method("HideAnimated", &PaletteUIController::HideAnimated)
        .Method("ShowInstant", &PaletteUIController::ShowInstant);
}

void PaletteUIController::Awake() {
    // The order of this list decides which palette group each button gets.
    buttons_ = GetGameObject()->GetComponentsInChildren<PaletteButton>(true);
    if (!m_controller) return;
    ColoringController& c = *m_controller;
    // Kept as members because the handlers capture this component and must not be called after it
    // is gone.
    subscriptions_.emplace_back(c.LevelStarted, [this] { OnLevelStarted(); });
    subscriptions_.emplace_back(c.WinStarted, [this] { HideAnimated(0.5f); });
    groupSubscriptions_.emplace_back(c.TintColored, [this](const BlobGroup& g) { OnTintColored(g); });
    groupSubscriptions_.emplace_back(c.ColorSelected, [this](const BlobGroup& g) { OnColorSelected(g); });
    for (PaletteButton* button : buttons_)
        groupSubscriptions_.emplace_back(button->ColorPicked, [this](const BlobGroup& g) {
            if (m_controller) m_controller->SelectColor(g);  // no-op for the selected color
        });
}

void PaletteUIController::OnLevelStarted() {
    const auto& palette = m_controller->Page()->Palette();
    // With 12 buttons and 15 groups n is 12, and the last three groups get no button. With 15
    // buttons and 12 groups the last three buttons are hidden below.
    const size_t n = std::min(buttons_.size(), palette.size());
    for (size_t i = 0; i < n; ++i) {
        const BlobGroup& group = palette[i];
        const int left = m_controller->BlobsLeft(group);
        // A finished group still uses up its index, so the buttons after it keep the numbers that
        // the labels show.
        buttons_[i]->GetGameObject()->SetActive(left > 0);
        if (left <= 0) continue;
        // SetColor must come before SetSelected: it kills the transform's tweens and resets the
        // scale to 1, which would undo the enlargement of the selected button.
        buttons_[i]->SetColor(group, int(i), int(group.Blobs().size()), left);
        buttons_[i]->SetSelected(&group == m_controller->SelectedGroup());
    }
    for (size_t i = n; i < buttons_.size(); ++i) buttons_[i]->GetGameObject()->SetActive(false);
    // Done last, when it is settled which buttons are active, since the row's layout is rebuilt
    // inside.
    if (!buttons_.empty()) SnapTo(buttons_.front()->GetGameObject()->GetComponent<engine::RectTransform>());
}

void PaletteUIController::OnTintColored(const BlobGroup& group) {
    for (PaletteButton* button : buttons_)
        if (button->Color() == &group) {
            // One group has at most one button, so the search can stop here; a group without a
            // button simply falls through.
            button->Decrement();
            return;
        }
}

void PaletteUIController::OnColorSelected(const BlobGroup& group) {
    // Tells every button, so the one selected before shrinks back in the same pass.
    for (PaletteButton* button : buttons_) button->SetSelected(button->Color() == &group);
}

void PaletteUIController::SnapTo(engine::RectTransform* target) {
    if (!m_scrollRect || !m_contentPanel || !target) return;
    // The corners read below must already reflect the buttons just shown or hidden, so the layout
    // can't wait for its usual turn.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(m_contentPanel.Get());
    // Both left edges in the scrolling area's local space: the target's left
    // edge ends m_snapMargin inside the area's left edge.
    const auto left = [this](engine::RectTransform* rt) {
        return m_scrollRect->InverseTransformPoint(rt->GetWorldCorners()[0]).x;
    };
    // With the area's left edge at -300, a margin of 20 and the target at -500, the shift is 220,
    // and the content moves right by that much.
    const float shift = (left(m_scrollRect.Get()) + m_snapMargin) - left(target);
    const engine::Vector2 current = m_contentPanel->AnchoredPosition();
    m_contentPanel->SetAnchoredPosition({current.x + shift, current.y});
}

// With the anchored position unchanged, taking the pivot from the bottom edge to the top edge
// lowers the row by its own height.
void PaletteUIController::HideAnimated(float time) { engine::Tween::Pivot(m_scrollRect.Get(), {0.5f, 1.0f}, time); }

void PaletteUIController::ShowInstant() {
    // A hide still running would go on moving the pivot after it is set here.
    engine::Tween::Kill(m_scrollRect.Get());
    m_scrollRect->SetPivot({0.5f, 0.0f});
}

}  // namespace game::coloring
