/*
 * Builds the path to the value being read and turns failures into exceptions that carry it. Member
 * and Index return extended copies, so siblings never see each other's path, while all copies
 * share the same ids and queue, which they do not own.
 */
#include "engine/reflect/ReadContext.h"

#include "engine/base/Exceptions.h"

namespace engine {

ReadContext::ReadContext(std::string location, const ISceneIds* ids, DeferredQueue* deferred)
    : location_(std::move(location)), ids_(ids), deferred_(deferred) {}

ReadContext ReadContext::Member(std::string_view name) const {
    ReadContext c = *this;
    // No dot before the first name: Member("items"), Index(2), Member("speed") gives
    // "items[2].speed".
    if (!c.path_.empty()) c.path_ += '.';
    c.path_ += name;
    return c;
}

ReadContext ReadContext::Index(size_t index) const {
    ReadContext c = *this;
    c.path_ += '[' + std::to_string(index) + ']';
    return c;
}

void ReadContext::Fail(std::string_view message) const {
    std::string text = location_;
    if (!path_.empty()) text += (text.empty() ? "field " : ", field ") + path_;
    text += ": ";
    text += message;
    throw ContentException(text);
}

void ReadContext::Expected(std::string_view what, const Json& got) const {
    Fail("expected " + std::string(what) + ", got " + DescribeJson(got));
}

const ISceneIds& ReadContext::Ids() const {
    if (!ids_ || !deferred_) Fail("references to scene objects are not allowed here");
    return *ids_;
}

void ReadContext::Defer(std::function<void()> action) const {
    if (!ids_ || !deferred_) Fail("references to scene objects are not allowed here");
    deferred_->push_back(std::move(action));
}

std::string DescribeJson(const Json& value) {
    std::string text = value.dump();
    constexpr size_t kMax = 60;
    // Longer text keeps its first 57 characters, so with the dots it is 60 long.
    if (text.size() > kMax) text = text.substr(0, kMax - 3) + "...";
    return text;
}

}  // namespace engine
