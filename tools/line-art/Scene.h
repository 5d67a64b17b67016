#pragma once
// A drawing made of layered shapes given by signed distance functions, drawn
// as a coloring page: each visible shape outline becomes a black line, each
// shape's fill the color of the finished artwork. Coordinates are design
// units, 0..1000 on both axes with y pointing down.
#include "engine/gfx/Texture2D.h"

#include <functional>
#include <vector>

namespace lineart {

using engine::gfx::Color32;

struct P {
    float x = 0, y = 0;
};
inline P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
inline P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline P operator*(P a, float s) { return {a.x * s, a.y * s}; }

struct Box {
    float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
};

using Sdf = std::function<float(P)>;

struct Layer {
    Sdf sdf;                 // signed: negative inside (unsigned for strokes)
    Box bounds;              // where the sdf can be negative or near zero
    bool filled = true;      // false: a stroke only, it covers nothing
    Color32 color;
    std::function<Color32(P)> colorAt;  // optional: varying fill
    std::function<float(P)> inner;      // optional: distance to lines inside the shape
    float width = 0;                    // line width in design units; 0: the scene's
};

class Scene {
public:
    explicit Scene(Color32 background) : background_(background) {}

    // Later layers cover earlier ones, and so do their outlines.
    Layer& Add(Sdf sdf, Box bounds, Color32 color);
    Layer& Stroke(Sdf distance, Box bounds, float width = 0);
    void SetLineWidth(float width) { lineWidth_ = width; }

    struct Output {
        engine::gfx::Texture2D lines{0, 0};
        engine::gfx::Texture2D reference{0, 0};
    };
    // `frame`: draws a line around the picture's edge.
    Output Render(int size, bool frame = true) const;

private:
    Color32 background_;
    float lineWidth_ = 4.0f;
    std::vector<Layer> layers_;
};

// Shapes (signed distances in design units).
Sdf Circle(P c, float r);
Sdf Ellipse(P c, float rx, float ry, float angle = 0);
Sdf RoundedBox(P c, float hw, float hh, float radius = 0, float angle = 0);
Sdf Polygon(std::vector<P> points);
Sdf Union(std::vector<Sdf> parts);
// Unsigned distance to a polyline (for strokes).
Sdf Polyline(std::vector<P> points);

Box BoundsOf(const std::vector<P>& points, float margin = 8);
inline Box BoundsOf(P c, float r) { return {c.x - r - 8, c.y - r - 8, c.x + r + 8, c.y + r + 8}; }

// Outline helpers returning polygon points.
std::vector<P> RegularPolygon(P c, float r, int n, float rotation = 0);
std::vector<P> Star(P c, float outer, float inner, int n, float rotation = 0);
// A pointed petal (two circular arcs) from `base` outwards in direction `angle`.
std::vector<P> Petal(P base, float length, float width, float angle);
std::vector<P> Rotated(std::vector<P> points, P pivot, float angle);

Color32 Hex(uint32_t rgb);

}  // namespace lineart
