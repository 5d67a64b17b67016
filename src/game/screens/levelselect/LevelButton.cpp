/*
 * Draws one level-select button from a model and a style, and passes clicks on with that model.
 * Inflate stores both and Refresh redraws from them, so the same button can show another level by
 * being inflated again. Awake finds the Button on the same object and hooks its click, and Refresh
 * later uses that pointer to set whether it can be pressed. Stars need the consent of both model
 * and style, and that one answer also picks the background, text size and text offsets.
 */
#include "game/screens/levelselect/LevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_STRUCT(game::screens::LevelButtonStyle, "LevelButtonStyle")
ENGINE_REGISTER_STRUCT(game::screens::LevelSelectConfig, "LevelSelectConfig")

namespace game::screens {

namespace {
// An empty key gives a null sprite without a load, so a star with no art in the style has its
// sprite cleared.
std::shared_ptr<const engine::Sprite> Picture(const engine::AssetKey& key) {
    return key.Empty() ? nullptr : engine::Sprite::Load(key);
}
}  // namespace

void LevelButtonStyle::Reflect(engine::TypeBuilder<LevelButtonStyle>& t) {
    t.Field("m_image", &LevelButtonStyle::m_image)
        .Field("m_pressedImage", &LevelButtonStyle::m_pressedImage)
        .Field("m_unlockedStar", &LevelButtonStyle::m_unlockedStar)
        .Field("m_lockedStar", &LevelButtonStyle::m_lockedStar)
        .Field("m_starGroupImage", &LevelButtonStyle::m_starGroupImage)
        .Field("m_starGroupPressedImage", &LevelButtonStyle::m_starGroupPressedImage)
        .Field("m_customizationBadge", &LevelButtonStyle::m_customizationBadge)
        .Field("m_textSizeWithStars", &LevelButtonStyle::m_textSizeWithStars)
        .Field("m_textSizeWithoutStars", &LevelButtonStyle::m_textSizeWithoutStars)
        .Field("m_clickableWhenLocked", &LevelButtonStyle::m_clickableWhenLocked)
        .Field("m_showStars", &LevelButtonStyle::m_showStars);
}

void LevelSelectConfig::Reflect(engine::TypeBuilder<LevelSelectConfig>& t) {
    t.Field("m_regularButtonStyle", &LevelSelectConfig::m_regularButtonStyle)
        .Field("m_activeButtonStyle", &LevelSelectConfig::m_activeButtonStyle)
        .Field("m_lockedButtonStyle", &LevelSelectConfig::m_lockedButtonStyle)
        .Field("m_comingSoonStyle", &LevelSelectConfig::m_comingSoonStyle);
}

void LevelButton::Reflect(engine::TypeBuilder<LevelButton>& t) {
    t.Field("m_text", &LevelButton::m_text)
        .Field("m_stars", &LevelButton::m_stars)
        .Field("m_starsGroup", &LevelButton::m_starsGroup)
        .Field("m_customizationBadge", &LevelButton::m_customizationBadge)
        .Field("m_textOffsetWithoutStarsMin", &LevelButton::m_textOffsetWithoutStarsMin)
        .Field("m_textOffsetWithoutStarsMax", &LevelButton::m_textOffsetWithoutStarsMax)
        .Field("m_textOffsetWithStarsMin", &LevelButton::m_textOffsetWithStarsMin)
        .Field("m_textOffsetWithStarsMax", &LevelButton::m_textOffsetWithStarsMax);
}

void LevelButton::Awake() {
    button = GetComponent<engine::Button>();
    // Kept in a member because the handler captures this: the subscription must not outlive the
    // component.
    if (button) buttonClicked = engine::ScopedSubscription<>(button->OnClick(), [this] { OnClick(); });
}

// Listeners get a reference to the stored model, which the next Inflate overwrites, so they must
// copy what they need for later.
void LevelButton::OnClick() { clicked.Raise(model); }

// Coming-soon levels arrive with isUnlocked false, so their style's m_clickableWhenLocked decides
// whether they respond at all.
bool LevelButton::IsClickable() const { return model.isUnlocked || style.m_clickableWhenLocked; }

void LevelButton::Inflate(const LevelData& newModel, const LevelButtonStyle& newStyle) {
    // Both are copied, since the caller may pass a local that is gone when a click later raises
    // the model.
    model = newModel;
    style = newStyle;
    Refresh();
}

void LevelButton::Refresh() {
    bool starsOn = StarsOn();
    auto* image = GetComponent<engine::Image>();
    const engine::AssetKey& picture = starsOn ? style.m_starGroupImage : style.m_image;
    // An empty key leaves the Image with the sprite it already had.
    if (image && !picture.Empty()) image->SetSprite(Picture(picture));
    if (engine::Text* text = m_text.Get()) {
        text->SetText(std::to_string(model.LevelNumber()));
        text->SetFontSize(starsOn ? style.m_textSizeWithStars : style.m_textSizeWithoutStars);
        if (auto* rect = text->GetComponent<engine::RectTransform>()) {
            rect->SetOffsetMin(starsOn ? m_textOffsetWithStarsMin : m_textOffsetWithoutStarsMin);
            rect->SetOffsetMax(starsOn ? m_textOffsetWithStarsMax : m_textOffsetWithoutStarsMax);
        }
        // Locked and coming-soon buttons hide their number, although the text has been set.
        text->GetGameObject()->SetActive(model.isUnlocked);
    }
    if (engine::Image* badge = m_customizationBadge.Get()) {
        bool shown = model.isCustomization && style.ShowCustomizationBadge();
        if (shown) badge->SetSprite(Picture(style.m_customizationBadge));
        badge->GetGameObject()->SetActive(shown);
    }
    if (engine::GameObject* group = m_starsGroup.Get()) group->SetActive(starsOn);
    if (starsOn) {
        // Stars fill in list order: a count of 2 with three images gives unlocked, unlocked,
        // locked.
        for (size_t i = 0; i < m_stars.size(); ++i)
            if (engine::Image* star = m_stars[i].Get())
                star->SetSprite(Picture(static_cast<int>(i) < model.StarsCount() ? style.m_unlockedStar : style.m_lockedStar));
    }
    if (button) button->SetInteractable(IsClickable());
}

}  // namespace game::screens

ENGINE_REGISTER_COMPONENT(game::screens::LevelButton, "LevelButton")
