/*
 * Converts the album's book between entries and JSON, builds an entry from a page on disk, and
 * checks a whole book against its pages. Reading stops at the first malformed entry with an
 * exception, while validation gathers its findings in a list so that one run shows them together.
 * MakeEntry and Validate turn asset keys into paths through the same Resolve helper and load the
 * real page to learn its blob count.
 */
#include "game/coloring/compiler/BookFile.h"

#include "game/coloring/compiler/PageAsset.h"
#include "game/coloring/compiler/PageValidator.h"

#include "engine/base/Exceptions.h"
#include "engine/json/JsonRead.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <set>

namespace game::coloring::compiler {

using engine::ContentException;

namespace {

// Keys are relative paths inside the content folder, never outside it.
std::filesystem::path Resolve(const std::filesystem::path& root, const std::string& key) {
    const std::filesystem::path rel(key);
    // Joining an absolute path to root would discard root altogether, so such keys are refused
    // first.
    if (key.empty() || rel.is_absolute()) throw ContentException(fmt::format("asset key '{}' is not a relative content path", key));
    // Whole path parts are compared: "pages/a..b/page.json" passes, while "pages/x/../y/page.json"
    // is refused even though it would end up inside the folder.
    for (const auto& part : rel)
        if (part == "..") throw ContentException(fmt::format("asset key '{}' leaves the content folder", key));
    return root / rel;
}

}  // namespace

nlohmann::ordered_json BookFile::ToJson(const std::vector<BookEntry>& entries) {
    nlohmann::ordered_json metas = nlohmann::ordered_json::array();
    for (const auto& e : entries)
        metas.push_back({{"m_assetReference", e.assetReference},
                         {"m_blobCount", e.blobCount},
                         {"m_unlockLevel", e.unlockLevel},
                         {"m_rewarded", e.rewarded}});
    return {{"m_pageMetas", metas}};
}

std::vector<BookEntry> BookFile::FromJson(const nlohmann::json& json, const std::string& source) {
    if (!json.is_object() || !json.contains("m_pageMetas") || !json["m_pageMetas"].is_array())
        throw ContentException(fmt::format("{}: missing array 'm_pageMetas'", source));
    std::vector<BookEntry> entries;
    const auto& metas = json["m_pageMetas"];
    for (size_t i = 0; i < metas.size(); ++i) {
        // A missing or mistyped asset reference or rewarded flag raises a JSON library exception.
        // It is turned into a ContentException here so that the message carries the source and the
        // entry's index.
        try {
            const auto& m = metas[i];
            const std::string where = fmt::format("{}: m_pageMetas[{}]", source, i);
            constexpr int64_t kMax = std::numeric_limits<int>::max();
            const auto blobCount = engine::JsonRead::ReadInt(m, "m_blobCount", 0, kMax, where);
            // Negative unlock levels are let through on reading; Validate reports them, so a book
            // that has them can still be opened and checked.
            const auto unlockLevel = engine::JsonRead::ReadInt(m, "m_unlockLevel", std::numeric_limits<int>::min(), kMax, where);
            entries.push_back({m.at("m_assetReference").get<std::string>(), int(blobCount), int(unlockLevel),
                               m.at("m_rewarded").get<bool>()});
        } catch (const nlohmann::json::exception& e) {
            throw ContentException(fmt::format("{}: m_pageMetas[{}]: {}", source, i, e.what()));
        }
    }
    return entries;
}

BookEntry BookFile::MakeEntry(const std::filesystem::path& contentRoot, const std::string& pageId, int unlockLevel, bool rewarded) {
    BookEntry e;
    e.assetReference = "pages/" + pageId + "/page.json";
    // Loads the complete page, pictures included, so a page that cannot be read throws here
    // instead of giving an entry with a wrong count.
    const auto page = PageBundle::Load(Resolve(contentRoot, e.assetReference).parent_path());
    e.blobCount = page.asset.BlobCount();
    e.unlockLevel = unlockLevel;
    e.rewarded = rewarded;
    return e;
}

std::vector<std::string> BookFile::Validate(const std::vector<BookEntry>& entries, const std::filesystem::path& contentRoot) {
    std::vector<std::string> problems;
    if (entries.empty()) problems.push_back("the book lists no pages");
    std::set<std::string> seen;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        const std::string where = fmt::format("page {} ({})", i, e.assetReference);
        // A repeated page is reported and then still checked, so its own problems appear once per
        // listing.
        if (!seen.insert(e.assetReference).second) problems.push_back(where + ": listed twice");
        if (e.unlockLevel < 0) problems.push_back(where + ": negative unlock level");
        try {
            const auto path = Resolve(contentRoot, e.assetReference);
            // PageBundle::Load takes the folder and reads page.json in it, so a key with another
            // file name would otherwise pass unnoticed. The throw is caught below and becomes a
            // problem line like the rest.
            if (path.filename() != "page.json") throw ContentException("the asset key must name a page.json");
            const auto page = PageBundle::Load(path.parent_path());
            // The count in the book is a copy made by MakeEntry and goes stale when the page is
            // compiled again.
            if (page.asset.BlobCount() != e.blobCount)
                problems.push_back(fmt::format("{}: the book says {} blobs but the page has {}", where, e.blobCount, page.asset.BlobCount()));
            for (const auto& p : PageValidator::Validate(page)) problems.push_back(where + ": " + p);
        } catch (const ContentException& ex) {
            problems.push_back(where + ": " + ex.what());
        }
    }
    return problems;
}

}  // namespace game::coloring::compiler
