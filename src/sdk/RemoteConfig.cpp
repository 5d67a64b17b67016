#include "sdk/RemoteConfig.h"

#include <cstdlib>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/core/Content.h"
#include "engine/prefs/DataFolder.h"

namespace sdk {

bool RemoteConfig::Merge(const std::filesystem::path& file, bool required) {
    std::ifstream in(file);
    if (!in) {
        if (required) engine::Log::Warning("OrvekSdk", "remote configuration {} cannot be read", file.string());
        return false;
    }
    auto doc = nlohmann::ordered_json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Warning("OrvekSdk", "remote configuration {} is not a JSON object; ignored", file.string());
        return false;
    }
    for (auto& [key, value] : doc.items())
        if (key.empty() || key[0] != '_') values_[key] = value;  // "_" members are comments
    if (!sources_.empty()) sources_ += " + ";
    sources_ += file.string();
    return true;
}

void RemoteConfig::Load(const std::filesystem::path& overrideFile) {
    values_ = nlohmann::ordered_json::object();
    sources_.clear();
    Merge(engine::Content::Root() / "config" / FileName, true);
    if (!overrideFile.empty()) {
        Merge(overrideFile, true);
    } else if (const char* env = std::getenv(EnvironmentVariable); env && *env) {
        Merge(env, true);
    } else {
        Merge(engine::DataFolder::Path() / FileName, false);
    }
    if (arrived_) ++revision_;
}

void RemoteConfig::Arrive() {
    if (arrived_) return;
    arrived_ = true;
    ++revision_;
}

std::string RemoteConfig::Text() const { return arrived_ ? values_.dump() : "{}"; }

}  // namespace sdk
