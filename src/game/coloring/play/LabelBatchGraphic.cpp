/*
 * Draws the number labels as textured quads cut from a ten-digit atlas. The first Populate that
 * gets past its early exits builds the atlas, and later calls reuse it. Each call walks the pool's
 * used labels and appends their digits to a single draw command, taking text, square and opacity
 * from the labels as they stand at that moment.
 */
#include "game/coloring/play/LabelBatchGraphic.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/Texture2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "game/coloring/play/LabelsUI.h"

ENGINE_REGISTER_COMPONENT(game::coloring::LabelBatchGraphic, "LabelBatchGraphic")

namespace game::coloring {

namespace {
constexpr int AtlasPixelSize = 64;  // large enough to stay sharp at the camera's maximum zoom
// Texels kept between neighbouring glyphs and at the atlas's border, so that sampling at the edge
// of one digit does not reach the next.
constexpr int Pad = 2;
}  // namespace

void LabelBatchGraphic::Reflect(engine::TypeBuilder<LabelBatchGraphic>& t) {
    ReflectGraphic(t);
    t.Field("m_labels", &LabelBatchGraphic::m_labels)
        .Field("m_font", &LabelBatchGraphic::m_font)
        .Field("m_textHeight", &LabelBatchGraphic::m_textHeight);
}

bool LabelBatchGraphic::BuildAtlas() {
    TTF_Font* font = GetGameObject()->GetWorld()->System<engine::FontLibrary>().Get(m_font, true, AtlasPixelSize);
    if (!font) return false;
    std::vector<SDL_Surface*> surfaces;
    // The width begins with the left pad, and each glyph adds its own width and one more pad: ten
    // glyphs 30 wide give 2 + 10 * 32 = 322.
    int width = Pad, height = 1;
    for (char d = '0'; d <= '9'; ++d) {
        const char text[2] = {d, 0};
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
        // RGBA32 fixes the byte order on every platform, so the copy below can take alpha from
        // byte 3 of each pixel.
        SDL_Surface* c = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
        // A digit that failed to render still takes a slot, as null, so that index i keeps meaning
        // digit i.
        surfaces.push_back(c);
        if (c) {
            width += c->w + Pad;
            height = std::max(height, c->h);
        }
    }
    height += 2 * Pad;
    atlas_ = std::make_shared<engine::gfx::Texture2D>(width, height);
    atlas_->SetName("Label digits");
    int x0 = Pad;
    for (int i = 0; i < 10; ++i) {
        SDL_Surface* s = surfaces[size_t(i)];
        if (!s) continue;
        for (int y = 0; y < s->h; ++y) {
            const auto* src = static_cast<const uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch;
            // SDL surfaces start at the top row: with a height of 68, row 0 of a glyph goes to
            // atlas row 65.
            engine::gfx::Color32* dst = atlas_->Row(height - 1 - (Pad + y));  // rows run from the bottom
            // The digit's shape lives in alpha alone; the texels are plain white so that the color
            // can come from the quads.
            for (int x = 0; x < s->w; ++x) dst[x0 + x] = {255, 255, 255, src[x * 4 + 3]};
        }
        // The v range is counted from the bottom too: a glyph's top edge lies Pad texels below the
        // atlas's top, whatever the glyph's own height.
        glyphs_[size_t(i)] = {{float(x0) / float(width), float(height - Pad - s->h) / float(height)},
                              {float(x0 + s->w) / float(width), float(height - Pad) / float(height)},
                              float(s->w) / float(std::max(1, s->h))};
        x0 += s->w + Pad;
        SDL_FreeSurface(s);
    }
    atlas_->Apply();
    return true;
}

void LabelBatchGraphic::Populate(const engine::UIMeshContext& context, engine::DrawList& list) {
    engine::RectTransform* rt = GetRectTransform();
    if (!rt || !m_labels) return;
    const engine::Color base = DrawColor(context.Alpha());
    if (base.a <= 0.0f) return;
    // A failed build is remembered, so a missing font is logged once and not looked up again on
    // each call.
    if (!atlas_ && !atlasFailed_ && !BuildAtlas()) {
        atlasFailed_ = true;
        engine::Log::Error("LabelBatchGraphic", "no font '{}' for the number labels", m_font);
    }
    if (!atlas_) return;
    const engine::Rect r = rt->GetRect();
    engine::DrawCommand* cmd = nullptr;
    for (const Label* label : m_labels->Pool().ActiveLabels()) {
        if (!label->IsActive() || label->Opacity() <= 0.0f || label->ShownText().empty()) continue;
        // Begun only at the first label that draws, so a layer with nothing to show adds no
        // command.
        if (!cmd) cmd = &list.Begin(atlas_, GetMaterial());
        engine::Color color = base;
        color.a *= label->Opacity();
        // With a side of 100 and m_textHeight 0.55 the digits are 55 high; at an aspect of 0.5 the
        // text "12" is 55 wide, so x starts 27.5 left of the centre.
        const float h = label->Side() * m_textHeight;
        float textWidth = 0.0f;
        for (char d : label->ShownText())
            if (d >= '0' && d <= '9') textWidth += glyphs_[size_t(d - '0')].aspect * h;
        const engine::Vector2 centre{r.x + label->Anchor().x * r.width, r.y + label->Anchor().y * r.height};
        float x = centre.x - textWidth * 0.5f;
        const float y0 = centre.y - h * 0.5f, y1 = centre.y + h * 0.5f;
        for (char d : label->ShownText()) {
            if (d < '0' || d > '9') continue;
            const Glyph& g = glyphs_[size_t(d - '0')];
            const float w = g.aspect * h;
            // The corners run top left, top right, bottom right, bottom left, and the uvs below
            // must keep the same order.
            const engine::Vector2 corners[4] = {context.ToPixels({x, y1}), context.ToPixels({x + w, y1}),
                                                context.ToPixels({x + w, y0}), context.ToPixels({x, y0})};
            const engine::Vector2 uvs[4] = {{g.uvMin.x, g.uvMax.y}, g.uvMax, {g.uvMax.x, g.uvMin.y}, g.uvMin};
            cmd->AddQuad(corners, uvs, color);
            x += w;
        }
    }
}

}  // namespace game::coloring
