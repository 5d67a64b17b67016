/*
 * Declares the listener that reports story progress, together with the page identifier it stores
 * to avoid reporting a page twice. Its state is the list of reported pages, which is loaded on
 * construction and saved after each addition.
 */
#pragma once
// Reports story progress to the SDK's analytics from the level state's
// events: levels, "page" chunks, and each (level, page) pair's first answer
// as "page_choice".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/Deps.h"
#include "engine/event/Event.h"
#include "engine/json/JsonRecord.h"
#include "game/contracts/ILevelState.h"

namespace game::ads {

class OrvekAnalytics {
public:
    // Both keys name stored preferences; changing one would leave players' saved values unread.
    static constexpr const char* TrackedPages_Key = "TrackedPages";
    static constexpr const char* CanTrackPages_Key = "CanTrackPages";

    struct PageIdentifier {
        // Level and page numbers count from 1 when GetCurrentPage fills them; 0 is only the
        // default.
        int32_t m_levelNumber = 0;
        int32_t m_pageNumber = 0;

        PageIdentifier() = default;
        PageIdentifier(int32_t levelNumber, int32_t pageNumber) : m_levelNumber(levelNumber), m_pageNumber(pageNumber) {}
        // Compares both numbers, which is how TrackPage recognises a page it has already reported.
        bool operator==(const PageIdentifier&) const = default;
        int32_t GetHashCode() const;
        // "{level}_{page}", e.g. 3_2.
        std::string ToString() const;
    };

    // Whether "page_choice" may be sent ("CanTrackPages", 1 when absent).
    static bool CanTrackPages();
    static void SetCanTrackPages(bool value);

    using Dependencies = engine::Deps<app::ILevelState>;
    explicit OrvekAnalytics(std::shared_ptr<app::ILevelState> levelState);
    ~OrvekAnalytics();
    // Handlers capture this, and a copy would hold the same tokens and unsubscribe them a second
    // time.
    OrvekAnalytics(const OrvekAnalytics&) = delete;
    OrvekAnalytics& operator=(const OrvekAnalytics&) = delete;

    // The reference follows later changes and is valid only as long as this object lives.
    const std::vector<PageIdentifier>& TrackedPages() const { return trackedPages; }

private:
    void OnLevelStarted();
    void OnLevelEnded();
    void OnChoiceStarted();
    void OnChoiceEnded();
    PageIdentifier GetCurrentPage() const;
    void TrackPage(const PageIdentifier& page, app::OutcomeType type);
    void LoadTrackedPages();
    void SaveTrackedPages() const;

    std::shared_ptr<app::ILevelState> levelState;
    std::vector<PageIdentifier> trackedPages;
    // Each event is paired with its token for the destructor; the events belong to levelState,
    // which is held above.
    std::vector<std::pair<engine::Event<>*, engine::EventToken>> subscriptions;
};

// Describes the two fields to the JSON code, so a whole vector of pages can be read and written in
// one call.
ENGINE_JSON_RECORD(OrvekAnalytics::PageIdentifier, m_levelNumber, m_pageNumber)

}  // namespace game::ads
