#pragma once
// The root of a page-based level scene: registers as the level, plays the
// pages of its Level in order, runs game over (free or rewarded revive, else
// the level ends failed) and reports the result. A level scene holds either
// this or the timeline level player; the rest of the game sees an ILevel.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AssetKey.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/routine/Routine.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/IDimScreen.h"
#include "game/contracts/ILevel.h"
#include "game/contracts/ILevelListener.h"
#include "game/contracts/ILevelOwner.h"
#include "game/contracts/IMakeChoices.h"
#include "game/contracts/IStoreUserProgress.h"
#include "game/contracts/ScreenReference.h"
#include "game/story/pages/Level.h"
#include "game/story/pages/LevelContext.h"

namespace game::story {

class LevelComponent : public engine::Component, public app::ILevel {
public:
    // --- scene data ---
    engine::Ref<engine::PlayableDirector> m_director;
    Level m_level;
    engine::AssetKey m_music;
    std::string m_reviveScreen;    // screen reference keys ("screens/revive.json")
    std::string m_gameOverScreen;
    // ------------------

    static void Reflect(engine::TypeBuilder<LevelComponent>& t);
    void Inject(engine::Container& container) override;

    engine::Scene* Scene() const override;
    int ChoiceCount() const override { return choiceCount; }
    engine::AssetKey Music() const override { return m_music; }
    void PlayLevel(std::function<void(app::Result)> callback) override;
    void HideLevel() override;

    Level& GetLevel() { return m_level; }
    const LevelContext* Context() const { return context.get(); }
    bool IsPlaying() const { return playing; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine PlayRoutine(std::function<void(app::Result)> callback);
    engine::Routine FreeRevive();
    engine::Routine RewardedRevive();
    // Pushes the screen named by `key` with `request`; ends once it is resolved.
    engine::Routine PushAndWait(std::string key, std::shared_ptr<Request> request);

    std::shared_ptr<app::ILevelOwner> owner;
    std::shared_ptr<app::ILevelListener> listener;
    std::shared_ptr<IMakeChoices> choiceMaker;
    std::shared_ptr<IDimScreen> screenDimmer;
    std::shared_ptr<IAdsSupplier> adsSupplier;
    std::shared_ptr<progress::IStoreUserProgress> userProgress;
    std::shared_ptr<IScreenReferences> screenReferences;

    std::shared_ptr<LevelContext> context;
    engine::RoutineHandle playRoutine{};
    bool playing = false;
    int choiceCount = 0;
};

}  // namespace game::story
