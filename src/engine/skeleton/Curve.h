#pragma once
// How a keyed value moves from one key to the next: straight (linear), held
// until the next key (stepped), or along a cubic bezier whose ends are fixed at
// (0, 0) and (1, 1) with control points (cx1, cy1), (cx2, cy2); x is the
// fraction of the time between the keys, y the fraction of the value change.
namespace engine::skeleton {

struct Curve {
    enum class Type { Linear, Stepped, Bezier };

    Type type = Type::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static Curve Linear() { return {}; }
    static Curve Stepped() { return {Type::Stepped}; }
    static Curve Bezier(float x1, float y1, float x2, float y2) { return {Type::Bezier, x1, y1, x2, y2}; }

    // The value fraction at time fraction t (0..1).
    float Evaluate(float t) const;
};

}  // namespace engine::skeleton
