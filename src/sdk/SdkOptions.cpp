#include "sdk/SdkOptions.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/TextFile.h"
#include "engine/core/Content.h"
#include "engine/core/WorldState.h"
#include "engine/prefs/DataFolder.h"

namespace sdk {

namespace {

// The current world's override (the shell's flags, a test's options).
std::optional<SdkOptions>* OverrideSlot() { return engine::CurrentWorldState<std::optional<SdkOptions>>(); }

template <typename T>
void Take(const nlohmann::json& doc, const char* name, T& field, const std::filesystem::path& file) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    try {
        field = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        engine::Log::Warning("OrvekSdk", "{}: \"{}\" has the wrong type; keeping {}", file.string(), name, "the default");
    }
}

void Apply(SdkOptions& options, const std::filesystem::path& file) {
    std::optional<std::string> text;
    try {
        text = engine::TextFile::ReadIfPresent(file);
    } catch (const engine::ContentException& e) {
        engine::Log::Warning("OrvekSdk", "{}; using the defaults", e.what());
        return;
    }
    if (!text) return;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Warning("OrvekSdk", "{}: not a JSON object; ignored", file.string());
        return;
    }
    Take(doc, "initSeconds", options.initSeconds, file);
    if (auto it = doc.find("ads"); it != doc.end()) {
        if (*it == "test") options.ads = AdsMode::Test;
        else if (*it == "unavailable") options.ads = AdsMode::Unavailable;
        else engine::Log::Warning("OrvekSdk", "{}: \"ads\" must be \"test\" or \"unavailable\"", file.string());
    }
    Take(doc, "advertSeconds", options.advertSeconds, file);
    Take(doc, "skipRewarded", options.skipRewarded, file);
    Take(doc, "ratePromptFirstAt", options.ratePromptFirstAt, file);
    Take(doc, "ratePromptEvery", options.ratePromptEvery, file);
    if (auto it = doc.find("gdprApplicable"); it != doc.end()) {
        if (it->is_null()) options.gdprApplicable.reset();
        else if (it->is_boolean()) options.gdprApplicable = it->get<bool>();
    }
    Take(doc, "supportUrl", options.supportUrl, file);
    Take(doc, "storeUrl", options.storeUrl, file);
    if (auto it = doc.find("gameConfig"); it != doc.end() && it->is_string()) {
        std::filesystem::path p = it->get<std::string>();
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
    if (auto* slot = OverrideSlot()) slot->reset();
}

SdkOptions SdkOptions::FromFiles() {
    SdkOptions options;
    Apply(options, engine::Content::Root() / "config" / "sdk.json");
    Apply(options, engine::DataFolder::Path() / "sdk.json");
    return options;
}

}  // namespace sdk
