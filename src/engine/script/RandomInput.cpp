/*
 * Turns a seeded random engine into one input action per call. Next makes one roll, sorts the
 * on-screen targets into tappable and spared, lets the roll choose the action, then draws the
 * pause. All draws come from one engine in a fixed order, so adding, dropping or reordering one
 * changes what a seed plays.
 */
#include "engine/script/RandomInput.h"

#include <algorithm>

namespace engine {

RandomInput::RandomInput(uint32_t seed, Options options) : options_(options), engine_(seed) {}

const char* RandomInput::KindName(Action::Kind kind) {
    switch (kind) {
        case Action::Kind::TapTarget: return "tap";
        case Action::Kind::TapPoint: return "tap_at";
        case Action::Kind::Drag: return "drag";
        case Action::Kind::Back: return "back";
    }
    return "?";
}

Vector2 RandomInput::RandomPoint(Vector2 screen) {
    // Inside the screen, never on its last pixel row or column.
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // x is drawn before y, and replays depend on that order. On a screen 100 wide, 0.995 gives
    // 99.5, which is cut to 99.
    const float x = u(engine_), y = u(engine_);
    return {std::min(x * screen.x, screen.x - 1.0f), std::min(y * screen.y, screen.y - 1.0f)};
}

RandomInput::Action RandomInput::Next(const std::vector<ScriptTarget>& targets, Vector2 screen) {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    Action action;
    const double roll = chance(engine_);
    std::vector<const ScriptTarget*> tappable, spared;
    // A plain ending match with no name boundary: "Exit" also spares "A/NoExit".
    auto isSpared = [&](const std::string& path) {
        return std::any_of(options_.spare.begin(), options_.spare.end(), [&](const std::string& end) {
            return path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
        });
    };
    for (const ScriptTarget& t : targets) {
        if (!t.interactable) continue;
        const Vector2 c = t.rect.Center();
        if (c.x >= 0 && c.y >= 0 && c.x < screen.x && c.y < screen.y) (isSpared(t.path) ? spared : tappable).push_back(&t);
    }

    // The chances stack up on one roll: with the defaults, below 0.03 is back, below 0.10 a drag,
    // below 0.35 a random point, and the rest a target.
    if (roll < options_.back) {
        action.kind = Action::Kind::Back;
    } else if (roll < options_.back + options_.drag) {
        action.kind = Action::Kind::Drag;
        action.from = RandomPoint(screen);
        action.to = RandomPoint(screen);
    } else if (roll < options_.back + options_.drag + options_.point || tappable.empty()) {
        action.kind = Action::Kind::TapPoint;
        action.from = RandomPoint(screen);
    } else {
        std::uniform_int_distribution<size_t> pick(0, tappable.size() - 1);
        const ScriptTarget& t = *tappable[pick(engine_)];
        action.kind = Action::Kind::TapTarget;
        action.from = t.rect.Center();
        action.target = t.path;
    }
    // Spared targets are never tapped, but a screen showing one is not one with nothing to tap.
    action.tappable = int(tappable.size() + spared.size());
    // The distribution needs an upper bound no lower than its lower one, so a smaller maxFrames
    // counts as minFrames.
    std::uniform_int_distribution<int> pause(options_.minFrames, std::max(options_.minFrames, options_.maxFrames));
    action.pauseFrames = pause(engine_);
    return action;
}

}  // namespace engine
