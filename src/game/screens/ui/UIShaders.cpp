/*
 * Builds two row-based pixel kernels for UI materials and looks shaders up by name. Each kernel
 * reads its material value once, then returns a function that fills one output row from the same
 * row of the source. The shaders are function-local statics, created on first use and shared by
 * later callers.
 */
#include "game/screens/ui/UIShaders.h"

#include "engine/gfx/BuiltinShaders.h"
#include "engine/gfx/KernelContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"

namespace game::screens {

using engine::gfx::Color32;
using engine::gfx::KernelContext;
using engine::gfx::RowFunction;

const std::shared_ptr<const engine::gfx::Shader>& UIShaders::TransitionMask() {
    static const auto shader = engine::gfx::Shader::Create(
        "UI/TransitionMask", {{"Mask", [](const KernelContext& ctx) -> RowFunction {
                                   const float threshold = ctx.GetMaterial().GetFloat("_MaskValue");
                                   // ctx is captured by reference, so the row function must not
                                   // outlive the context it was made for.
                                   return [&ctx, threshold](int y, std::span<Color32> row) {
                                       const Color32* src = ctx.SourceRow(y);
                                       // The comparison is strict: at a threshold of 0.5 a red of
                                       // 128 (0.502) stays and 127 (0.498) is cleared, and at 1
                                       // even 255 is cleared. A cleared pixel loses its colour as
                                       // well as its alpha.
                                       for (size_t x = 0; x < row.size(); ++x)
                                           row[x] = float(src[x].r) / 255.0f > threshold ? src[x] : Color32(0, 0, 0, 0);
                                   };
                               }}});
    return shader;
}

const std::shared_ptr<const engine::gfx::Shader>& UIShaders::Tint() {
    static const auto shader = engine::gfx::Shader::Create(
        "UI/Tint", {{"Tint", [](const KernelContext& ctx) -> RowFunction {
                         const Color32 tint = Color32::FromColor(ctx.GetMaterial().GetColor("_Color"));
                         return [&ctx, tint](int y, std::span<Color32> row) {
                             const Color32* src = ctx.SourceRow(y);
                             // Multiplies two channels as fractions of 255; adding 127 rounds to
                             // nearest instead of down. A tint of 255 leaves a channel unchanged,
                             // and 128 by 128 gives (16384 + 127) / 255 = 64.
                             auto mul = [](uint8_t a, uint8_t b) { return uint8_t((unsigned(a) * unsigned(b) + 127) / 255); };
                             for (size_t x = 0; x < row.size(); ++x)
                                 row[x] = {mul(src[x].r, tint.r), mul(src[x].g, tint.g), mul(src[x].b, tint.b), mul(src[x].a, tint.a)};
                         };
                     }}});
    return shader;
}

std::shared_ptr<const engine::gfx::Shader> UIShaders::Find(std::string_view name) {
    // Taking the references creates both local shaders if they do not exist yet, whichever name is
    // asked for. The match is exact, including case.
    for (const auto* shader : {&TransitionMask(), &Tint(), &engine::gfx::BuiltinShaders::Copy(), &engine::gfx::BuiltinShaders::AlphaBlend(),
                               &engine::gfx::BuiltinShaders::Fill()})
        if ((*shader)->Name() == name) return *shader;
    return nullptr;
}

}  // namespace game::screens
