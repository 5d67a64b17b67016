/*
 * Clones an object tree in two passes within one activation batch. CloneTree first creates the
 * objects and components and maps each original to its clone; CopyFields then copies the values.
 * The split matters because a field may refer to an object that is cloned later in the walk. The
 * root is placed last, and the commit ends the batch.
 */
#include "engine/scene/ObjectCloner.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCopy.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
// A component pair whose field values are copied in the second pass.
struct Pending {
    const Component* source;
    Component* clone;
    const TypeInfo* info;
};

GameObject* CloneTree(World& world, const GameObject* original, Scene* scene, Transform* parent,
                      std::unordered_map<const Object*, Object*>& map, std::vector<Pending>& pending) {
    GameObject* clone = world.CreateGameObject(original->Name(), scene);
    map[original] = clone;
    clone->SetTag(original->Tag());
    const Transform* from = original->GetTransform();
    Transform* to = clone->GetTransform();
    map[from] = to;
    // Parented before the local values are set, so those values are final and relative to the
    // cloned parent.
    if (parent) to->SetParent(parent, false);
    to->SetLocalPosition(from->LocalPosition());
    to->SetLocalRotation(from->LocalRotation());
    to->SetLocalScale(from->LocalScale());

    for (const auto& c : original->Components()) {
        // The clone already has its own transform, mapped above, so the original's is not created
        // a second time.
        if (c.get() == from || c->IsDestroyPending()) continue;
        const TypeInfo* info = TypeRegistry::Global().FindComponentType(*c);
        if (!info || !info->create) {
            Log::Warning("ObjectCloner", "{} is not registered for scene data: not copied to the clone",
                         World::Describe(c.get()));
            continue;
        }
        std::shared_ptr<Component> copy = info->create();
        Component* raw = clone->AddComponentInstance(copy, info->executionOrder);
        raw->SetEnabled(c->Enabled());
        map[c.get()] = raw;
        pending.push_back({c.get(), raw, info});
    }
    for (const GameObject* child : original->ChildObjects())
        CloneTree(world, child, scene, to, map, pending);
    if (!original->ActiveSelf()) clone->SetActive(false);
    return clone;
}

// Walks from the component's own type up through its bases. Both pointers are converted at each
// step, since a base part may lie at a different address.
void CopyFields(const Pending& p, const ObjectRemap& remap) {
    const TypeInfo* info = p.info;
    void* self = info->fromComponent(p.clone);
    const void* source = info->fromComponent(const_cast<Component*>(p.source));
    while (info && self && source) {
        for (const FieldInfo& f : info->fields)
            if (f.copy) f.copy(self, source, remap);
        if (!info->toBase) break;
        self = info->toBase(self);
        source = info->toBase(const_cast<void*>(source));
        info = info->Base();
    }
}
}  // namespace

GameObject* ObjectCloner::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original || original->IsDestroyed()) return nullptr;
    World& world = *original->GetWorld();
    Scene* scene = parent ? parent->GetGameObject()->GetScene() : original->GetScene();
    std::unordered_map<const Object*, Object*> map;
    std::vector<Pending> pending;

    World::ActivationBatch batch(world);
    GameObject* clone = CloneTree(world, original, scene, nullptr, map, pending);
    const ObjectRemap remap = [&map](Object* o) -> Object* {
        auto it = map.find(o);
        // Null and objects outside the cloned tree are not in the map and come back unchanged.
        return it == map.end() ? o : it->second;
    };
    for (const Pending& p : pending) CopyFields(p, remap);

    Transform* t = clone->GetTransform();
    if (parent) {
        // CloneTree left the root without a parent, so the world position can be set first and
        // then preserved by the parenting.
        if (worldPositionStays) {
            // The template's world placement, kept under the new parent.
            t->SetPosition(original->GetTransform()->Position());
            t->SetRotation(original->GetTransform()->Rotation());
            t->SetParent(parent, true);
        } else {
            t->SetParent(parent, false);
        }
    } else if (worldPositionStays || original->ParentObject()) {
        // Local values would lose the original parent's offset here: local x 1 under an unrotated,
        // unscaled parent at x 10 must become 11.
        t->SetPosition(original->GetTransform()->Position());
        t->SetRotation(original->GetTransform()->Rotation());
    }
    batch.Commit();
    return clone;
}

}  // namespace engine
