#pragma once
// The album's book asset: an ordered list of page entries (see README.md).
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace game::coloring::compiler {

struct BookEntry {
    std::string assetReference;  // content key of the page's page.json
    int blobCount = 0;
    int unlockLevel = 0;
    bool rewarded = false;
};

class BookFile {
public:
    static nlohmann::ordered_json ToJson(const std::vector<BookEntry>& entries);
    // Fails with a ContentException naming `source` and the bad entry.
    static std::vector<BookEntry> FromJson(const nlohmann::json& json, const std::string& source);

    // An entry for the page in `contentRoot`/pages/<id>, its blob count read from the page.
    static BookEntry MakeEntry(const std::filesystem::path& contentRoot, const std::string& pageId, int unlockLevel, bool rewarded);

    // Loads and validates every page the book lists; one line per problem.
    static std::vector<std::string> Validate(const std::vector<BookEntry>& entries, const std::filesystem::path& contentRoot);
};

}  // namespace game::coloring::compiler
