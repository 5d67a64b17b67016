/*
 * Checks how painted regions are recorded, saved and announced. `SetTarget` comes first and reads
 * the page's stored text, which has one digit for each region, in palette order across the groups.
 * `TrackPaint` then finds the region by its mask color, sets its digit, saves the text and only
 * after that raises the completion events. The handlers here note what is stored at the moment
 * they run, which makes that order visible.
 */
#include "game/coloring/play/ProgressTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/ScopedDataFolder.h"
#include "game/album/Book.h"
#include "game/album/Memory.h"

using namespace game::coloring;
using game::album::Book;
using game::album::Memory;
using game::album::PageID;

namespace {

// Neighbouring masks differ by 1 / 16 = 0.0625 in red and in blue, well beyond the matching
// tolerance, so no two regions are taken for each other.
engine::Color Mask(int i) { return {float(i) / 16.0f, 0.5f, 1.0f - float(i) / 16.0f, 1.0f}; }

// A page of groups with the given region counts; mask colors 0, 1, 2, ... in canonical order.
std::shared_ptr<PageData> PageOf(std::vector<int> counts) {
    auto page = std::make_shared<PageData>();
    int next = 0;
    for (int n : counts) {
        BlobGroup group;
        for (int i = 0; i < n; ++i) {
            Blob blob;
            blob.m_maskColor = Mask(next++);
            group.m_blobs.push_back(blob);
        }
        page->m_palette.push_back(group);
    }
    return page;
}

struct TrackerTest : ::testing::Test {
    // Declared first, so the scoped folder is in place before the tracker and its memory are
    // built, and goes away after them.
    engine::ScopedDataFolder data;
    // Regions 0 and 1 belong to group 0, region 2 to group 1 and regions 3 to 6 to group 2. Group
    // 3 has none, to cover the empty case.
    std::shared_ptr<PageData> page = PageOf({2, 1, 4, 0});
    std::shared_ptr<Book> book = [this] {
        auto b = std::make_shared<Book>();
        game::album::PageMetadata meta("pages/p0/page.json");
        // Has to equal the page's region total, 2 + 1 + 4; the stored texts below have this many
        // digits.
        meta.m_blobCount = 7;
        b->m_pageMetas.push_back(meta);
        return b;
    }();
    ProgressTracker tracker{std::make_shared<Memory>(book)};
    std::vector<std::string> events;

    // Subscribes before setting the target, so an event raised while loading would be recorded
    // too. A test that needs earlier progress must store it before calling this.
    void Open() {
        tracker.GroupCompleted.Subscribe([this](const BlobGroup& g) {
            // The index comes from subtracting addresses, which works only because the event
            // passes a reference into the page's own palette and not a copy.
            events.push_back("group " + std::to_string(&g - page->Palette().data()) + " saved " + Stored());
        });
        tracker.PageCompleted.Subscribe([this] { events.push_back("page saved " + Stored()); });
        tracker.SetTarget(PageID(0), page);
    }
    static std::string Stored() { return engine::Prefs::GetString("PageProgress_0"); }
    const BlobGroup& G(int i) const { return page->Palette()[size_t(i)]; }
};

TEST_F(TrackerTest, AFreshPageHasEveryRegionCleanAndEveryGroupWithRegionsLeft) {
    Open();
    EXPECT_EQ(tracker.BlobsLeft(G(0)), 2);
    EXPECT_EQ(tracker.BlobsLeft(G(1)), 1);
    EXPECT_EQ(tracker.BlobsLeft(G(2)), 4);
    EXPECT_EQ(tracker.BlobsLeft(G(3)), 0);
    EXPECT_EQ(tracker.CountCompletedGroups(), 1);  // the group without regions
    EXPECT_FALSE(tracker.IsCompleted());
    EXPECT_EQ(&tracker.GetFirstNotCompleted(), &G(0));
    EXPECT_TRUE(tracker.GetColoredBlobs().empty());
    EXPECT_FALSE(engine::Prefs::HasKey("PageProgress_0"));  // nothing stored until a region is painted
}

TEST_F(TrackerTest, RestoredProgressLeavesCompletedGroupsOutAndFindsTheFirstCleanRegion) {
    // Read by group, the text is 11, 1 and 1010. Group 2 has regions 3 and 5 painted, so 4 and 6
    // are left, and region 4 is the first clean one.
    engine::Prefs::SetString("PageProgress_0", "1111010");
    Open();
    EXPECT_EQ(tracker.BlobsLeft(G(0)), 0);
    EXPECT_EQ(tracker.BlobsLeft(G(1)), 0);
    EXPECT_EQ(tracker.BlobsLeft(G(2)), 2);
    // Groups 0 and 1, and group 3, which has no regions to paint.
    EXPECT_EQ(tracker.CountCompletedGroups(), 3);
    EXPECT_EQ(&tracker.GetFirstNotCompleted(), &G(2));
    EXPECT_EQ(tracker.GetFirstNotCompletedBlob()->MaskColor(), Mask(4));
    EXPECT_FLOAT_EQ(tracker.GetGroupCompletionPercent(G(2)), 0.5f);
    EXPECT_FLOAT_EQ(tracker.GetGroupCompletionPercent(G(0)), 1.0f);
    EXPECT_EQ(tracker.GetColoredBlobs(), (std::vector<engine::Color>{Mask(0), Mask(1), Mask(2), Mask(3), Mask(5)}));
}

TEST_F(TrackerTest, EachPaintIsSavedBeforeTheCompletionEventsWhichComeGroupFirst) {
    Open();
    // Leaves out regions 1 and 6, one in group 0 and one in group 2. Only group 1 completes here,
    // at the second paint, when the text is 1010000.
    for (int i : {0, 2, 3, 4, 5}) tracker.TrackPaint(Mask(i));
    EXPECT_EQ(Stored(), "1011110");
    EXPECT_FLOAT_EQ(tracker.GetGroupCompletionPercent(G(2)), 0.75f);
    tracker.TrackPaint(Mask(1));
    // Finishes group 2 and the page at once. The group's event comes first, and both handlers find
    // the full text already stored.
    tracker.TrackPaint(Mask(6));
    EXPECT_EQ(events, (std::vector<std::string>{"group 1 saved 1010000", "group 0 saved 1111110",
                                                "group 2 saved 1111111", "page saved 1111111"}));
    EXPECT_TRUE(tracker.IsCompleted());
    // On a finished page the optional form is empty, while the one that returns a reference has
    // nothing to refer to and throws.
    EXPECT_FALSE(tracker.GetFirstNotCompletedBlob());
    EXPECT_THROW(tracker.GetFirstNotCompleted(), engine::InvalidOperationException);
}

TEST_F(TrackerTest, ColorsMatchWithinTheToleranceAndTheEarlierRegionWins) {
    Open();
    const engine::Color near0{Mask(0).r + 0.005f, Mask(0).g, Mask(0).b, 1.0f};
    tracker.TrackPaint(near0);
    EXPECT_TRUE(tracker.IsColored(Mask(0)));
    EXPECT_TRUE(tracker.IsClean(Mask(1)));
    // A color that matches no region is an error and is not silently ignored.
    EXPECT_THROW(tracker.IsColored(engine::Color(0, 0, 0, 1)), engine::KeyNotFoundException);

    ProgressTracker::ColorMap<int> map{{{0.5f, 0.5f, 0.5f, 1}, 1}, {{0.504f, 0.5f, 0.5f, 1}, 2}};
    // 0.503 is nearer to the second entry, but the first is also within tolerance and comes
    // earlier, so order decides and not distance.
    EXPECT_EQ(ProgressTracker::FindApproximate(map, engine::Color(0.503f, 0.5f, 0.5f, 1)), 1);
    // 0.512 is 0.012 away from the first entry, which is too far, and 0.008 from the second, which
    // still matches.
    EXPECT_EQ(ProgressTracker::FindApproximate(map, engine::Color(0.512f, 0.5f, 0.5f, 1)), 2);
}

TEST_F(TrackerTest, StoredTextOfAnotherLengthIsReadAsFarAsItGoesAndWrittenWholeOnSave) {
    struct Case {
        std::string stored, afterPaint;
        int leftInGroup2;
    };
    // The short text leaves the regions it does not reach clean and is filled up to seven digits
    // on saving. The long one keeps its three extra digits, and painting a region that is already
    // painted does not change it.
    for (const Case& c : {Case{"11", "1110000", 4}, Case{"1111111110", "1111111110", 0}, Case{"", "0010000", 4}}) {
        SCOPED_TRACE(c.stored);
        engine::Prefs::SetString("PageProgress_0", c.stored);
        // A new tracker for each case, so nothing carries over from the one before.
        ProgressTracker t{std::make_shared<Memory>(book)};
        ASSERT_NO_THROW(t.SetTarget(PageID(0), page));
        EXPECT_EQ(t.BlobsLeft(G(2)), c.leftInGroup2);
        t.TrackPaint(Mask(2));
        EXPECT_EQ(Stored(), c.afterPaint);
    }
}

TEST_F(TrackerTest, ResetStoresAnAllCleanTextWithoutEvents) {
    engine::Prefs::SetString("PageProgress_0", "1111111");
    Open();
    EXPECT_TRUE(tracker.IsCompleted());
    tracker.ResetProgress();
    EXPECT_EQ(Stored(), "0000000");
    // Neither loading a finished page nor resetting it announces a completion.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tracker.BlobsLeft(G(2)), 4);
    // After this the groups are no longer tracked, so none has regions left, where the reset had
    // just given 4. The progress text still has its seven digits.
    tracker.Clear();
    EXPECT_EQ(tracker.BlobsLeft(G(2)), 0);
    EXPECT_EQ(tracker.Progress().ToString(), "0000000");
}

}  // namespace
