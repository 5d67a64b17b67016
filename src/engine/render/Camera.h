#pragma once
// An orthographic 2D camera. It looks down +z from its transform's position,
// its rotation turns the view, and it shows m_orthographicSize world units
// above and below its center; the width follows the screen's aspect ratio.
// With m_minAspect, a screen narrower than that aspect (a tall phone) keeps
// the width the camera shows at it and sees more above and below instead, so
// that what a scene lays out for that width stays on screen.
//
// Point spaces: viewport (0, 0) bottom-left to (1, 1) top-right; screen in
// pixels with (0, 0) at the bottom-left; z is the distance along the view
// (world z minus the camera's z for an unrotated camera).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

class Camera : public Component {
public:
    // --- scene fields ---------------------------------------------------------
    float m_orthographicSize = 5.0f;  // half the view height in world units
    Color m_backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
    float m_depth = 0.0f;  // among several cameras the lowest is the main one
    float m_minAspect = 0.0f;  // width / height; 0: the height is kept at every aspect
    // ----------------------------------------------------------------------------

    // The main camera: the active, enabled camera of lowest depth, the first
    // created among equals; nullptr when none.
    static Camera* Main();
    // Active, enabled cameras in creation order.
    static std::vector<Camera*> AllCameras();

    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    Color BackgroundColor() const { return m_backgroundColor; }
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    void SetBackgroundColor(Color c) { m_backgroundColor = c; }

    // The target's size (the Screen's).
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    // Half the view's height in world units on a target of the given aspect
    // (the orthographic size, or more below m_minAspect), and on the Screen.
    float HalfHeightAt(float aspect) const;
    float ViewHalfHeight() const { return HalfHeightAt(Aspect()); }
    float ViewHalfWidth() const { return ViewHalfHeight() * Aspect(); }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;

    // World -> camera space (the camera's position and rotation, scale ignored).
    Matrix4x4 WorldToCameraMatrix() const;
    // Camera space -> normalised device coordinates (-1..1 over the view).
    Matrix4x4 ProjectionMatrix() const;

    static void Reflect(TypeBuilder<Camera>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
