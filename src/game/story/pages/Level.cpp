/*
 * Builds the playable pages of a level from its page records. The records, the revive actor and
 * the win dance are the data that reflection exposes and copying carries over; Build turns each
 * record into a page, loads its cutscenes and hands the list to SetPages. Each page points back to
 * its owning Level, so a copy has no pages until Build or SetPages is called on it.
 */
#include "game/story/pages/Level.h"

#include <fmt/format.h>

#include "engine/base/Exceptions.h"
#include "engine/reflect/Reflect.h"
#include "game/story/pages/ChoicePage.h"
#include "game/story/pages/TransitionPage.h"

namespace game::story {

namespace {
std::shared_ptr<engine::TimelineAsset> LoadCutscene(const engine::AssetKey& key, const std::string& where) {
    if (key.Empty()) throw engine::ContentException(where + ": a cutscene is missing");
    return engine::TimelineAsset::LoadKey(key.key);
}
}  // namespace

void PageRecord::Reflect(engine::TypeBuilder<PageRecord>& t) {
    t.Field("m_kind", &PageRecord::m_kind)
        .Field("m_cutscene", &PageRecord::m_cutscene)
        .Field("m_intro", &PageRecord::m_intro)
        .Field("m_outro", &PageRecord::m_outro)
        .Field("m_choiceOptions", &PageRecord::m_choiceOptions);
}

void Level::Reflect(engine::TypeBuilder<Level>& t) {
    // The data key m_pages fills m_pageRecords; the member called m_pages holds the built page
    // objects and is not reflected.
    t.Field("m_pages", &Level::m_pageRecords).Field("m_reviveActor", &Level::m_reviveActor).Field("m_winDance", &Level::m_winDance);
}

// The pages stay behind, since they are uniquely owned and their parent pointers name the other
// level.
Level::Level(const Level& other)
    : m_pageRecords(other.m_pageRecords), m_reviveActor(other.m_reviveActor), m_winDance(other.m_winDance) {}

Level& Level::operator=(const Level& other) {
    if (this != &other) {
        m_pageRecords = other.m_pageRecords;
        m_reviveActor = other.m_reviveActor;
        m_winDance = other.m_winDance;
        // The old pages came from the replaced records, so they go too. The self-assignment check
        // keeps a level assigned to itself from losing its pages here.
        m_pages.clear();
    }
    return *this;
}

void Level::Build(const std::string& where) {
    // Pages gather in a local list, so an exception halfway through leaves the current pages as
    // they were.
    std::vector<std::unique_ptr<BasePage>> pages;
    for (size_t i = 0; i < m_pageRecords.size(); ++i) {
        const PageRecord& record = m_pageRecords[i];
        // The path grows with depth: the second page's first option reports
        // "m_pages[1].m_choiceOptions[0].m_cutScene" after the level's own label.
        const std::string at = fmt::format("{}, m_pages[{}]", where, i);
        if (record.m_kind == "Transition") {
            auto page = std::make_unique<TransitionPage>();
            page->Init(this, LoadCutscene(record.m_cutscene, at + ".m_cutscene"));
            pages.push_back(std::move(page));
        } else if (record.m_kind == "Choice") {
            if (record.m_choiceOptions.empty()) throw engine::ContentException(at + ": a choice page needs options");
            auto page = std::make_unique<ChoicePage>();
            page->Init(this, LoadCutscene(record.m_intro, at + ".m_intro"), LoadCutscene(record.m_outro, at + ".m_outro"));
            page->ChoiceOptions() = record.m_choiceOptions;
            for (size_t k = 0; k < record.m_choiceOptions.size(); ++k) {
                const ChoiceOption& option = record.m_choiceOptions[k];
                const std::string optionAt = fmt::format("{}.m_choiceOptions[{}]", at, k);
                if (option.Type() == app::OutcomeType::OneTimeSpecial)
                    throw engine::ContentException(optionAt + ": page-based levels take Good, Bad and Special options only");
                // Added in record order, so that the cutscene at index k belongs to option k.
                page->OptionCutscenes().push_back(LoadCutscene(option.CutScene(), optionAt + ".m_cutScene"));
            }
            pages.push_back(std::move(page));
        } else {
            throw engine::ContentException(at + ".m_kind: must be Transition or Choice, got \"" + record.m_kind + "\"");
        }
    }
    SetPages(std::move(pages));
}

void Level::SetPages(std::vector<std::unique_ptr<BasePage>> pages) {
    m_pages = std::move(pages);
    // Through BasePage this sets the parent alone, so a choice page keeps the intro and outro it
    // was given in Build.
    for (auto& page : m_pages) page->Init(this);
}

int Level::IndexOf(const BasePage* page) const {
    // Null and pages of another level are turned away before the search.
    if (!page || page->Parent() != this) return -1;
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].get() == page) return static_cast<int>(i);
    return -1;
}

}  // namespace game::story

// Registered as "PageLevel", not under the class name, so a lookup by type name must use that
// string.
ENGINE_REGISTER_STRUCT(game::story::PageRecord, "PageRecord")
ENGINE_REGISTER_STRUCT(game::story::Level, "PageLevel")
