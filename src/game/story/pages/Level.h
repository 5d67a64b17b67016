#pragma once
// A page-based level's story: its pages in order, the revive screen's actor
// and the win dance. Scene data describes the pages as records; Build loads
// their cutscenes and makes the pages.
//   "m_level": { "m_reviveActor": "Tovik", "m_winDance": "dances/tovik.json",
//     "m_pages": [ { "m_kind": "Transition", "m_cutscene": "timelines/t1_open.json" },
//                  { "m_kind": "Choice", "m_intro": "...", "m_outro": "...",
//                    "m_choiceOptions": [ { "m_type": "Good", "m_icon": "...", "m_cutScene": "..." } ] } ] }
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetKey.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/story/levels/ReviveActor.h"
#include "game/story/pages/BasePage.h"
#include "game/story/pages/ChoiceOption.h"

namespace game::story {

// One page as scene data: a "Transition" page plays m_cutscene; a "Choice"
// page plays m_intro, asks m_choiceOptions, then m_outro.
struct PageRecord {
    // --- data ---
    std::string m_kind = "Transition";
    engine::AssetKey m_cutscene;
    engine::AssetKey m_intro;
    engine::AssetKey m_outro;
    std::vector<ChoiceOption> m_choiceOptions;
    // ------------
    static void Reflect(engine::TypeBuilder<PageRecord>& t);
};

class Level {
public:
    // --- data ---
    std::vector<PageRecord> m_pageRecords;  // "m_pages" in scene data
    ReviveActor m_reviveActor = ReviveActor::Tovik;
    engine::AssetKey m_winDance;
    // ------------

    Level() = default;
    Level(const Level& other);  // copies the data; pages are made again by Build
    Level& operator=(const Level& other);

    // Makes the pages from the records, loading every cutscene. Bad data fails
    // with a ContentException naming `where` and the page.
    void Build(const std::string& where);

    const std::vector<std::unique_ptr<BasePage>>& Pages() const { return m_pages; }
    void SetPages(std::vector<std::unique_ptr<BasePage>> pages);
    ReviveActor GetReviveActor() const { return m_reviveActor; }
    const engine::AssetKey& WinDance() const { return m_winDance; }
    // The page's position, or -1 when it is not a page of this level.
    int IndexOf(const BasePage* page) const;

    static void Reflect(engine::TypeBuilder<Level>& t);

private:
    std::vector<std::unique_ptr<BasePage>> m_pages;
};

}  // namespace game::story
