#pragma once
// A screen made from a template (a file in the scene format) when first
// needed: loading reads the template, builds an instance of it among the
// objects that survive scene changes and calls back, all at once. Unloading
// destroys the instance and drops the template.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/contracts/ScreenReference.h"

namespace engine {
class GameObject;
}

namespace game::screens {

class ScreenReferenceFromResource : public ScreenReference {
public:
    using ScreenReference::ScreenReference;

    // --- asset data ---
    std::string m_resourcePath;  // under content/, e.g. "screens/templates/popup.json"

    // True while an instance exists.
    bool IsLoaded() const override;
    // Bad or missing template: throws ContentException naming the file, and nothing is built.
    void Load(std::function<void()> callback) override;
    void Unload() override;

private:
    std::string loadedTemplate;
    std::vector<engine::Ref<engine::GameObject>> instance;  // the template's top-level objects
};

}  // namespace game::screens
