/*
 * Allocates and frees a draw target's pixels on demand, and keeps one process-wide, non-owning
 * pointer to the target that reads are taken from.
 */
#include "engine/gfx/RenderTexture.h"

#include "engine/base/Exceptions.h"
#include "engine/base/StaticState.h"

#include <string>

namespace engine::gfx {

namespace {
RenderTexture* activeTarget = nullptr;
const bool activeReset = StaticState::OnReset([] { activeTarget = nullptr; });
}  // namespace

RenderTexture::RenderTexture(int width, int height, GraphicsFormat format) : Texture(width, height) {
    if (!SystemInfo::IsFormatSupported(format, FormatUsage::Render))
        throw ArgumentException(std::string("RenderTexture: unsupported format ") + std::string(ToString(format)));
}

RenderTexture::~RenderTexture() {
    // Without this, Active() would hand out a pointer to a destroyed object.
    if (activeTarget == this) activeTarget = nullptr;
}

void RenderTexture::Create() {
    // A second Allocate would wipe what has been drawn so far.
    if (created_) return;
    Allocate();
    created_ = true;
}

void RenderTexture::Release() {
    Free();
    created_ = false;
}

RenderTexture* RenderTexture::Active() { return activeTarget; }
void RenderTexture::SetActive(RenderTexture* target) { activeTarget = target; }

}  // namespace engine::gfx
