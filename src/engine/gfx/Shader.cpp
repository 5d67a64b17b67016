/*
 * Holds a fixed, checked list of passes, adapts per-pixel functions to the row interface, and
 * hands out process-wide ids for property names.
 */
#include "engine/gfx/Shader.h"

#include "engine/base/Exceptions.h"
#include "engine/gfx/KernelContext.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace engine::gfx {

Shader::Shader(std::string name, std::vector<ShaderPass> passes) : name_(std::move(name)), passes_(std::move(passes)) {
    // An empty std::function is refused here, so that it does not throw later in the middle of a
    // draw.
    for (const auto& p : passes_)
        if (!p.bind) throw ArgumentException("Shader '" + name_ + "': pass '" + p.name + "' has no code");
}

std::shared_ptr<const Shader> Shader::Create(std::string name, std::vector<ShaderPass> passes) {
    return std::make_shared<const Shader>(std::move(name), std::move(passes));
}

const ShaderPass& Shader::Pass(int index) const {
    if (index < 0 || index >= PassCount()) throw ArgumentOutOfRangeException("index", std::to_string(index));
    return passes_[size_t(index)];
}

ShaderPass Shader::PixelPass(std::string name, PixelFunction function) {
    return {std::move(name), [function = std::move(function)](const KernelContext& ctx) -> RowFunction {
                // Both captures are references: the row function must not outlive the context or
                // the pass whose binder made it.
                return [&ctx, &function](int y, std::span<Color32> row) {
                    for (size_t x = 0; x < row.size(); ++x) row[x] = function(ctx, int(x), y, row[x]);
                };
            }};
}

int Shader::PropertyToID(std::string_view name) {
    // Interned for the whole process; ids never change once handed out.
    static std::mutex mutex;
    static std::unordered_map<std::string, int> ids;
    std::lock_guard lock(mutex);
    auto it = ids.find(std::string(name));
    if (it != ids.end()) return it->second;
    // The count before insertion is the new id: 0 for the first name, 1 for the second. Ids stay
    // unique because nothing is ever erased.
    const int id = int(ids.size());
    ids.emplace(std::string(name), id);
    return id;
}

}  // namespace engine::gfx
