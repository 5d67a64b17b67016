/*
 * Loads timeline files on their own, then checks how the directors in scenes use them. The file
 * check hands one text to the engine's loader and then to the JSON parser, because the duration
 * rule needs to know whether the file wrote the key. The scene check indexes objects by id, walks
 * the tree for PlayableDirector components and follows each binding from track to object to
 * component. The names to compare clips with come from callbacks registered on the ContentChecker
 * beforehand. Without a callback's answer, clip names go unchecked.
 */
#include "content-checker/TimelineCheck.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <functional>
#include <sstream>
#include <map>

#include <fmt/format.h>

#include "content-checker/ContentChecker.h"
#include "engine/timeline/TimelineAsset.h"

namespace contentchecker {
namespace {

// The loader's messages start with the file; keep one copy of it.
void ReportLoadError(ContentChecker& checker, const std::string& label, const std::string& message) {
    // Cuts the label and the two characters after it: for "timelines/intro.json: bad clip" the
    // label has 20 characters, so the text starts at 22 with "bad clip". The min keeps substr from
    // throwing when the message ends right after the label.
    if (message.rfind(label, 0) == 0) checker.Error(label, message.substr(std::min(message.size(), label.size() + 2)));
    else checker.Error(label, message);
}

void CheckDuration(ContentChecker& checker, const std::string& label, const engine::TimelineAsset& timeline, const Json& raw) {
    // The raw JSON only tells whether the file sets a duration; the limit itself comes from the
    // loaded timeline. Without the key there is no limit to break.
    if (!raw.contains("duration")) return;
    double duration = timeline.Duration();
    for (size_t t = 0; t < timeline.Tracks().size(); ++t) {
        const auto& track = *timeline.Tracks()[t];
        // The small tolerance absorbs rounding in doubles, where 0.1 + 0.2 lands just above 0.3. A
        // clip ending at 5.001 in a timeline of 5 is still reported.
        for (size_t c = 0; c < track.Clips().size(); ++c)
            if (track.Clips()[c].End() > duration + 1e-9)
                checker.Error(label, fmt::format("tracks[{}].clips[{}] ends at {}s, after the timeline's duration {}s", t, c, track.Clips()[c].End(), duration));
        for (size_t m = 0; m < track.Markers().size(); ++m)
            if (track.Markers()[m]->Time() > duration + 1e-9)
                checker.Error(label, fmt::format("track \"{}\" has a marker at {}s, after the timeline's duration {}s", track.Name(), track.Markers()[m]->Time(), duration));
    }
}

// Objects of a scene file by id, with their components.
void IndexObjects(const Json& objects, std::map<std::string, const Json*>& byId) {
    // Stores pointers into the scene document, which has to outlive the map. With equal ids the
    // one visited last wins, and children come after their parent.
    if (!objects.is_array()) return;
    for (auto& o : objects) {
        if (!o.is_object()) continue;
        if (o.contains("id") && o["id"].is_string()) byId[o["id"].get<std::string>()] = &o;
        if (o.contains("children")) IndexObjects(o["children"], byId);
    }
}

void CheckDirector(ContentChecker& checker, const std::string& scene, const std::string& object, const Json& fields,
                   const std::map<std::string, const Json*>& byId) {
    if (!fields.contains("m_timeline") || !fields["m_timeline"].is_string()) return;
    std::string key = fields["m_timeline"].get<std::string>();
    std::string where = fmt::format("object \"{}\", PlayableDirector", object);
    auto file = checker.Root() / key;
    if (!std::filesystem::exists(file)) {
        checker.Error(scene, fmt::format("{}: timeline \"{}\" does not exist", where, key));
        return;
    }
    std::shared_ptr<engine::TimelineAsset> timeline;
    try {
        // Loaded anew for each director, and a failure is filed under the scene, with the
        // timeline's key in the text.
        timeline = engine::TimelineAsset::Load(file);
    } catch (const std::exception& e) {
        checker.Error(scene, fmt::format("{}: timeline \"{}\" does not load: {}", where, key, e.what()));
        return;
    }
    if (!fields.contains("m_bindings") || !fields["m_bindings"].is_array()) return;
    for (auto& binding : fields["m_bindings"]) {
        if (!binding.is_object() || !binding.contains("m_track")) continue;
        std::string trackName = binding["m_track"].is_string() ? binding["m_track"].get<std::string>() : "";
        const engine::TrackAsset* track = timeline->FindTrack(trackName);
        // An unknown track ends only this binding; the next ones are still checked.
        if (!track) {
            checker.Error(scene, fmt::format("{}: binds track \"{}\", which {} does not have", where, trackName, key));
            continue;
        }
        // Only animation tracks that do not drive a field have clips whose names must exist on the
        // bound object.
        if (track->Kind() != engine::TrackKind::Animation || track->DrivesField()) continue;
        if (!binding.contains("m_object") || !binding["m_object"].is_string()) continue;
        auto bound = byId.find(binding["m_object"].get<std::string>());
        if (bound == byId.end() || !bound->second->contains("components")) continue;
        for (auto& component : (*bound->second)["components"]) {
            if (!component.is_object() || !component.contains("type")) continue;
            // No value means that the component's animations are unknown, so it is skipped; an
            // empty list makes each clip an error.
            auto names = checker.AnimationNamesOf(component["type"].get<std::string>(), component.value("fields", Json::object()));
            if (!names) continue;
            // Each component that offers names is compared on its own, so a clip has to be known
            // to all such components of the object.
            for (size_t c = 0; c < track->Clips().size(); ++c) {
                const std::string& animation = track->Clips()[c].animation;
                if (std::find(names->begin(), names->end(), animation) == names->end())
                    checker.Error(scene, fmt::format("{}: track \"{}\" clip {} plays \"{}\", which the {} on \"{}\" does not have", where, trackName, c,
                                                     animation, component["type"].get<std::string>(), bound->first));
            }
        }
    }
}

}  // namespace

void CheckTimelines(ContentChecker& checker) {
    for (auto& file : checker.JsonFiles("timelines")) {
        checker.CountFile();
        std::string label = checker.Label(file);
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Both the load and the parse are inside the try, so one bad file becomes an error and the
        // loop goes on.
        try {
            // The loader validates first (it bounds nesting and size), then the raw
            // JSON is safe to parse for what the loader does not keep.
            auto timeline = engine::TimelineAsset::LoadFromText(text.str(), label);
            CheckDuration(checker, label, *timeline, Json::parse(text.str()));
        } catch (const std::exception& e) {
            ReportLoadError(checker, label, e.what());
        }
    }
}

void CheckSceneDirectors(ContentChecker& checker) {
    for (auto& file : checker.JsonFiles("scenes")) {
        auto scene = checker.ReadJson(file);
        if (!scene || !scene->is_object() || !scene->contains("objects")) continue;
        // CheckSceneSkeletons reads the same scenes without calling CountFile; adding the call
        // there too would count them twice.
        checker.CountFile();
        std::map<std::string, const Json*> byId;
        // The index has to be complete before the walk, since a director may bind an object
        // further down the file.
        IndexObjects((*scene)["objects"], byId);
        std::function<void(const Json&)> walk = [&](const Json& objects) {
            if (!objects.is_array()) return;
            for (auto& o : objects) {
                if (!o.is_object()) continue;
                std::string name = o.value("name", o.value("id", std::string("GameObject")));
                if (o.contains("components") && o["components"].is_array())
                    for (auto& c : o["components"])
                        if (c.is_object() && c.value("type", std::string()) == "PlayableDirector")
                            CheckDirector(checker, checker.Label(file), name, c.value("fields", Json::object()), byId);
                if (o.contains("children")) walk(o["children"]);
            }
        };
        walk((*scene)["objects"]);
    }
}

}  // namespace contentchecker
