/*
 * Keeps the parent and child links of the object tree and converts between local and world pose.
 * Only local position, rotation and scale are stored; world values are computed by walking up the
 * parents on each call, so moving a parent needs no update of its children, while deep trees cost
 * more to read. SetParent ties hierarchy, scene and active state together: it relinks, has the
 * world move the object to the new scene, restores the pose if asked, and then reports a change of
 * activity.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Transform::Transform() = default;

Transform::~Transform() = default;

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

// The parent's matrix is enough, since an object's own rotation and scale do not move its origin.
Vector3 Transform::Position() const {
    return parent_ ? parent_->LocalToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->LocalToWorldMatrix().Inverse().MultiplyPoint3x4(p) : p;
}

Quaternion Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    // Takes the parent's rotation out, so that Rotation() gives q back; normalizing keeps rounding
    // errors from building up.
    localRotation_ = parent_ ? (parent_->Rotation().Inverse() * q).Normalized() : q;
}

Vector3 Transform::LossyScale() const {
    if (!parent_) return localScale_;
    Vector3 p = parent_->LossyScale();
    // Multiplies axis by axis and ignores rotation: a parent scale of (2, 1, 1) and a local (3, 1,
    // 1) give (6, 1, 1).
    return Vector3::Scale(p, localScale_);
}

// Unlinks both sides and does nothing else; pose and activity are left to SetParent.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a loop
    // A live transform must never hang under (or keep) a dying one: it would point at freed memory.
    if (GetGameObject()->IsDestroying() || (parent && parent->GetGameObject()->IsDestroying())) {
        Log::Error("Transform", "Cannot set the parent of '{}' while it or its new parent is being destroyed",
                   GetGameObject()->Name());
        return;
    }
    // The world pose and the activity depend on the old parent, so they must be read before the
    // unlinking.
    Vector3 pos = Position();
    Quaternion rot = Rotation();
    Vector3 scale = LossyScale();

    GameObject* go = GetGameObject();
    bool wasActive = go->ActiveInHierarchy();
    DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
        Scene* target = parent->GetGameObject()->GetScene();
        // The whole subtree follows its new parent's scene.
        if (target != go->GetScene() && go->GetWorld()) go->GetWorld()->MoveToScene(go, target, {});
    }
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        if (parent_) {
            // A world scale of 3 under a parent scale of 2 becomes a local 1.5; an axis where the
            // parent's scale is 0 gets 0 instead of a division by zero.
            Vector3 ps = parent_->LossyScale();
            localScale_ = {ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0,
                           ps.z != 0 ? scale.z / ps.z : 0};
        } else {
            localScale_ = scale;
        }
    }
    // Done last, so that activation or deactivation finds the new parent and pose in place.
    bool nowActive = go->ActiveInHierarchy();
    if (wasActive != nowActive && go->GetWorld()) {
        if (nowActive) go->GetWorld()->Activate(go, {});
        else go->GetWorld()->Deactivate(go, {});
    }
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        Scene* scene = GetGameObject()->GetScene();
        if (!scene) return 0;
        auto roots = scene->GetRootGameObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == GetGameObject()) return static_cast<int>(i);
        return 0;
    }
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The clamp follows the removal, so the index counts the other children: moving A to 1 in A,
    // B, C gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Also true for the transform itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Resolves one name per step: "a/b" is the child a, then its child b. Inactive children are found
// too, the first match is taken without trying later namesakes, and an empty path gives this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->GetGameObject()->Name() == name && !c->GetGameObject()->IsDestroyed()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace engine
