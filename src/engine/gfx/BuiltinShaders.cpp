/*
 * Builds three one-pass shaders on first request and hands out references to function-local
 * statics, so one copy of each is shared and its construction is thread-safe. A pass is a bind
 * function: a draw calls it once with its KernelContext, and the row function it returns then runs
 * for the rows, possibly on several threads.
 */
#include "engine/gfx/BuiltinShaders.h"

#include "engine/gfx/KernelContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RowBlend.h"
#include "engine/gfx/Shader.h"

#include <algorithm>


namespace engine::gfx {

const std::shared_ptr<const Shader>& BuiltinShaders::Fill() {
    static const auto shader = Shader::Create(
        "Engine/Fill", {{"Fill", [](const KernelContext& ctx) -> RowFunction {
                             const Color32 color = Color32::FromColor(ctx.GetMaterial().GetColor(Shader::PropertyToID("_Color")));
                             // The color is captured by value, so the material lookup and the
                             // rounding to bytes happen once per draw, not per row.
                             return [color](int, std::span<Color32> row) { std::fill(row.begin(), row.end(), color); };
                         }}});
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::AlphaBlend() {
    static const auto shader = Shader::Create(
        "Engine/AlphaBlend", {{"Over", [](const KernelContext& ctx) -> RowFunction {
                                   // Holds the context by reference, so this row function must not
                                   // outlive the draw that bound it.
                                   return [&ctx](int y, std::span<Color32> row) { BlendRowOver(ctx.SourceRow(y), row.data(), row.size()); };
                               }}});
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::Copy() {
    static const auto shader = Shader::Create(
        "Engine/Copy", {{"Copy", [](const KernelContext& ctx) -> RowFunction {
                             return [&ctx](int y, std::span<Color32> row) {
                                 const Color32* src = ctx.SourceRow(y);
                                 std::copy(src, src + row.size(), row.begin());
                             };
                         }}});
    return shader;
}

}  // namespace engine::gfx
