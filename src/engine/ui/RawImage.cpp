#include "engine/ui/RawImage.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(engine::RawImage, "RawImage")

namespace engine {

void RawImage::Reflect(TypeBuilder<RawImage>& t) { t.Field("m_color", &RawImage::m_color); }

}  // namespace engine
