/*
 * Builds a scene from its JSON text and reports content errors with a label saying where they
 * occurred. Load reads the file and passes its text to LoadFromText, while Check builds into a
 * scratch scene and throws the result away; both end in Build. There a Loader creates the objects
 * inside an activation batch, then runs the deferred reference work, then registers the bindings.
 * This order is needed because references and bindings look up ids that exist only once the whole
 * tree has been read.
 */
#include "engine/scene/SceneLoader.h"

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/TextFile.h"
#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneList.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/json/JsonRead.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

// Keys such as "_note" are remarks in the scene file; CheckKeys and the field loop pass over them.
bool IsComment(const std::string& key) { return !key.empty() && key[0] == '_'; }

// Turns a misspelt key into an error, where it would otherwise be ignored silently. Only the names
// are checked here, not the values.
void CheckKeys(const Json& j, std::initializer_list<std::string_view> allowed, const ReadContext& ctx) {
    for (auto& [key, value] : j.items()) {
        if (IsComment(key)) continue;
        bool known = false;
        for (auto a : allowed) known = known || key == a;
        if (!known) ctx.Fail("unknown key \"" + key + "\"");
    }
}

// Null means the key is absent. A key present with a JSON null still returns a pointer, so the
// reader of that value has to deal with it.
const Json* Member(const Json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// One interface offered by one component. The reference is weak, so a binding does not keep its
// component alive, and `cast` produces the pointer for the interface named by `type`.
struct Binding {
    std::type_index type;
    std::weak_ptr<Component> component;
    std::function<std::shared_ptr<void>(const std::shared_ptr<Component>&)> cast;
};

// Holds the state of a single load: the ids seen, the objects and components they name, and the
// queue of deferred work. It hands itself to each ReadContext as ISceneIds, which gives field
// readers access to the id lookup.
class Loader final : public ISceneIds {
public:
    Loader(World& world, Scene& scene, std::string label) : world_(world), scene_(scene), label_(std::move(label)) {}

    GameObject* FindObject(const std::string& id) const override {
        auto it = objects_.find(id);
        return it == objects_.end() ? nullptr : it->second;
    }
    Component* FindComponent(const std::string& id) const override {
        auto it = components_.find(id);
        return it == components_.end() ? nullptr : it->second;
    }

    void Run(const Json& root) {
        ReadContext top(label_);
        if (!root.is_object()) top.Expected("a scene object {\"objects\": [...]}", root);
        CheckKeys(root, {"objects", "bindings"}, top);
        if (const Json* objects = Member(root, "objects")) {
            if (!objects->is_array()) ReadContext(label_ + ": objects").Expected("a list of objects", *objects);
            for (size_t i = 0; i < objects->size(); ++i) {
                // Starts a fresh path for each top-level object; LoadObject extends it for the
                // children.
                path_.assign(1, i);
                LoadObject((*objects)[i], nullptr);
            }
        }
        // References and event wiring, now that every id exists. Resolving may queue more.
        for (size_t i = 0; i < deferred_.size(); ++i) {
            // Moved out before it runs, because an action may append to the queue while it is
            // being walked. For the same reason the loop uses an index and reads the size again on
            // each pass.
            auto action = std::move(deferred_[i]);
            action();
        }
        std::vector<Binding> bindings;
        // The whole list is read and checked before the first BindScoped call, so a bad entry
        // leaves nothing half bound.
        if (const Json* list = Member(root, "bindings")) bindings = ReadBindings(*list);
        Container& container = world_.GetContainer();
        for (auto& b : bindings) {
            container.BindScoped(scene_.Handle(), b.type, [component = b.component, cast = b.cast]() -> std::shared_ptr<void> {
                // Looked up on each call, not once at load. The IsDestroyed test is needed as well
                // as the lock, since another shared_ptr can keep a destroyed component's memory
                // alive.
                auto c = component.lock();
                if (!c || c->IsDestroyed()) return nullptr;
                return cast(c);
            });
        }
    }

private:
    // Objects and components share one set of ids, so an id can never mean both. Objects or
    // components without an id do not come through here.
    void AddId(const std::string& id, const ReadContext& ctx) {
        if (id.empty()) ctx.Fail("an id must not be empty");
        if (!ids_.insert(id).second) ctx.Fail("duplicate id " + Quote(id));
    }

    // "objects[2].children[0]": where the object being read sits. Built only
    // for messages, so that deep nesting costs memory linear in the depth.
    std::string PathText() const {
        std::string text = "objects[" + std::to_string(path_.front()) + "]";
        for (size_t k = 1; k < path_.size(); ++k) text += ".children[" + std::to_string(path_[k]) + "]";
        return text;
    }

    // Creates one object, then its components, then its children, depth first. Until the name is
    // known, errors are located by path; after that they give the object's name and id.
    void LoadObject(const Json& j, GameObject* parent) {
        // A lambda, so that the path text is built only when an error or an unusual value needs
        // it.
        auto pathCtx = [&] { return ReadContext(label_ + ": " + PathText()); };
        if (!j.is_object()) pathCtx().Expected("an object", j);
        std::string id, name;
        // A plain string is taken directly, which avoids building the path text for every object;
        // ReadString handles the other kinds of value.
        if (const Json* v = Member(j, "id")) id = v->is_string() ? v->get<std::string>() : reflect_detail::ReadString(*v, pathCtx().Member("id"));
        if (const Json* v = Member(j, "name")) name = v->is_string() ? v->get<std::string>() : reflect_detail::ReadString(*v, pathCtx().Member("name"));
        // An object with only the id "door" is named "door"; one with neither a name nor an id
        // becomes "GameObject".
        if (name.empty()) name = id.empty() ? "GameObject" : id;

        std::string where = label_ + ": object " + Quote(name) + (id.empty() ? "" : " (id " + id + ")");
        ReadContext ctx(where, this, &deferred_);
        CheckKeys(j, {"id", "name", "active", "tag", "transform", "components", "children"}, ctx);
        // Checked before the object is created, so a duplicate id stops the load without adding
        // another object.
        if (!id.empty()) AddId(id, ctx);

        GameObject* go = world_.CreateGameObject(name, &scene_);
        if (!id.empty()) objects_.emplace(id, go);
        // Attached before the transform is read, so the values in the file are local to the
        // parent.
        if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
        if (const Json* v = Member(j, "tag")) go->SetTag(reflect_detail::ReadString(*v, ctx.Member("tag")));
        if (const Json* v = Member(j, "transform")) ReadTransform(*v, go->GetTransform(), ReadContext(where + ", transform"));

        if (const Json* list = Member(j, "components")) {
            if (!list->is_array()) ctx.Member("components").Expected("a list of components", *list);
            for (size_t i = 0; i < list->size(); ++i) LoadComponent((*list)[i], go, where, i);
        }
        if (const Json* list = Member(j, "children")) {
            if (!list->is_array()) ctx.Member("children").Expected("a list of objects", *list);
            // path_ holds one entry per level, so its size is this object's depth. With a limit of
            // 3, a top-level object has size 1 and two further levels fit; an object at level 3
            // may still carry an empty list. This also bounds the recursion.
            if (!list->empty() && path_.size() >= SceneLoader::MaxDepth)
                ctx.Member("children").Fail(fmt::format("objects nest deeper than {} levels", SceneLoader::MaxDepth));
            // Adds a slot for the child index, which the loop overwrites for each child. It is
            // removed afterwards so that the paths of later siblings are right.
            path_.push_back(0);
            for (size_t i = 0; i < list->size(); ++i) {
                path_.back() = i;
                LoadObject((*list)[i], go);
            }
            path_.pop_back();
        }
        if (const Json* v = Member(j, "active")) go->SetActive(reflect_detail::ReadBool(*v, ctx.Member("active")));
    }

    // Members left out of the file keep the values the new transform already has.
    static void ReadTransform(const Json& j, Transform* t, const ReadContext& ctx) {
        if (!j.is_object()) ctx.Expected("an object with position, rotation and scale", j);
        CheckKeys(j, {"position", "rotation", "scale"}, ctx);
        if (const Json* v = Member(j, "position")) t->SetLocalPosition(reflect_detail::ReadVector3(*v, ctx.Member("position")));
        if (const Json* v = Member(j, "rotation")) t->SetLocalRotation(reflect_detail::ReadQuaternion(*v, ctx.Member("rotation")));
        if (const Json* v = Member(j, "scale")) {
            ReadContext sc = ctx.Member("scale");
            // A single number scales evenly: 2 becomes (2, 2, 2).
            if (v->is_number()) {
                float s = v->get<float>();
                t->SetLocalScale({s, s, s});
            } else {
                Vector3 s = reflect_detail::ReadVector3(*v, sc);
                // A two-element scale is meant for flat objects: [2, 3] becomes (2, 3, 1),
                // whatever z ReadVector3 filled in.
                if (v->is_array() && v->size() == 2) s.z = 1.0f;
                t->SetLocalScale(s);
            }
        }
    }

    // Reads the type first, because the remaining messages and the set of allowed fields depend on
    // it.
    void LoadComponent(const Json& j, GameObject* go, const std::string& objectWhere, size_t index) {
        ReadContext slot(objectWhere + ", components[" + std::to_string(index) + "]");
        if (!j.is_object()) slot.Expected("a component {\"type\": ...}", j);
        const Json* typeJson = Member(j, "type");
        if (!typeJson) slot.Fail("a component needs a \"type\"");
        std::string typeName = reflect_detail::ReadString(*typeJson, slot.Member("type"));
        const TypeInfo* info = TypeRegistry::Global().FindByName(typeName);
        if (!info) ReadContext(objectWhere).Fail("unknown component type " + Quote(typeName));
        // The registry can also return types of another kind, which cannot be attached to an
        // object.
        if (info->kind != TypeInfo::Kind::Component) ReadContext(objectWhere).Fail(Quote(typeName) + " is not a component type");

        // Unlike `slot`, this context carries the id lookup and the deferred queue, which field
        // readers need for references to objects not yet loaded.
        ReadContext ctx(objectWhere + ", component " + typeName, this, &deferred_);
        CheckKeys(j, {"type", "id", "enabled", "fields"}, ctx);
        std::string id;
        if (const Json* v = Member(j, "id")) {
            id = reflect_detail::ReadString(*v, ctx.Member("id"));
            AddId(id, ctx);
        }

        std::shared_ptr<Component> component;
        try {
            component = info->create();
            go->AddComponentInstance(component, info->executionOrder);
        } catch (const ContentException&) {
            // Content errors pass through with their own message; other exceptions are reworded
            // below to say which component could not be created.
            throw;
        } catch (const std::exception& e) {
            ctx.Fail(std::string("cannot be created: ") + e.what());
        }
        if (!id.empty()) components_.emplace(id, component.get());
        if (const Json* v = Member(j, "enabled")) component->SetEnabled(reflect_detail::ReadBool(*v, ctx.Member("enabled")));

        if (const Json* fields = Member(j, "fields")) {
            if (!fields->is_object()) ctx.Member("fields").Expected("an object of field values", *fields);
            void* self = info->fromComponent(component.get());
            for (auto& [key, value] : fields->items()) {
                if (IsComment(key)) continue;
                ReadContext fieldCtx = ctx.Member(key);
                // A fresh copy of `self` for each key, so that whatever FindField does to the
                // pointer for one field cannot carry over to the next.
                void* target = self;
                const FieldInfo* field = info->FindField(key, target);
                if (!field) fieldCtx.Fail("unknown field of " + typeName);
                field->read(target, value, fieldCtx);
            }
        }
    }

    // Checks every entry and returns one Binding per interface name; a component listed with two
    // interfaces gives two. Nothing is registered here.
    std::vector<Binding> ReadBindings(const Json& list) {
        ReadContext ctx(label_ + ": bindings");
        if (!list.is_array()) ctx.Expected("a list of {\"component\", \"as\"} entries", list);
        std::vector<Binding> out;
        std::set<std::string> bound;
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            ReadContext ec(label_ + ": bindings[" + std::to_string(i) + "]");
            if (!entry.is_object()) ec.Expected("an object {\"component\": id, \"as\": [interface names]}", entry);
            CheckKeys(entry, {"component", "as"}, ec);
            const Json* idJson = Member(entry, "component");
            const Json* asJson = Member(entry, "as");
            if (!idJson || !idJson->is_string()) ec.Fail("a binding needs \"component\": a component id");
            if (!asJson) ec.Fail("a binding needs \"as\": a list of interface names");
            std::vector<std::string> names;
            // A lone string is accepted as a list of one name.
            if (asJson->is_string()) names.push_back(asJson->get<std::string>());
            else if (asJson->is_array()) {
                for (size_t k = 0; k < asJson->size(); ++k) names.push_back(reflect_detail::ReadString((*asJson)[k], ec.Member("as").Index(k)));
            } else {
                ec.Member("as").Expected("a list of interface names", *asJson);
            }
            const std::string id = idJson->get<std::string>();
            for (const std::string& name : names) {
                auto type = TypeRegistry::Global().FindInterface(name);
                if (!type) ec.Fail("unknown interface " + Quote(name));
                Component* c = FindImplementer(id, name, ec);
                // The set covers the entire list, so an interface can have only one component per
                // file, even when the two claims are in separate entries.
                if (!bound.insert(name).second) ec.Fail("interface " + name + " is bound twice in this file");
                // Neither lookup is tested for null, because FindImplementer returns only
                // components that are registered and implement this interface.
                const InterfaceImpl* impl = TypeRegistry::Global().FindComponentType(*c)->FindInterface(name);
                out.push_back(Binding{*type, std::static_pointer_cast<Component>(c->shared_from_this()), impl->cast});
            }
        }
        return out;
    }

    // Accepts the id of a component or of an object. A component must implement the interface
    // itself; for an object, the first implementing component in its list is taken. Each failed
    // search ends in Fail, so callers get a non-null result.
    Component* FindImplementer(const std::string& id, const std::string& name, const ReadContext& ec) const {
        auto implements = [&](Component* c) {
            const TypeInfo* info = TypeRegistry::Global().FindComponentType(*c);
            return info && info->FindInterface(name);
        };
        if (Component* c = FindComponent(id)) {
            if (!implements(c)) ec.Fail("component " + Quote(id) + " (" + TypeRegistry::Global().DisplayName(typeid(*c)) + ") does not implement " + name);
            return c;
        }
        if (GameObject* go = FindObject(id)) {
            for (auto& c : go->Components())
                if (implements(c.get())) return c.get();
            ec.Fail("object " + Quote(id) + " has no component that implements " + name);
        }
        ec.Fail("no object or component with id " + Quote(id) + " in this file");
    }

    World& world_;
    Scene& scene_;
    std::string label_;
    std::set<std::string> ids_;
    std::unordered_map<std::string, GameObject*> objects_;
    std::unordered_map<std::string, Component*> components_;
    ReadContext::DeferredQueue deferred_;
    std::vector<size_t> path_;  // index in "objects", then in each "children" list
};

}  // namespace

namespace {
// Builds the scene inside an activation batch; `activate` false aborts it
// (nothing of the scene stays, and no lifecycle call ran).
void Build(World& world, Scene& scene, std::string_view json, const std::string& fileLabel,
           const std::function<void()>& beforeActivation, bool activate) {
    // Parsed before the batch opens, so a syntax error leaves nothing to abort.
    Json root = JsonRead::Parse(json, fileLabel);
    World::ActivationBatch batch(world);
    try {
        Loader loader(world, scene, fileLabel);
        loader.Run(root);
    } catch (const ContentException&) {
        batch.Abort();
        throw;
    } catch (const std::exception& e) {
        // Other exceptions are wrapped so that callers get a ContentException carrying the file
        // label, as they do for errors found by the Loader.
        batch.Abort();
        throw ContentException(fileLabel + ": " + e.what());
    }
    // Reached only after Run has succeeded, so references and bindings have been checked too.
    // beforeActivation is not called on this path.
    if (!activate) {
        batch.Abort();
        return;
    }
    // At this point all objects exist with their references resolved, but the batch has not been
    // committed.
    if (beforeActivation) beforeActivation();
    try {
        batch.Commit();
    } catch (const InvalidOperationException& e) {
        // An installer of this scene failed on what the scene gave it (a file it
        // names, a service bound twice): the scene's content error.
        throw ContentException(fileLabel + ": " + e.what());
    }
}

// Replaces the reader's own error with one that names the scene by its label.
std::string ReadSceneFile(const std::filesystem::path& file, const std::string& label) {
    try {
        return TextFile::Read(file);
    } catch (const ContentException&) {
        throw ContentException(label + ": cannot read the scene file");
    }
}
}  // namespace

void SceneLoader::LoadFromText(World& world, Scene& scene, std::string_view json, const std::string& fileLabel,
                               const std::function<void()>& beforeActivation) {
    Build(world, scene, json, fileLabel, beforeActivation, true);
}

void SceneLoader::Load(World& world, Scene& scene, const std::filesystem::path& file,
                       const std::function<void()>& beforeActivation) {
    std::string label = LabelFor(file);
    LoadFromText(world, scene, ReadSceneFile(file, label), label, beforeActivation);
}

// Validates a scene file by building it without activation. The text is read before the scratch
// scene is created, so an unreadable file needs no cleanup.
void SceneLoader::Check(World& world, const std::filesystem::path& file) {
    std::string label = LabelFor(file);
    std::string text = ReadSceneFile(file, label);
    SceneList& scenes = world.GetSceneList();
    Scene* scratch = scenes.CreateScene("(check) " + label);
    try {
        Build(world, *scratch, text, label, {}, false);
    } catch (...) {
        // The scratch scene is unloaded on failure as well as on success, and the error is then
        // passed on unchanged.
        scenes.Unload(scratch);
        throw;
    }
    scenes.Unload(scratch);
}

// Gives a short name for messages. With content root /game/content, the file
// /game/content/scenes/a.json is labelled "scenes/a.json".
std::string SceneLoader::LabelFor(const std::filesystem::path& file) {
    std::error_code ec;
    auto root = std::filesystem::weakly_canonical(Content::Root(), ec);
    auto full = std::filesystem::weakly_canonical(std::filesystem::absolute(file, ec), ec);
    if (!ec) {
        auto rel = full.lexically_relative(root);
        // A relative path that is empty or starts with ".." means the file is not under the root;
        // the path is then used as it was given.
        if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    }
    return file.generic_string();
}

}  // namespace engine
