#pragma once
// The layers a canvas can have, as bit flags.
#include <cstdint>

namespace game::coloring {

enum class CanvasLayers : uint32_t {
    None = 0,
    Color = 1,
    Lines = 2,
    HintHighlight = 4,
    BlobNumbers = 8,  // drawn by the number labels, never by the painter
    Background = 16,
    Mask = 32,
    DebugBlobs = 64,  // reserved; nothing draws it
    TutorialHighlight = 128,
    PlaySetup = 159,   // Color | Lines | HintHighlight | BlobNumbers | Background | TutorialHighlight
    PreviewSetup = 19, // Color | Lines | Background
};

constexpr CanvasLayers operator|(CanvasLayers a, CanvasLayers b) { return CanvasLayers(uint32_t(a) | uint32_t(b)); }
constexpr CanvasLayers operator&(CanvasLayers a, CanvasLayers b) { return CanvasLayers(uint32_t(a) & uint32_t(b)); }
constexpr CanvasLayers operator~(CanvasLayers a) { return CanvasLayers(~uint32_t(a)); }
constexpr bool HasFlag(CanvasLayers set, CanvasLayers flag) { return (uint32_t(set) & uint32_t(flag)) == uint32_t(flag); }

static_assert(CanvasLayers::PlaySetup == (CanvasLayers::Color | CanvasLayers::Lines | CanvasLayers::HintHighlight |
                                          CanvasLayers::BlobNumbers | CanvasLayers::Background |
                                          CanvasLayers::TutorialHighlight));
static_assert(CanvasLayers::PreviewSetup == (CanvasLayers::Color | CanvasLayers::Lines | CanvasLayers::Background));

}  // namespace game::coloring
