/*
 * Lets tests drive the hint and tutorial code by hand and read back what it asked for, with no
 * page, camera, storage or advert service behind it. Progress is the active part: painting a
 * color's last region raises the completion inside the call, so subscribers have run by the time
 * it returns. The autopilot and the display only append requests to lists that tests inspect in
 * order. An advert is a routine waiting on a flag, so after it is closed the world must run before
 * its caller continues.
 */
#pragma once
// Small fakes for the hint and tutorial tests: a page's progress of a few
// colors, a recording autopilot and display, the player's stored flags, adverts.
#include <map>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/coloring/play/IAutopilot.h"
#include "game/coloring/play/IGroupProgress.h"
#include "game/coloring/play/IHintDisplay.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/IStoreUserProgress.h"

namespace game::coloring::testing {

// Colors 0..n-1 with two regions each; region j of color i at ((i + 1) / 10, (j + 1) / 10).
class FakeProgress : public IGroupProgress {
public:
    explicit FakeProgress(int colors) {
        for (int i = 0; i < colors; ++i) {
            BlobGroup g;
            // The red channel is the color's identity: `IndexOf` compares nothing else, so it has
            // to differ between colors.
            g.SetRepresentingColor(engine::Color(i / 10.0f, 0, 0, 1));
            std::vector<Blob> blobs(2);
            // A position tells which region it belongs to, x giving the color and y the region. A
            // flight to (0.1, 0.2) went to color 0, region 1.
            for (int j = 0; j < 2; ++j) blobs[j].SetCenterPosition({(i + 1) / 10.0f, (j + 1) / 10.0f});
            g.SetBlobs(blobs);
            groups.push_back(g);
            painted.push_back({false, false});
        }
    }
    // The group may be a copy, since it is looked up by color, but it has to be one of the groups
    // made here. The region returned comes from the stored group.
    std::optional<Blob> GetFirstNotCompletedBlob(const BlobGroup& group) const override {
        const int i = IndexOf(group);
        for (int j = 0; j < 2; ++j)
            if (!painted[i][j]) return groups[i].Blobs()[j];
        return std::nullopt;
    }
    int32_t CountCompletedGroups() const override {
        int n = 0;
        for (const auto& p : painted) n += p[0] && p[1];
        return n;
    }
    engine::Event<const BlobGroup&>& GroupCompletedEvent() override { return groupCompleted; }

    // Paints a region; raises the completion when it was the color's last.
    void Paint(int color, int region) {
        // The mark is set before the event, so listeners already see the color as complete and can
        // select the next one. Painting a region of a finished color raises the event again.
        painted[color][region] = true;
        if (painted[color][0] && painted[color][1]) groupCompleted.Raise(groups[color]);
    }
    // Region 0 goes first, so on a clean color the event comes once, from the second call. If
    // region 1 was painted before, both calls raise it.
    void Complete(int color) { Paint(color, 0), Paint(color, 1); }
    // Compares colors and not addresses, so a copy held by the hint controller is found too. Gives
    // -1 for an unknown color.
    int IndexOf(const BlobGroup& g) const {
        for (size_t i = 0; i < groups.size(); ++i)
            if (groups[i].RepresentingColor() == g.RepresentingColor()) return static_cast<int>(i);
        return -1;
    }

    std::vector<BlobGroup> groups;
    std::vector<std::vector<bool>> painted;
    engine::Event<const BlobGroup&> groupCompleted;
};

struct Flight {
    engine::Vector2 position;
    float scale;
    AutopilotStyle style;
};

class FakeAutopilot : public IAutopilot {
public:
    bool IsOnAutopilot() const override { return false; }
    // Only records the flight. The callback is dropped, so nothing that waits for the landing will
    // go on.
    void AutoPilotTo(engine::Vector2 p, float s, AutopilotStyle style, std::function<void()>) override {
        flights.push_back({p, s, style});
    }
    void StopAutopilot() override {}
    std::vector<Flight> flights;
};

class FakeDisplay : public IHintDisplay {
public:
    void SetStyleFrom(const HintRequest& r) override { styles.push_back(r); }
    std::vector<HintRequest> styles;
};

// Only the tutorial flag has a memory here; the other answers are constants, with everything
// unlocked, and the other writes are ignored.
class FakeUserProgress : public progress::IStoreUserProgress {
public:
    app::LevelID GetLastUnlocked(app::Story) const override { return {}; }
    app::Story GetLastPlayedStory() const override { return {}; }
    bool RatedUs() const override { return false; }
    void SetRatedUs(bool) override {}
    bool ColoringTutorialCompleted() const override { return tutorialCompleted; }
    // Counts the writes as well as keeping the value, so a test can tell a flag stored once from
    // one stored again with the same value.
    void SetColoringTutorialCompleted(bool v) override { tutorialCompleted = v, ++tutorialWrites; }
    int32_t LastSeenPagesCount() const override { return 0; }
    void SetLastSeenPagesCount(int32_t) override {}
    bool GameCompleted() const override { return false; }
    const std::vector<album::PageID>& OpenedGifts() const override { return gifts; }
    bool IsUnlocked(const app::LevelID&) const override { return true; }
    bool IsUnlocked(app::Story) const override { return true; }
    bool IsUnlocked(const album::PageID&) const override { return true; }
    void Unlock(const app::LevelID&) override {}
    void Unlock(app::Story) override {}
    void Unlock(const album::PageID&) override {}
    void OpenGift(const album::PageID&) override {}
    void UnlockAll() override {}
    void ResetProgress() override {}
    bool IsTrialPeriod() const override { return false; }

    bool tutorialCompleted = false;
    int tutorialWrites = 0;
    std::vector<album::PageID> gifts;
};

// A rewarded advert that lasts until `Close` is called.
class FakeAds : public IAdsSupplier {
public:
    bool WasRewardSkipped() const override { return skipped; }
    bool IsRewardReady(const std::string&) override { return true; }
    engine::Routine PlayReward(std::string place) override {
        places.push_back(place);
        // Set before the routine is made, so the wait finds the advert open; otherwise it would
        // end at its first check.
        open = true;
        return WaitClosed(this);
    }
    void PlayInterstitial(const std::string&, std::function<void()> cb) override {
        if (cb) cb();
    }
    // Does not open anything, so the wait ends at its first check unless a rewarded advert is
    // still running.
    engine::Routine PlayInterstitial(std::string) override { return WaitClosed(this); }
    bool IsInterstitialReady(const std::string&) override { return true; }
    // Both flags change together, before the waiting routine looks again, so its caller reads the
    // right outcome when it continues.
    void Close(bool wasSkipped) { skipped = wasSkipped, open = false; }

    // A static coroutine that takes the object as a pointer and checks the flag once a frame. The
    // object must outlive the routine.
    static engine::Routine WaitClosed(FakeAds* self) {
        while (self->open) co_await engine::NextFrame{};
    }
    bool skipped = false;
    bool open = false;
    std::vector<std::string> places;
};

}  // namespace game::coloring::testing
