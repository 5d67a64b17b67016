/*
 * Checks drawing on small images whose pixels can be worked out by hand. Blit runs a material's
 * shader passes over a render target, while CopyTexture and ConvertTexture move pixels without and
 * with scaling. Shaders written here as C++ kernels make pass order, texture binding and row
 * coverage visible in the result. The built-in ones are checked against fixed colors or against
 * BlendOver and GetPixelBilinear as references. The last tests cover material properties and the
 * color matching helpers.
 */
#include "engine/base/Exceptions.h"
#include "engine/gfx/BuiltinShaders.h"
#include "engine/gfx/ColorMatcher.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/KernelContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Shader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::gfx;

namespace {

// Red varies by column, green by row and blue by both, so shifted or swapped pixels show. The
// casts wrap around: at x = 40 red is 280 - 256 = 24.
Texture2D Gradient(int w, int h) {
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.SetPixel32(x, y, {uint8_t(x * 7), uint8_t(y * 3), uint8_t(x ^ y), 255});
    return t;
}

// Pass 0 adds 1 to red, pass 1 doubles red: order matters.
std::shared_ptr<const Shader> TwoPassShader() {
    // The kernels get the target's current pixel and return its replacement, so the second pass
    // works on the result of the first.
    return Shader::Create("Test/TwoPass",
                          {Shader::PixelPass("Add", [](const KernelContext&, int, int, Color32 d) {
                               d.r = uint8_t(d.r + 1);
                               return d;
                           }),
                           Shader::PixelPass("Double", [](const KernelContext&, int, int, Color32 d) {
                               d.r = uint8_t(d.r * 2);
                               return d;
                           })});
}

}  // namespace

TEST(GraphicsTest, BlitRunsAllPassesInOrderOrOnlyTheChosenOne) {
    Material material(TwoPassShader());
    const Texture2D source(2, 2);
    // Pass -1 runs both passes: 5 becomes (5 + 1) * 2 = 12. In the wrong order it would be 5 * 2 +
    // 1 = 11.
    struct Case {
        int pass;
        uint8_t red;
    } cases[] = {{-1, (5 + 1) * 2}, {0, 5 + 1}, {1, 5 * 2}};
    for (const auto& c : cases) {
        RenderTexture rt(2, 2);
        rt.Create();
        for (auto& p : rt.Pixels()) p = {5, 0, 0, 255};
        Graphics::Blit(source, rt, material, c.pass);
        for (Color32 p : rt.Pixels()) EXPECT_EQ(p.r, c.red) << "pass " << c.pass;
    }
    RenderTexture rt(2, 2);
    EXPECT_THROW(Graphics::Blit(source, rt, material, 2), ArgumentOutOfRangeException);
    // A texture can't be source and target of one draw, since the draw would read pixels it had
    // already overwritten.
    EXPECT_THROW(Graphics::Blit(rt, rt, material), InvalidOperationException);
}

TEST(GraphicsTest, BlitBindsTheSourceAsMainTexAndResamplesOtherSizes) {
    // Kernel writes "_MainTex" where the mask texture is opaque, keeps the target elsewhere.
    auto shader = Shader::Create("Test/Masked", {{"Masked", [](const KernelContext& ctx) -> RowFunction {
                                                     // The outer function looks up the textures once and
                                                     // returns the row function, which then does the work
                                                     // for one target row at a time.
                                                     const Texture* main = ctx.GetTexture(Shader::PropertyToID("_MainTex"));
                                                     const Texture* mask = ctx.GetTexture(Shader::PropertyToID("_MaskTex"));
                                                     return [&ctx, main, mask](int y, std::span<Color32> row) {
                                                         // Sampled rows are as wide as the target, whatever
                                                         // the texture's size, so the 1x1 mask can be read at
                                                         // every x of the row.
                                                         const Color32* m = ctx.SampleRow(mask, y, 0);
                                                         const Color32* s = ctx.SampleRow(main, y, 1);
                                                         for (size_t x = 0; x < row.size(); ++x)
                                                             if (m[x].a == 255) row[x] = s[x];
                                                     };
                                                 }}});
    Material material(shader);
    auto mask = std::make_shared<Texture2D>(1, 1, Color32{0, 0, 0, 255});  // 1x1 stretched over the target
    material.SetTexture("_MaskTex", mask);
    const Texture2D source = Gradient(4, 4);
    RenderTexture rt(4, 4);  // not created: the draw creates it
    Graphics::Blit(source, rt, material);
    EXPECT_EQ(Graphics::ReadPixels(rt).GetPixels32(), source.GetPixels32());

    // A transparent mask, or none bound (reads as transparent black), writes nothing.
    mask->SetPixel32(0, 0, {0, 0, 0, 0});
    Material unbound(shader);
    for (const Material* m : {&material, &unbound}) {
        RenderTexture kept(4, 4);
        kept.Create();
        Graphics::Blit(source, kept, *m);
        // The new target keeps its zero pixels. A write that got past the mask would have left the
        // source's alpha of 255.
        for (Color32 p : kept.Pixels()) EXPECT_EQ(p, Color32{});
    }
}

TEST(GraphicsTest, LargeDrawsCoverEveryRowOnce) {
    // Big enough to run in parallel bands.
    const int w = 700, h = 300;
    const Texture2D source = Gradient(w, h);
    Material material(TwoPassShader());
    RenderTexture rt(w, h);
    Graphics::Blit(source, rt, Material(BuiltinShaders::Copy()));
    EXPECT_EQ(Graphics::ReadPixels(rt).GetPixels32(), source.GetPixels32());
    // The pass adds 1 to what the target holds, so a row drawn twice would be 2 higher than the
    // source and a skipped row would be equal to it.
    Graphics::Blit(source, rt, material, 0);
    for (int y = 0; y < h; y += 37)
        for (int x = 0; x < w; x += 41) EXPECT_EQ(rt.Row(y)[x].r, uint8_t(source.GetPixel32(x, y).r + 1));
}

TEST(GraphicsTest, BuiltinShadersFillAndCompositeByAlpha) {
    RenderTexture rt(1, 1);
    Material fill(BuiltinShaders::Fill());
    fill.SetColor("_Color", Color(0, 0, 1, 1));
    Graphics::Blit(*Texture::White(), rt, fill);
    EXPECT_EQ(rt.Row(0)[0], (Color32{0, 0, 255, 255}));

    Material over(BuiltinShaders::AlphaBlend());
    Texture2D half(1, 1, {255, 0, 0, 128});
    Graphics::Blit(half, rt, over);
    // The source's weight is 128/255, so red is 255 * 128/255 = 128 and the blue beneath keeps 255
    // * 127/255 = 127. The opaque target stays opaque.
    EXPECT_EQ(rt.Row(0)[0], (Color32{128, 0, 127, 255}));

    // Over a transparent target the source keeps its own color and alpha.
    fill.SetColor("_Color", Color::Clear());
    Graphics::Blit(*Texture::White(), rt, fill);
    Graphics::Blit(half, rt, over);
    EXPECT_EQ(rt.Row(0)[0], (Color32{255, 0, 0, 128}));
}

TEST(GraphicsTest, ScaledDrawsAgreeWithBilinearSampling) {
    // Odd sizes, up and down: every target pixel is the source sampled at its center.
    const Texture2D source = Gradient(7, 5);
    for (auto [w, h] : {std::pair{3, 9}, std::pair{13, 2}, std::pair{5, 5}}) {
        Texture2D out(w, h);
        Graphics::ConvertTexture(source, out);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Adding 0.5 samples at the pixel's center. For w = 3 and x = 0 that is 1/6 of the
                // width, or 1.17 texels into the 7 wide source, between its first two texel
                // centers. The tolerance of 2 allows for different rounding on the two paths.
                const Color32 expected = Color32::FromColor(source.GetPixelBilinear((x + 0.5f) / w, (y + 0.5f) / h));
                const Color32 got = out.GetPixel32(x, y);
                EXPECT_NEAR(got.r, expected.r, 2) << w << "x" << h << " at " << x << "," << y;
                EXPECT_NEAR(got.g, expected.g, 2);
                EXPECT_NEAR(got.b, expected.b, 2);
            }
    }
}

TEST(GraphicsTest, AlphaBlendMatchesPerPixelOverOnMixedRows) {
    // Runs of transparent, opaque and partial pixels, over a partly transparent target.
    const int w = 23;
    Texture2D layer(w, 1);
    RenderTexture rt(w, 1);
    rt.Create();
    for (int x = 0; x < w; ++x) {
        // Gives four transparent pixels, four opaque ones, then alphas 160, 180, 200 and 220. From
        // x = 12 on they cycle through 0, 127 and 254, so the kind changes within short distances.
        const uint8_t alpha = x < 4 ? 0 : x < 8 ? 255 : x < 12 ? uint8_t(x * 20) : uint8_t((x % 3) * 127);
        layer.SetPixel32(x, 0, {uint8_t(x * 11), 40, 200, alpha});
        rt.Row(0)[x] = {10, uint8_t(x * 9), 30, x % 2 ? uint8_t(255) : uint8_t(100)};
    }
    // Taken before the draw, which overwrites the target that the reference blend needs as its
    // input.
    std::vector<Color32> expected(rt.Pixels().begin(), rt.Pixels().end());
    for (int x = 0; x < w; ++x) expected[size_t(x)] = BlendOver(layer.GetPixel32(x, 0), expected[size_t(x)]);
    Graphics::Blit(layer, rt, Material(BuiltinShaders::AlphaBlend()));
    EXPECT_EQ(Graphics::ReadPixels(rt).GetPixels32(), expected);
}

TEST(GraphicsTest, CopyNeedsEqualSizesAndConvertScales) {
    const Texture2D small = Gradient(2, 2);
    Texture2D other(3, 2);
    try {
        Graphics::CopyTexture(small, other);
        FAIL() << "expected an exception";
    } catch (const ArgumentException& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("source is 2x2 but destination is 3x2"));
    }

    // 2x2 -> 4x4: outer pixels keep the corner colors, inner ones blend 3:1.
    Texture2D bw(2, 1);
    bw.SetPixel32(0, 0, {0, 0, 0, 255});
    bw.SetPixel32(1, 0, {200, 200, 200, 255});
    RenderTexture up(4, 1);
    Graphics::ConvertTexture(bw, up);
    // Pixel 1 has its center at 1.5 / 4 * 2 = 0.75 source texels, a quarter of the way from the
    // first texel center (0.5) to the second (1.5), so it gets 200 / 4 = 50. The outer pixels lie
    // beyond the centers and clamp to the edge colors.
    const uint8_t expected[] = {0, 50, 150, 200};
    for (int x = 0; x < 4; ++x) EXPECT_NEAR(up.Row(0)[x].r, expected[x], 1) << x;

    // 4x4 -> 2x2 samples between texels: the mean of each 2x2 block.
    Texture2D four(4, 4, {0, 0, 0, 255});
    four.SetPixel32(0, 0, {200, 0, 0, 255});
    Texture2D down(2, 2);
    Graphics::ConvertTexture(four, down);
    // The sample falls where four texels meet, each with a weight of 1/4, and only one of them is
    // red: 200 / 4 = 50.
    EXPECT_NEAR(down.GetPixel32(0, 0).r, 50, 1);
    EXPECT_EQ(down.GetPixel32(1, 1).r, 0);

    // Point filtering picks the nearest texel instead.
    four.SetFilterMode(FilterMode::Point);
    Graphics::ConvertTexture(four, down);
    // The sample lies exactly on the texel border at 1.0, which does not fall to texel (0, 0), so
    // its red is not picked.
    EXPECT_EQ(down.GetPixel32(0, 0).r, 0);
}

TEST(GraphicsTest, MaterialPropertiesDefaultAndSurviveShaderChange) {
    Material m(BuiltinShaders::Fill());
    // An unset property reads as clear, zero, null or empty and does not throw. Only HasProperty
    // tells it from one that was set to such a value.
    EXPECT_EQ(m.GetColor("_Nope"), Color::Clear());
    EXPECT_EQ(m.GetVector("_Nope"), Vector4{});
    EXPECT_EQ(m.GetFloat("_Nope"), 0.0f);
    EXPECT_EQ(m.GetTexture("_Nope"), nullptr);
    EXPECT_TRUE(m.GetColorArray("_Nope").empty());
    EXPECT_FALSE(m.HasProperty("_Blend"));

    m.SetFloat("_Blend", 0.25f);
    m.SetVector("_FocusCenter", {0.5f, 0.25f, 0, 0});
    const Color colors[] = {Color(1, 0, 0, 1), Color::Clear()};
    m.SetColorArray("_MaskColors", colors);
    m.SetShader(BuiltinShaders::Copy());
    EXPECT_EQ(m.GetShader(), BuiltinShaders::Copy());
    EXPECT_EQ(m.GetFloat("_Blend"), 0.25f);
    EXPECT_EQ(m.GetVector(Shader::PropertyToID("_FocusCenter")), (Vector4{0.5f, 0.25f, 0, 0}));
    ASSERT_EQ(m.GetColorArray("_MaskColors").size(), 2u);
    EXPECT_EQ(m.GetColorArray("_MaskColors")[0], Color(1, 0, 0, 1));
    EXPECT_TRUE(m.HasProperty("_Blend"));
    Material copy(m);
    copy.SetFloat("_Blend", 1);
    // The copy has its own set of properties, so changing it leaves the material it came from as
    // it was.
    EXPECT_EQ(m.GetFloat("_Blend"), 0.25f);
}

TEST(GraphicsTest, ColorMatcherUsesAStrictEuclideanTolerance) {
    const Color32 pixel{128, 64, 32, 255};
    const Color base = pixel.ToColor();
    // The distance runs over all four channels, alpha included. Being 0.006 off in two of them
    // gives 0.006 * sqrt(2) = 0.0085, a match, but in four it gives 0.012, although no single
    // channel is off by 0.01.
    struct Case {
        Color color;
        bool matches;
    } cases[] = {
        {base, true},
        {Color(base.r + 0.0099f, base.g, base.b, base.a), true},
        {Color(base.r + 0.0101f, base.g, base.b, base.a), false},
        {Color(base.r, base.g, base.b, base.a - 0.02f), false},
        {Color(base.r + 0.006f, base.g + 0.006f, base.b, base.a), true},   // 0.0085 away
        {Color(base.r + 0.006f, base.g + 0.006f, base.b + 0.006f, base.a + 0.006f), false},  // 0.012
    };
    for (const auto& c : cases) EXPECT_EQ(ColorMatcher(c.color, 0.01f).Matches(pixel), c.matches) << c.color;

    // The run cache tests each new pixel value once and repeats its answer.
    int tests = 0;
    auto isRed = [&tests](Color32 p) { return ++tests, p.r == 255; };
    RunMatcher run;
    const Color32 row[] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}, {255, 0, 0, 255}};
    const bool expected[] = {true, true, false, false, true};
    for (size_t i = 0; i < std::size(row); ++i) EXPECT_EQ(run(row[i], isRed), expected[i]);
    // The tests run at indexes 0, 2 and 4. Only the latest pixel value is remembered, so the red
    // at the end is tested again even though red came up before.
    EXPECT_EQ(tests, 3);
}
