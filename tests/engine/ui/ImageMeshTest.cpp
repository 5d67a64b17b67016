// Image meshes: how much of the rect each image type covers, and where sliced borders go.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/Sprite.h"
#include "UiFixture.h"

namespace engine::testing_ui {
namespace {

class ImageMeshTest : public UiFixture {
protected:
    // Builds the image's mesh on its own, without drawing a frame. The identity matrix leaves the
    // vertices in the image's local space, where a 200 px wide image runs from x -100 to 100.
    DrawList Mesh(Image* image) {
        DrawList list;
        image->Populate(UIMeshContext(Matrix4x4::Identity(), 1.0f, 1.0f), list);
        return list;
    }
    // Adds up the triangle areas, each half the absolute cross product of two edges. Because of
    // the absolute value, winding does not matter, and overlapping or folded triangles raise the
    // sum instead of canceling out.
    static float Area(const DrawList& list) {
        double sum = 0;
        for (const auto& cmd : list.Commands())
            for (size_t t = 0; t + 2 < cmd.indices.size(); t += 3) {
                const Vector2 a = cmd.vertices[cmd.indices[t]].position, b = cmd.vertices[cmd.indices[t + 1]].position,
                              c = cmd.vertices[cmd.indices[t + 2]].position;
                sum += std::fabs(double((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x))) * 0.5;
            }
        return float(sum);
    }
};

TEST_F(ImageMeshTest, FilledImagesCoverTheirFillAmountOfTheRect) {
    Image* image = ImageAt("Fill", {0, 0}, {200, 100});
    image->m_type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        float amount;
        bool clockwise;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0.65f, true}, {Image::FillMethod::Vertical, 0.4f, true},
        {Image::FillMethod::Radial360, 0.125f, true}, {Image::FillMethod::Radial360, 0.25f, false},
        {Image::FillMethod::Radial360, 0.6f, true},   {Image::FillMethod::Radial360, 0.999f, true},
        {Image::FillMethod::Radial360, 0.0f, true},   {Image::FillMethod::Radial360, 1.0f, true},
    };
    for (const Case& c : cases) {
        image->m_fillMethod = c.method;
        image->m_fillAmount = c.amount;
        image->m_fillClockwise = c.clockwise;
        // A radial amount is a share of the angle, not of the area. At 0.125 the triangle covers
        // 1250, while an eighth of the rect would be 2500.
        const float expected = c.method == Image::FillMethod::Radial360 && c.amount == 0.125f
                                   ? 0.5f * 50.0f * 50.0f                 // 45 degrees: a triangle to (50, 50) on the top edge
                                   : 200.0f * 100.0f * c.amount;          // quarters and halves of a pie are exact
        // Amounts whose area is known exactly are compared directly, and the rest get only a lower
        // bound. For example 0.6 is 216 degrees: half the rect, 10000, plus a 36 degree triangle
        // of about 908. That is less than 12000 but above the bound of 9000.
        if (c.method != Image::FillMethod::Radial360 || c.amount == 0.125f || c.amount == 0.25f || c.amount == 0.0f ||
            c.amount == 1.0f)
            EXPECT_NEAR(Area(Mesh(image)), expected, 1.0f) << int(c.method) << " " << c.amount;
        else
            EXPECT_GT(Area(Mesh(image)), 200.0f * 100.0f * (c.amount - 0.15f)) << c.amount;
    }
    // A clockwise quarter lies right of the center line, a counter-clockwise one left of it.
    image->m_fillMethod = Image::FillMethod::Radial360;
    image->m_fillAmount = 0.25f;
    for (bool clockwise : {true, false}) {
        // Both quarters share the vertices on the center line at x = 0, so the checks below allow
        // a small tolerance on either side.
        image->m_fillClockwise = clockwise;
        const DrawList mesh = Mesh(image);
        for (const Vertex& v : mesh.Commands().at(0).vertices)
            EXPECT_TRUE(clockwise ? v.position.x >= -1e-3f : v.position.x <= 1e-3f);
    }
}

TEST_F(ImageMeshTest, SlicedBordersKeepTheirSizeAndTheMiddleStretches) {
    auto texture = std::make_shared<gfx::Texture2D>(64, 64, gfx::Color32{255, 255, 255, 255});
    Image* image = ImageAt("Panel", {0, 0}, {300, 100});
    image->SetSprite(std::make_shared<Sprite>(texture));
    image->m_type = Image::Type::Sliced;
    image->m_border = {16, 16, 16, 16};
    const DrawList list = Mesh(image);
    // Stops the test here if there is no command, because the checks below index the first one.
    ASSERT_EQ(list.Commands().size(), 1u);
    // Three by three cells, each with two triangles of three indices.
    EXPECT_EQ(list.Commands()[0].indices.size(), 9u * 6u);
    // Vertex positions on x: the edges and 16 in from them; uvs at 0, 0.25, 0.75, 1.
    std::set<float> xs, us;
    // The sets drop repeated coordinates, leaving one value for each grid line. The border of 16
    // on a 64 px texture gives u = 16 / 64 = 0.25, and 0.75 on the other side.
    for (const Vertex& v : list.Commands()[0].vertices) {
        xs.insert(v.position.x);
        us.insert(v.uv.x);
    }
    EXPECT_EQ(xs, (std::set<float>{-150, -134, 134, 150}));
    EXPECT_EQ(us, (std::set<float>{0, 0.25f, 0.75f, 1}));
    EXPECT_NEAR(Area(list), 300.0f * 100.0f, 0.5f);

    // Too small for its borders: they shrink together, nothing folds over.
    image->GetRectTransform()->SetSizeDelta({20, 20});
    // Two borders of 16 need 32 px and only 20 are there. Cells that folded over would add to the
    // area and push it past 20 * 20 = 400.
    EXPECT_NEAR(Area(Mesh(image)), 400.0f, 0.5f);
}

}  // namespace
}  // namespace engine::testing_ui
