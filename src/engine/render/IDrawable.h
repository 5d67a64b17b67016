#pragma once
// Something the RenderSystem asks to draw every drawn frame (see DrawList.h).
#include "engine/math/Matrix4x4.h"

namespace engine {

class Camera;
class DrawList;

// World drawables draw first, under the main camera, by sorting order then
// creation order; overlay drawables (screen-space canvases) after them, by
// sorting order then creation order.
enum class DrawLayer { World, Overlay };

class DrawContext {
public:
    DrawContext(DrawList& list, int width, int height, const Camera* camera, Matrix4x4 worldToPixels)
        : list_(list), width_(width), height_(height), camera_(camera), worldToPixels_(worldToPixels) {}

    DrawList& List() const { return list_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The main camera (null when there is none: world drawables are then skipped).
    const Camera* GetCamera() const { return camera_; }
    // World point -> target pixels (y down), through the main camera.
    const Matrix4x4& WorldToPixels() const { return worldToPixels_; }

private:
    DrawList& list_;
    int width_;
    int height_;
    const Camera* camera_;
    Matrix4x4 worldToPixels_;
};

class IDrawable {
public:
    virtual ~IDrawable() = default;
    virtual DrawLayer Layer() const = 0;
    virtual int SortingOrder() const = 0;
    // False skips it this frame (disabled, invisible).
    virtual bool IsVisible() const = 0;
    virtual void Draw(DrawContext& context) = 0;
};

}  // namespace engine
