#pragma once
// The level scene's win caller: remembers the level's stars at its start and,
// at the win, replaces the level screen with the continue screen, asking it to
// animate the stars when new ones were collected.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/ICollection.h"
#include "game/contracts/ILevelState.h"
#include "game/contracts/IWinCaller.h"
#include "game/contracts/ScreenReference.h"

namespace game::story {

class ContinueRequest;

class WinCaller : public engine::Component, public app::IWinCaller {
public:
    // --- scene data ---
    std::string m_winScreen = "screens/continue.json";  // the continue screen's reference
    // ------------------

    static void Reflect(engine::TypeBuilder<WinCaller>& t);
    void Inject(engine::Container& container) override;

    void ShowWin(app::Result result) override;
    // The request ShowWin replaces the level screen with.
    std::shared_ptr<ContinueRequest> MakeRequest(const app::Result& result) const;

protected:
    void Awake() override;

private:
    std::shared_ptr<collectables::ICollection> collection;
    std::shared_ptr<app::ILevelState> levelState;
    std::shared_ptr<IScreenReferences> screenReferences;
    engine::ScopedSubscription<> levelStarted;
    collectables::StarFlags starsAtLevelStart = collectables::StarFlags::None;
};

}  // namespace game::story
