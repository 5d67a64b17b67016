/*
 * Turns events into JSON objects and writes them to a file, keeps them in memory, or both. Log
 * errors arrive through a sink and scene changes through two subscriptions; these end in Record,
 * like direct calls from other code. One mutex guards the file, the capture flag and the entries.
 */
#include "engine/script/Trace.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Scene.h"

namespace engine {

// Forwards the log's error lines into the trace.
class TraceLogSink : public ILogSink {
public:
    explicit TraceLogSink(Trace& trace) : trace_(trace) {}
    void Write(LogLevel level, std::string_view line) override {
        if (level == LogLevel::Error) trace_.Record("error", {{"line", std::string(line)}});
    }

private:
    Trace& trace_;
};

// The sink gets a reference to a Trace still under construction but only stores it. It is
// registered in the body, when the members that Record uses exist.
Trace::Trace(World& world) : world_(world), sink_(std::make_shared<TraceLogSink>(*this)) {
    Log::AddSink(sink_);
    loaded_ = ScopedSubscription<Scene*, LoadSceneMode>(world_.Scenes().SceneLoaded, [this](Scene* s, LoadSceneMode) {
        Record("scene_loaded", {{"scene", s ? s->Name() : std::string()}});
    });
    unloaded_ = ScopedSubscription<Scene*>(world_.Scenes().SceneUnloaded,
                                          [this](Scene* s) { Record("scene_unloaded", {{"scene", s ? s->Name() : std::string()}}); });
}

Trace::~Trace() {
    // The sink refers to this object, so it has to leave the log before the members go.
    Log::RemoveSink(sink_);
    Close();
}

void Trace::Open(const std::filesystem::path& path) {
    Close();
    std::error_code ec;
    // The error code is not read: if the folders cannot be made, fopen fails and the exception
    // below reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) throw InvalidOperationException("Cannot write the trace file " + path.string());
    std::lock_guard lock(mutex_);
    file_ = f;
}

void Trace::Close() {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void Trace::SetCapture(bool capture) {
    std::lock_guard lock(mutex_);
    capture_ = capture;
}

bool Trace::IsRecording() const {
    std::lock_guard lock(mutex_);
    return file_ != nullptr || capture_;
}

void Trace::Record(const std::string& type, const Json& fields) {
    // IsRecording takes the mutex itself, and the mutex is not recursive, so this call must stay
    // ahead of the lock below. The file is tested again under that lock, as it may have been
    // closed in between.
    if (!IsRecording()) return;
    const TimeState& time = world_.GetTimeState();
    Json entry;
    entry["frame"] = time.frameCount;
    entry["time"] = time.unscaledTime;
    entry["type"] = type;
    // A field named frame, time or type replaces the value set above.
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) entry[it.key()] = it.value();
    // Indent -1 keeps the entry on one line. The replace handler substitutes invalid UTF-8, which
    // would otherwise make dump throw.
    const std::string line = entry.dump(-1, ' ', false, Json::error_handler_t::replace);
    std::lock_guard lock(mutex_);
    if (file_) {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        // A crash must not lose what led to it.
        std::fflush(file_);
    }
    if (capture_) entries_.push_back(std::move(entry));
}

std::vector<Trace::Json> Trace::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<Trace::Json> Trace::EntriesOfType(const std::string& type) const {
    std::vector<Json> out;
    for (auto& e : Entries())
        if (e["type"] == type) out.push_back(e);
    return out;
}

}  // namespace engine
