#pragma once
// The music of the game: changes the playing clip with a cross-fade.
#include "engine/core/AssetKey.h"

namespace game::story {

class IMusicPlayer {
public:
    virtual ~IMusicPlayer() = default;
    virtual void ChangeMusic(engine::AssetKey music, float fadeOut, float fadeIn) = 0;
};

}  // namespace game::story
