// Materials on UI images and world sprites run their CPU kernels and the output
// is what shows; textures changed after they were first shown show again;
// sprites can be made of a render texture.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gfx/KernelContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Shader.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using gfx::Color32;

// Inverts the source's colors and takes its alpha from "_MaskValue", like a transition mask.
std::shared_ptr<gfx::Material> InvertMaterial() {
    const int mask = gfx::Shader::PropertyToID("_MaskValue");
    auto shader = gfx::Shader::Create("Test/InvertMask", {gfx::Shader::PixelPass("invert", [mask](const gfx::KernelContext& ctx, int x, int y, Color32) {
        const Color32 s = ctx.SourceRow(y)[x];
        const float m = ctx.GetMaterial().GetFloat(mask);
        return Color32{uint8_t(255 - s.r), uint8_t(255 - s.g), uint8_t(255 - s.b), Color32::ToByte(m)};
    })});
    auto material = std::make_shared<gfx::Material>(shader);
    material->SetFloat("_MaskValue", 1.0f);
    return material;
}

class MaterialDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        presenter = &world.System<Presenter>();
        presenter->CreateOffscreen(100, 100);
        auto* camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->m_backgroundColor = Color::Black();
        red = std::make_shared<gfx::Texture2D>(8, 8, Color32{255, 0, 0, 255});
    }
    Color32 At(int x, int y) { return presenter->Capture().GetPixel32(x, y); }

    World world;
    Presenter* presenter = nullptr;
    std::shared_ptr<gfx::Texture2D> red;
};

TEST_F(MaterialDrawTest, UiImageShowsItsMaterialsOutputFrameByFrame) {
    GameObject* canvasGo = world.CreateGameObject("Canvas");
    canvasGo->AddComponent<Canvas>();
    GameObject* go = world.CreateGameObject("Highlight");
    go->GetTransform()->SetParent(canvasGo->GetTransform(), false);
    go->AddComponent<RectTransform>()->StretchToParent();
    auto* image = go->AddComponent<Image>();
    image->SetSprite(std::make_shared<Sprite>(red));
    EXPECT_EQ(At(50, 50), (Color32{255, 0, 0, 255}));

    auto material = InvertMaterial();
    image->SetMaterial(material);
    EXPECT_EQ(At(50, 50), (Color32{0, 255, 255, 255}));  // the kernel's output, not the art
    material->SetFloat("_MaskValue", 0.0f);                 // the next frame sees the new value
    EXPECT_EQ(At(50, 50), (Color32{0, 0, 0, 255}));
    material->SetFloat("_MaskValue", 0.5f);
    const Color32 half = At(50, 50);
    EXPECT_NEAR(half.g, 128, 2);
    EXPECT_EQ(half.r, 0);
}

TEST_F(MaterialDrawTest, WorldSpriteShowsItsMaterialsOutputAndChangedTexturesShowAgain) {
    GameObject* go = world.CreateGameObject("Sprite");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->SetSprite(std::make_shared<Sprite>(red, 0.5f));  // 16 x 16 units: covers the view
    EXPECT_EQ(At(50, 50), (Color32{255, 0, 0, 255}));
    red->SetPixels32(std::vector<Color32>(64, Color32{0, 0, 255, 255}));
    EXPECT_EQ(At(50, 50), (Color32{0, 0, 255, 255}));  // uploaded again after the change
    sprite->SetMaterial(InvertMaterial());
    EXPECT_EQ(At(50, 50), (Color32{255, 255, 0, 255}));
}

TEST_F(MaterialDrawTest, RawImageShowsARenderTextureAndASpriteSnapshotsOne) {
    auto target = std::make_shared<gfx::RenderTexture>(4, 4);
    target->Create();
    std::fill(target->Pixels().begin(), target->Pixels().end(), Color32{0, 255, 0, 255});
    GameObject* canvasGo = world.CreateGameObject("Canvas");
    canvasGo->AddComponent<Canvas>();
    GameObject* go = world.CreateGameObject("Painting");
    go->GetTransform()->SetParent(canvasGo->GetTransform(), false);
    go->AddComponent<RectTransform>()->StretchToParent();
    auto* raw = go->AddComponent<RawImage>();
    raw->SetTexture(target);
    EXPECT_EQ(At(50, 50), (Color32{0, 255, 0, 255}));

    std::shared_ptr<Sprite> snapshot = Sprite::FromRenderTexture(*target);
    std::fill(target->Pixels().begin(), target->Pixels().end(), Color32{255, 255, 255, 255});
    EXPECT_EQ(At(50, 50), (Color32{255, 255, 255, 255}));  // painted since: shown as it is now
    EXPECT_EQ(snapshot->Texture()->GetPixel32(1, 1), (Color32{0, 255, 0, 255}));  // the sprite kept the old picture
    target->Release();
    EXPECT_THROW(Sprite::FromRenderTexture(*target), InvalidOperationException);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(MaterialDrawTest, MaterialOutputIsMadeAgainOnlyWhenSomethingItReadsChanged) {
    auto runs = std::make_shared<int>(0);
    const int maskTex = gfx::Shader::PropertyToID("_Mask");
    auto shader = gfx::Shader::Create("Test/Counting", {{"count", [runs, maskTex](const gfx::KernelContext& ctx) -> gfx::RowFunction {
        ++*runs;
        return [&ctx, maskTex](int y, std::span<Color32> row) {
            const Color32* src = ctx.SourceRow(y, 0);
            const Color32* mask = ctx.SampleRow(ctx.GetTexture(maskTex), y, 1);
            for (size_t x = 0; x < row.size(); ++x) row[x] = Color32{src[x].r, mask[x].g, 0, 255};
        };
    }}});
    auto material = std::make_shared<gfx::Material>(shader);
    auto mask = std::make_shared<gfx::Texture2D>(8, 8, Color32{0, 0, 0, 255});
    material->SetTexture("_Mask", mask);
    auto* sprite = world.CreateGameObject("Sprite")->AddComponent<SpriteRenderer>();
    sprite->SetSprite(std::make_shared<Sprite>(red, 0.5f));
    sprite->SetMaterial(material);

    EXPECT_EQ(At(50, 50), (Color32{255, 0, 0, 255}));
    const int first = *runs;
    EXPECT_EQ(At(50, 50), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(*runs, first);  // nothing changed: the last output is drawn again

    mask->SetPixels32(std::vector<Color32>(64, Color32{0, 255, 0, 255}));  // a texture it reads
    EXPECT_EQ(At(50, 50), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(*runs, first + 1);
    material->SetFloat("_Anything", 1.0f);  // a property
    At(50, 50);
    EXPECT_EQ(*runs, first + 2);
    material->SetFloat("_Anything", 1.0f);  // the value it already has
    material->SetTexture("_Mask", mask);
    At(50, 50);
    EXPECT_EQ(*runs, first + 2);

    // A render texture among the inputs: again after its rows were written
    // (a brush writes them in place), not on every drawn frame.
    auto live = std::make_shared<gfx::RenderTexture>(8, 8);
    live->Create();
    material->SetTexture("_Mask", live);
    At(50, 50);
    At(50, 50);
    EXPECT_EQ(*runs, first + 3);
    for (int y = 0; y < 8; ++y) std::fill_n(live->Row(y), 8, Color32{0, 128, 0, 255});
    EXPECT_EQ(At(50, 50), (Color32{255, 128, 0, 255}));
    EXPECT_EQ(*runs, first + 4);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(MaterialDrawTest, UiTexturesKeepTheirOrientation) {
    // 4 x 4 texels, each a different color: column x, row y (row 0 at the bottom).
    auto tex = std::make_shared<gfx::Texture2D>(4, 4);
    tex->SetFilterMode(gfx::FilterMode::Point);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel32(x, y, Color32{uint8_t(60 * x + 10), uint8_t(60 * y + 10), 0, 255});
    GameObject* canvasGo = world.CreateGameObject("Canvas");
    canvasGo->AddComponent<Canvas>();
    GameObject* go = world.CreateGameObject("Raw");
    go->GetTransform()->SetParent(canvasGo->GetTransform(), false);
    go->AddComponent<RectTransform>()->StretchToParent();
    go->AddComponent<RawImage>()->SetTexture(tex);
    const gfx::Texture2D shot = presenter->Capture();  // 100 x 100: 25 pixels a texel
    // SDL's software rasteriser samples texel floor(u * (width - 1)): the
    // last column and row only show at the very edge. The order must hold.
    auto sameTexel = [&](int px, int py, int tx, int ty) { EXPECT_EQ(shot.GetPixel32(px, py), tex->GetPixel32(tx, ty)) << px << "," << py; };
    sameTexel(5, 95, 0, 3);   // top-left
    sameTexel(60, 95, 1, 3);  // left to right along the top
    sameTexel(95, 95, 2, 3);
    sameTexel(5, 60, 0, 2);   // top to bottom down the left
    sameTexel(5, 5, 0, 1);
}

}  // namespace
}  // namespace engine
