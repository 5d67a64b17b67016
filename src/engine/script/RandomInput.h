#pragma once
// Seeded random input for long unattended play (the "monkey" script command):
// each call picks the next action from what is on screen now. The same seed
// and the same screens give the same actions, so a failing soak replays.
//
// Actions, by the chances in Options: press back (Escape), tap a random point
// or drag between two (canvas play: painting, panning), otherwise tap the
// centre of a random visible interactable target (never one whose path ends
// with one of `spare`, such as a button that leaves what is being played);
// with no such target, a random point. Each action is followed by a random
// pause in frames.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/script/ScriptTarget.h"

namespace engine {

class RandomInput {
public:
    struct Options {
        double back = 0.03;    // chance of a back press
        double point = 0.25;   // chance of a tap at a random point
        double drag = 0.07;    // chance of a drag between two random points
        int minFrames = 2;     // pause after an action, in frames (inclusive)
        int maxFrames = 24;
        std::vector<std::string> spare{};  // path endings never tapped
    };

    struct Action {
        enum class Kind { TapTarget, TapPoint, Drag, Back };
        Kind kind = Kind::TapPoint;
        Vector2 from;        // screen pixels, (0,0) top left; the tap point
        Vector2 to;          // drags only
        std::string target;  // TapTarget: the target's path
        int pauseFrames = 0;
        int tappable = 0;    // how many interactable targets were on screen (spared ones too)
    };

    RandomInput(uint32_t seed, Options options);

    // `targets` as ScriptRunner::Targets() gives them; `screen` in pixels.
    Action Next(const std::vector<ScriptTarget>& targets, Vector2 screen);

    static const char* KindName(Action::Kind kind);

private:
    Vector2 RandomPoint(Vector2 screen);

    Options options_;
    std::mt19937 engine_;
};

}  // namespace engine
