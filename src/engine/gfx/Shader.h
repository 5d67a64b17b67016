#pragma once
// A shader is a named list of passes; each pass is C++ code run over every
// row of the target. A pass "binds" once per draw (reading the material's
// properties into locals) and returns the row function that does the work, so
// nothing is looked up per pixel.
#include "engine/gfx/Color32.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::gfx {

class KernelContext;

// Transforms target row `y` in place: `row` holds the current target pixels.
using RowFunction = std::function<void(int y, std::span<Color32> row)>;
using PassBinder = std::function<RowFunction(const KernelContext& context)>;
// One output pixel from the current target pixel `dst`.
using PixelFunction = std::function<Color32(const KernelContext& context, int x, int y, Color32 dst)>;

struct ShaderPass {
    std::string name;
    PassBinder bind;
};

class Shader {
public:
    Shader(std::string name, std::vector<ShaderPass> passes);
    static std::shared_ptr<const Shader> Create(std::string name, std::vector<ShaderPass> passes);

    const std::string& Name() const { return name_; }
    int PassCount() const { return int(passes_.size()); }
    const ShaderPass& Pass(int index) const;

    // A pass from a per-pixel function: simple to write, slower than a row pass.
    static ShaderPass PixelPass(std::string name, PixelFunction function);

    // Stable integer id of a property name, the same for every material.
    static int PropertyToID(std::string_view name);

private:
    std::string name_;
    std::vector<ShaderPass> passes_;
};

}  // namespace engine::gfx
