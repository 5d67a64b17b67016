#pragma once
// A scene with the game's installer and a few screens, and a recorder of what
// the screens raise, for the screen framework's tests.
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "support/GameTestSupport.h"
#include "game/contracts/IScreenManager.h"
#include "game/screens/ScreenBehaviour.h"
#include "support/Recorder.h"

namespace testing_support {

// One object holding one screen component of `type` with the given fields.
inline std::string ScreenObject(const std::string& id, const std::string& type = "ScreenBehaviour",
                                const std::string& push = "Simultaneous", const std::string& pop = "Simultaneous",
                                const std::string& extraFields = "", const std::string& extraComponents = "") {
    return fmt::format(
        R"({{"id": "{0}", "components": [{4}{{"type": "{1}", "fields": {{"m_id": "{0}", "m_pushTransition": "{2}", "m_popTransition": "{3}"{5}}}}}]}})",
        id, type, push, pop, extraComponents, extraFields.empty() ? "" : ", " + extraFields);
}

class ScreenSceneBase : public GameTestBase {
protected:
    testing_support::Recorder recorder;
    std::shared_ptr<game::IScreenManager> screens;

    // The installer's scene plus `objects` (a comma-separated list of objects).
    void LoadScene(const std::vector<std::string>& objects) {
        // As in the main scene: the installer, the progress store its eager services
        // need, and the advert supplier with its input blocker.
        std::string text = R"({"objects": [
            {"id": "Services", "components": [{"type": "LevelManagerInstaller", "fields": {"m_adsSupplier": "ads"}},
                                              {"type": "UserProgressTracker", "id": "progress"}]},
            {"id": "Adverts", "components": [{"type": "OrvekAds", "id": "ads",
                                              "fields": {"m_inputBlocker": "InputBlocker", "m_errorScreen": "screens/advert_error.json"}}]},
            {"id": "InputBlocker", "active": false})";
        for (const auto& o : objects) text += ", " + o;
        text += R"(], "bindings": [{"component": "progress", "as": ["IStoreUserProgress"]}]})";
        engine::Scene* scene = world->Scenes().CreateScene("screens_test");
        engine::SceneLoader::LoadFromText(*world, *scene, text, "screens_test.json");
        screens = world->GetContainer().Resolve<game::IScreenManager>();
    }

    game::screens::ScreenBehaviour* Screen(const std::string& id) {
        return dynamic_cast<game::screens::ScreenBehaviour*>(screens->GetScreen(id));
    }

    // Records "A.PreShow", "A.PostHide", ... and "A.Requested" for these screens.
    void Watch(std::initializer_list<const char*> ids) {
        for (const char* id : ids) {
            game::IScreen* s = screens->GetScreen(id);
            std::string tag = id;
            s->PreShow().Subscribe([this, tag] { recorder.Add(tag + ".PreShow"); });
            s->PostShow().Subscribe([this, tag] { recorder.Add(tag + ".PostShow"); });
            s->PreHide().Subscribe([this, tag] { recorder.Add(tag + ".PreHide"); });
            s->PostHide().Subscribe([this, tag] { recorder.Add(tag + ".PostHide"); });
            Screen(id)->Requested().Subscribe([this, tag](std::shared_ptr<game::Request>) {
                recorder.Add(tag + ".Requested");
            });
        }
    }

    std::function<void()> Callback(std::string line = "callback") {
        return [this, line] { recorder.Add(line); };
    }
    const std::vector<std::string>& Lines() const { return recorder.lines; }
};

}  // namespace testing_support
