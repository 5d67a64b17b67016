/*
 * Converts points between world, viewport and screen space and builds the matching matrices for an
 * orthographic view. World conversions read the transform and screen size afresh through ViewOf,
 * so a change to either shows in the next call; world to screen and back pass through viewport
 * space. Cameras join a per-world list in OnEnable and leave it in OnDisable, and AllCameras and
 * Main read that list.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/EnabledComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Screen.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera, "Camera")

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("m_orthographicSize", &Camera::m_orthographicSize);
    t.Field("m_minAspect", &Camera::m_minAspect);
    t.Field("m_backgroundColor", &Camera::m_backgroundColor);
    t.Field("m_depth", &Camera::m_depth);
}

namespace {
// The current world's enabled cameras, kept in creation order (instance id).
EnabledComponents<Camera>* EnabledCameras() {
    // Null without a current world; the callers below then do nothing or return an empty list.
    World* world = World::Current();
    return world ? &world->System<EnabledComponents<Camera>>() : nullptr;
}

struct View {
    Vector3 position;
    Quaternion rotation;
    float halfWidth;
    float halfHeight;
};

View ViewOf(const Camera& c) {
    const Transform* t = c.GetTransform();
    const float halfHeight = c.ViewHalfHeight();
    // The width is derived from the height: a half height of 5 at aspect 1.6 gives a half width of
    // 8. Without a transform the default position and rotation are used.
    return {t ? t->Position() : Vector3{}, t ? t->Rotation() : Quaternion{}, halfHeight * c.Aspect(), halfHeight};
}
}  // namespace

void Camera::OnEnable() {
    // Ordering by instance id puts a camera that was disabled and enabled again back in its old
    // place, not at the end.
    if (auto* cameras = EnabledCameras())
        cameras->Add(this, [](Camera* a, Camera* b) { return a->InstanceId() < b->InstanceId(); });
}

void Camera::OnDisable() {
    if (auto* cameras = EnabledCameras()) cameras->Remove(this);
}

std::vector<Camera*> Camera::AllCameras() {
    auto* cameras = EnabledCameras();
    // Returned by value, so the caller's loop is unaffected when cameras are enabled or disabled
    // during it. The pointers do not own the cameras.
    return cameras ? cameras->Active() : std::vector<Camera*>{};
}

Camera* Camera::Main() {
    // The lowest depth draws first and is the main camera; equal depths: the first enabled.
    Camera* best = nullptr;
    // The strict comparison keeps the earlier list entry on a tie: depths 1, 0, 0 select the
    // second camera.
    for (Camera* c : AllCameras())
        if (!best || c->m_depth < best->m_depth) best = c;
    return best;
}

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }
// Converted before dividing, since integer division would turn 1920 by 1080 into 1.
float Camera::Aspect() const { return float(PixelWidth()) / float(PixelHeight()); }

float Camera::HalfHeightAt(float aspect) const {
    // Keeps the half width at m_orthographicSize * m_minAspect. With size 5, minimum 0.5 and
    // aspect 0.4 the half height is 6.25, and 6.25 * 0.4 = 2.5 = 5 * 0.5. The tests against 0
    // switch the rule off and keep the division valid.
    if (m_minAspect > 0 && aspect > 0 && aspect < m_minAspect) return m_orthographicSize * m_minAspect / aspect;
    return m_orthographicSize;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const View v = ViewOf(*this);
    const Vector3 local = v.rotation.Inverse() * (world - v.position);
    // The 0.5 moves the view's center to the middle of the viewport: with a half width of 8, local
    // x 4 gives 4 / 16 + 0.5 = 0.75.
    return {local.x / (2.0f * v.halfWidth) + 0.5f, local.y / (2.0f * v.halfHeight) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const View v = ViewOf(*this);
    // Must stay the exact reverse of WorldToViewportPoint: 0.75 gives 0.25 * 2 * 8 = 4.
    const Vector3 local{(viewport.x - 0.5f) * 2.0f * v.halfWidth, (viewport.y - 0.5f) * 2.0f * v.halfHeight, viewport.z};
    return v.position + v.rotation * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * float(PixelWidth()), viewport.y * float(PixelHeight()), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / float(PixelWidth()), screen.y / float(PixelHeight()), screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const View v = ViewOf(*this);
    // Unit scale keeps a scaled camera object from zooming the view, in line with the point
    // conversions, which use position and rotation only.
    return Matrix4x4::TRS(v.position, v.rotation, Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    const View v = ViewOf(*this);
    return Matrix4x4::Ortho(-v.halfWidth, v.halfWidth, -v.halfHeight, v.halfHeight, -1000.0f, 1000.0f);
}

}  // namespace engine
