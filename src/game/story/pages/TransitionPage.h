/*
 * Holds the cutscene of a page without a choice. Init must run before Read, which plays the
 * cutscene through the context and then finishes the page, so this kind of page does not fail the
 * level.
 */
#pragma once
// A page that plays one cutscene and moves on.
#include <memory>

#include "engine/timeline/TimelineAsset.h"
#include "game/story/pages/BasePage.h"

namespace game::story {

class TransitionPage : public BasePage {
public:
    void Init(Level* level, std::shared_ptr<engine::TimelineAsset> cutscene) {
        BasePage::Init(level);
        m_cutscene = std::move(cutscene);
    }
    const std::shared_ptr<engine::TimelineAsset>& Cutscene() const { return m_cutscene; }
    bool InterstitialAfterPage() const override { return false; }
    engine::Routine Read(std::shared_ptr<LevelContext> context) override;

private:
    std::shared_ptr<engine::TimelineAsset> m_cutscene;
};

}  // namespace game::story
