/*
 * Dresses the win screen from a ContinueRequest and leads the player out of it. Awake puts on the
 * default dance, OnRequest may replace it and sets the stars, and BeforeShow and AfterShow bracket
 * the screen's appearance. SetDance checks a dance and its skeleton data before it replaces the
 * current one, and ExitScreen later asks that same dance where to go. OnNextClicked runs the exit
 * behind the curtain, where the level transition and the screen change both have to report back
 * before the advert starts.
 */
#include "game/story/presentation/win/ContinueUIController.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/contracts/AlbumRequest.h"
#include "game/contracts/ContinueRequest.h"
#include "game/contracts/Orvek.h"
#include "game/story/levels/WinDance.h"

namespace game::story {

namespace {
constexpr const char* Tag = "ContinueUIController";
}

void ContinueUIController::Reflect(engine::TypeBuilder<ContinueUIController>& t) {
    t.Field("m_tovik", &ContinueUIController::m_tovik)
        .Field("m_graphic", &ContinueUIController::m_graphic)
        .Field("m_defaultDance", &ContinueUIController::m_defaultDance)
        .Field("m_header", &ContinueUIController::m_header)
        .Field("m_headerText", &ContinueUIController::m_headerText)
        .Field("m_stars", &ContinueUIController::m_stars)
        .Field("m_starsGroup", &ContinueUIController::m_starsGroup)
        .Field("m_nextButton", &ContinueUIController::m_nextButton)
        .Field("m_fullStar", &ContinueUIController::m_fullStar)
        .Field("m_emptyStar", &ContinueUIController::m_emptyStar)
        .Field("m_albumScreen", &ContinueUIController::m_albumScreen)
        .Field("m_showPromo", &ContinueUIController::m_showPromo)
        .Field("m_hidePromo", &ContinueUIController::m_hidePromo)
        .Method("OnRequest", &ContinueUIController::OnRequest)
        .Method("OnNextClicked", &ContinueUIController::OnNextClicked)
        .Method("BeforeShow", &ContinueUIController::BeforeShow)
        .Method("AfterShow", &ContinueUIController::AfterShow);
}

void ContinueUIController::Inject(engine::Container& container) {
    levelLoader = container.Resolve<app::ILevelLoader>();
    // May come back null, unlike the services resolved around it; OnNextClicked then leaves
    // without a curtain.
    screenDimmer = container.TryResolve<IDimScreen>();
    adsSupplier = container.Resolve<IAdsSupplier>();
    screenManager = container.Resolve<IScreenManager>();
    screenReferences = container.Resolve<IScreenReferences>();
}

void ContinueUIController::Awake() {
    // The scene's text must be saved before the first SetDance, which can overwrite it with a
    // dance's own header.
    if (engine::Text* text = m_headerText.Get()) defaultHeaderText = text->GetText();
    SetDanceByKey(m_defaultDance);
}

void ContinueUIController::SetDanceByKey(const engine::AssetKey& key) {
    if (key.Empty()) {
        // An empty key goes on as a null dance, so SetDance logs it and the current dance stays.
        SetDance(nullptr, "");
        return;
    }
    try {
        SetDance(WinDance::Load(key.key), key.key);
    } catch (const engine::Exception& e) {
        // A dance file that cannot be read costs only the change of dance; the screen carries on
        // with what it shows.
        engine::Log::Error(Tag, "SetDance: cannot read '{}': {}", key.key, e.what());
    }
}

void ContinueUIController::OnRequest(std::shared_ptr<Request> rq) {
    auto* request = dynamic_cast<ContinueRequest*>(rq.get());
    if (!request) return;
    // A request without a dance falls back to the scene's default.
    SetDanceByKey(request->Dance.Empty() ? m_defaultDance : request->Dance);
    int count = collectables::StarFlagsUtility::Count(request->Stars);
    if (request->AnimateStars) {
        // All stars are emptied first, so that the sequence has something to fill.
        SetStars(0);
        AnimateStars(count);
    } else {
        SetStars(count);
    }
    if (engine::GameObject* group = m_starsGroup.Get()) group->SetActive(request->ShowStars);
}

void ContinueUIController::SetStarSprite(size_t i, const engine::AssetKey& sprite) {
    // SetStars counts to three whatever the scene holds, so a shorter list is tolerated here.
    if (i >= m_stars.size()) return;
    if (engine::Image* image = m_stars[i].Get()) image->SetSprite(engine::Sprite::Load(sprite));
}

void ContinueUIController::SetStars(int count) {
    // With a count of 2 the first two stars are full and the third is empty.
    for (size_t i = 0; i < 3; ++i) SetStarSprite(i, static_cast<int>(i) < count ? m_fullStar : m_emptyStar);
}

void ContinueUIController::AnimateStars(int count) {
    // An earlier sequence is dropped first, or its callbacks would fill stars alongside the new
    // one.
    starsAnimation.Kill();
    starsAnimation = engine::Tween::Sequence();
    for (int i = 0; i < count && i < static_cast<int>(m_stars.size()); ++i) {
        // Three stars start at 0.5, 0.75 and 1.0 seconds. The time comes from the index, so a
        // missing image leaves a gap and does not move the later stars forward.
        float at = 0.5f + 0.25f * static_cast<float>(i);
        engine::Image* image = m_stars[static_cast<size_t>(i)].Get();
        if (!image) continue;
        // The sprite changes at the same moment the punch begins, so the star seems to pop into
        // its full state.
        starsAnimation.InsertCallback(at, [this, i] { SetStarSprite(static_cast<size_t>(i), m_fullStar); });
        starsAnimation.Insert(at, engine::Tween::PunchScale(image->GetTransform(), {0.5f, 0.5f, 0.5f}, 0.5f, 6, 0.2f));
    }
}

void ContinueUIController::SetDance(std::shared_ptr<const WinDance> newDance, const std::string& name) {
    if (!newDance) {
        engine::Log::Error(Tag, "SetDance called with null dance!");
        return;
    }
    engine::skeleton::SkeletonGraphic* graphic = m_graphic.Get();
    if (!graphic) {
        engine::Log::Error(Tag, "SetDance: m_graphic is not assigned!");
        return;
    }
    if (newDance->Skeleton().Empty()) {
        engine::Log::Error(Tag, "SetDance: '{}' has no Skeleton assigned!", name);
        return;
    }
    if (newDance->Skin().Empty()) {
        engine::Log::Error(Tag, "SetDance: '{}' has no Skin assigned!", name);
        return;
    }
    if (newDance->Animations().empty()) {
        engine::Log::Error(Tag, "SetDance: '{}' has no Animations configured!", name);
        return;
    }
    const std::string& skeletonName = newDance->Skeleton().key;
    // Decides between rebuilding the display for another skeleton and only changing the animation
    // on the one it already has.
    bool otherAsset = graphic->m_skeletonData.key != skeletonName;
    std::shared_ptr<const engine::skeleton::SkeletonData> data;
    if (otherAsset) {
        // Loaded quietly on a scratch field so that a bad dance leaves the display as it was.
        engine::AssetKey previous = graphic->m_skeletonData;
        graphic->m_skeletonData = newDance->Skeleton();
        data = graphic->LoadSkeletonData(true);
        // The old key goes back whether or not the load worked; the new one is set for good
        // further down, once the data is known to exist.
        graphic->m_skeletonData = previous;
    } else {
        // The display may not have built its skeleton yet (it wakes after this controller).
        if (!graphic->IsValid()) graphic->Initialize(false, true);
        // A display that is already built supplies its own data, and loading is only the fallback.
        data = graphic->GetSkeletonData() ? graphic->GetSkeletonData() : graphic->LoadSkeletonData(true);
    }
    if (!data) {
        engine::Log::Error(Tag, "SetDance: SkeletonData failed to load for '{}' (skeleton asset '{}').", name, skeletonName);
        return;
    }
    // dance and currentAnimation change for the first time here, after the checks on the dance and
    // its data, so the returns above leave both untouched.
    dance = std::move(newDance);
    currentAnimation = dance->GetAnimation(random);
    // Skin storages (several skins combined) are not built here yet: the data's default skin is worn.
    std::shared_ptr<engine::skeleton::Skin> skin = data->DefaultSkin();
    if (otherAsset) {
        graphic->Clear();
        // These fields have to be set before Initialize, which builds the display from them.
        graphic->m_skeletonData = dance->Skeleton();
        graphic->m_initialSkinName = "default";
        graphic->m_startingAnimation = currentAnimation;
        graphic->m_startingLoop = true;
        graphic->Initialize(true, true);
    }
    engine::skeleton::Skeleton* skeleton = graphic->GetSkeleton();
    if (!skeleton) {
        engine::Log::Error(Tag, "SetDance: the display produced no skeleton for '{}' (skeleton asset '{}').", name, skeletonName);
        return;
    }
    if (skin) skeleton->SetSkin(skin);
    // Resets the slots after the skin change, so they do not keep attachments left by the previous
    // dance.
    skeleton->SetSlotsToSetupPose();
    // A rebuilt display already starts with this animation through m_startingAnimation; a kept one
    // has to be told to loop the new one on track 0.
    if (!otherAsset) graphic->GetAnimationState()->SetAnimation(0, currentAnimation, true);
    // Falling back to the saved text removes a custom header that an earlier dance put there.
    if (engine::Text* text = m_headerText.Get()) text->SetText(dance->CustomHeaderText() ? dance->HeaderText() : defaultHeaderText);
    skeleton->SetFlipX(dance->Flipped(random));
    if (engine::GameObject* header = m_header.Get()) header->SetActive(!dance->HideHeader());
}

void ContinueUIController::BeforeShow() {
    // The character is shrunk to nothing before the screen appears, so AfterShow can grow it into
    // view.
    if (engine::RectTransform* tovik = m_tovik.Get()) tovik->GetTransform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    m_showPromo.Raise();
}

void ContinueUIController::AfterShow() {
    if (engine::Button* next = m_nextButton.Get()) next->SetInteractable(true);
    if (engine::RectTransform* tovik = m_tovik.Get()) engine::Tween::Scale(tovik->GetTransform(), 1.25f, 0.125f);
}

void ContinueUIController::OnNextClicked() {
    // Blocks a second tap, which would start another transition; AfterShow turns the button on
    // again.
    if (engine::Button* next = m_nextButton.Get()) next->SetInteractable(false);
    // Finishes the star sequence now, so it is not left half run while the screen goes away.
    if (starsAnimation) starsAnimation.Complete();
    // The screen may go with its scene while the loader and the advert run: callbacks hold a Ref.
    engine::Ref<ContinueUIController> self(this);
    auto afterCurtain = [self] {
        ContinueUIController* screen = self.Get();
        if (!screen) return;
        // Shared by both copies of done. The first report takes it from 2 to 1 and returns, the
        // second from 1 to 0 and plays the advert, in whichever order they arrive.
        auto remaining = std::make_shared<int>(2);
        auto ads = screen->adsSupplier;
        auto dimmer = screen->screenDimmer;
        // Captures the services and not the screen, because the screen may be gone by the time the
        // second report comes in.
        auto done = [remaining, ads, dimmer] {
            if (--*remaining != 0) return;
            ads->PlayInterstitial(NextPlacement, [dimmer] {
                // The curtain opens from the advert's callback, so the change of level and screen
                // stays covered until then.
                if (dimmer) dimmer->Curtain(false, nullptr);
            });
        };
        screen->levelLoader->TransitionNextLevel(done);
        screen->ExitScreen(done);
    };
    if (screenDimmer)
        screenDimmer->Curtain(true, afterCurtain);
    else
        afterCurtain();
}

void ContinueUIController::ExitScreen(std::function<void()> callback) {
    // Raised before the branches, so the promotion is hidden on every way out.
    m_hidePromo.Raise();
    if (!dance) {
        engine::Log::Error(Tag, "ExitScreen: dance is null!");
        // The destination comes from the dance, so without one the screen is simply popped. The
        // callback still has to be passed on, or the count in OnNextClicked would never reach
        // zero.
        screenManager->Pop(std::move(callback));
        return;
    }
    if (dance->ExitDestination(ads::Orvek::gameConfig().AlbumUnlock()) == DestinationScreen::AlbumScreen) {
        auto request = std::make_shared<album::AlbumRequest>();
        request->ShakePagesAfter = 0;
        std::shared_ptr<ScreenReference> album;
        try {
            album = screenReferences->Get(m_albumScreen);
        } catch (const engine::Exception& e) {
            // Without the album the player still leaves the win: back to the start screen.
            engine::Log::Error(Tag, "ExitScreen: the album screen '{}' cannot be opened: {}", m_albumScreen, e.what());
        }
        if (album) {
            album->Replace(request, std::move(callback));
            return;
        }
    }
    // Reached for other destinations and when the album lookup failed; the callback has not been
    // moved from on either path.
    screenManager->Pop(std::move(callback));
}

}  // namespace game::story

ENGINE_REGISTER_COMPONENT(game::story::ContinueUIController, "ContinueUIController")
