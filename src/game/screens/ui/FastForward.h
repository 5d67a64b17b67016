#pragma once
// A hold-to-speed-up control: every Faster() asks for four times the game
// speed, every Slower() takes one request back; the speed returns to normal
// when the last request ends.
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace game::screens {

class FastForward : public engine::Component {
public:
    static constexpr float FastScale = 4.0f;
    void Faster();
    void Slower();
    int Requests() const { return requests; }
    static void Reflect(engine::TypeBuilder<FastForward>& t);

private:
    int requests = 0;
};

}  // namespace game::screens
