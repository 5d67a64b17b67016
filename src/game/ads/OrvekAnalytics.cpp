/*
 * Reports level and page progress through Orvek as the level state's events fire. The constructor
 * subscribes first and then loads the pages already reported, which are kept in the preferences as
 * JSON. At the end of a choice the chunk result is sent first, then TrackPage sends "page_choice"
 * if the page is new and saves the list. The destructor unsubscribes.
 */
#include "game/ads/OrvekAnalytics.h"

#include "engine/base/Log.h"
#include "engine/json/JsonUtility.h"
#include "engine/prefs/Prefs.h"
#include "game/contracts/Orvek.h"

namespace game::ads {

using app::OutcomeType;

int32_t OrvekAnalytics::PageIdentifier::GetHashCode() const {
    // Multiplying as unsigned lets large level numbers wrap instead of overflowing a signed
    // integer. Level 3, page 2 gives 1191 ^ 2 = 1189.
    return static_cast<int32_t>((static_cast<uint32_t>(m_levelNumber) * 397u) ^ static_cast<uint32_t>(m_pageNumber));
}

std::string OrvekAnalytics::PageIdentifier::ToString() const {
    return std::to_string(m_levelNumber) + "_" + std::to_string(m_pageNumber);
}

bool OrvekAnalytics::CanTrackPages() { return engine::Prefs::GetInt(CanTrackPages_Key, 1) != 0; }

void OrvekAnalytics::SetCanTrackPages(bool value) { engine::Prefs::SetInt(CanTrackPages_Key, value ? 1 : 0); }

OrvekAnalytics::OrvekAnalytics(std::shared_ptr<app::ILevelState> state) : levelState(std::move(state)) {
    auto add = [this](engine::Event<>& event, void (OrvekAnalytics::*handler)()) {
        // Binds the member function to this object, so each subscription has to end before the
        // object does.
        subscriptions.emplace_back(&event, event.Subscribe([this, handler] { (this->*handler)(); }));
    };
    add(levelState->LevelStarted(), &OrvekAnalytics::OnLevelStarted);
    add(levelState->LevelEnded(), &OrvekAnalytics::OnLevelEnded);
    add(levelState->ChoiceStarted(), &OrvekAnalytics::OnChoiceStarted);
    add(levelState->ChoiceFinished(), &OrvekAnalytics::OnChoiceEnded);
    LoadTrackedPages();
}

OrvekAnalytics::~OrvekAnalytics() {
    for (auto& [event, token] : subscriptions) event->Unsubscribe(token);
}

void OrvekAnalytics::OnLevelStarted() { Orvek::trackLevelStarted(levelState->CurrentLevelIndex() + 1); }

void OrvekAnalytics::OnLevelEnded() {
    const auto& result = levelState->levelResult();
    // An ending without a result is reported neither as completed nor as failed.
    if (!result) return;
    if (result->IsCompleted()) Orvek::trackLevelCompleted(levelState->CurrentLevelIndex() + 1, 0);
    else Orvek::trackLevelFailed(levelState->CurrentLevelIndex() + 1, 0);
}

void OrvekAnalytics::OnChoiceStarted() { Orvek::trackChunkStarted("page", levelState->CurrentChoiceIndex() + 1); }

void OrvekAnalytics::OnChoiceEnded() {
    const PageIdentifier page = GetCurrentPage();
    const OutcomeType outcome = levelState->CurrentChoiceOption();
    switch (outcome) {
        case OutcomeType::Good:
        case OutcomeType::Special: Orvek::trackChunkCompleted(); break;
        case OutcomeType::Bad: Orvek::trackChunkFailed(); break;
        // Sends no chunk result, yet the page still goes to TrackPage below and can count as its
        // first answer.
        case OutcomeType::OneTimeSpecial: break;
    }
    TrackPage(page, outcome);
}

OrvekAnalytics::PageIdentifier OrvekAnalytics::GetCurrentPage() const {
    // Both indexes count from 0, while reported numbers count from 1: level index 2 and choice
    // index 1 give "3_2".
    return PageIdentifier(levelState->CurrentLevelIndex() + 1, levelState->CurrentChoiceIndex() + 1);
}

void OrvekAnalytics::TrackPage(const PageIdentifier& page, OutcomeType type) {
    // Leaving before the page is listed means a page answered while tracking is off can still be
    // reported later.
    if (!CanTrackPages()) return;
    for (const PageIdentifier& tracked : trackedPages)
        if (tracked == page) return;
    trackedPages.push_back(page);
    const std::string name = app::ToString(type);
    Orvek::trackEvent("page_choice", page.ToString(), name);
    // Saved after each new page, so the list survives a restart and the page is not sent again.
    SaveTrackedPages();
    engine::Log::Info("OrvekAnalytics", "Dispatched \"page_choice\" event {}", name);
}

void OrvekAnalytics::LoadTrackedPages() {
    if (!engine::Prefs::HasKey(TrackedPages_Key)) return;
    const std::string text = engine::Prefs::GetString(TrackedPages_Key);
    auto document = engine::json_detail::In::parse(text, nullptr, false);
    // Parsing runs without exceptions, so broken text shows up as a discarded document.
    if (document.is_discarded()) {
        // The player keeps playing; the next save writes a valid list.
        engine::Log::Warning("OrvekAnalytics", "stored \"{}\" is not JSON; starting with no tracked pages", TrackedPages_Key);
        trackedPages.clear();
        return;
    }
    // A value that is not an array (an empty object, say) reads as an empty list.
    std::vector<PageIdentifier> pages;
    // Pages are read into a local list and moved to the member only at the end.
    if (document.is_array()) {
        try {
            engine::json_detail::ReadValue(document, pages);
        } catch (const engine::json_detail::ShapeError& error) {
            engine::Log::Warning("OrvekAnalytics", "stored \"{}\" has the wrong shape ({}: {}); starting with no tracked pages",
                                 TrackedPages_Key, error.path, error.problem);
            // The read may have added some entries before it failed; clearing drops them, so the
            // list is taken whole or not at all.
            pages.clear();
        }
    }
    trackedPages = std::move(pages);
}

void OrvekAnalytics::SaveTrackedPages() const {
    engine::json_detail::Out document;
    engine::json_detail::WriteValue(document, trackedPages);
    engine::Prefs::SetString(TrackedPages_Key, document.dump());
}

}  // namespace game::ads
