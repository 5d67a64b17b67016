#pragma once
// A draw target. Its pixels exist between Create (implicit on the first draw)
// and Release; the object itself stays valid and can be created again.
#include "engine/gfx/Texture.h"

namespace engine::gfx {

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, GraphicsFormat format = GraphicsFormat::R8G8B8A8_UNorm);
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    // Allocates the pixels, cleared to transparent black. Does nothing when created.
    void Create();
    void Release();
    bool IsCreated() const { return created_; }

    // The target that Texture2D::ReadPixels reads from (none by default).
    static RenderTexture* Active();
    static void SetActive(RenderTexture* target);

private:
    bool created_ = false;
};

}  // namespace engine::gfx
