/*
 * Builds the SDK options from the struct's defaults and two JSON files, or returns a complete set
 * held for the current World. FromFiles applies the shipped file and then the data folder's, and
 * each writes only the members it has in usable form, so the second wins member by member. An
 * override replaces the files altogether and is not merged with them. Without one, Current reads
 * both files again on each call.
 */
#include "sdk/SdkOptions.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <type_traits>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/TextFile.h"
#include "engine/core/Content.h"
#include "engine/core/WorldState.h"
#include "engine/json/JsonRead.h"
#include "engine/prefs/DataFolder.h"

namespace sdk {

namespace {

// The current world's override (the shell's flags, a test's options).
std::optional<SdkOptions>* OverrideSlot() { return engine::CurrentWorldState<std::optional<SdkOptions>>(); }

// Copies one member into field, whose type chooses the check. An absent member is passed over
// silently. An unusable one is logged and leaves field as it was, which during the second file can
// be a value from the first.
template <typename T>
void Take(const nlohmann::json& doc, const char* name, T& field, const std::filesystem::path& file) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    bool ok = false;
    if constexpr (std::is_same_v<T, int>) {
        // Range-checked: 1e300 or 4294967297 must not reach an int conversion.
        auto v = engine::JsonRead::AsInt(*it, 0, std::numeric_limits<int>::max());
        if (v) field = int(*v);
        ok = v.has_value();
    } else if constexpr (std::is_same_v<T, double>) {
        auto v = engine::JsonRead::AsNumber(*it, 0.0, 1e6);
        if (v) field = *v;
        ok = v.has_value();
    } else if constexpr (std::is_same_v<T, bool>) {
        ok = it->is_boolean();
        if (ok) field = it->get<bool>();
    } else {
        ok = it->is_string();
        if (ok) field = it->get<std::string>();
    }
    if (!ok)
        engine::Log::Warning("OrvekSdk", "{}: \"{}\" is {}, not a valid value here; keeping the default", file.string(),
                             name, it->dump());
}

void Apply(SdkOptions& options, const std::filesystem::path& file) {
    // With an error_code a failing lookup does not throw; the file then counts as absent.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    nlohmann::json doc;
    try {
        doc = engine::JsonRead::ParseFile(file);
    } catch (const engine::ContentException& e) {
        engine::Log::Warning("OrvekSdk", "{}; ignored", e.what());
        return;
    }
    if (!doc.is_object()) {
        engine::Log::Warning("OrvekSdk", "{}: not a JSON object; ignored", file.string());
        return;
    }
    Take(doc, "initSeconds", options.initSeconds, file);
    if (auto it = doc.find("ads"); it != doc.end()) {
        // A value that is not a string equals neither word, so it ends in the warning and the mode
        // stays as it was.
        if (*it == "test") options.ads = AdsMode::Test;
        else if (*it == "unavailable") options.ads = AdsMode::Unavailable;
        else engine::Log::Warning("OrvekSdk", "{}: \"ads\" must be \"test\" or \"unavailable\"", file.string());
    }
    Take(doc, "advertSeconds", options.advertSeconds, file);
    Take(doc, "skipRewarded", options.skipRewarded, file);
    Take(doc, "ratePromptFirstAt", options.ratePromptFirstAt, file);
    Take(doc, "ratePromptEvery", options.ratePromptEvery, file);
    if (auto it = doc.find("gdprApplicable"); it != doc.end()) {
        // Null is an answer of its own here: it clears a true or false set earlier, which a
        // missing member would leave in place.
        if (it->is_null()) options.gdprApplicable.reset();
        else if (it->is_boolean()) options.gdprApplicable = it->get<bool>();
    }
    Take(doc, "supportUrl", options.supportUrl, file);
    Take(doc, "storeUrl", options.storeUrl, file);
    if (auto it = doc.find("gameConfig"); it != doc.end() && it->is_string()) {
        std::filesystem::path p = it->get<std::string>();
        // A relative path starts from the folder of the file that names it: "a.json" in
        // /data/sdk.json becomes /data/a.json, whatever the working directory is.
        options.gameConfig = p.is_relative() ? file.parent_path() / p : p;
    }
}

}  // namespace

SdkOptions SdkOptions::Current() {
    auto* slot = OverrideSlot();
    return slot && *slot ? **slot : FromFiles();
}

void SdkOptions::Override(const SdkOptions& options) {
    auto* slot = OverrideSlot();
    if (!slot) throw engine::InvalidOperationException("SdkOptions::Override needs a World");
    *slot = options;
}

void SdkOptions::ClearOverride() {
    // Without a World there is nothing to clear, so this does nothing, while Override throws
    // because its options would be lost.
    if (auto* slot = OverrideSlot()) slot->reset();
}

SdkOptions SdkOptions::FromFiles() {
    SdkOptions options;
    Apply(options, engine::Content::Root() / "config" / "sdk.json");
    Apply(options, engine::DataFolder::Path() / "sdk.json");
    return options;
}

}  // namespace sdk
