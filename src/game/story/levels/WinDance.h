#pragma once
// One win dance (a configuration asset, content/dances/*.json): which skeleton
// dances, in which skin, which animations it may pick, and where Next leads.
//   { "m_skeleton": "skeletons/tovik.json", "m_skin": "skins/tovik.json",
//     "m_animations": ["dance_a", "dance_b"], "m_hideHeader": false,
//     "m_customHeaderText": false, "m_headerText": "", "m_flipPercent": 0.5,
//     "m_exitDestination": "StartScreen" }
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetKey.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/AlbumUnlock.h"

namespace engine {
class RandomGenerator;
}

namespace game::story {

enum class DestinationScreen : int32_t { StartScreen = 0, AlbumScreen = 1 };

struct WinDance {
    // --- asset data ---
    engine::AssetKey m_skeleton;
    engine::AssetKey m_skin;  // a skin storage asset
    std::vector<std::string> m_animations;
    bool m_hideHeader = false;
    bool m_customHeaderText = false;
    std::string m_headerText;
    float m_flipPercent = 0.0f;
    DestinationScreen m_exitDestination = DestinationScreen::StartScreen;
    // ------------------

    const engine::AssetKey& Skeleton() const { return m_skeleton; }
    const engine::AssetKey& Skin() const { return m_skin; }
    const std::vector<std::string>& Animations() const { return m_animations; }
    bool HideHeader() const { return m_hideHeader; }
    bool CustomHeaderText() const { return m_customHeaderText; }
    const std::string& HeaderText() const { return m_headerText; }

    // A uniformly random element of m_animations; InvalidOperationException when there is none.
    const std::string& GetAnimation(engine::RandomGenerator& random) const;
    // True when a uniform value in [0, 1) is below m_flipPercent.
    bool Flipped(engine::RandomGenerator& random) const;
    // AlbumScreen only when the album unlocks by game completion; StartScreen otherwise.
    // A stored value that is neither is an ArgumentOutOfRangeException.
    DestinationScreen ExitDestination(progress::AlbumUnlock albumUnlock) const;

    // Reads a dance file by content key; ContentException naming the file on bad data.
    static std::shared_ptr<WinDance> Load(std::string_view key);

    static void Reflect(engine::TypeBuilder<WinDance>& t);
};

}  // namespace game::story
