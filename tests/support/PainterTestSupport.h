/*
 * Gives each test its own world, page and painter, since GoogleTest constructs the fixture anew
 * every time. NewCanvas joins the page to the painter, while Fill and CountEqual write and measure
 * a texture's pixels.
 */
#pragma once
// A world (for game time), the tiny fixture page and a painter on the game's kernels.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/gfx/RenderTexture.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/Painter.h"
#include "support/TinyPage.h"

namespace testing_support {

class PainterTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the painter goes before the page and the world.
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    std::shared_ptr<const game::coloring::PageData> page = LoadTinyPage();
    game::coloring::Painter painter{game::coloring::PainterShaders::Default()};

    std::shared_ptr<game::coloring::Canvas> NewCanvas(game::coloring::CanvasLayers layers = game::coloring::CanvasLayers::PlaySetup) {
        return painter.CreateCanvas({page, layers});
    }
    static void Fill(engine::gfx::Texture& t, Color32 c) {
        for (auto& p : t.Pixels()) p = c;
    }
    static int CountEqual(const engine::gfx::Texture& t, Color32 c) {
        int n = 0;
        for (auto p : t.Pixels()) n += p == c ? 1 : 0;
        return n;
    }
};

}  // namespace testing_support
