#pragma once
// A punch: the value swings away from where it is in the direction of `punch`
// and back, `vibrato` swings in all, dying out linearly, and ends exactly at the
// start value. `elasticity` (0..1) is how far a swing goes past the start to the
// opposite side: 1 as far as the punch, 0 not at all. The default ease is
// linear: the swings are the shape.
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/tween/Tweener.h"

namespace engine {

class PunchTweener final : public Tweener {
public:
    PunchTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration,
                 int vibrato = 10, float elasticity = 1.0f);

    // The offset from the start, as a fraction of the punch, at progress u (0..1).
    static float Shape(float u, int vibrato, float elasticity);

protected:
    void Startup() override;
    void Apply(double local, int64_t loop) override;
    void Rewind() override;
    const char* Kind() const override { return "Punch"; }

private:
    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    Vector3 punch_;
    Vector3 start_{};
    int vibrato_;
    float elasticity_;
};

}  // namespace engine
