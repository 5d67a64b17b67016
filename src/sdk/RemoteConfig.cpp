#include "sdk/RemoteConfig.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/TextFile.h"
#include "engine/core/Content.h"
#include "engine/prefs/DataFolder.h"

namespace sdk {

namespace {

// JSON allows numbers no double holds (1e400), which the parser refuses along
// with the whole document. They become null, so that only their own member
// keeps its default (the game's reader warns about it).
std::string WithOverflowingNumbersAsNull(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            else if (c == '"') inString = false;
            ++i;
        } else if (c == '"') {
            inString = true;
            out += c;
            ++i;
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            size_t end = i + 1;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) ||
                                         std::strchr(".eE+-", text[end])))
                ++end;
            const std::string token = text.substr(i, end - i);
            errno = 0;
            const double value = std::strtod(token.c_str(), nullptr);
            out += errno == ERANGE && std::isinf(value) ? "null" : token;
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace

bool RemoteConfig::Merge(const std::filesystem::path& file, bool required) {
    std::optional<std::string> text;
    try {
        text = engine::TextFile::ReadIfPresent(file);
    } catch (const engine::ContentException& e) {
        engine::Log::Warning("OrvekSdk", "remote configuration {}; ignored", e.what());
        return false;
    }
    if (!text) {
        if (required) engine::Log::Warning("OrvekSdk", "remote configuration {} cannot be read", file.string());
        return false;
    }
    // Plain json, not ordered_json: the ordered one looks every key up one by
    // one, which made parsing and merging a large override quadratic.
    auto doc = nlohmann::json::parse(WithOverflowingNumbersAsNull(*text), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Warning("OrvekSdk", "remote configuration {} is not a JSON object; ignored", file.string());
        return false;
    }
    for (auto& [key, value] : doc.items())
        if (key.empty() || key[0] != '_') values_[key] = std::move(value);  // "_" members are comments
    if (!sources_.empty()) sources_ += " + ";
    sources_ += file.string();
    return true;
}

void RemoteConfig::Load(const std::filesystem::path& overrideFile) {
    values_ = nlohmann::json::object();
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
