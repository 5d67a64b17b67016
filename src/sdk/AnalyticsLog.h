#pragma once
// Analytics of the offline SDK: every call appended as one JSON line to
// analytics.jsonl in the data folder, {"time":"...","name":"trackLevelStarted","args":[3]},
// and echoed as a log line.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace sdk {

class AnalyticsLog {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    static std::filesystem::path FilePath();
    // `args` is a JSON array of the call's arguments.
    void Record(const std::string& name, const nlohmann::ordered_json& args);
};

}  // namespace sdk
