#include "engine/ui/RawImage.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(engine::RawImage, "RawImage")

namespace engine {

void RawImage::Reflect(TypeBuilder<RawImage>& t) {
    ReflectGraphic(t);
    t.Field("m_uvRect", &RawImage::m_uvRect);
}

void RawImage::Populate(const UIMeshContext& context, DrawList& list) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Color color = DrawColor(context.Alpha());
    if (color.a <= 0.0f) return;
    const Rect r = rt->GetRect();
    const Rect uv = m_uvRect;
    DrawCommand& cmd = list.Begin(texture_, GetMaterial());
    const Vector2 corners[4] = {context.ToPixels({r.x, r.y + r.height}), context.ToPixels({r.x + r.width, r.y + r.height}),
                                context.ToPixels({r.x + r.width, r.y}), context.ToPixels({r.x, r.y})};
    const Vector2 uvs[4] = {{uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}, {uv.x, uv.y}};
    cmd.AddQuad(corners, uvs, color);
}

}  // namespace engine
