/*
 * Holds the music key and the two fade lengths, 0.25 each unless the timeline data sets others;
 * the marker only carries these values, and MusicScenario acts on them.
 */
#pragma once
// Changes the music with a cross-fade.
#include "engine/core/AssetKey.h"
#include "engine/timeline/Marker.h"

namespace game::story {

struct MusicMarker : engine::Marker {
    // --- timeline data ---
    engine::AssetKey m_music;
    float m_fadeOut = 0.25f;
    float m_fadeIn = 0.25f;
    // ---------------------
    const engine::AssetKey& Music() const { return m_music; }
    float FadeOut() const { return m_fadeOut; }
    float FadeIn() const { return m_fadeIn; }
    std::string Identifier() const override { return "Music Marker"; }
    static void Reflect(engine::TypeBuilder<MusicMarker>& t);
};

}  // namespace game::story
