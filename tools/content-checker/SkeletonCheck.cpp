/*
 * Runs skeleton files through the engine's loader and compares what scenes ask of them with the
 * bones, skins and animations in the loaded data. A scene's object tree is first indexed by id and
 * then walked, so a component can refer to one that comes later in the file. Skeletons loaded for
 * scenes stay in one map across scenes, failures included. The last function registers a callback
 * that hands animation names to the timeline checks, so it has to be called before those checks
 * run. Problems go to the ContentChecker as errors, and the loops carry on with the next item.
 */
#include "content-checker/SkeletonCheck.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "content-checker/ContentChecker.h"
#include "engine/skeleton/SkeletonJson.h"

namespace contentchecker {
namespace {

using engine::skeleton::SkeletonData;
using engine::skeleton::SkeletonJson;

bool IsSkeletonComponent(const std::string& type) { return type == "SkeletonAnimation" || type == "SkeletonRenderer"; }

// Loads a content key once per run; null (and the reason) when it does not load.
std::shared_ptr<const SkeletonData> LoadKey(ContentChecker& checker, const std::string& key, std::string& why) {
    // Keeps no result itself: a caller that wants one load per key has to store it, as
    // CheckSceneSkeletons does in its map. The reason is written only on failure.
    auto file = checker.Root() / key;
    if (!std::filesystem::exists(file)) {
        why = "does not exist";
        return nullptr;
    }
    try {
        return SkeletonJson::Load(file);
    } catch (const std::exception& e) {
        why = fmt::format("does not load: {}", e.what());
        return nullptr;
    }
}

// Both maps point into the scene's Json instead of copying it, so they are valid only while that
// document is alive and unchanged.
struct Ids {
    std::map<std::string, const Json*> objects;
    std::map<std::string, const Json*> components;
};

void Index(const Json& objects, Ids& ids) {
    if (!objects.is_array()) return;
    for (auto& o : objects) {
        if (!o.is_object()) continue;
        // Assignment lets the last of several equal ids win; children are indexed after their
        // parent, so a child with the same id replaces it. An object without an id still has its
        // components and children indexed.
        if (o.contains("id") && o["id"].is_string()) ids.objects[o["id"].get<std::string>()] = &o;
        if (o.contains("components") && o["components"].is_array())
            for (auto& c : o["components"])
                if (c.is_object() && c.contains("id") && c["id"].is_string()) ids.components[c["id"].get<std::string>()] = &c;
        if (o.contains("children")) Index(o["children"], ids);
    }
}

// The skeleton component a reference field names: a component id, or an object id (its first skeleton).
const Json* ResolveSkeleton(const Ids& ids, const Json& ref) {
    if (!ref.is_string()) return nullptr;
    std::string id = ref.get<std::string>();
    // Component ids are tried first, so an id shared by a component and an object means the
    // component. Its type is not tested here; without a string m_skeletonData it yields null in
    // dataOf.
    if (auto c = ids.components.find(id); c != ids.components.end()) return c->second;
    if (auto o = ids.objects.find(id); o != ids.objects.end() && o->second->contains("components"))
        for (auto& c : (*o->second)["components"])
            if (c.is_object() && IsSkeletonComponent(c.value("type", std::string()))) return &c;
    return nullptr;
}

}  // namespace

void CheckSkeletons(ContentChecker& checker) {
    auto folder = checker.Root() / "skeletons";
    if (!std::filesystem::is_directory(folder)) return;
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_directory()) files.push_back(entry.path() / "skeleton.json");
    // Directory iteration has no guaranteed order; sorting keeps the errors in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        std::string label = checker.Label(file);
        // Tested before CountFile, so a missing file is reported but not counted.
        if (!std::filesystem::exists(file)) {
            checker.Error(label, "is missing (every folder under skeletons/ holds one skeleton)");
            continue;
        }
        checker.CountFile();
        std::shared_ptr<SkeletonData> data;
        try {
            data = SkeletonJson::Load(file);
        } catch (const std::exception& e) {
            std::string message = e.what();
            // The label is already passed separately, so a message that starts with it loses it
            // and the two characters after it. With a label of 27 characters the text starts at
            // 29. The min matters when the message is little more than the label: substr throws if
            // it starts past the end.
            checker.Error(label, message.rfind(label, 0) == 0 ? message.substr(std::min(message.size(), label.size() + 2)) : message);
            continue;
        }
        if (data->FindAnimation("Open"))
            for (const char* needed : {"Idle", "Close"})
                if (!data->FindAnimation(needed)) checker.Error(label, fmt::format("has \"Open\" but no \"{}\" animation", needed));
    }
}

void CheckSceneSkeletons(ContentChecker& checker) {
    // Shared by the scenes of one run. A key that failed is stored as null, so it is not loaded
    // again.
    std::map<std::string, std::shared_ptr<const SkeletonData>> loaded;
    for (auto& file : checker.JsonFiles("scenes")) {
        auto scene = checker.ReadJson(file);
        if (!scene || !scene->is_object() || !scene->contains("objects")) continue;
        std::string label = checker.Label(file);
        Ids ids;
        Index((*scene)["objects"], ids);
        // The data of a skeleton component (reported once where it is declared).
        auto dataOf = [&](const Json& component) -> std::shared_ptr<const SkeletonData> {
            const Json fields = component.value("fields", Json::object());
            if (!fields.contains("m_skeletonData") || !fields["m_skeletonData"].is_string()) return nullptr;
            std::string key = fields["m_skeletonData"].get<std::string>();
            // A hit may be null, meaning that an earlier load failed; callers have to test for it.
            if (auto it = loaded.find(key); it != loaded.end()) return it->second;
            std::string why;
            auto data = LoadKey(checker, key, why);
            loaded[key] = data;
            return data;
        };
        // A std::function because the lambda calls itself for children, which a plain auto lambda
        // cannot do by name.
        std::function<void(const Json&)> walk = [&](const Json& objects) {
            if (!objects.is_array()) return;
            for (auto& o : objects) {
                if (!o.is_object()) continue;
                std::string name = o.value("name", o.value("id", std::string("GameObject")));
                if (o.contains("components") && o["components"].is_array())
                    for (auto& c : o["components"]) {
                        if (!c.is_object()) continue;
                        std::string type = c.value("type", std::string());
                        const Json fields = c.value("fields", Json::object());
                        std::string where = fmt::format("object \"{}\", {}", name, type);
                        auto checkBone = [&](const char* refField, const std::string& bone, const char* boneField) {
                            // A reference that is absent or resolves to nothing ends the check
                            // without an error.
                            const Json* target = fields.contains(refField) ? ResolveSkeleton(ids, fields[refField]) : nullptr;
                            if (!target) return;
                            auto data = dataOf(*target);
                            // Null data is passed over here, because the walk reports a skeleton
                            // that does not load at the component that declares it.
                            if (data && !data->FindBone(bone))
                                checker.Error(label, fmt::format("{}: {} \"{}\" is not a bone of {}", where, boneField, bone, data->name));
                        };
                        if (IsSkeletonComponent(type)) {
                            // Leaves only this component; the object's other components and its
                            // children are still visited.
                            if (!fields.contains("m_skeletonData")) continue;
                            std::string key = fields["m_skeletonData"].is_string() ? fields["m_skeletonData"].get<std::string>() : "";
                            std::string why;
                            auto data = loaded.count(key) ? loaded[key] : LoadKey(checker, key, why);
                            loaded[key] = data;
                            if (!data) {
                                // The map stores no reason, so a failure found there gets this
                                // general text. The exact reason appears only when this component
                                // made the load itself.
                                if (why.empty()) why = "does not load";
                                checker.Error(label, fmt::format("{}: skeleton \"{}\" {}", where, key, why));
                                continue;
                            }
                            std::string skin = fields.value("m_initialSkinName", std::string("default"));
                            // An empty name and "default" are accepted without a lookup.
                            if (!skin.empty() && skin != "default" && !data->FindSkin(skin))
                                checker.Error(label, fmt::format("{}: skin \"{}\" is not in {}", where, skin, key));
                            std::string animation = fields.value("m_animationName", std::string());
                            if (!animation.empty() && !data->FindAnimation(animation))
                                checker.Error(label, fmt::format("{}: animation \"{}\" is not in {}", where, animation, key));
                        } else if (type == "BoneFollower" && fields.contains("m_boneName") && fields["m_boneName"].is_string()) {
                            checkBone("m_skeletonRenderer", fields["m_boneName"].get<std::string>(), "m_boneName");
                        } else if (type == "BoneTarget" && fields.contains("m_boneName") && fields["m_boneName"].is_string()) {
                            checkBone("m_skeletonAnimation", fields["m_boneName"].get<std::string>(), "m_boneName");
                        } else if (type == "InertiaController" && fields.contains("m_bones") && fields["m_bones"].is_array()) {
                            // The listed bones share the controller's one m_skeleton reference; it
                            // is resolved again for each bone, but the data comes from the map
                            // after the first load.
                            for (auto& b : fields["m_bones"])
                                if (b.is_object() && b.contains("m_boneName") && b["m_boneName"].is_string())
                                    checkBone("m_skeleton", b["m_boneName"].get<std::string>(), "m_bones[].m_boneName");
                        }
                    }
                if (o.contains("children")) walk(o["children"]);
            }
        };
        walk((*scene)["objects"]);
    }
}

void AddSkeletonAnimationNames(ContentChecker& checker) {
    // No value means the names are unknown, and CheckDirector then skips the component. An empty
    // list would instead make it report each clip, so a failed load must not return one.
    auto provider = [](const Json& fields, ContentChecker& c) -> std::optional<std::vector<std::string>> {
        if (!fields.contains("m_skeletonData") || !fields["m_skeletonData"].is_string()) return std::nullopt;
        std::string why;
        auto data = LoadKey(c, fields["m_skeletonData"].get<std::string>(), why);
        if (!data) return std::nullopt;  // CheckSceneSkeletons reports it
        std::vector<std::string> names;
        for (const auto& a : data->animations) names.push_back(a.Name());
        return names;
    };
    checker.AddAnimationNames("SkeletonAnimation", provider);
    checker.AddAnimationNames("SkeletonRenderer", provider);
}

}  // namespace contentchecker
