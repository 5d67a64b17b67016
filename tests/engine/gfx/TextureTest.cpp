/*
 * Tests what textures promise to code that reads, draws or uploads them: how coordinates are
 * clamped, when pixels exist, where they lie in memory and when their revision moves. Access and
 * sampling start from Quad, whose four different colors show which texel was taken. The active
 * render target is shared by all tests in the process, so those that set it leave it empty again,
 * either by SetActive(nullptr) or through the target's destruction.
 */
#include "engine/base/Exceptions.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

using namespace engine;
using namespace engine::gfx;

namespace {

// Compares within a small tolerance, because filtering in floats need not give exact fractions.
void ExpectNear(const Color& a, const Color& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.r, b.r, eps);
    EXPECT_NEAR(a.g, b.g, eps);
    EXPECT_NEAR(a.b, b.b, eps);
    EXPECT_NEAR(a.a, b.a, eps);
}

// 2 x 2: bottom row black, white; top row red, blue.
Texture2D Quad() {
    Texture2D t(2, 2);
    t.SetPixel32(0, 0, {0, 0, 0, 255});
    t.SetPixel32(1, 0, {255, 255, 255, 255});
    t.SetPixel32(0, 1, {255, 0, 0, 255});
    t.SetPixel32(1, 1, {0, 0, 255, 255});
    return t;
}

}  // namespace

TEST(TextureTest, PixelAccessClampsReadsAndIgnoresOutOfRangeWrites) {
    Texture2D t = Quad();
    // Each coordinate is clamped on its own: (-5, 0) reads (0, 0), black, and (9, 9) reads (1, 1),
    // blue.
    EXPECT_EQ(t.GetPixel32(-5, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(t.GetPixel32(9, 9), (Color32{0, 0, 255, 255}));
    // Without a check per axis these would land on real pixels: in a row-major array of width 2,
    // (2, 0) is index 2, the red pixel, and (-1, 1) is index 1, the white one.
    t.SetPixel32(2, 0, {1, 2, 3, 4});
    t.SetPixel32(-1, 1, {1, 2, 3, 4});
    EXPECT_EQ(t.GetPixels32(), Quad().GetPixels32());
    // Rows are stored bottom first.
    EXPECT_EQ(t.Row(1)[0], (Color32{255, 0, 0, 255}));
    // 0.5 * 255 = 127.5, which is rounded up to 128 and not cut to 127.
    t.SetPixel(0, 0, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{255, 128, 0, 255}));
}

TEST(TextureTest, BilinearSamplesTexelCentersExactlyAndBlendsBetween) {
    const Texture2D t = Quad();
    // With two texels per axis the centers lie at 0.25 and 0.75. At (0.5, 0.5) all four weigh a
    // quarter: red is (0 + 1 + 1 + 0) / 4 = 0.5 and green (0 + 1 + 0 + 0) / 4 = 0.25. Outside the
    // centers the edge texel holds, so (-3, 2) gives the top-left red.
    struct Case {
        float u, v;
        Color expected;
    } cases[] = {
        {0.25f, 0.25f, {0, 0, 0, 1}},            // bottom-left texel center
        {0.75f, 0.75f, {0, 0, 1, 1}},            // top-right texel center
        {0.5f, 0.25f, {0.5f, 0.5f, 0.5f, 1}},    // between black and white
        {0.5f, 0.5f, {0.5f, 0.25f, 0.5f, 1}},  // mean of all four
        {0.0f, 0.0f, {0, 0, 0, 1}},              // clamped at the corner
        {1.0f, 0.75f, {0, 0, 1, 1}},
        {-3.0f, 2.0f, {1, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "u=" << c.u << " v=" << c.v);
        ExpectNear(t.GetPixelBilinear(c.u, c.v), c.expected);
    }
}

TEST(TextureTest, WhiteTextureIsOpaqueWhite) {
    const auto& white = Texture::White();
    // With no pixels the loop below would pass without checking anything.
    ASSERT_GT(white->Width(), 0);
    for (Color32 p : white->Pixels()) EXPECT_EQ(p, (Color32{255, 255, 255, 255}));
    // Both calls must give the same shared object, not a new texture each time.
    EXPECT_EQ(white.get(), Texture::White().get());
}

TEST(TextureTest, RenderTextureCreatesClearAndReleasesPixels) {
    RenderTexture rt(3, 2);
    // The constructor only sets the size; pixels exist from Create to Release.
    EXPECT_FALSE(rt.IsCreated());
    EXPECT_FALSE(rt.HasPixels());
    rt.Create();
    ASSERT_EQ(rt.Pixels().size(), 6u);
    for (Color32 p : rt.Pixels()) EXPECT_EQ(p, Color32{});
    // A mark that a second clear would wipe out.
    rt.Pixels()[0] = {9, 9, 9, 9};
    rt.Create();  // already created: content kept
    EXPECT_EQ(rt.Pixels()[0], (Color32{9, 9, 9, 9}));
    // Release drops the pixels but keeps the size, so Width still answers afterwards.
    rt.Release();
    EXPECT_FALSE(rt.IsCreated());
    EXPECT_TRUE(rt.Pixels().empty());
    EXPECT_EQ(rt.Width(), 3);
}

TEST(TextureTest, ReadPixelsCopiesFromTheActiveTarget) {
    RenderTexture rt(2, 2);
    rt.Create();
    // Only the source's top-right pixel is set; copied to offset (1, 1), it must arrive at (1 + 1,
    // 1 + 1) = (2, 2).
    rt.Row(1)[1] = {10, 20, 30, 40};
    Texture2D out(3, 3);
    // There is nothing to read from until a target is active.
    EXPECT_THROW(out.ReadPixels({0, 0, 2, 2}, 0, 0), InvalidOperationException);
    RenderTexture::SetActive(&rt);
    out.ReadPixels({0, 0, 2, 2}, 1, 1);
    EXPECT_EQ(out.GetPixel32(2, 2), (Color32{10, 20, 30, 40}));
    EXPECT_EQ(out.GetPixel32(0, 0), Color32{});
    // The block would end at 2 + 2 = 4 in a texture of 3, and it is refused, not clipped.
    EXPECT_THROW(out.ReadPixels({0, 0, 2, 2}, 2, 2), ArgumentException);
    RenderTexture::SetActive(nullptr);
}

// The destructor has to clear the active pointer, or Active would return a dead object.
TEST(TextureTest, DestroyedActiveTargetIsNoLongerActive) {
    {
        RenderTexture rt(1, 1);
        RenderTexture::SetActive(&rt);
    }
    EXPECT_EQ(RenderTexture::Active(), nullptr);
}

// Whoever shows a texture takes its pixels again only when the revision moved,
// so every way of writing must move it and reading must not.
TEST(TextureTest, RevisionMovesOnEveryWayOfWritingAndNotOnReads) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing. std::as_const
        // picks the const overloads; the others hand out writable pixels, and the texture cannot
        // see what is stored through them later, so the access itself must count as a write.
        void (*touch)(RenderTexture&);
        bool moves;
    } cases[] = {
        {"const row read", [](RenderTexture& t) { (void)std::as_const(t).Row(1); }, false},
        {"const pixels read", [](RenderTexture& t) { (void)std::as_const(t).Pixels(); }, false},
        {"row written in place", [](RenderTexture& t) { t.Row(1)[0] = Color32{1, 2, 3, 4}; }, true},
        {"pixels written in place", [](RenderTexture& t) { t.Pixels()[0] = Color32{1, 2, 3, 4}; }, true},
        {"released", [](RenderTexture& t) { t.Release(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTexture texture(4, 4);
        // Created before the first revision is taken, because Create moves it too.
        texture.Create();
        const uint64_t before = texture.Revision();
        c.touch(texture);
        EXPECT_EQ(texture.Revision() != before, c.moves);
        const uint64_t after = texture.Revision();
        EXPECT_EQ(texture.Revision(), after) << "read twice, one change counts once";
    }
    RenderTexture fresh(4, 4);
    const uint64_t unmade = fresh.Revision();
    fresh.Create();
    EXPECT_NE(fresh.Revision(), unmade) << "created: cleared pixels appear";
    // A copy starts where the original is and counts its own changes.
    Texture2D picture(2, 2);
    picture.Row(0)[0] = Color32{9, 9, 9, 9};
    Texture2D copy(picture);
    EXPECT_EQ(copy.Revision(), picture.Revision());
    // A new Texture2D already holds Color32{} here, so the value stays the same: the revision
    // counts write access, not changed content.
    copy.Row(0)[1] = Color32{};
    EXPECT_NE(copy.Revision(), picture.Revision());
}

// The row kernels load whole vectors: a row that starts on a cache line keeps
// each load within one, however the texture was made.
TEST(TextureTest, PixelsStartOnACacheLine) {
    // A null address would pass as well, so the render texture must be created before it is
    // checked.
    auto onALine = [](const Texture& t) { return reinterpret_cast<uintptr_t>(t.Pixels().data()) % 64 == 0; };
    RenderTexture rt(2048, 4);
    rt.Create();
    EXPECT_TRUE(onALine(rt));
    Texture2D big(4096, 3);
    EXPECT_TRUE(onALine(big));
    const Texture2D copy = big;
    EXPECT_TRUE(onALine(copy));
    Texture2D moved = std::move(big);
    EXPECT_TRUE(onALine(moved));
    // Needs storage of another size, and an odd width, so alignment cannot come from the row
    // length.
    moved.Reinitialize(17, 5);
    EXPECT_TRUE(onALine(moved));
}
