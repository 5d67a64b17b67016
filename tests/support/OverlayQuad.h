#pragma once
// A screen-space drawable for presenter tests: one quad with the given
// corners (target pixels, y down: top-left, top-right, bottom-right,
// bottom-left) showing the whole picture, tinted by `color`.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/Texture.h"
#include "engine/render/DrawList.h"
#include "engine/render/IDrawable.h"
#include "engine/render/RenderSystem.h"

namespace engine::test_support {

class OverlayQuad : public Component, public IDrawable {
public:
    std::shared_ptr<const gfx::Texture> picture;  // null: plain color
    Vector2 corners[4];
    Color color = Color::White();
    int order = 0;

    void OnEnable() override { GetGameObject()->GetWorld()->System<RenderSystem>().Register(this); }
    void OnDisable() override { GetGameObject()->GetWorld()->System<RenderSystem>().Unregister(this); }
    DrawLayer Layer() const override { return DrawLayer::Overlay; }
    int SortingOrder() const override { return order; }
    bool IsVisible() const override { return true; }
    void Draw(DrawContext& context) override {
        context.List().Begin(picture).AddQuad(corners, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, color);
    }

    // An upright rectangle from (x0, y0) to (x1, y1).
    void Place(float x0, float y0, float x1, float y1) {
        corners[0] = {x0, y0};
        corners[1] = {x1, y0};
        corners[2] = {x1, y1};
        corners[3] = {x0, y1};
    }
};

}  // namespace engine::test_support
