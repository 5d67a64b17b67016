/*
 * Reads an effect source's current values into one Effect for summing.
 */
#include "game/camera/Effect.h"

#include "game/camera/IEffectSource.h"

namespace game::camera {

Effect Effect::From(const IEffectSource& source) { return {source.Offset(), source.Zoom(), source.Rotation()}; }

}  // namespace game::camera
