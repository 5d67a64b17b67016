#pragma once
// One animation slot of a canvas (painting or highlighting). It steps the
// brush routine it holds, one step per call, and keeps the slot's material,
// which is made once and reused by every later animation of the slot.
#include <cstdint>
#include <memory>

#include "engine/routine/Routine.h"

namespace engine::gfx {
class Material;
class Shader;
}  // namespace engine::gfx

namespace game::coloring {

class CanvasAnimation {
public:
    static constexpr const char* OverlapError =
        "Started new animation on top of unfinished one. Call IPainter.FinishAnimation() before starting new animation.";

    bool IsFinished() const { return isFinished_; }
    const std::shared_ptr<engine::gfx::Material>& Material() const { return material_; }

    // SetShader, then the material.
    const std::shared_ptr<engine::gfx::Material>& GetMaterial(const std::shared_ptr<const engine::gfx::Shader>& shader);
    // Makes the material on first use; afterwards re-points it only when the shader differs.
    void SetShader(const std::shared_ptr<const engine::gfx::Shader>& shader);

    // Replaces the routine; on an unfinished slot that is a caller error,
    // logged and tolerated. IsFinished changes only at the next step.
    void StartAnimation(engine::Routine routine);
    // One step; false once nothing is left to run.
    bool MoveNext();
    // Brush routines cannot restart.
    void Reset();
    // Drops the routine without running it further (the canvas is going away).
    void Stop();

    // Counts the animations started on (and stops of) this slot.
    uint64_t Generation() const { return generation_; }

    // A routine for the world's per-frame runner: one step per frame until the
    // animation running now is finished or replaced.
    static engine::Routine Run(std::shared_ptr<CanvasAnimation> animation);

private:
    engine::Routine routine_;
    bool isFinished_ = true;
    uint64_t generation_ = 0;
    std::shared_ptr<engine::gfx::Material> material_;
};

}  // namespace game::coloring
