/*
 * Turns a rect, a sprite and a color into triangles for the draw list. Populate resolves the
 * sprite, derives its uv box from its place in the texture, may shrink the rect to the sprite's
 * aspect, then opens a draw command and lets the type decide which polygons go in. Quads, slices
 * and pies all end up in AddFan, which derives uvs from point positions. Sprites named by key are
 * loaded on demand and cached until the key changes.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/Material.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_ENUM(engine::Image::Type, {{"Simple", engine::Image::Type::Simple},
                                           {"Sliced", engine::Image::Type::Sliced},
                                           {"Filled", engine::Image::Type::Filled}})
ENGINE_REGISTER_ENUM(engine::Image::FillMethod, {{"Horizontal", engine::Image::FillMethod::Horizontal},
                                                 {"Vertical", engine::Image::FillMethod::Vertical},
                                                 {"Radial360", engine::Image::FillMethod::Radial360}})
ENGINE_REGISTER_STRUCT(engine::Image::Border, "ImageBorder")
ENGINE_REGISTER_COMPONENT(engine::Image, "Image")

namespace engine {

void Image::Border::Reflect(TypeBuilder<Border>& t) {
    t.Field("left", &Border::left).Field("bottom", &Border::bottom).Field("right", &Border::right).Field("top", &Border::top);
}

void Image::Reflect(TypeBuilder<Image>& t) {
    ReflectGraphic(t);
    t.Field("m_sprite", &Image::m_sprite)
        .Field("m_type", &Image::m_type)
        .Field("m_fillMethod", &Image::m_fillMethod)
        .Field("m_fillAmount", &Image::m_fillAmount)
        .Field("m_fillOrigin", &Image::m_fillOrigin)
        .Field("m_fillClockwise", &Image::m_fillClockwise)
        .Field("m_preserveAspect", &Image::m_preserveAspect)
        .Field("m_border", &Image::m_border)
        .Field("m_pixelsPerUnitMultiplier", &Image::m_pixelsPerUnitMultiplier);
}

// Tries the sprite set in code, then the cached one if its key still matches, then a fresh load. A
// changed key drops the old sprite first, so a failed load returns null and not the former
// picture. failedKey_ holds one key, the last that failed, and keeps it from being loaded again.
std::shared_ptr<const Sprite> Image::GetSprite() {
    if (explicitSprite_) return explicitSprite_;
    if (m_sprite.Empty()) return nullptr;
    if (loadedSprite_ && loadedKey_ == m_sprite.key) return loadedSprite_;
    loadedSprite_.reset();
    if (failedKey_ == m_sprite.key) return nullptr;
    try {
        loadedSprite_ = Sprite::Load(m_sprite);
        loadedKey_ = m_sprite.key;
    } catch (const std::exception& e) {
        failedKey_ = m_sprite.key;  // once per key, not every frame
        Log::Error("Image", "{}: {}", World::Describe(this), e.what());
    }
    return loadedSprite_;
}

void Image::SetFillAmount(float v) { m_fillAmount = std::clamp(v, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    auto sprite = GetSprite();
    RectTransform* rect = GetRectTransform();
    if (!sprite || !rect) return;
    rect->SetSizeWithCurrentAnchors(0, float(sprite->Rect().width));
    rect->SetSizeWithCurrentAnchors(1, float(sprite->Rect().height));
}

namespace {
struct UvBox {
    float u0, v0, u1, v1;
};

// A polygon (local points with their uvs) appended as a triangle fan.
void AddFan(DrawCommand& cmd, const UIMeshContext& ctx, const std::vector<Vector2>& points, const Rect& r, const UvBox& uv,
            Color color) {
    if (points.size() < 3) return;
    // Indices are offset by the vertices already in the command, since the nine slices share one.
    const int base = int(cmd.vertices.size());
    for (Vector2 p : points) {
        // The uv follows the point's place in `r`, so a polygon covering part of `r` shows just
        // that part of the sprite. A flat rect uses 0 to avoid dividing by zero.
        const float tx = r.width != 0 ? (p.x - r.x) / r.width : 0.0f;
        const float ty = r.height != 0 ? (p.y - r.y) / r.height : 0.0f;
        cmd.vertices.push_back({ctx.ToPixels(p), color, {uv.u0 + (uv.u1 - uv.u0) * tx, uv.v0 + (uv.v1 - uv.v0) * ty}});
    }
    // Each triangle joins the first point to two neighbours: 4 points at base 8 give 8 9 10 and 8
    // 10 11. The whole shape must be visible from its first point, which is why a pie starts with
    // its center.
    for (int i = 1; i + 1 < int(points.size()); ++i) {
        cmd.indices.push_back(base);
        cmd.indices.push_back(base + i);
        cmd.indices.push_back(base + i + 1);
    }
}

void AddRect(DrawCommand& cmd, const UIMeshContext& ctx, const Rect& r, const UvBox& uv, Color color) {
    AddFan(cmd, ctx, {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}}, r, uv,
           color);
}

// The pie of `amount` of the rect, from the top center around its center
// (clockwise or not), as a polygon: center, start, the corners passed, end.
std::vector<Vector2> RadialPolygon(const Rect& r, float amount, bool clockwise) {
    const Vector2 c = r.Center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float sweep = amount * 2.0f * std::numbers::pi_v<float>;
    // Counter-clockwise mirrors x only, so the corner angles below serve both directions.
    const float side = clockwise ? 1.0f : -1.0f;
    // The point of the rect's edge in the direction `angle` (clockwise from up).
    auto edge = [&](float angle) {
        const float dx = std::sin(angle), dy = std::cos(angle);
        // How far the ray runs before it meets a vertical or a horizontal side; the nearer one is
        // the hit. A ray almost parallel to a side gets a huge distance, so that side drops out.
        const float sx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        const float sy = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        const float k = std::min(sx, sy);
        return Vector2{c.x + side * dx * k, c.y + dy * k};
    };
    // Angle from up to the top right corner, 45 degrees for a square. There an amount of 0.5
    // sweeps 180 degrees, so the corners at 45 and 135 are added and the polygon has 5 points.
    const float cornerAngle = std::atan2(hw, hh);
    const float corners[4] = {cornerAngle, std::numbers::pi_v<float> - cornerAngle,
                              std::numbers::pi_v<float> + cornerAngle, 2.0f * std::numbers::pi_v<float> - cornerAngle};
    std::vector<Vector2> points{c, {c.x, c.y + hh}};
    for (float a : corners)
        if (a < sweep) points.push_back(edge(a));
    points.push_back(edge(sweep));
    return points;
}
}  // namespace

void Image::Populate(const UIMeshContext& context, DrawList& list) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Color color = DrawColor(context.Alpha());
    // Returns before GetSprite, so an invisible image does not trigger a load.
    if (color.a <= 0.0f) return;
    Rect r = rt->GetRect();
    std::shared_ptr<const Sprite> sprite = GetSprite();
    if (!sprite && !m_sprite.Empty()) return;  // failed to load (logged)

    UvBox uv{0, 0, 1, 1};
    float spriteW = 1, spriteH = 1;
    if (sprite) {
        const gfx::RectInt sr = sprite->Rect();
        const float tw = float(sprite->Texture()->Width()), th = float(sprite->Texture()->Height());
        // Pixels to 0..1: a sprite at x 64, 32 wide, in a 256 wide texture spans u 0.25 to 0.375.
        uv = {float(sr.x) / tw, float(sr.y) / th, float(sr.x + sr.width) / tw, float(sr.y + sr.height) / th};
        spriteW = float(sr.width);
        spriteH = float(sr.height);
    }
    if (m_preserveAspect && sprite && m_type != Type::Sliced && r.width > 0 && r.height > 0) {
        const float aspect = spriteW / spriteH;
        // A rect that is too wide keeps its height and is centered: a square sprite in 200 x 100
        // gives width 100, shifted by 50.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }

    std::shared_ptr<const gfx::Texture> texture = sprite ? std::shared_ptr<const gfx::Texture>(sprite->Texture()) : nullptr;
    DrawCommand& cmd = list.Begin(std::move(texture), GetMaterial());

    switch (m_type) {
        case Type::Simple:
            AddRect(cmd, context, r, uv, color);
            break;
        case Type::Sliced: {
            // Borders keep their size in canvas units (shrunk when the rect is too small for them).
            const float ppu = std::max(1e-3f, m_pixelsPerUnitMultiplier);
            // Border pixels become canvas units: 20 pixels with a multiplier of 2 are 10 units.
            float bl = m_border.left / ppu, bb = m_border.bottom / ppu, br = m_border.right / ppu, bt = m_border.top / ppu;
            if (bl + br > r.width && bl + br > 0) {
                // Both borders shrink by one factor until they just meet: 30 + 30 in a width of 40
                // become 20 + 20.
                const float k = r.width / (bl + br);
                bl *= k, br *= k;
            }
            if (bb + bt > r.height && bb + bt > 0) {
                const float k = r.height / (bb + bt);
                bb *= k, bt *= k;
            }
            const float xs[4] = {r.x, r.x + bl, r.x + r.width - br, r.x + r.width};
            const float ys[4] = {r.y, r.y + bb, r.y + r.height - bt, r.y + r.height};
            const float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
            // The uv cuts use the unshrunk pixel borders, so a shrunk corner still shows its whole
            // artwork: 16 of 64 pixels is a quarter of the u range.
            const float us[4] = {uv.u0, uv.u0 + du * (m_border.left / spriteW), uv.u1 - du * (m_border.right / spriteW), uv.u1};
            const float vs[4] = {uv.v0, uv.v0 + dv * (m_border.bottom / spriteH), uv.v1 - dv * (m_border.top / spriteH), uv.v1};
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x) {
                    const Rect cell{xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]};
                    // A zero border gives empty cells; with all four at 0 just the middle cell is
                    // drawn.
                    if (cell.width <= 0 || cell.height <= 0) continue;
                    AddRect(cmd, context, cell, {us[x], vs[y], us[x + 1], vs[y + 1]}, color);
                }
            break;
        }
        case Type::Filled: {
            // m_fillAmount is a public scene field, so a value can arrive without passing
            // SetFillAmount's clamp.
            const float amount = std::clamp(m_fillAmount, 0.0f, 1.0f);
            if (amount <= 0.0f) break;
            Rect part = r;
            UvBox partUv = uv;
            if (m_fillMethod == FillMethod::Horizontal) {
                // Rect and uv are cut by the same fraction, so the sprite is cropped and not
                // squeezed: 0.25 of 200 is 50 wide, and with origin 1 it starts at x + 150 with
                // the last quarter of u.
                part.width = r.width * amount;
                partUv.u1 = uv.u0 + (uv.u1 - uv.u0) * amount;
                if (m_fillOrigin == 1) {
                    part.x = r.x + r.width - part.width;
                    partUv = {uv.u1 - (uv.u1 - uv.u0) * amount, uv.v0, uv.u1, uv.v1};
                }
                AddRect(cmd, context, part, partUv, color);
            } else if (m_fillMethod == FillMethod::Vertical) {
                part.height = r.height * amount;
                partUv.v1 = uv.v0 + (uv.v1 - uv.v0) * amount;
                if (m_fillOrigin == 1) {
                    part.y = r.y + r.height - part.height;
                    partUv = {uv.u0, uv.v1 - (uv.v1 - uv.v0) * amount, uv.u1, uv.v1};
                }
                AddRect(cmd, context, part, partUv, color);
            } else if (amount >= 1.0f) {
                AddRect(cmd, context, r, uv, color);
            } else {
                // `r` stays the uv reference, so the pie uncovers the sprite in place.
                AddFan(cmd, context, RadialPolygon(r, amount, m_fillClockwise), r, uv, color);
            }
            break;
        }
    }
    // The command was opened before any triangle existed; one left empty, as with a fill of 0, is
    // taken out again.
    if (cmd.indices.empty()) list.Commands().pop_back();
}

}  // namespace engine
