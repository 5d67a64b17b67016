/*
 * Renders a contact sheet of a skeleton file: a row of frames per animation and, if skin sets are
 * given, a last row with one figure per set. Each cell poses a fresh skeleton, turns it into
 * textured triangles in sheet pixels and rasterizes them on the CPU. The finished sheet is saved
 * as a PNG.
 */
#include "Preview.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Png.h"
#include "engine/math/Matrix4x4.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonGeometry.h"
#include "engine/skeleton/SkeletonJson.h"

namespace chargen {

using namespace engine;
using namespace engine::skeleton;

namespace {

void Blend(gfx::Texture2D& t, int x, int y, Color s) {
    if (s.a <= 0) return;
    Color d = t.GetPixel(x, y);
    float a = s.a + d.a * (1 - s.a);
    t.SetPixel(x, y, {(s.r * s.a + d.r * d.a * (1 - s.a)) / a, (s.g * s.a + d.g * d.a * (1 - s.a)) / a,
                      (s.b * s.a + d.b * d.a * (1 - s.a)) / a, a});
}

// Fills the pixels whose centers have no negative barycentric weight. Dividing by the signed area
// makes the weights positive for either winding, so mirrored parts are drawn too. The clip range
// excludes clipX1 and limits columns only; vertically a figure is cut just at the edge of the
// sheet.
void Triangle(gfx::Texture2D& target, const gfx::Texture2D& tex, const SkeletonVertex& a, const SkeletonVertex& b,
              const SkeletonVertex& c, int clipX0, int clipX1) {
    float area = (b.position.x - a.position.x) * (c.position.y - a.position.y) - (b.position.y - a.position.y) * (c.position.x - a.position.x);
    // A triangle squashed to a line covers nothing, and its area is the divisor below.
    if (std::fabs(area) < 1e-9f) return;
    int x0 = std::max(clipX0, int(std::floor(std::min({a.position.x, b.position.x, c.position.x}))));
    int x1 = std::min(clipX1 - 1, int(std::ceil(std::max({a.position.x, b.position.x, c.position.x}))));
    int y0 = std::max(0, int(std::floor(std::min({a.position.y, b.position.y, c.position.y}))));
    int y1 = std::min(target.Height() - 1, int(std::ceil(std::max({a.position.y, b.position.y, c.position.y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float w0 = ((b.position.x - px) * (c.position.y - py) - (b.position.y - py) * (c.position.x - px)) / area;
            float w1 = ((c.position.x - px) * (a.position.y - py) - (c.position.y - py) * (a.position.x - px)) / area;
            float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            float u = a.uv.x * w0 + b.uv.x * w1 + c.uv.x * w2, v = a.uv.y * w0 + b.uv.y * w1 + c.uv.y * w2;
            Color s = tex.GetPixelBilinear(u, v) * a.color;
            Blend(target, x, y, s);
        }
}

}  // namespace

void RenderPreview(const PreviewRequest& r, const std::filesystem::path& png) {
    auto data = SkeletonJson::Load(r.skeletonFile);
    // With 5 animations, 6 frames and 3 skin sets, the sheet has 6 columns and 6 rows.
    int cols = std::max(r.frames, int(r.skinSets.size())), rows = int(r.animations.size()) + (r.skinSets.empty() ? 0 : 1);
    gfx::Texture2D sheet(cols * r.cellPixels, rows * r.cellPixels);
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x) {
            bool odd = ((x / r.cellPixels) + (y / r.cellPixels)) % 2;
            sheet.SetPixel(x, y, odd ? Color(0.93f, 0.95f, 0.99f) : Color(0.99f, 0.97f, 0.92f));
        }
    float scale = r.cellPixels / r.viewUnits;
    for (int row = 0; row < rows; ++row) {
        bool skinRow = row == int(r.animations.size());
        // The skin row poses its figures with the first animation, so skin sets need at least one
        // animation in the request.
        const Animation* anim = data->FindAnimation(r.animations[skinRow ? 0 : size_t(row)]);
        // An unknown name leaves its row as bare background.
        if (!anim) continue;
        for (int col = 0; col < (skinRow ? int(r.skinSets.size()) : r.frames); ++col) {
            Skeleton skeleton(data);
            if (skinRow) {
                // Merges the named skins into one, so that an outfit and a hat can be shown
                // together; names the file does not have are skipped.
                auto skin = std::make_shared<Skin>("preview");
                for (const auto& name : r.skinSets[size_t(col)])
                    if (auto part = data->FindSkin(name)) skin->AddSkin(*part);
                skeleton.SetSkin(skin);
            }
            AnimationState state(std::make_shared<AnimationStateData>(data));
            state.SetAnimation(0, anim->Name(), true);
            // Frames divide the duration evenly without reaching its end, where a loop would
            // repeat its first pose: 2.4 s over 6 frames gives 0, 0.4 up to 2.0. "Open" and
            // "Close" divide by one less, so the last column's time is the full duration. The
            // minimum of 1 covers a single frame.
            float t = skinRow ? 0.0f : anim->Duration() * col / std::max(1, r.frames - (anim->Name() == "Open" || anim->Name() == "Close" ? 1 : 0));
            // The order matters: advance the time, write the pose into the bones, then compute the
            // world transforms that the geometry is built from.
            state.Update(t);
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
            Matrix4x4 m;
            m.m[0][0] = scale;
            m.m[1][1] = scale;
            // Centers the skeleton's origin in its column.
            m.m[3][0] = (col + 0.5f) * r.cellPixels;
            // Rows from the top of the sheet; texture rows count from the bottom.
            m.m[3][1] = (rows - 1 - row) * r.cellPixels + r.originY * scale;
            std::vector<SkeletonBatch> batches;
            SkeletonGeometry::Build(skeleton, m, batches);
            // Batches are drawn in the order they were built, so later ones cover earlier ones,
            // and the column limits keep a wide pose out of the neighboring cells.
            for (const auto& b : batches)
                for (size_t i = 0; i + 2 < b.indices.size(); i += 3)
                    Triangle(sheet, *b.texture, b.vertices[b.indices[i]], b.vertices[b.indices[i + 1]], b.vertices[b.indices[i + 2]],
                             col * r.cellPixels, (col + 1) * r.cellPixels);
        }
    }
    gfx::Png::Save(png, sheet);
}

}  // namespace chargen
