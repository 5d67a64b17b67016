/*
 * Runs the registered checks in the order they were added and gathers their messages in one list.
 * Each check gets the checker itself, through which it finds and reads files and reports problems.
 * Run prints a count per check, then the messages and the totals.
 */
#include "content-checker/ContentChecker.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>

namespace contentchecker {

ContentChecker::ContentChecker(std::filesystem::path root) : root_(std::move(root)) {}

void ContentChecker::AddCheck(std::string name, Check check) { checks_.emplace_back(std::move(name), std::move(check)); }

void ContentChecker::AddAnimationNames(std::string componentType, AnimationNames provider) {
    animationNames_.emplace_back(std::move(componentType), std::move(provider));
}

bool ContentChecker::Run(std::ostream& out) {
    // A check must not call AddCheck, because growing checks_ would invalidate this loop. Errors
    // reported before Run stay in the list and count towards its result.
    for (auto& [name, check] : checks_) {
        size_t before = errors_.size();
        try {
            check(*this);
        } catch (const std::exception& e) {
            // Reported before the count is printed, so a check that throws shows at least one
            // problem.
            Error("(" + name + ")", std::string("the check failed: ") + e.what());
        }
        out << "[ContentChecker] " << name << ": " << (errors_.size() - before) << " problem(s)\n";
    }
    for (auto& e : errors_) out << "  " << e << "\n";
    out << "[ContentChecker] " << filesChecked_ << " file(s) checked, " << errors_.size() << " problem(s)\n";
    return errors_.empty();
}

void ContentChecker::Error(const std::string& file, const std::string& message) { errors_.push_back(file + ": " + message); }

std::string ContentChecker::Label(const std::filesystem::path& file) const {
    std::error_code ec;
    auto rel = std::filesystem::relative(file, root_, ec);
    return ec || rel.empty() ? file.string() : rel.generic_string();
}

std::vector<std::filesystem::path> ContentChecker::JsonFiles(const std::string& folder) const {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    auto dir = root_ / folder;
    if (!std::filesystem::is_directory(dir, ec)) return files;
    for (auto& entry : std::filesystem::recursive_directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting keeps reports the same between runs.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<Json> ContentChecker::ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Error(Label(file), "cannot open");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const std::exception& e) {
        Error(Label(file), std::string("not valid JSON (") + e.what() + ")");
        return std::nullopt;
    }
}

std::optional<std::vector<std::string>> ContentChecker::AnimationNamesOf(const std::string& componentType, const Json& fields) {
    // Several providers may share a type: the first that answers wins, and one that returns
    // nothing passes the question on. An empty list counts as an answer.
    for (auto& [type, provider] : animationNames_)
        if (type == componentType)
            if (auto names = provider(fields, *this)) return names;
    return std::nullopt;
}

}  // namespace contentchecker
