#include "sdk/AnalyticsLog.h"

#include <fstream>

#include "engine/base/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/time/WallClock.h"

namespace sdk {

std::filesystem::path AnalyticsLog::FilePath() { return engine::DataFolder::Path() / FileName; }

void AnalyticsLog::Record(const std::string& name, const nlohmann::ordered_json& args) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = engine::WallClock::UtcNow().ToIsoString();
    line["name"] = name;
    line["args"] = args;
    engine::Log::Info("OrvekSdk", "analytics {} {}", name, args.dump());
    // Opened per call: analytics are rare and every line must be on disk at once.
    std::ofstream out(FilePath(), std::ios::app);
    if (!out) {
        engine::Log::Warning("OrvekSdk", "analytics file {} cannot be written", FilePath().string());
        return;
    }
    out << line.dump() << '\n';
}

}  // namespace sdk
