/*
 * Hands the key and fades of each music marker to the music player.
 */
#pragma once
// The music changes with the marker's fades.
#include <memory>

#include "game/contracts/IMusicPlayer.h"
#include "game/story/levels/IScenario.h"
#include "game/story/levels/MusicMarker.h"

namespace game::story {

class MusicScenario : public IScenario<MusicMarker> {
public:
    explicit MusicScenario(std::shared_ptr<IMusicPlayer> musicPlayer) : musicPlayer(std::move(musicPlayer)) {}
    void OnNotify(const MusicMarker& marker, EntryPoint&) override {
        // The player is optional: LevelPlayer passes null when the container has none, and the
        // marker then changes nothing.
        if (musicPlayer) musicPlayer->ChangeMusic(marker.Music(), marker.FadeOut(), marker.FadeIn());
    }

private:
    std::shared_ptr<IMusicPlayer> musicPlayer;
};

}  // namespace game::story
