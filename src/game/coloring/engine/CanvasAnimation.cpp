#include "game/coloring/engine/CanvasAnimation.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/gfx/Material.h"

namespace game::coloring {

const std::shared_ptr<engine::gfx::Material>& CanvasAnimation::GetMaterial(
    const std::shared_ptr<const engine::gfx::Shader>& shader) {
    SetShader(shader);
    return material_;
}

void CanvasAnimation::SetShader(const std::shared_ptr<const engine::gfx::Shader>& shader) {
    if (!material_)
        material_ = std::make_shared<engine::gfx::Material>(shader);
    else if (material_->GetShader() != shader)
        material_->SetShader(shader);
}

void CanvasAnimation::StartAnimation(engine::Routine routine) {
    if (!isFinished_) engine::Log::Error("CanvasAnimation", OverlapError);
    routine_ = std::move(routine);
    ++generation_;
}

bool CanvasAnimation::MoveNext() {
    if (!routine_.Valid()) {
        isFinished_ = true;
        return false;
    }
    const bool running = routine_.MoveNext();
    isFinished_ = !running;
    return running;
}

void CanvasAnimation::Reset() { throw engine::NotImplementedException("Specified method is not supported."); }

void CanvasAnimation::Stop() {
    routine_ = engine::Routine();
    isFinished_ = true;
    ++generation_;
}

engine::Routine CanvasAnimation::Run(std::shared_ptr<CanvasAnimation> animation) {
    // A driver belongs to the animation running when it started: once that one
    // is replaced (finished elsewhere and a new one started, or stopped), the
    // new animation's own driver steps it, and this one must not step it too.
    const uint64_t generation = animation->Generation();
    while (animation->Generation() == generation && animation->MoveNext()) co_await engine::NextFrame{};
}

}  // namespace game::coloring
