#pragma once
// One numbered button of the level select: shows its level's number, stars
// and badge in the style it is given, and raises Clicked with its model.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/screens/levelselect/LevelButtonStyle.h"
#include "game/screens/levelselect/LevelData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game::screens {

class LevelButton : public engine::Component {
public:
    // --- scene data ---
    engine::Ref<engine::Text> m_text;
    std::vector<engine::Ref<engine::Image>> m_stars;
    engine::Ref<engine::GameObject> m_starsGroup;
    engine::Ref<engine::Image> m_customizationBadge;
    engine::Vector2 m_textOffsetWithoutStarsMin;
    engine::Vector2 m_textOffsetWithoutStarsMax;
    engine::Vector2 m_textOffsetWithStarsMin;
    engine::Vector2 m_textOffsetWithStarsMax;
    // ------------------

    static void Reflect(engine::TypeBuilder<LevelButton>& t);

    engine::Event<const LevelData&>& Clicked() { return clicked; }
    void Inflate(const LevelData& newModel, const LevelButtonStyle& newStyle);
    const LevelData& Model() const { return model; }
    bool StarsOn() const { return model.showStars && style.m_showStars; }
    bool IsClickable() const;

protected:
    void Awake() override;

private:
    void Refresh();
    void OnClick();

    engine::Button* button = nullptr;
    engine::ScopedSubscription<> buttonClicked;
    engine::Event<const LevelData&> clicked;
    LevelData model;
    LevelButtonStyle style;
};

}  // namespace game::screens
