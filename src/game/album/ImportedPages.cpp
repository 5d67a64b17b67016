/*
 * Keeps the player's imported pages as folders with a JSON index beside them, read when first
 * needed. Loading the index drops unusable entries, and a damaged index is rebuilt from the page
 * folders. Adding a page writes the new index to disk before the records in memory change, so a
 * failed write leaves memory as it was. A page's album number is computed from its id and so stays
 * the same from run to run.
 */
#include "game/album/ImportedPages.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>

#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/TextFile.h"
#include "engine/json/JsonRead.h"
#include "engine/prefs/DataFolder.h"
#include "game/album/IPageSource.h"
#include "game/coloring/engine/PageData.h"

namespace game::album {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A 64-bit hash written in hexadecimal, at 4 bits a digit, takes 16 digits.
constexpr size_t IdHexDigits = 16;
constexpr const char* IdPrefix = "imp-";
// More would not fit on a button; the index is outside input like any file.
constexpr size_t MaxTitleLength = 64;
// The upper limit is 1048576, so the later cast to int32_t cannot lose anything.
constexpr int32_t MaxBlobCount = 1 << 20;

// Imported pages are open from the start and only ever asked about here.
class ImportedPageSource : public IPageSource {
public:
    ImportedPageSource(std::shared_ptr<IPageSource> inner, std::shared_ptr<const ImportedPages> pages)
        : inner_(std::move(inner)), pages_(std::move(pages)) {}

    // The inner source is asked only about pages that are not ours, since it need not know
    // imported ids.
    bool IsUnlocked(PageID id) override { return IsOurs(id) || inner_->IsUnlocked(id); }
    bool IsRewarded(PageID id) override { return !IsOurs(id) && inner_->IsRewarded(id); }
    std::string GetUnlockText(PageID id) override { return IsOurs(id) ? std::string() : inner_->GetUnlockText(id); }

private:
    // Both tests are needed: an id in the imported range that has no record still goes to the
    // inner source.
    bool IsOurs(PageID id) const { return ImportedPages::IsImported(id) && pages_->Find(id) != nullptr; }

    std::shared_ptr<IPageSource> inner_;
    std::shared_ptr<const ImportedPages> pages_;
};

// Gives nothing when a field is missing or the id or blob count is not acceptable. A title that is
// too long is cut, not refused.
std::optional<ImportedPages::Record> RecordFrom(const json& j) {
    if (!j.is_object() || !j.contains("id") || !j["id"].is_string() || !j.contains("title") || !j["title"].is_string() ||
        !j.contains("blobCount"))
        return std::nullopt;
    ImportedPages::Record record;
    record.id = j["id"].get<std::string>();
    record.title = j["title"].get<std::string>().substr(0, MaxTitleLength);
    const auto count = engine::JsonRead::AsInt(j["blobCount"], 1, MaxBlobCount);
    if (!ImportedPages::IsValidId(record.id) || !count) return std::nullopt;
    record.blobCount = int32_t(*count);
    return record;
}

}  // namespace

ImportedPages::ImportedPages(fs::path folder) : folder_(std::move(folder)) {}

fs::path ImportedPages::DefaultFolder() { return engine::DataFolder::Resolve() / FolderName; }

// The zero padding gives the fixed length that IsValidId demands: hash 255 becomes
// imp-00000000000000ff.
std::string ImportedPages::IdOf(uint64_t contentHash) { return fmt::format("{}{:016x}", IdPrefix, contentHash); }

// Accepts exactly what IdOf writes, 4 prefix characters and 16 lower-case digits. Capital digits
// are refused, so one hash has a single spelling.
bool ImportedPages::IsValidId(const std::string& id) {
    const std::string prefix = IdPrefix;
    if (id.size() != prefix.size() + IdHexDigits || id.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(id.begin() + std::ptrdiff_t(prefix.size()), id.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::optional<PageID> ImportedPages::PageOf(const std::string& id) {
    if (!IsValidId(id)) return std::nullopt;
    // The check above means stoull cannot throw here: the text is all hex digits, and 16 of them
    // fit in 64 bits.
    const uint64_t hash = std::stoull(id.substr(std::string(IdPrefix).size()), nullptr, 16);
    // The remainder keeps the number from FirstIndex up to FirstIndex + IndexRange - 1. Two hashes
    // that differ by IndexRange get the same number, which Add refuses.
    return PageID(FirstIndex + int32_t(hash % uint64_t(IndexRange)));
}

const std::vector<ImportedPages::Record>& ImportedPages::Records() const {
    EnsureRead();
    return records_;
}

std::vector<PageID> ImportedPages::PageIDs() const {
    std::vector<PageID> ids;
    // PageOf may be dereferenced here because RecordFrom and Add let only valid ids into the
    // records.
    for (const Record& r : Records()) ids.push_back(*PageOf(r.id));
    return ids;
}

// The pointer leads into records_, so it must not be kept across an Add or a Reload. FindId has
// the same limit.
const ImportedPages::Record* ImportedPages::Find(PageID page) const {
    for (const Record& r : Records())
        if (PageOf(r.id) == page) return &r;
    return nullptr;
}

const ImportedPages::Record* ImportedPages::FindId(const std::string& id) const {
    for (const Record& r : Records())
        if (r.id == id) return &r;
    return nullptr;
}

// The reference leads into metadata_, which Add and Reload clear, so callers should not hold on to
// it.
const PageMetadata& ImportedPages::Metadata(PageID page) const {
    EnsureRead();
    auto it = metadata_.find(page.Index);
    if (it == metadata_.end()) throw engine::ArgumentOutOfRangeException("page", page.ToString());
    return it->second;
}

void ImportedPages::Add(const Record& record) {
    if (!IsValidId(record.id)) throw engine::ArgumentException("'" + record.id + "' is not an imported page's id");
    // Works on a copy: if WriteIndex throws, the records in memory are unchanged.
    std::vector<Record> records = Records();
    const PageID page = *PageOf(record.id);
    auto same = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.id == record.id; });
    // A page imported again replaces its record in place and so keeps its position in the album.
    if (same != records.end()) {
        *same = record;
    } else {
        // Different ids can fall on one album number. Refusing the second keeps lookups by PageID
        // from finding the wrong page.
        for (const Record& r : records)
            if (PageOf(r.id) == page)
                throw engine::InvalidOperationException(fmt::format("the pages '{}' and '{}' would share one album number", r.id, record.id));
        records.push_back(record);
    }
    WriteIndex(records);
    SetRecords(std::move(records));
}

// The next query reads the index again. loaded_ is left alone, so page data still in use is shared
// and recognized by Owns as before.
void ImportedPages::Reload() {
    read_ = false;
    records_.clear();
    metadata_.clear();
}

void ImportedPages::EnsureRead() const {
    if (read_) return;
    // Set before the work, so a damaged index is not read again at each query, only after a
    // Reload.
    read_ = true;
    bool damaged = false;
    std::vector<Record> records = ReadIndex(damaged);
    if (damaged) {
        records = RebuildFromFolders();
        engine::Log::Warning("ImportedPages", "{} is damaged: rebuilt from the page folders ({} page(s))",
                             (folder_ / IndexFileName).string(), records.size());
        // A failed write is only logged, because the rebuilt records can still serve from memory.
        try {
            WriteIndex(records);
        } catch (const std::exception& e) {
            engine::Log::Error("ImportedPages", "cannot write the rebuilt index: {}", e.what());
        }
    }
    SetRecords(std::move(records));
}

// The damaged flag tells a broken index from an empty one, since both return no records. Only a
// broken one leads to a rebuild.
std::vector<ImportedPages::Record> ImportedPages::ReadIndex(bool& damaged) const {
    damaged = false;
    std::optional<std::string> text;
    const fs::path file = folder_ / IndexFileName;
    try {
        text = engine::TextFile::ReadIfPresent(file);
    } catch (const std::exception&) {
        damaged = true;
        return {};
    }
    // A missing index counts as nothing imported yet, not as damage.
    if (!text) return {};
    std::vector<Record> records;
    try {
        const json j = engine::JsonRead::Parse(*text, file.string());
        // With FormatVersion as both lower and upper limit, any other format number counts as
        // damage.
        if (!j.is_object() || engine::JsonRead::AsInt(j.value("format", json()), FormatVersion, FormatVersion) == std::nullopt ||
            !j.contains("pages") || !j["pages"].is_array()) {
            damaged = true;
            return {};
        }
        std::set<std::string> seen;
        for (const json& entry : j["pages"]) {
            auto record = RecordFrom(entry);
            // An entry that is not ours, or a second one of a page, is dropped:
            // the rest of the album still opens.
            if (!record || !seen.insert(record->id).second) {
                engine::Log::Warning("ImportedPages", "{}: ignoring the entry {}", file.string(), entry.dump());
                continue;
            }
            std::error_code ec;
            // The error_code overload answers false where the other would throw, so one
            // unreachable folder costs only its own entry.
            if (!fs::is_regular_file(PageFolder(*record) / "page.json", ec)) {
                engine::Log::Warning("ImportedPages", "{}: the page '{}' has no folder; it is left out", file.string(), record->id);
                continue;
            }
            records.push_back(std::move(*record));
        }
    } catch (const engine::ContentException&) {
        damaged = true;
        return {};
    }
    return records;
}

std::vector<ImportedPages::Record> ImportedPages::RebuildFromFolders() const {
    std::vector<Record> records;
    std::error_code ec;
    // If the folder cannot be opened, the iterator starts at the end and the result is empty.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string id = entry.path().filename().string();
        // The folder's name serves as the id, so other files and folders, the index among them,
        // are passed over.
        if (!IsValidId(id) || !entry.is_directory(ec)) continue;
        try {
            const json page = engine::JsonRead::ParseFile(entry.path() / "page.json");
            // A missing title falls back to the id, and the blob count is left for RecordFrom to
            // judge. value() throws when the page is not a JSON object, and the catch below then
            // leaves out that folder.
            json fields = {{"id", id}, {"title", page.value("title", json(id))}, {"blobCount", page.value("blobCount", json())}};
            if (auto record = RecordFrom(fields)) records.push_back(std::move(*record));
        } catch (const std::exception& e) {
            engine::Log::Warning("ImportedPages", "leaving out {}: {}", entry.path().string(), e.what());
        }
    }
    // The import order is lost with the index; the page order keeps the album stable.
    std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return PageOf(a.id)->Index < PageOf(b.id)->Index; });
    return records;
}

void ImportedPages::WriteIndex(const std::vector<Record>& records) const {
    nlohmann::ordered_json pages = nlohmann::ordered_json::array();
    for (const Record& r : records) pages.push_back({{"id", r.id}, {"title", r.title}, {"blobCount", r.blobCount}});
    const nlohmann::ordered_json doc = {{"format", FormatVersion}, {"pages", pages}};
    std::error_code ec;
    // The error is not looked at here: if the folder is still missing, opening the temporary file
    // fails and is reported below.
    fs::create_directories(folder_, ec);
    const fs::path file = folder_ / IndexFileName;
    // The temporary file lies beside the index, so the rename stays within one folder and can
    // replace the old file in one step.
    fs::path temporary = file;
    temporary += ".tmp";
    {
        // On disk before it replaces the old index, so a crash leaves one of the two whole.
        const std::string text = doc.dump(1) + "\n";
        std::FILE* out = std::fopen(temporary.c_str(), "wb");
        // The order matters: fflush hands the C library's buffer to the system, and only then can
        // fsync bring it to disk. A failed open stops the chain before out is used.
        const bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                             ::fsync(::fileno(out)) == 0;
        if (out) std::fclose(out);
        if (!written) throw engine::Exception("[ImportedPages] cannot write " + temporary.string());
    }
    fs::rename(temporary, file, ec);
    if (ec) throw engine::Exception("[ImportedPages] cannot write " + file.string() + ": " + ec.message());
}

// Replaces records and metadata together so that they describe the same pages. It is const because
// the lazy read in EnsureRead needs it.
void ImportedPages::SetRecords(std::vector<Record> records) const {
    records_ = std::move(records);
    metadata_.clear();
    for (const Record& r : records_) {
        PageMetadata meta;
        meta.m_blobCount = r.blobCount;
        // emplace keeps the first entry if two records share a number, which matches Find, where
        // the first record also wins.
        metadata_.emplace(PageOf(r.id)->Index, std::move(meta));
    }
}

void ImportedPages::LoadPageData(PageID page, const std::function<void(std::shared_ptr<const coloring::PageData>)>& callback) {
    std::shared_ptr<const coloring::PageData> data;
    // The cache holds weak references: while someone keeps the page, a second load shares the same
    // object, and after the last user lets go, lock() gives null and the file is read again.
    if (auto it = loaded_.find(page.Index); it != loaded_.end()) data = it->second.lock();
    if (!data) {
        if (const Record* record = Find(page)) {
            try {
                data = coloring::PageData::Load(PageFolder(*record) / "page.json");
                loaded_[page.Index] = data;
            } catch (const std::exception& e) {
                engine::Log::Error("ImportedPages", "the imported page '{}' does not load: {}", record->id, e.what());
            }
        } else {
            engine::Log::Error("ImportedPages", "no imported page {}", page.ToString());
        }
    }
    // Runs inside this call, and with null when the page is unknown or did not load.
    if (callback) callback(data);
}

bool ImportedPages::Owns(const std::shared_ptr<const coloring::PageData>& page) const {
    // An expired entry locks to null, so without this check a null page would match it and count
    // as owned.
    if (!page) return false;
    return std::any_of(loaded_.begin(), loaded_.end(), [&](const auto& entry) { return entry.second.lock() == page; });
}

// The wrapper shares the page set and asks it at each call, so pages added later are recognized
// too.
std::shared_ptr<IPageSource> ImportedPages::Decorate(std::shared_ptr<IPageSource> inner, std::shared_ptr<const ImportedPages> pages) {
    return std::make_shared<ImportedPageSource>(std::move(inner), std::move(pages));
}

}  // namespace game::album
