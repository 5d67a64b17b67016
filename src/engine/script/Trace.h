#pragma once
// The trace of a run: one JSON object a line, in the order things happened.
// A World system (`world.System<Trace>()`); the scripted player opens it on a
// file with --trace, and the game adds its own events with Record:
//
//   trace.Record("screen_shown", {{"screen", "StartScreen"}});
//
// Every line carries "frame" (the world's frame count), "time" (real seconds
// since the world started) and "type", then the fields given. The engine
// itself records "scene_loaded" and "scene_unloaded" ({"scene": name}), every
// error line of the log ("error", {"line": text}) and, from the script
// runner, each step ("step", {"line", "command", "result", "message"}).
//
// Without a file, Record does nothing unless capturing (tests read Entries()).
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class World;
class TraceLogSink;

class Trace {
public:
    using Json = nlohmann::ordered_json;

    explicit Trace(World& world);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Starts writing to `path` (created or truncated, folders made). Fails with
    // an InvalidOperationException naming the path when it cannot be written.
    void Open(const std::filesystem::path& path);
    void Close();
    // Keeps every entry in memory as well (tests).
    void SetCapture(bool capture);
    bool IsRecording() const;

    // Adds one line. `fields` must be a JSON object (or null for none). Safe
    // from any thread: error lines may come from the asset workers.
    void Record(const std::string& type, const Json& fields = Json::object());

    std::vector<Json> Entries() const;
    std::vector<Json> EntriesOfType(const std::string& type) const;

private:
    World& world_;
    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    bool capture_ = false;
    std::vector<Json> entries_;
    std::shared_ptr<TraceLogSink> sink_;
    ScopedSubscription<Scene*, LoadSceneMode> loaded_;
    ScopedSubscription<Scene*> unloaded_;
};

}  // namespace engine
