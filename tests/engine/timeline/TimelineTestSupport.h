/*
 * Plays a timeline frame by frame and leaves behind a list of strings that a test can compare with
 * the markers it expected.
 */
#pragma once
// Shared by the timeline tests: a tagged marker, a receiver that writes down
// what it hears, and a world with a director on a fixed 0.1 s frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/timeline/INotificationReceiver.h"
#include "engine/timeline/Marker.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

namespace timeline_test {

struct TagMarker : engine::Marker {
    std::string m_tag;
    std::string Identifier() const override { return "Tag " + m_tag; }
    static void Reflect(engine::TypeBuilder<TagMarker>& t);
};

class Listener : public engine::Component, public engine::INotificationReceiver {
public:
    std::vector<std::string> heard;
    std::function<void(engine::PlayableDirector&, engine::Marker&)> react;
    void OnNotify(engine::PlayableDirector& origin, engine::Marker& marker) override {
        auto* tag = dynamic_cast<TagMarker*>(&marker);
        heard.push_back(fmt::format("{}@{:g}", tag ? tag->m_tag : marker.Identifier(), marker.Time()));
        // Runs after the entry is stored, so markers heard as a result of the reaction are listed
        // after this one. An empty function is skipped.
        if (react) react(origin, marker);
    }
};

struct DirectorFixture {
    engine::World world{engine::World::Options{0.1}};
    // Members are initialised in declaration order, which matters here: the host needs the world,
    // and both components need the host.
    engine::GameObject* host = world.CreateGameObject("director");
    engine::PlayableDirector* director = host->AddComponent<engine::PlayableDirector>();
    Listener* listener = host->AddComponent<Listener>();

    void Load(const std::string& json) { director->SetAsset(engine::TimelineAsset::LoadFromText(json, "test.json")); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick();
    }
};

}  // namespace timeline_test
