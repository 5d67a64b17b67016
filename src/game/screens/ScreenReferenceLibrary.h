#pragma once
// The screen references of the content, read once per run and shared by
// everyone who names the same key. A reference file (content/screens/*.json):
//
//   { "type": "ScreenReferenceFromScene",    "m_screenID": "Album", "m_unloadOnHide": true, "m_sceneIndex": 12 }
//       (or "m_sceneName": "album", the scene's name in the build list, instead of the index)
//   { "type": "ScreenReferenceFromResource", "m_screenID": "Popup", "m_resourcePath": "screens/templates/popup.json" }
//   { "type": "ScreenReferenceNotLoadable",  "m_screenID": "Start" }
//
// m_unloadOnHide is optional (false); any other key is an error, so that typos do not pass.
#include <map>
#include <memory>
#include <string>

#include "engine/di/Deps.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/ScreenReference.h"

namespace game::screens {

class ScreenReferenceLibrary : public IScreenReferences {
public:
    using Dependencies = engine::Deps<IScreenManager>;
    explicit ScreenReferenceLibrary(std::shared_ptr<IScreenManager> screenManager);

    std::shared_ptr<ScreenReference> Get(const std::string& key) override;
    // Builds a reference from the text of a reference file; `label` names it in errors.
    std::shared_ptr<ScreenReference> Parse(const std::string& text, const std::string& label) const;

private:
    std::shared_ptr<IScreenManager> screenManager;
    std::map<std::string, std::shared_ptr<ScreenReference>> references;
};

}  // namespace game::screens
