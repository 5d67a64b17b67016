/*
 * Keeps the registered target sources and one screen probe, and answers each query by asking them
 * anew.
 */
#include "engine/script/ScriptProbes.h"

#include <algorithm>

namespace engine {

ScriptProbes::ScriptProbes(World&) {}

void ScriptProbes::AddSource(IScriptTargetSource* source) {
    // Null and repeated sources are dropped, so no source's targets are collected twice.
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void ScriptProbes::RemoveSource(IScriptTargetSource* source) { std::erase(sources_, source); }

std::vector<ScriptTarget> ScriptProbes::VisibleTargets() const {
    std::vector<ScriptTarget> out;
    for (IScriptTargetSource* s : sources_) s->CollectTargets(out);
    return out;
}

void ScriptProbes::ClearScreenProbe(IScriptProbe* probe) {
    // A late clear by an old probe leaves its successor installed.
    if (screens_ == probe) screens_ = nullptr;
}

std::optional<std::string> ScriptProbes::CurrentScreen() const {
    if (!screens_) return std::nullopt;
    return screens_->CurrentScreen();
}

bool PathEndsWith(const std::string& path, const std::string& suffix) {
    if (suffix.empty() || suffix.size() > path.size()) return false;
    if (path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    // Either the whole path matched or a slash stands before the suffix: in "A/B/C", "C" has '/'
    // before it, while "/C" has 'B'.
    return suffix.size() == path.size() || path[path.size() - suffix.size() - 1] == '/';
}

}  // namespace engine
