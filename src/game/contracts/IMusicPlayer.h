#pragma once
// Changes the background music with a fade out and a fade in. The music
// marker of a story level and the album list ask for it; the music player of
// the main scene implements it. An empty key means the default music.
#include "engine/core/AssetKey.h"

namespace game::story {

class IMusicPlayer {
public:
    virtual ~IMusicPlayer() = default;
    // Nothing happens when `music` is the clip already playing.
    virtual void ChangeMusic(const engine::AssetKey& music, float fadeOut, float fadeIn) = 0;
};

}  // namespace game::story
