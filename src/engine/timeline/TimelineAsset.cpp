/*
 * Turns JSON text into tracks, clips and markers, and answers lookups on the result. Loading ends
 * in LoadFromText, which parses the text and descends through ReadTrack to ReadClip and
 * ReadMarker. A ReadContext goes along and gains a member or index at each level, so an error
 * names the exact element. The first bad value throws, and the partly built timeline is dropped
 * with it. Within a track the order matters: its kind and driven field must be set before its
 * clips are read, because they decide which clip keys are valid.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Content.h"
#include "engine/base/Exceptions.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneLoader.h"
#include "engine/timeline/CustomClip.h"

namespace engine {
namespace {

constexpr size_t kMaxFileBytes = 4u << 20;
constexpr int kMaxDepth = 64;
constexpr size_t kMaxTracks = 256;
constexpr size_t kMaxClips = 4096;
constexpr size_t kMaxMarkers = 4096;
// Number applies this to whatever it reads, so it also caps speed, volume and the eases.
constexpr double kMaxTime = 1e6;

// Without this check a misspelt optional key would load quietly with its default: "easein" would
// leave easeIn at 0. Only the keys of this one object are checked; nested objects need their own
// call.
void CheckKeys(const Json& j, std::initializer_list<const char*> allowed, const ReadContext& ctx) {
    for (const auto& item : j.items()) {
        const std::string& key = item.key();  // a named local: clang 14 cannot capture structured bindings
        if (!key.empty() && key[0] == '_') continue;
        bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; });
        if (!known) ctx.Member(key).Fail("unknown key");
    }
}

// The result points into j, so it must not outlive it. A key whose value is JSON null counts as
// present and then fails the caller's type check.
const Json* Find(const Json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// The lower limit is inclusive, and the fallback is returned without being checked against it.
double Number(const Json& j, const char* key, double fallback, double min, const ReadContext& ctx, bool required = false) {
    const Json* v = Find(j, key);
    ReadContext at = ctx.Member(key);
    if (!v) {
        if (required) at.Fail("is required");
        return fallback;
    }
    if (!v->is_number()) at.Expected("a number", *v);
    double d = v->get<double>();
    if (!std::isfinite(d) || d > kMaxTime) at.Fail("must be a finite number below 1e6, got " + DescribeJson(*v));
    if (d < min) at.Fail(fmt::format("must be at least {}, got {}", min, DescribeJson(*v)));
    return d;
}

// An absent optional key and an empty string both give "". Being required only means being
// present, so callers that need real text test for empty themselves.
std::string Text(const Json& j, const char* key, const ReadContext& ctx, bool required = false) {
    const Json* v = Find(j, key);
    if (!v) {
        if (required) ctx.Member(key).Fail("is required");
        return {};
    }
    if (!v->is_string()) ctx.Member(key).Expected("a string", *v);
    return v->get<std::string>();
}

const Json& List(const Json& j, const char* key, size_t max, const ReadContext& ctx) {
    // Static, because the function returns a reference and a local array would be gone by then.
    static const Json empty = Json::array();
    const Json* v = Find(j, key);
    if (!v) return empty;
    if (!v->is_array()) ctx.Member(key).Expected("a list", *v);
    if (v->size() > max) ctx.Member(key).Fail(fmt::format("has {} entries, more than the {} allowed", v->size(), max));
    return *v;
}

// A new record of the registered `typeName`, which must derive from `baseName`;
// `Base` is its C++ type. The returned pointer shares ownership with the record.
template <typename Base>
std::shared_ptr<Base> CreateTyped(const std::string& typeName, const char* baseName, const Json* fields, const ReadContext& ctx) {
    const TypeInfo* info = TypeRegistry::Global().FindByName(typeName);
    // This ancestry test is what makes the cast at the end valid.
    if (!info || info->kind != TypeInfo::Kind::Record || !info->IsOrDerivesFrom(baseName))
        ctx.Member("type").Fail("\"" + typeName + "\" is not a registered " + baseName + " type");
    if (!info->createRecord) ctx.Member("type").Fail("\"" + typeName + "\" cannot be created (abstract)");
    std::shared_ptr<void> record = info->createRecord();
    if (fields) reflect_detail::ReadRecord(info->type, record.get(), *fields, ctx.Member("fields"));
    void* p = record.get();
    // A base part may sit at a different address than the whole object, so the pointer is adjusted
    // one inheritance step at a time. Casting the void pointer straight to Base could point at the
    // wrong bytes.
    for (const TypeInfo* t = info; t && t->type != std::type_index(typeid(Base)); t = t->Base()) p = t->toBase(p);
    // Shares the count of `record` but points at the Base part, so the object is still destroyed
    // the way createRecord set up.
    return std::shared_ptr<Base>(record, static_cast<Base*>(p));
}

// A new kind must be added to both the loop and the message. The function ends without a return,
// so it relies on Fail throwing.
TrackKind ReadKind(const Json& j, const ReadContext& ctx) {
    std::string k = Text(j, "kind", ctx, true);
    for (TrackKind kind : {TrackKind::Marker, TrackKind::Animation, TrackKind::Activation, TrackKind::Signal, TrackKind::Audio, TrackKind::Custom})
        if (k == ToString(kind)) return kind;
    ctx.Member("kind").Fail("\"" + k + "\" is not one of Marker, Animation, Activation, Signal, Audio, Custom");
}

// Active and Inactive pass only on activation tracks: "Active" on an audio track fails, and the
// message then lists just the two general choices.
PostPlayback ReadPostPlayback(const Json& j, TrackKind kind, const ReadContext& ctx) {
    std::string p = Text(j, "postPlayback", ctx);
    if (p.empty() || p == "LeaveAsIs") return PostPlayback::LeaveAsIs;
    if (p == "Revert") return PostPlayback::Revert;
    if (kind == TrackKind::Activation && p == "Active") return PostPlayback::Active;
    if (kind == TrackKind::Activation && p == "Inactive") return PostPlayback::Inactive;
    ctx.Member("postPlayback").Fail("\"" + p + "\" is not one of LeaveAsIs, Revert" + (kind == TrackKind::Activation ? ", Active, Inactive" : ""));
}

// CheckKeys accepts the keys of all track kinds, then onlyFor refuses those this track does not
// use, which gives a clearer error than "unknown key". The clip joins the track only after its
// checks have passed.
void ReadClip(TrackAsset& track, const Json& j, const ReadContext& ctx) {
    if (!j.is_object()) ctx.Expected("a clip object", j);
    CheckKeys(j, {"start", "duration", "clipIn", "speed", "easeIn", "easeOut", "name", "animation", "loop", "curves", "audio", "volume", "type", "fields"}, ctx);
    TimelineClip clip;
    clip.start = Number(j, "start", 0.0, 0.0, ctx, true);
    clip.clipIn = Number(j, "clipIn", 0.0, 0.0, ctx);
    clip.speed = Number(j, "speed", 1.0, 0.0, ctx);
    // Number lets 0 through, but a speed of 0 would hold the clip's local time at clipIn.
    if (clip.speed <= 0.0) ctx.Member("speed").Fail("must be above 0");
    clip.easeIn = Number(j, "easeIn", 0.0, 0.0, ctx);
    clip.easeOut = Number(j, "easeOut", 0.0, 0.0, ctx);
    clip.displayName = Text(j, "name", ctx);
    auto onlyFor = [&](const char* key, bool allowed) {
        if (Find(j, key) && !allowed) ctx.Member(key).Fail(fmt::format("is not used by {} tracks", ToString(track.Kind())));
    };
    bool animation = track.Kind() == TrackKind::Animation;
    onlyFor("animation", animation && !track.DrivesField());
    onlyFor("curves", animation && track.DrivesField());
    onlyFor("loop", (animation && !track.DrivesField()) || track.Kind() == TrackKind::Audio);
    onlyFor("audio", track.Kind() == TrackKind::Audio);
    onlyFor("volume", track.Kind() == TrackKind::Audio);
    onlyFor("type", track.Kind() == TrackKind::Custom);
    onlyFor("fields", track.Kind() == TrackKind::Custom);
    if (const Json* loop = Find(j, "loop")) ReadValue(clip.loop, *loop, ctx.Member("loop"));

    switch (track.Kind()) {
        case TrackKind::Animation:
            if (track.DrivesField()) {
                if (!Find(j, "curves")) ctx.Member("curves").Fail("is required on a field track");
                // Indexing a const Json with a missing key is undefined, so the check above has to
                // come first.
                ReadValue(clip.curves, j["curves"], ctx.Member("curves"));
            } else {
                clip.animation = Text(j, "animation", ctx, true);
                if (clip.animation.empty()) ctx.Member("animation").Fail("must name an animation");
            }
            break;
        case TrackKind::Audio:
            clip.audio = AssetKey(Text(j, "audio", ctx, true));
            clip.volume = static_cast<float>(Number(j, "volume", 1.0, 0.0, ctx));
            break;
        case TrackKind::Custom: {
            clip.custom = CreateTyped<CustomClip>(Text(j, "type", ctx, true), "CustomClip", Find(j, "fields"), ctx);
            if (auto fixed = clip.custom->FixedDuration()) {
                // A file may repeat the fixed duration but not change it. A value that is not a
                // number counts as a difference of 1.0 and so fails too.
                if (Find(j, "duration") && std::abs(j["duration"].is_number() ? j["duration"].get<double>() - *fixed : 1.0) > 1e-9)
                    ctx.Member("duration").Fail(fmt::format("clips of this type last {} s and cannot be resized", *fixed));
                clip.duration = *fixed;
            }
            if (!clip.custom->Blends() && (clip.easeIn > 0 || clip.easeOut > 0))
                ctx.Member(clip.easeIn > 0 ? "easeIn" : "easeOut").Fail("clips of this type do not blend");
            break;
        }
        case TrackKind::Activation: break;
        case TrackKind::Marker:
        case TrackKind::Signal: ctx.Fail(fmt::format("{} tracks hold markers, not clips", ToString(track.Kind())));
    }
    // Still 0 here unless a custom clip has set its fixed duration, so other clips must give one.
    if (clip.duration <= 0.0) {
        clip.duration = Number(j, "duration", 0.0, 0.0, ctx, true);
        if (clip.duration <= 0.0) ctx.Member("duration").Fail("must be above 0");
    }
    // The slack absorbs rounding: eases of 0.1 and 0.2 add up to slightly more than 0.3, yet must
    // fit a clip of 0.3 seconds.
    if (clip.easeIn + clip.easeOut > clip.duration + 1e-9) ctx.Member("easeOut").Fail(fmt::format("easeIn + easeOut ({}) exceed the duration ({})", clip.easeIn + clip.easeOut, clip.duration));
    track.AddClip(std::move(clip));
}

void ReadMarker(TrackAsset& track, const Json& j, const ReadContext& ctx) {
    if (!j.is_object()) ctx.Expected("a marker object", j);
    CheckKeys(j, {"type", "time", "fields"}, ctx);
    double time = Number(j, "time", 0.0, 0.0, ctx, true);
    auto marker = CreateTyped<Marker>(Text(j, "type", ctx, true), "Marker", Find(j, "fields"), ctx);
    track.AddMarker(std::move(marker), time);
}

void ReadTrack(TimelineAsset& timeline, const Json& j, const ReadContext& ctx) {
    if (!j.is_object()) ctx.Expected("a track object", j);
    CheckKeys(j, {"name", "kind", "muted", "postPlayback", "component", "field", "clips", "markers"}, ctx);
    std::string name = Text(j, "name", ctx, true);
    if (name.empty()) ctx.Member("name").Fail("must not be empty");
    // Must run before AddTrack, or the search would find the track itself.
    if (timeline.FindTrack(name)) ctx.Member("name").Fail("another track is already named \"" + name + "\"");
    TrackKind kind = ReadKind(j, ctx);
    TrackAsset& track = timeline.AddTrack(name, kind);
    if (const Json* muted = Find(j, "muted")) {
        bool m = false;
        ReadValue(m, *muted, ctx.Member("muted"));
        track.SetMuted(m);
    }
    track.SetPostPlayback(ReadPostPlayback(j, kind, ctx));
    std::string component = Text(j, "component", ctx), field = Text(j, "field", ctx);
    // Component and field come as a pair: with both absent the track drives no field, and with
    // just one it is an error.
    if (!component.empty() || !field.empty()) {
        if (kind != TrackKind::Animation) ctx.Member(component.empty() ? "field" : "component").Fail("only animation tracks drive fields");
        if (component.empty() || field.empty()) ctx.Member(component.empty() ? "component" : "field").Fail("a field track names both component and field");
        const TypeInfo* type = TypeRegistry::Global().FindByName(component);
        if (!type || type->kind != TypeInfo::Kind::Component) ctx.Member("component").Fail("\"" + component + "\" is not a registered component type");
        // Only the field's type is wanted, so the lookup runs on a null object.
        void* probe = nullptr;
        const FieldInfo* f = type->FindField(field, probe);
        if (!f) ctx.Member("field").Fail("\"" + field + "\" is not a field of " + component);
        auto t = f->type;
        if (t != typeid(float) && t != typeid(double) && t != typeid(Vector2) && t != typeid(Vector3) && t != typeid(Color))
            ctx.Member("field").Fail("\"" + field + "\" is not a float, double, Vector2, Vector3 or Color field");
        track.SetField(component, field);
    }
    const Json& clips = List(j, "clips", kMaxClips, ctx);
    for (size_t i = 0; i < clips.size(); ++i) ReadClip(track, clips[i], ctx.Member("clips").Index(i));
    // The component and field were verified above, so this chain of lookups needs no null checks.
    // A Color field needs 4 curves in every clip; a clip with 3 fails.
    if (track.DrivesField()) {
        size_t channels = 1;
        void* probe = nullptr;
        auto t = TypeRegistry::Global().FindByName(component)->FindField(field, probe)->type;
        if (t == typeid(Vector2)) channels = 2;
        if (t == typeid(Vector3)) channels = 3;
        if (t == typeid(Color)) channels = 4;
        for (size_t i = 0; i < track.Clips().size(); ++i)
            if (track.Clips()[i].curves.size() != channels)
                ctx.Member("clips").Index(i).Member("curves").Fail(fmt::format("needs {} curve(s) for field {}, got {}", channels, field, track.Clips()[i].curves.size()));
    }
    const Json& markers = List(j, "markers", kMaxMarkers, ctx);
    for (size_t i = 0; i < markers.size(); ++i) ReadMarker(track, markers[i], ctx.Member("markers").Index(i));
}

}  // namespace

std::shared_ptr<TimelineAsset> TimelineAsset::Load(const std::filesystem::path& file) {
    std::string label = SceneLoader::LabelFor(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentException(label + ": cannot open the timeline file");
    std::string text;
    char buffer[65536];
    // The last read usually comes up short and fails, but gcount still reports its bytes. A file
    // of 70,000 bytes gives 65,536, then 4,464, then 0, which ends the loop. Checking the size
    // inside the loop stops an oversized file early.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxFileBytes) throw ContentException(label + ": the timeline file is larger than 4 MiB");
    }
    return LoadFromText(text, label);
}

std::shared_ptr<TimelineAsset> TimelineAsset::LoadKey(std::string_view key) { return Load(Content::Resolve(key)); }

std::shared_ptr<TimelineAsset> TimelineAsset::LoadFromText(std::string_view json, const std::string& fileLabel) {
    // Repeated here because callers can pass text that never went through Load.
    if (json.size() > kMaxFileBytes) throw ContentException(fileLabel + ": the timeline file is larger than 4 MiB");
    Json root;
    try {
        // The depth is checked during parsing, so deep nesting is refused before the whole tree is
        // built.
        root = Json::parse(json.begin(), json.end(), [&](int depth, nlohmann::json::parse_event_t, Json&) {
            if (depth > kMaxDepth) throw ContentException(fileLabel + ": JSON nested deeper than 64 levels");
            return true;
        });
    } catch (const nlohmann::json::exception& e) {
        throw ContentException(fileLabel + ": not valid JSON (" + e.what() + ")");
    }
    ReadContext ctx(fileLabel);
    if (!root.is_object()) ctx.Expected("an object with \"tracks\"", root);
    CheckKeys(root, {"duration", "tracks"}, ctx);
    auto timeline = std::make_shared<TimelineAsset>();
    timeline->name_ = fileLabel;
    // Without the key duration_ stays at -1, which means "use the tracks"; an explicit 0 is kept
    // as a real duration.
    if (Find(root, "duration")) {
        timeline->duration_ = Number(root, "duration", 0.0, 0.0, ctx);
    }
    const Json& tracks = List(root, "tracks", kMaxTracks, ctx);
    for (size_t i = 0; i < tracks.size(); ++i) ReadTrack(*timeline, tracks[i], ctx.Member("tracks").Index(i));
    return timeline;
}

// Worked out on each call, so tracks added later count. Tracks ending at 4 and 7.5 give 7.5; no
// tracks give 0.
double TimelineAsset::Duration() const {
    if (duration_ >= 0.0) return duration_;
    double end = 0.0;
    for (auto& t : tracks_) end = std::max(end, t->End());
    return end;
}

// Muted tracks are included. The asset keeps ownership, so the pointers are valid only while it
// lives.
std::vector<const TrackAsset*> TimelineAsset::GetOutputTracks() const {
    std::vector<const TrackAsset*> out;
    for (auto& t : tracks_) out.push_back(t.get());
    return out;
}

const TrackAsset* TimelineAsset::FindTrack(std::string_view name) const {
    for (auto& t : tracks_)
        if (t->Name() == name) return t.get();
    return nullptr;
}

const TrackAsset* TimelineAsset::MarkerTrack() const {
    for (auto& t : tracks_)
        if (t->Kind() == TrackKind::Marker) return t.get();
    return nullptr;
}

TrackAsset& TimelineAsset::AddTrack(std::string name, TrackKind kind) {
    // Each track has its own allocation, so the returned reference survives later growth of the
    // vector.
    tracks_.push_back(std::make_unique<TrackAsset>(std::move(name), kind));
    tracks_.back()->SetTimeline(this);
    return *tracks_.back();
}

}  // namespace engine
