/*
 * Registers the component and binds its clip key to scene data; MusicPlayer falls back on that
 * key.
 */
#include "game/story/presentation/characters/MusicLibrary.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(game::story::MusicLibrary, "MusicLibrary")

namespace game::story {

void MusicLibrary::Reflect(engine::TypeBuilder<MusicLibrary>& t) { t.Field("m_defaultClip", &MusicLibrary::m_defaultClip); }

}  // namespace game::story
