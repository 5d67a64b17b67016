#pragma once
// The number-label layer of the coloring screen: shows the labels of a canvas's page.
#include "engine/core/Component.h"

namespace game::coloring {

class Canvas;

class LabelLayerDisplay : public engine::Component {
public:
    virtual void Display(Canvas& canvas) = 0;
};

}  // namespace game::coloring
