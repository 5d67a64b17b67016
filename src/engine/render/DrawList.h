#pragma once
// The one way anything reaches the screen: textured triangle lists.
//
// A drawable (a sprite renderer, a UI canvas, a skeleton renderer...) is
// registered with the world's RenderSystem and, once per drawn frame, is asked
// to Draw(DrawContext&). It appends DrawCommands to context.List(): vertices
// in TARGET PIXELS ((0, 0) the top-left corner of the target, y down), a
// vertex color that multiplies the texture, and texture coordinates with
// (0, 0) at the texture's BOTTOM-left (like every gfx texture: row 0 is the
// bottom row). Commands draw in the order they were appended, blended over
// what is below (straight alpha).
//
// World drawables map their world points with context.WorldToPixels() (the
// main camera's view); overlay drawables (screen-space UI) place themselves in
// pixels directly.
//
// A command may carry a material: its shader's passes then run on the CPU
// over the texture (bound as "_MainTex") and the result is what gets drawn;
// the presenter caches that result while the material and the texture are
// unchanged (see gfx::Material::Revision and gfx::Texture2D::Revision).
//
// Geometry may lie anywhere, even far outside the target: the presenter clips
// every triangle to the target (and to the command's clip rectangle) before
// it reaches SDL.
//
// A skeleton renderer, for instance, would do:
//     void Draw(DrawContext& ctx) override {
//         DrawCommand& cmd = ctx.List().Begin(atlasTexture);
//         for (each slot) { push 4 vertices (ctx.WorldToPixels() * world corner), 6 indices }
//     }
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine::gfx {
class Material;
class Texture;
}  // namespace engine::gfx

namespace engine {

struct Vertex {
    Vector2 position;  // target pixels, y down
    Color color = Color::White();
    Vector2 uv;        // (0, 0) bottom-left of the texture
};

// An axis-aligned rectangle in target pixels (y down): [x0, x1) x [y0, y1).
struct PixelRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect Intersect(const PixelRect& o) const;
    bool Contains(Vector2 p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
};

struct DrawCommand {
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // three per triangle, into vertices
    // Null: the engine's white texture (plain colored shapes).
    std::shared_ptr<const gfx::Texture> texture;
    // Null: the texture as it is.
    std::shared_ptr<const gfx::Material> material;
    // Drawing is limited to this rectangle (a UI mask) as well as to the target.
    std::optional<PixelRect> clip;

    // Appends a quad: corners in order top-left, top-right, bottom-right, bottom-left.
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color);
};

class DrawList {
public:
    // A new command at the end of the list; the reference stays valid until the next Begin.
    DrawCommand& Begin(std::shared_ptr<const gfx::Texture> texture = nullptr,
                       std::shared_ptr<const gfx::Material> material = nullptr);
    // Appends a whole command (dropped when it has no triangles).
    void Submit(DrawCommand command);

    const std::vector<DrawCommand>& Commands() const { return commands_; }
    std::vector<DrawCommand>& Commands() { return commands_; }
    void Clear() { commands_.clear(); }
    int TriangleCount() const;

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace engine
