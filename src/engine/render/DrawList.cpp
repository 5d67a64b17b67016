/*
 * Builds triangle commands and collects them in drawing order, either filled in place after Begin
 * or handed over whole through Submit.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void DrawCommand::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color) {
    // Offsets the indices past existing vertices: a second quad adds 4, 5, 6 and 4, 6, 7.
    const int base = int(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], color, uvs[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

DrawCommand& DrawList::Begin(std::shared_ptr<const gfx::Texture> texture, std::shared_ptr<const gfx::Material> material) {
    DrawCommand& cmd = commands_.emplace_back();
    cmd.texture = std::move(texture);
    cmd.material = std::move(material);
    return cmd;
}

void DrawList::Submit(DrawCommand command) {
    if (command.indices.size() < 3) return;
    commands_.push_back(std::move(command));
}

int DrawList::TriangleCount() const {
    size_t n = 0;
    for (const auto& c : commands_) n += c.indices.size() / 3;
    return int(n);
}

}  // namespace engine
