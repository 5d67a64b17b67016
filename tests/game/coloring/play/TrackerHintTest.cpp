// The hints and the tutorial on the page's real progress tracker: the hint
// flies to the next clean region as regions are painted, and the tutorial is
// stored once three colors are complete.
#include <gtest/gtest.h>

#include "engine/prefs/ScopedDataFolder.h"
#include "game/album/Book.h"
#include "game/album/Memory.h"
#include "game/coloring/play/HintController.h"
#include "game/coloring/play/TrackerGroupProgress.h"
#include "game/coloring/play/TutorialTracker.h"
#include "HintFakes.h"

namespace game::coloring::testing {
namespace {

TEST(TrackerHintTest, HintsFollowTheTrackedProgressAndTheTutorialIsStored) {
    engine::ScopedDataFolder data;
    auto page = std::make_shared<PageData>();
    int next = 0;
    for (int count : {2, 1, 2}) {
        BlobGroup group;
        for (int i = 0; i < count; ++i, ++next) {
            Blob blob;
            blob.m_maskColor = {float(next) / 8.0f, 0.5f, 1.0f - float(next) / 8.0f, 1.0f};
            blob.m_centerPosition = {0.1f * float(next + 1), 0.5f};
            group.m_blobs.push_back(blob);
        }
        page->m_palette.push_back(group);
    }
    auto book = std::make_shared<album::Book>();
    album::PageMetadata meta("pages/p0/page.json");
    meta.m_blobCount = next;
    book->m_pageMetas.push_back(meta);
    ProgressTracker tracker{std::make_shared<album::Memory>(book)};
    tracker.SetTarget(album::PageID(0), page);

    TrackerGroupProgress progress(tracker);
    FakeAutopilot autopilot;
    FakeDisplay display;
    FakeUserProgress user;
    HintController hints(display, autopilot, progress);
    // The controller hears a completion first: it selects the next color and tells the hints.
    tracker.GroupCompleted.Subscribe([&](const BlobGroup&) {
        if (!tracker.IsCompleted()) hints.currentGroup = tracker.GetFirstNotCompleted();
        hints.OnGroupCompleted(*hints.currentGroup);
    });
    TutorialTracker tutorial(user, progress);
    hints.currentGroup = page->Palette()[0];
    EXPECT_EQ(tutorial.BlobsLeftToCompleteTutorial(), 3);

    tracker.TrackPaint(page->Palette()[0].Blobs()[0].MaskColor());
    hints.SetHint(HintRequest::Rewarded);
    ASSERT_EQ(autopilot.flights.size(), 1u);
    EXPECT_FLOAT_EQ(autopilot.flights[0].position.x, 0.2f);  // the group's second region

    tracker.TrackPaint(page->Palette()[0].Blobs()[1].MaskColor());
    EXPECT_EQ(hints.CurrentHint(), HintRequest::Default);
    tracker.TrackPaint(page->Palette()[1].Blobs()[0].MaskColor());
    EXPECT_EQ(tutorial.BlobsLeftToCompleteTutorial(), 1);
    EXPECT_FALSE(user.tutorialCompleted);
    for (const Blob& b : page->Palette()[2].Blobs()) tracker.TrackPaint(b.MaskColor());
    EXPECT_TRUE(user.tutorialCompleted);
    EXPECT_EQ(tutorial.BlobsLeftToCompleteTutorial(), 0);
}

}  // namespace
}  // namespace game::coloring::testing
