#pragma once
// The two pictures an album button shows; either may be absent.
#include <memory>

#include "engine/gfx/Texture2D.h"

namespace game::album {

struct PreviewData {
    std::shared_ptr<engine::gfx::Texture2D> MainTexture;
    std::shared_ptr<engine::gfx::Texture2D> LineTexture;
};

}  // namespace game::album
