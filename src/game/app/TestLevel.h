#pragma once
// A stand-in level scene root for tests and placeholder content: it registers
// like a real level, reports start on PlayLevel and ends when told to.
#include <functional>
#include <memory>

#include "engine/core/AssetKey.h"
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/ILevel.h"
#include "game/contracts/ILevelListener.h"
#include "game/contracts/ILevelOwner.h"

namespace game::app {

class TestLevel : public engine::Component, public ILevel {
public:
    // --- scene data ---
    int32_t m_choiceCount = 0;
    engine::AssetKey m_music;

    static void Reflect(engine::TypeBuilder<TestLevel>& t);
    void Inject(engine::Container& container) override;

    engine::Scene* Scene() const override;
    int ChoiceCount() const override { return m_choiceCount; }
    engine::AssetKey Music() const override { return m_music; }
    void PlayLevel(std::function<void(Result)> callback) override;
    void HideLevel() override { ++hideCount; }

    // Ends the play: the caller of PlayLevel hears first, then the level state.
    void Finish(bool completed);
    int PlayCount() const { return playCount; }
    int HideCount() const { return hideCount; }

protected:
    void Awake() override;

private:
    std::shared_ptr<ILevelOwner> owner;
    std::shared_ptr<ILevelListener> listener;
    std::function<void(Result)> onEnded;
    int playCount = 0;
    int hideCount = 0;
};

}  // namespace game::app
