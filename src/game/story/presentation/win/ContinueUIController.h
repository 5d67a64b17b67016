#pragma once
// The continue screen after a won story level: a character dances (a WinDance
// picked by the level's result), a header line, and the level's three stars,
// which fill one after another when new stars were collected. Next closes the
// curtain, moves the loader on, leaves for the start screen or the album, plays
// the after-level interstitial and opens the curtain again.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetKey.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/tween/SequenceHandle.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/IDimScreen.h"
#include "game/contracts/ILevelLoader.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/Request.h"
#include "game/contracts/ScreenReference.h"

namespace engine {
namespace skeleton {
class SkeletonGraphic;
}
class Button;
class GameObject;
class Image;
class RectTransform;

class Text;
}  // namespace engine

namespace game::story {

struct WinDance;

class ContinueUIController : public engine::Component {
public:
    // --- scene data ---
    engine::Ref<engine::RectTransform> m_tovik;
    engine::Ref<engine::skeleton::SkeletonGraphic> m_graphic;
    engine::AssetKey m_defaultDance;  // a win dance file (content/dances)
    engine::Ref<engine::GameObject> m_header;
    engine::Ref<engine::Text> m_headerText;
    std::vector<engine::Ref<engine::Image>> m_stars;  // exactly three
    engine::Ref<engine::GameObject> m_starsGroup;
    engine::Ref<engine::Button> m_nextButton;
    engine::AssetKey m_fullStar;
    engine::AssetKey m_emptyStar;
    std::string m_albumScreen = "screens/album.json";
    // The cross-promotion widget's Show and Hide (its VellPromoManager), wired in the scene.
    engine::Event<> m_showPromo;
    engine::Event<> m_hidePromo;
    // ------------------

    static constexpr const char* NextPlacement = "ad_interstitial_afterLevel";

    static void Reflect(engine::TypeBuilder<ContinueUIController>& t);
    void Inject(engine::Container& container) override;

    void OnRequest(std::shared_ptr<Request> rq);
    void OnNextClicked();
    void BeforeShow();
    void AfterShow();

    // Logs an error naming the problem and keeps the current dance when the
    // dance cannot be shown. `name` names the dance in those lines.
    void SetDance(std::shared_ptr<const WinDance> newDance, const std::string& name);
    void SetStars(int count);
    void AnimateStars(int count);
    const WinDance* Dance() const { return dance.get(); }
    const std::string& CurrentAnimation() const { return currentAnimation; }

protected:
    void Awake() override;

private:
    void SetDanceByKey(const engine::AssetKey& key);
    void ExitScreen(std::function<void()> callback);
    void SetStarSprite(size_t i, const engine::AssetKey& sprite);

    std::shared_ptr<app::ILevelLoader> levelLoader;
    std::shared_ptr<IDimScreen> screenDimmer;  // optional until the dimmer is bound
    std::shared_ptr<IAdsSupplier> adsSupplier;
    std::shared_ptr<IScreenManager> screenManager;
    std::shared_ptr<IScreenReferences> screenReferences;
    engine::SequenceHandle starsAnimation;
    std::string defaultHeaderText;
    std::shared_ptr<const WinDance> dance;
    std::string currentAnimation;
    engine::RandomGenerator random{engine::Random::Generator()};
};

}  // namespace game::story
