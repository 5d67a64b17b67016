#pragma once
// Where a value being read from scene data sits (file, object, component,
// field path) and what it may refer to. Every read error goes through Fail so
// that the message names all of that.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

class GameObject;

// The ids of one scene file, for references and event wiring.
class ISceneIds {
public:
    virtual ~ISceneIds() = default;
    virtual GameObject* FindObject(const std::string& id) const = 0;
    virtual Component* FindComponent(const std::string& id) const = 0;
};

class ReadContext {
public:
    // References resolve after every object exists: readers queue them with
    // Defer and the loader runs the queue. Without ids (or a queue) references
    // are rejected.
    using DeferredQueue = std::vector<std::function<void()>>;

    explicit ReadContext(std::string location, const ISceneIds* ids = nullptr, DeferredQueue* deferred = nullptr);

    // The context of a member or an element of the value read now.
    ReadContext Member(std::string_view name) const;
    ReadContext Index(size_t index) const;

    // Throws ContentException "<location>, field <path>: <message>".
    [[noreturn]] void Fail(std::string_view message) const;
    // "expected <what>, got <the JSON value>".
    [[noreturn]] void Expected(std::string_view what, const Json& got) const;

    const ISceneIds& Ids() const;  // fails when references are not available here
    void Defer(std::function<void()> action) const;

    const std::string& Location() const { return location_; }
    const std::string& Path() const { return path_; }

private:
    std::string location_;
    std::string path_;
    const ISceneIds* ids_;
    DeferredQueue* deferred_;
};

// A short rendering of a JSON value for messages.
std::string DescribeJson(const Json& value);

}  // namespace engine
