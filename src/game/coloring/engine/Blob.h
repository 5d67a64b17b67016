#pragma once
// One region of a coloring page, as authored by the page compiler.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace game::coloring {

struct Blob {
    // --- asset data ---
    engine::Color m_maskColor;
    engine::Vector2 m_centerPosition;  // normalised page coordinates, (0, 0) bottom-left
    float m_centerPositionRemoteness = 0.0f;
    float m_areaSize = 0.0f;

    const engine::Color& MaskColor() const { return m_maskColor; }
    void SetMaskColor(const engine::Color& c) { m_maskColor = c; }
    engine::Vector2 CenterPosition() const { return m_centerPosition; }
    void SetCenterPosition(engine::Vector2 p) { m_centerPosition = p; }
    float CenterPositionRemoteness() const { return m_centerPositionRemoteness; }
    void SetCenterPositionRemoteness(float r) { m_centerPositionRemoteness = r; }
    float AreaSize() const { return m_areaSize; }
    void SetAreaSize(float a) { m_areaSize = a; }
};

}  // namespace game::coloring
