/*
 * Runs the game-over flow as a chain of callbacks through dimmer, ads and screens, ending in a
 * jump to the checkpoint or in a failed result. The shared State holds the checkpoint and the
 * counters that a revive adjusts. Callbacks first check that the entry point is still alive, since
 * each may arrive after the level has gone.
 */
#include "game/story/levels/GameOverScenario.h"

#include "engine/base/Log.h"
#include "game/contracts/ReviveRequest.h"
#include "game/story/levels/EntryPoint.h"
#include "game/story/levels/Jump.h"

namespace game::story {

void GameOverScenario::OnNotify(const GameOverMarker& marker, EntryPoint& input) {
    if (c.rewardless && c.rewardless())
        GameOverFreeRevive(input);
    else
        GameOverRewardRevive(marker, input);
}

void GameOverScenario::GameOverFreeRevive(EntryPoint& input) {
    // Without a checkpoint there is nowhere to return to, so the level is lost before the curtain
    // is drawn.
    if (!c.state->CheckpointTimeline) {
        OnLoose();
        return;
    }
    std::weak_ptr<EntryPoint> alive = input.weak_from_this();
    EntryPoint* entry = &input;
    c.dimmer->Curtain(true, [this, alive, entry] {
        if (alive.expired()) return;
        c.state->AttemptIndex += 1;
        c.choiceMaker->HideInstant();
        c.adsSupplier->PlayInterstitial("ad_interstitial_gameOver", [this, alive, entry] {
            if (alive.expired()) return;
            // The choice scenario adds 1 at each choice marker, so this takes back one choice for
            // the replay: after choice 3 the counter drops to 2, and meeting that marker again
            // makes it 3.
            c.state->CurrentChoice -= 1;
            if (c.listener) c.listener->OnReviveUsed(c.state->CurrentChoice);
            entry->ChainImmediate(Jump::ToTime(c.state->CheckpointTimeline, c.state->CheckpointTime));
            c.dimmer->Curtain(false, 0.2f, nullptr);
        });
    });
}

void GameOverScenario::GameOverRewardRevive(const GameOverMarker& marker, EntryPoint& input) {
    std::weak_ptr<EntryPoint> alive = input.weak_from_this();
    EntryPoint* entry = &input;
    const ReviveActor actor = marker.Actor();
    c.dimmer->Shadow(true, [this, alive, entry, actor] {
        if (alive.expired()) return;
        // The scenario keeps the requests; each handler acts once, for the request still pending.
        pendingGameOver = std::make_shared<Request>();
        // The handler captures a raw pointer, used to recognise its own request; a shared pointer
        // stored in the request's own handler would keep the request alive in a cycle.
        Request* gameOver = pendingGameOver.get();
        gameOver->OnResolved([this, alive, entry, actor, gameOver] {
            if (alive.expired() || pendingGameOver.get() != gameOver || !gameOver->IsResolved()) return;
            pendingGameOver.reset();
            pendingRevive = std::make_shared<ReviveRequest>();
            pendingRevive->Actor = actor;
            pendingRevive->IsTrial = c.userProgress && c.userProgress->IsTrialPeriod();
            ReviveRequest* revive = pendingRevive.get();
            revive->OnResolved([this, alive, entry, revive] {
                if (alive.expired() || pendingRevive.get() != revive) return;
                // Emptying pendingRevive makes a second call of this handler return early, while
                // keep holds the request alive until the handler ends, as revive is still read
                // below.
                auto keep = std::move(pendingRevive);
                // A granted revive still loses the level when no checkpoint has been recorded.
                if (revive->Revived && c.state->CheckpointTimeline) {
                    c.state->CurrentChoice -= 1;
                    c.state->AttemptIndex += 1;
                    if (c.listener) c.listener->OnReviveUsed(c.state->CurrentChoice);
                    entry->ChainImmediate(Jump::ToTime(c.state->CheckpointTimeline, c.state->CheckpointTime));
                } else {
                    OnLoose();
                }
                // Shared by both outcomes: the choice display and the shadow go away whether the
                // story rewinds or the level is lost.
                c.choiceMaker->HideInstant();
                c.dimmer->Shadow(false, nullptr);
            });
            c.reviveScreen->Push(pendingRevive, nullptr);
        });
        c.gameOverScreen->Push(pendingGameOver, nullptr);
    });
}

void GameOverScenario::OnLoose() {
    // Copies the callback and the listener instead of capturing this, so it can run after the
    // scenario is destroyed. The callback gets the failed result before the listener does.
    auto finish = [callback = c.callback, listener = c.listener] {
        app::Result result = app::Result::MakeFailed();
        if (callback) callback(result);
        if (listener) listener->OnLevelFinished(result);
    };
    if (c.adsSupplier)
        c.adsSupplier->PlayInterstitial("ad_interstitial_gameOver", finish);
    else
        finish();
}

}  // namespace game::story
