#pragma once
// Runs the content checks over a content folder and collects their findings.
// A check is a function taking the checker; main.cpp lists them, one line each:
//     checker.AddCheck("timelines", CheckTimelines);
// Checks report problems with Error(file, message); files are named relative to
// the content folder.
//
// Checks that need to know what a bound component can animate ask
// AnimationNamesOf(component JSON): providers added with AddAnimationNames
// (the skeleton check adds one for its renderer) say which animation names a
// component of their type offers, or nothing when they cannot tell.
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace contentchecker {

using Json = nlohmann::ordered_json;

class ContentChecker {
public:
    using Check = std::function<void(ContentChecker&)>;
    // fields: the component's "fields" object in a scene file.
    using AnimationNames = std::function<std::optional<std::vector<std::string>>(const Json& fields, ContentChecker&)>;

    explicit ContentChecker(std::filesystem::path root);

    void AddCheck(std::string name, Check check);
    void AddAnimationNames(std::string componentType, AnimationNames provider);
    // Runs every check (a check that throws is reported as an error), prints the
    // findings and a summary to `out`; true when nothing was found.
    bool Run(std::ostream& out);

    void Error(const std::string& file, const std::string& message);
    const std::vector<std::string>& Errors() const { return errors_; }

    const std::filesystem::path& Root() const { return root_; }
    std::string Label(const std::filesystem::path& file) const;
    // The .json files under Root()/folder, sorted (none when it does not exist).
    std::vector<std::filesystem::path> JsonFiles(const std::string& folder) const;
    // Parses a file; reports and returns nothing when it is not JSON.
    std::optional<Json> ReadJson(const std::filesystem::path& file);
    std::optional<std::vector<std::string>> AnimationNamesOf(const std::string& componentType, const Json& fields);
    int FilesChecked() const { return filesChecked_; }
    void CountFile() { ++filesChecked_; }

private:
    std::filesystem::path root_;
    std::vector<std::pair<std::string, Check>> checks_;
    std::vector<std::pair<std::string, AnimationNames>> animationNames_;
    std::vector<std::string> errors_;
    int filesChecked_ = 0;
};

}  // namespace contentchecker
