/*
 * Refuses all three operations by throwing NotImplementedException, so callers must not send such
 * a screen through loading or unloading.
 */
#include "game/screens/ScreenReferenceNotLoadable.h"

#include "engine/base/Exceptions.h"

namespace game::screens {

bool ScreenReferenceNotLoadable::IsLoaded() const { throw engine::NotImplementedException(); }

void ScreenReferenceNotLoadable::Load(std::function<void()>) { throw engine::NotImplementedException(); }

void ScreenReferenceNotLoadable::Unload() { throw engine::NotImplementedException(); }

}  // namespace game::screens
