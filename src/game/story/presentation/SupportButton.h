#pragma once
// Decorates a button so that a click opens the publisher's support page.
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/Button.h"

namespace game::story {

class SupportButton : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SupportButton>& t);

protected:
    void Awake() override;

private:
    engine::Button* _button = nullptr;
};

}  // namespace game::story
