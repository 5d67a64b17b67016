#pragma once
// One page of a page-based level. Reading a page plays it and moves the
// context on (or marks it failed); the level reads pages until it runs out.
#include <memory>

#include "engine/routine/Routine.h"

namespace game::story {

class Level;
class LevelContext;

class BasePage {
public:
    virtual ~BasePage() = default;
    Level* Parent() const { return m_parent; }
    void Init(Level* level) { m_parent = level; }
    // Whether an interstitial may follow the page.
    virtual bool InterstitialAfterPage() const = 0;
    virtual engine::Routine Read(std::shared_ptr<LevelContext> context) = 0;

protected:
    Level* m_parent = nullptr;
};

}  // namespace game::story
