#pragma once
// The remote game configuration of the offline SDK: the shipped file
// content/config/game_config.json, with the members of an override file on
// top. The override is, in order: SdkOptions::gameConfig (a flag), the file
// named by $STORY_COLORING_GAME_CONFIG, or game_config.json in the data folder.
// Until the configuration has "arrived" (at the end of initialisation) it
// reads as an empty object, so the game sees its defaults.
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace sdk {

class RemoteConfig {
public:
    static constexpr const char* EnvironmentVariable = "STORY_COLORING_GAME_CONFIG";
    static constexpr const char* FileName = "game_config.json";

    // Reads the files now; the values are held back until Arrive.
    void Load(const std::filesystem::path& overrideFile);
    void Arrive();
    bool HasArrived() const { return arrived_; }
    // The members that arrived (an empty object before), compact text.
    std::string Text() const;
    // Grows each time what Text returns changes.
    uint64_t Revision() const { return revision_; }
    // Where the values came from, for log lines.
    const std::string& Sources() const { return sources_; }

private:
    bool Merge(const std::filesystem::path& file, bool required);

    nlohmann::json values_ = nlohmann::json::object();
    bool arrived_ = false;
    uint64_t revision_ = 0;
    std::string sources_;
};

}  // namespace sdk
