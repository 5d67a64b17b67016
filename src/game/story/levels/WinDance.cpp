/*
 * Loads a win dance from JSON and makes its choices: which animation plays, whether it is flipped
 * and which screen follows. Load fills the fields through the names given in Reflect. The random
 * choices draw from the caller's generator and store nothing, so asking twice can give two
 * answers.
 */
#include "game/story/levels/WinDance.h"

#include "engine/core/Content.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/json/JsonRead.h"
#include "engine/reflect/Reflect.h"
#include "game/story/levels/ReviveActor.h"

// No field of WinDance has this type; the table gives the actors their text names for other data.
ENGINE_REGISTER_ENUM(game::story::ReviveActor, {{"Tovik", game::story::ReviveActor::Tovik}, {"CaveGirl", game::story::ReviveActor::CaveGirl}})
ENGINE_REGISTER_ENUM(game::story::DestinationScreen,
                     {{"StartScreen", game::story::DestinationScreen::StartScreen}, {"AlbumScreen", game::story::DestinationScreen::AlbumScreen}})
ENGINE_REGISTER_STRUCT(game::story::WinDance, "WinDance")

namespace game::story {

void WinDance::Reflect(engine::TypeBuilder<WinDance>& t) {
    t.Field("m_skeleton", &WinDance::m_skeleton)
        .Field("m_skin", &WinDance::m_skin)
        .Field("m_animations", &WinDance::m_animations)
        .Field("m_hideHeader", &WinDance::m_hideHeader)
        .Field("m_customHeaderText", &WinDance::m_customHeaderText)
        .Field("m_headerText", &WinDance::m_headerText)
        .Field("m_flipPercent", &WinDance::m_flipPercent)
        .Field("m_exitDestination", &WinDance::m_exitDestination);
}

const std::string& WinDance::GetAnimation(engine::RandomGenerator& random) const {
    if (m_animations.empty()) throw engine::InvalidOperationException("The win dance has no animations");
    // Relies on Range leaving out its upper bound: two animations give Range(0, 2), so index 0 or
    // 1. The result refers into m_animations and is valid only while that list is unchanged.
    return m_animations[static_cast<size_t>(random.Range(0, static_cast<int>(m_animations.size())))];
}

bool WinDance::Flipped(engine::RandomGenerator& random) const {
    float v = random.Value();
    if (v >= 1.0f) v = 0.0f;  // Value() includes 1; keep the draw in [0, 1)
    // The strict comparison makes the ends exact: 0 never flips, even on a draw of 0, and 1 always
    // does. At 0.25 a draw of 0.2 flips and 0.25 does not.
    return v < m_flipPercent;
}

DestinationScreen WinDance::ExitDestination(progress::AlbumUnlock albumUnlock) const {
    switch (m_exitDestination) {
        case DestinationScreen::StartScreen: return DestinationScreen::StartScreen;
        case DestinationScreen::AlbumScreen:
            return albumUnlock == progress::AlbumUnlock::ByGameCompletion ? DestinationScreen::AlbumScreen : DestinationScreen::StartScreen;
    }
    throw engine::ArgumentOutOfRangeException("m_exitDestination", std::to_string(static_cast<int32_t>(m_exitDestination)));
}

std::shared_ptr<WinDance> WinDance::Load(std::string_view key) {
    // The content key labels both the parsing and the field reading, so errors from either step
    // can point to the same file.
    std::string label(key);
    // Checked parsing: bounded nesting (reading a deeply nested value recursed
    // until the stack ran out) and numbers beyond a double's range are content errors.
    engine::Json json = engine::JsonRead::ParseFile(engine::Content::Resolve(key), label);
    auto dance = std::make_shared<WinDance>();
    engine::ReadValue(*dance, json, engine::ReadContext(label));
    return dance;
}

}  // namespace game::story
