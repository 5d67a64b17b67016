/*
 * Turns screen reference files into shared objects and caches them by key. Get answers from the
 * map when it can; otherwise it reads the file and hands the text to Parse, which picks the
 * concrete type, fills in that type's fields, rejects unknown keys and then reads the common
 * fields. Problems found in a file are thrown as a ContentException that begins with the label.
 */
#include "game/screens/ScreenReferenceLibrary.h"

#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/base/Exceptions.h"
#include "engine/json/JsonRead.h"
#include "game/screens/ScreenReferenceFromResource.h"
#include "game/screens/ScreenReferenceFromScene.h"
#include "game/screens/ScreenReferenceNotLoadable.h"

namespace game::screens {

namespace {

using Json = nlohmann::json;

// Being noreturn lets a function such as Member end with a call to this without returning a value.
[[noreturn]] void Bad(const std::string& label, const std::string& problem) {
    throw engine::ContentException(label + ": " + problem);
}

// The fallback covers absence only. An optional member that is present with the wrong type still
// throws: "m_unloadOnHide": "yes" is an error, not false.
template <typename T>
T Member(const Json& j, const char* name, const std::string& label, T fallback, bool required) {
    auto it = j.find(name);
    if (it == j.end()) {
        if (required) Bad(label, std::string("\"") + name + "\" is missing");
        return fallback;
    }
    try {
        return it->get<T>();
    } catch (const Json::exception&) {
        Bad(label, std::string("\"") + name + "\" has the wrong type");
    }
}

// A build-list index: checked before it becomes an int (1e10 or 4294967297 must not wrap or overflow).
int SceneIndex(const Json& j, const std::string& label, bool required) {
    auto it = j.find("m_sceneIndex");
    if (it == j.end()) {
        if (required) Bad(label, "\"m_sceneIndex\" is missing");
        return -1;
    }
    // The lower bound of 0 means -1 cannot be written in a file; it arises only from leaving out
    // an optional index.
    const auto index = engine::JsonRead::AsInt(*it, 0, std::numeric_limits<int32_t>::max());
    if (!index) Bad(label, "\"m_sceneIndex\" has the wrong type or range: it must be a scene index from 0 to 2147483647");
    return int(*index);
}

}  // namespace

ScreenReferenceLibrary::ScreenReferenceLibrary(std::shared_ptr<IScreenManager> manager)
    : screenManager(std::move(manager)) {}

std::shared_ptr<ScreenReference> ScreenReferenceLibrary::Get(const std::string& key) {
    if (auto it = references.find(key); it != references.end()) return it->second;
    // Checking after the lookup is enough: an empty key throws here before anything is stored, so
    // the map never holds one.
    if (key.empty()) throw engine::ContentException("a screen reference is not set");
    std::ifstream in(engine::Content::Resolve(key), std::ios::binary);
    if (!in) Bad(key, "cannot read the screen reference");
    std::ostringstream text;
    text << in.rdbuf();
    auto reference = Parse(text.str(), key);
    // Stored only once Parse has succeeded, so a bad file leaves no entry and the next Get reads
    // it again.
    references.emplace(key, reference);
    return reference;
}

std::shared_ptr<ScreenReference> ScreenReferenceLibrary::Parse(const std::string& text, const std::string& label) const {
    // With exceptions turned off, malformed text comes back as a discarded value, so syntax errors
    // and non-object documents such as [] share one labelled message.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) Bad(label, "not a JSON object");
    const auto type = Member<std::string>(j, "type", label, "", true);
    // Each branch below adds its own keys to these common ones, so m_resourcePath in a
    // ScreenReferenceFromScene file is rejected.
    std::set<std::string> allowed = {"type", "m_screenID", "m_unloadOnHide"};

    std::shared_ptr<ScreenReference> reference;
    if (type == "ScreenReferenceFromScene") {
        auto fromScene = std::make_shared<ScreenReferenceFromScene>(screenManager);
        fromScene->m_sceneName = Member<std::string>(j, "m_sceneName", label, "", false);
        // The index is required only when the name is absent or empty.
        fromScene->m_sceneIndex = SceneIndex(j, label, fromScene->m_sceneName.empty());
        allowed.insert({"m_sceneIndex", "m_sceneName"});
        reference = fromScene;
    } else if (type == "ScreenReferenceFromResource") {
        auto fromResource = std::make_shared<ScreenReferenceFromResource>(screenManager);
        fromResource->m_resourcePath = Member<std::string>(j, "m_resourcePath", label, "", true);
        allowed.insert("m_resourcePath");
        reference = fromResource;
    } else if (type == "ScreenReferenceNotLoadable") {
        reference = std::make_shared<ScreenReferenceNotLoadable>(screenManager);
    } else {
        Bad(label, "unknown screen reference type \"" + type + "\"");
    }
    // The search for '_' is limited to position 0, so a key such as "_note" is ignored while a
    // misspelt "m_sceneindex" throws.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!allowed.count(it.key()) && it.key().rfind('_', 0) != 0) Bad(label, "unknown key \"" + it.key() + "\"");
    reference->m_screenID = Member<std::string>(j, "m_screenID", label, "", true);
    reference->m_unloadOnHide = Member<bool>(j, "m_unloadOnHide", label, false, false);
    return reference;
}

}  // namespace game::screens
