#pragma once
// One of the two tabs under the start button (level select, album): its
// click runs the model's action; SetState restyles it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/menus/TabStyle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game::menus {

class StartScreenTab : public engine::Component {
public:
    // --- scene data ---
    engine::Ref<engine::Button> m_button;
    engine::Ref<engine::Image> m_background;  // the button's picture (normal; pressed while held)
    engine::Ref<engine::Image> m_icon;
    engine::Ref<engine::Text> m_label;

    static void Reflect(engine::TypeBuilder<StartScreenTab>& t);

    void SetState(TabModel newModel, TabStyle newStyle);
    void Show();
    void Hide();
    const TabStyle& Style() const { return style; }

protected:
    void Awake() override;

private:
    TabStyle style;
    TabModel model;
};

}  // namespace game::menus
