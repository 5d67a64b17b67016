#pragma once
// The music a level plays when it names none of its own.
#include "engine/core/AssetKey.h"
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace game::story {

class MusicLibrary : public engine::Component {
public:
    engine::AssetKey m_defaultClip;  // --- scene field

    const engine::AssetKey& DefaultClip() const { return m_defaultClip; }
    static void Reflect(engine::TypeBuilder<MusicLibrary>& t);
};

}  // namespace game::story
