#pragma once
// The screen that stands for playing the loaded level. Showing it plays the
// level (the ILevel its scene publishes); the level's result runs the end of
// the level: a win offers the rate prompt when the SDK says it is due, then
// the win sequence; a loss lowers the curtain, pops this screen, reloads the
// level behind the previous screen and lifts the curtain. Leaving the level
// (its back button, or Escape while it is on top) takes that same way back, so
// the start screen always has a fresh level behind it.
//
//   { "type": "LevelScreen", "fields": { "m_id": "LevelScreen", "m_rateUsScreen": "screens/rate_us.json" } }
#include <functional>
#include <memory>
#include <string>

#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/IDimScreen.h"
#include "game/contracts/ILevel.h"
#include "game/contracts/ILevelLoader.h"
#include "game/contracts/IWinCaller.h"
#include "game/contracts/ScreenReference.h"
#include "game/screens/UIScreenBehaviour.h"

namespace engine {
class Container;
}

namespace game::screens {

class LevelScreen : public UIScreenBehaviour {
public:
    // --- scene data ---
    std::string m_rateUsScreen;  // a screen reference key; empty: no rate prompt
    // ------------------

    static void Reflect(engine::TypeBuilder<LevelScreen>& t);
    void Inject(engine::Container& container) override;

    void Show(std::shared_ptr<Request> request, std::function<void()> callback) override;
    void Hide(std::function<void()> callback) override;
    // Called by the level once per play.
    void OnLevelEnded(app::Result result);
    // The back button: gives up the play; ignored while the loader is busy or
    // while this play is already on its way out.
    void LeaveLevel();

    // Whether the SDK's rate prompt is due now; the SDK by default (tests replace it).
    std::function<bool()> RatePromptDue;

private:
    void ShowWin(const app::Result& result);
    // Curtain down (then whileCovered, if any), pop this screen, reload the level, curtain up.
    void ReturnAndReload(std::function<void()> whileCovered = nullptr);
    app::ILevel* LevelPlayer();

    // The level scene publishes its ILevel while it is loaded, so the player
    // is looked up when the screen is shown, not when it is created.
    engine::Container* container = nullptr;
    std::shared_ptr<app::ILevelLoader> levelLoader;
    std::shared_ptr<story::IDimScreen> screenDimmer;
    std::shared_ptr<IScreenManager> screens;
    std::shared_ptr<IScreenReferences> references;
    std::shared_ptr<app::ILevel> levelPlayer;
    bool leaving = false;  // this play has ended or been given up; cleared by Show
};

}  // namespace game::screens
