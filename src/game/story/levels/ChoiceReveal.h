#pragma once
// A notification the choice scenario dispatches when an outcome is revealed;
// reveals of an older attempt (before a revive) are dropped.
#include <cstdint>
#include <string>

namespace game::story {

class ChoiceReveal {
public:
    explicit ChoiceReveal(int32_t attemptIndex) : attemptIndex_(attemptIndex) {}
    int32_t AttemptIndex() const { return attemptIndex_; }
    float StayTime() const { return 1.0f; }
    std::string Identifier() const { return "Choice Reveal Marker"; }

private:
    int32_t attemptIndex_;
};

}  // namespace game::story
