#pragma once
// Paints body parts into a texture from signed-distance shapes: smooth
// (anti-aliased) edges, an outline in a darker tone, and a soft vertical shade
// so that parts look round. Coordinates are skeleton units with (0, 0) at the
// texture's center and y up; `pixelsPerUnit` sets the resolution.
#include <functional>
#include <vector>

#include "engine/gfx/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace chargen {

using engine::Color;
using engine::Vector2;

// Distance (units) from a point to a shape's edge: negative inside.
using Sdf = std::function<float(Vector2)>;

namespace shape {
Sdf Circle(Vector2 c, float r);
Sdf Ellipse(Vector2 c, float rx, float ry);
Sdf RoundBox(Vector2 c, Vector2 half, float radius);
Sdf Capsule(Vector2 a, Vector2 b, float r);
// A thick arc of a circle between two angles (degrees, counter-clockwise), with round ends.
Sdf Arc(Vector2 c, float radius, float thickness, float fromDeg, float toDeg);
Sdf Polygon(std::vector<Vector2> points, float rounding = 0);
Sdf Star(Vector2 c, float outer, float inner, int points, float rotationDeg = 90, float rounding = 0);
Sdf Union(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
// The half plane below (y < level) or above.
Sdf Below(float level);
Sdf Above(float level);
Sdf Subtract(Sdf a, Sdf b);
}  // namespace shape

struct Paint {
    Color fill;
    float outline = 0.035f;  // units; 0: none
    float shade = 0.14f;     // lighter at the top, darker at the bottom
    Color outlineColor = {0, 0, 0, 0};  // alpha 0: the fill darkened
};

Color Darker(Color c, float amount);
Color Lighter(Color c, float amount);
Color Hex(unsigned rgb, float alpha = 1);

class Painter {
public:
    Painter(float widthUnits, float heightUnits, float pixelsPerUnit);

    void Draw(const Sdf& sdf, const Paint& paint);
    // A plain fill without outline or shade (highlights, blush, pupils).
    void Fill(const Sdf& sdf, Color color);

    const engine::gfx::Texture2D& Texture() const { return texture_; }
    float Width() const { return width_; }
    float Height() const { return height_; }

private:
    void Blend(int x, int y, Color c);
    float width_, height_, ppu_;
    engine::gfx::Texture2D texture_;
};

}  // namespace chargen
