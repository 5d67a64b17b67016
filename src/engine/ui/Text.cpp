/*
 * Breaks a string into lines for a box in canvas units, then rasterises those lines into one white
 * texture and draws it as a single tinted quad. ComputeLayout picks the font size and the line
 * breaks; Populate takes both from it and renders at the size scaled to pixels, so the breaks do
 * not shift with the resolution. Two string keys guard the costly steps, one for the layout and
 * one for the texture. Whatever influences either result has to be part of its key, or stale
 * output is drawn.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/Texture2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_ENUM(engine::Text::Alignment, {{"UpperLeft", engine::Text::Alignment::UpperLeft},
                                               {"UpperCenter", engine::Text::Alignment::UpperCenter},
                                               {"UpperRight", engine::Text::Alignment::UpperRight},
                                               {"MiddleLeft", engine::Text::Alignment::MiddleLeft},
                                               {"MiddleCenter", engine::Text::Alignment::MiddleCenter},
                                               {"MiddleRight", engine::Text::Alignment::MiddleRight},
                                               {"LowerLeft", engine::Text::Alignment::LowerLeft},
                                               {"LowerCenter", engine::Text::Alignment::LowerCenter},
                                               {"LowerRight", engine::Text::Alignment::LowerRight}})
ENGINE_REGISTER_ENUM(engine::Text::HorizontalOverflow, {{"Wrap", engine::Text::HorizontalOverflow::Wrap},
                                                        {"Overflow", engine::Text::HorizontalOverflow::Overflow}})
ENGINE_REGISTER_ENUM(engine::Text::VerticalOverflow, {{"Truncate", engine::Text::VerticalOverflow::Truncate},
                                                      {"Overflow", engine::Text::VerticalOverflow::Overflow}})
ENGINE_REGISTER_ENUM(engine::Text::FontStyle, {{"Normal", engine::Text::FontStyle::Normal}, {"Bold", engine::Text::FontStyle::Bold}})
ENGINE_REGISTER_COMPONENT(engine::Text, "Text")

namespace engine {

void Text::Reflect(TypeBuilder<Text>& t) {
    ReflectGraphic(t);
    t.Field("m_text", &Text::m_text)
        .Field("m_font", &Text::m_font)
        .Field("m_fontStyle", &Text::m_fontStyle)
        .Field("m_fontSize", &Text::m_fontSize)
        .Field("m_lineSpacing", &Text::m_lineSpacing)
        .Field("m_alignment", &Text::m_alignment)
        .Field("m_horizontalOverflow", &Text::m_horizontalOverflow)
        .Field("m_verticalOverflow", &Text::m_verticalOverflow)
        .Field("m_bestFit", &Text::m_bestFit)
        .Field("m_minSize", &Text::m_minSize)
        .Field("m_maxSize", &Text::m_maxSize)
        .Method("SetText", &Text::SetText);
}

// The one rasterised block of this Text and the key it was built from. Populate creates it on
// first need and replaces the texture whenever the key differs.
struct Text::Cache {
    std::string key;
    std::shared_ptr<gfx::Texture2D> texture;
    float ppu = 1.0f;
};

namespace {
// Infinity passes each width and height test, and WrapParagraph compares against it to skip
// measuring altogether.
constexpr float Unlimited = std::numeric_limits<float>::infinity();
// Empty texels on each side of the block. Populate adds them to the texture and takes them off
// again when placing the quad.
constexpr int TextPadding = 2;

float Measure(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0.0f;
    int w = 0, h = 0;
    // A string SDL_ttf cannot measure counts as 0 wide, so it is taken to fit and layout goes on.
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0.0f;
    return float(w);
}

// Byte length of the UTF-8 sequence starting with `c`.
size_t Utf8Length(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    // A stray continuation byte counts as one character, so the scan in WrapParagraph still moves
    // forward.
    return 1;
}

// Greedy wrapping of one paragraph at spaces; a word wider than the line is cut between characters.
void WrapParagraph(TTF_Font* font, const std::string& paragraph, float width, std::vector<std::string>& lines) {
    // An empty paragraph measures 0 and is pushed as an empty line, which is how blank lines
    // between two newlines survive.
    if (width == Unlimited || Measure(font, paragraph) <= width) {
        lines.push_back(paragraph);
        return;
    }
    std::string line;
    size_t i = 0;
    // The test is <= so that a trailing space still yields its last, empty word. After the final
    // word i becomes size + 1 and the loop ends.
    while (i <= paragraph.size()) {
        size_t end = paragraph.find(' ', i);
        if (end == std::string::npos) end = paragraph.size();
        std::string word = paragraph.substr(i, end - i);
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (Measure(font, candidate) <= width) {
            line = candidate;
        } else {
            if (!line.empty()) lines.push_back(line);
            line.clear();
            // Cut a too-long word into pieces that fit (at least one character each).
            while (Measure(font, word) > width) {
                size_t cut = 0, next = 0;
                while (next < word.size()) {
                    const size_t len = Utf8Length(static_cast<unsigned char>(word[next]));
                    // The cut > 0 test lets the first character through even when it alone is
                    // wider than the line. Without it cut would stay 0, the word would never
                    // shrink and the outer loop would not end.
                    if (cut > 0 && Measure(font, word.substr(0, next + len)) > width) break;
                    next += len;
                    cut = next;
                }
                lines.push_back(word.substr(0, cut));
                word = word.substr(cut);
            }
            // What is left of a cut word opens the next line, so following words can still join
            // it.
            line = word;
        }
        i = end + 1;
    }
    // The line is empty here when the last word was cut up completely; no blank line is added for
    // it.
    if (!line.empty()) lines.push_back(line);
}

struct Laid {
    std::vector<std::string> lines;
    float lineHeight = 0;
    float width = 0;
    bool fits = true;
};

Laid LayOut(TTF_Font* font, const std::string& text, float width, float height, bool wrap, bool truncate,
            float lineSpacing) {
    Laid out;
    // Without a font the result has no lines and keeps fits = true, so callers must look at lines
    // to see that there is nothing to draw.
    if (!font) return out;
    out.lineHeight = float(TTF_FontLineSkip(font)) * lineSpacing;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        WrapParagraph(font, text.substr(start, nl == std::string::npos ? std::string::npos : nl - start),
                      wrap ? width : Unlimited, out.lines);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    for (const auto& l : out.lines) out.width = std::max(out.width, Measure(font, l));
    // The last line needs only the font's height, not a whole line skip.
    const float textHeight = out.lines.empty() ? 0.0f
                                               : out.lineHeight * float(out.lines.size() - 1) + float(TTF_FontHeight(font));
    // Half a unit of slack absorbs rounding. Width counts only when wrapping, since overflowing
    // text may be as wide as it likes. The verdict is taken before truncation, on the full text.
    out.fits = textHeight <= height + 0.5f && (!wrap || out.width <= width + 0.5f);
    if (truncate && textHeight > height + 0.5f) {
        // The first line needs the font height, each further one a line height. With height 50,
        // font height 20 and line height 24: 1 + floor(30.5 / 24) = 2 lines, which take 44, while
        // three would take 68. A box lower than the font keeps none.
        const int keep = height + 0.5f >= float(TTF_FontHeight(font))
                             ? 1 + int(std::floor((height + 0.5f - float(TTF_FontHeight(font))) / out.lineHeight))
                             : 0;
        out.lines.resize(size_t(std::clamp(keep, 0, int(out.lines.size()))));
    }
    return out;
}
}  // namespace

Text::Layout Text::ComputeLayout(float width, float height) const {
    // Every input of the layout, joined by a control character so that neighbouring fields cannot
    // run together. The key is never empty, so the initial empty layoutKey_ cannot match it.
    const std::string key = fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}", m_text, m_font,
                                        int(m_fontStyle), m_fontSize, m_lineSpacing, int(m_horizontalOverflow),
                                        int(m_verticalOverflow), m_bestFit, m_minSize, m_maxSize, width, height);
    if (key == layoutKey_) return layout_;
    Layout result;
    FontLibrary& fonts = GetGameObject()->GetWorld()->System<FontLibrary>();
    const bool bold = m_fontStyle == FontStyle::Bold;
    const bool wrap = m_horizontalOverflow == HorizontalOverflow::Wrap;
    const bool truncate = m_verticalOverflow == VerticalOverflow::Truncate;
    int size = std::max(1, m_fontSize);
    if (m_bestFit) {
        // The largest size in range whose wrapped text fits; the smallest when none does.
        int lo = std::max(1, std::min(m_minSize, m_maxSize)), hi = std::max(lo, m_maxSize);
        size = lo;
        // Binary search, relying on a size that fits implying that smaller ones fit too. In 10..40
        // with 27 the largest that fits, it tries 25 (fits), 33, 29 (too large), 27 (fits) and 28
        // (too large), leaving size at 27. Truncation is off here, and size stays at the lower
        // bound when nothing fits.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (LayOut(fonts.Get(m_font, bold, mid), m_text, width, height, wrap, false, m_lineSpacing).fits) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    const Laid laid = LayOut(fonts.Get(m_font, bold, size), m_text, width, height, wrap, truncate, m_lineSpacing);
    result.fontSize = size;
    result.lines = laid.lines;
    result.lineHeight = laid.lineHeight;
    // The height counts a full line height for the last line too: three lines of 24 give 72,
    // although the fit test needed only 48 plus the font height.
    result.size = {laid.width, laid.lines.empty() ? 0.0f : laid.lineHeight * float(laid.lines.size())};
    layoutKey_ = key;
    layout_ = result;
    return result;
}

Text::Layout Text::ComputeLayout() {
    RectTransform* rect = GetRectTransform();
    // Without a RectTransform the text is laid out in a 0 x 0 box.
    const Vector2 size = rect ? rect->GetRect().Size() : Vector2{};
    return ComputeLayout(size.x, size.y);
}

Vector2 Text::PreferredSize() const {
    // Uses m_fontSize even when best fit is on, and only newlines break lines.
    TTF_Font* font = GetGameObject()->GetWorld()->System<FontLibrary>().Get(m_font, m_fontStyle == FontStyle::Bold, m_fontSize);
    const Laid laid = LayOut(font, m_text, Unlimited, Unlimited, false, false, m_lineSpacing);
    return {laid.width, laid.lines.empty() ? 0.0f : laid.lineHeight * float(laid.lines.size())};
}

void Text::Populate(const UIMeshContext& context, DrawList& list) {
    RectTransform* rt = GetRectTransform();
    if (!rt || m_text.empty()) return;
    const Color color = DrawColor(context.Alpha());
    if (color.a <= 0.0f) return;
    const Rect r = rt->GetRect();
    // The lower bound keeps the divisions by ppu below finite.
    const float ppu = std::max(0.01f, context.PixelsPerUnit());

    // Sizes are chosen in canvas units, glyphs drawn at the target's pixel size.
    const Layout units = ComputeLayout(r.width, r.height);
    if (units.lines.empty()) return;
    // Size 32 at 1.5 pixels per unit gives 48. Because of the rounding, size 20 at 1.0 and at 1.01
    // both give 20 and share one texture; the quad is still scaled by the current ppu.
    const int pixelSize = std::max(1, int(std::lround(float(units.fontSize) * ppu)));
    // Relies on Alignment being declared row by row, three to a row. MiddleRight is 5: 5 % 3 = 2
    // gives ax = 1, and 5 / 3 = 1 gives ay = 0.5. Reordering the enum breaks this.
    const int align = static_cast<int>(m_alignment);
    const float ax = float(align % 3) * 0.5f, ay = float(align / 3) * 0.5f;

    std::string key = m_text + '\x1f' + m_font + '\x1f' + std::to_string(pixelSize) + '\x1f' +
                      std::to_string(int(m_fontStyle)) + '\x1f' + std::to_string(align) + '\x1f' +
                      std::to_string(units.lines.size()) + '\x1f' + std::to_string(r.width) + '\x1f' + std::to_string(m_lineSpacing);
    // The lines themselves belong to the key because a change of box height or best fit can alter
    // them while the other parts stay equal. Color is left out: the glyphs are white and tinted by
    // the quad, so a fade does not rasterise again.
    for (const auto& l : units.lines) key += '\x1e' + l;
    if (!cache_) cache_ = std::make_shared<Cache>();
    if (cache_->key != key || !cache_->texture) {
        TTF_Font* font = GetGameObject()->GetWorld()->System<FontLibrary>().Get(m_font, m_fontStyle == FontStyle::Bold, pixelSize);
        if (!font) return;
        const float lineSkip = float(TTF_FontLineSkip(font)) * m_lineSpacing;
        int width = 1;
        std::vector<SDL_Surface*> surfaces;
        for (const auto& l : units.lines) {
            // An empty line keeps its place as a null surface, so the index in surfaces remains
            // the line number that sets its vertical position.
            SDL_Surface* s = l.empty() ? nullptr : TTF_RenderUTF8_Blended(font, l.c_str(), SDL_Color{255, 255, 255, 255});
            // RGBA32 fixes the byte order in memory on every platform, which the copy below needs
            // to find alpha in byte 3.
            SDL_Surface* converted = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            if (s) SDL_FreeSurface(s);
            surfaces.push_back(converted);
            if (converted) width = std::max(width, converted->w);
        }
        // SDL_ttf may make a line's surface taller than the font's height (descenders): keep all of it.
        int height = std::max(1, int(std::ceil(lineSkip * float(units.lines.size() - 1))) + TTF_FontHeight(font));
        for (size_t i = 0; i < surfaces.size(); ++i)
            if (surfaces[i]) height = std::max(height, int(std::lround(lineSkip * float(i))) + surfaces[i]->h);
        // A transparent margin: the rasteriser leaves out a quad's last row and column.
        const int pad = TextPadding;
        auto texture = std::make_shared<gfx::Texture2D>(width + 2 * pad, height + 2 * pad);
        texture->SetName("Text '" + m_text.substr(0, 24) + "'");
        for (size_t i = 0; i < surfaces.size(); ++i) {
            SDL_Surface* s = surfaces[i];
            if (!s) continue;
            // Lines are aligned against the widest one inside the texture, which is why the
            // alignment is part of the key. With width 100, a centered line of 60 starts 20 texels
            // after the margin.
            const int x0 = pad + int(std::lround(float(width - s->w) * ax));
            const int y0 = pad + int(std::lround(lineSkip * float(i)));  // from the top
            for (int y = 0; y < s->h; ++y) {
                // In a texture 72 high with a margin of 2, the top row of the first line lands in
                // row 69.
                const int ty = texture->Height() - 1 - (y0 + y);  // texture rows run from the bottom
                if (ty < 0 || ty >= texture->Height()) continue;
                const auto* src = static_cast<const uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch;
                gfx::Color32* dst = texture->Row(ty);
                for (int x = 0; x < s->w; ++x) {
                    const int tx = x0 + x;
                    if (tx < 0 || tx >= texture->Width()) continue;
                    // Only coverage is taken from the glyph surface.
                    dst[tx] = gfx::Color32{255, 255, 255, src[x * 4 + 3]};
                }
            }
            SDL_FreeSurface(s);
        }
        cache_->key = std::move(key);
        cache_->texture = std::move(texture);
        cache_->ppu = ppu;
    }

    // The block of lines placed in the rect by the alignment, in local units.
    const float padUnits = float(TextPadding) / ppu;
    const float w = float(cache_->texture->Width()) / ppu, h = float(cache_->texture->Height()) / ppu;
    // The margin is taken out before aligning, so the glyphs and not the transparent border meet
    // the rect's edge. A rect from -100, 200 wide, with a texture of 104 at ppu 1, centered: -100
    // + (200 - 100) * 0.5 - 2 = -52, and the glyphs start at -50.
    const float x = r.x + (r.width - (w - 2 * padUnits)) * ax - padUnits;
    // y is the bottom edge and grows upwards while ay counts from the top, hence 1 - ay.
    const float y = r.y + (r.height - (h - 2 * padUnits)) * (1.0f - ay) - padUnits;
    DrawCommand& cmd = list.Begin(cache_->texture, GetMaterial());
    const Vector2 corners[4] = {context.ToPixels({x, y + h}), context.ToPixels({x + w, y + h}), context.ToPixels({x + w, y}),
                                context.ToPixels({x, y})};
    // Same order as the corners, from the top left clockwise; v = 1 is the top because the texture
    // rows were filled from the bottom.
    const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    cmd.AddQuad(corners, uvs, color);
}

}  // namespace engine
