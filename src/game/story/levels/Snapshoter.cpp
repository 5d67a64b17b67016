/*
 * Turns the shared State into JSON text and back, so that play can return to the values held at
 * the last snapshot. MakeSnapshot replaces the earlier text and then calls OnStore; Restore
 * rewrites the State in place and then calls OnRestore. Restore leaves the text alone, so one
 * snapshot can be restored repeatedly. The observers are raw pointers and must stay alive for as
 * long as either call can happen.
 */
#include "game/story/levels/Snapshoter.h"

#include <nlohmann/json.hpp>

#include "engine/timeline/TimelineAsset.h"

namespace game::story {

namespace {

nlohmann::json JumpToJson(const Jump& jump) {
    // The landing type is stored as its integer, so renumbering its enumerators changes what
    // existing text means. JumpFromJson reads these same names with at(), which throws when one is
    // missing.
    return {{"m_timeline", jump.m_timeline.key}, {"m_landing", static_cast<int32_t>(jump.m_landing)},
            {"m_time", jump.m_time}, {"m_bookmark", jump.m_bookmark}};
}

Jump JumpFromJson(const nlohmann::json& j) {
    Jump jump;
    jump.m_timeline.key = j.at("m_timeline").get<std::string>();
    jump.m_landing = static_cast<Jump::LandingType>(j.at("m_landing").get<int32_t>());
    jump.m_time = j.at("m_time").get<float>();
    jump.m_bookmark = j.at("m_bookmark").get<std::string>();
    return jump;
}

}  // namespace

Snapshoter::Snapshoter(std::shared_ptr<State> state, std::vector<IRestorable*> observers)
    : state(std::move(state)), restorable(std::move(observers)) {}

void Snapshoter::MakeSnapshot() {
    hasSnapshot = true;
    nlohmann::json j;
    j["CurrentChoice"] = state->CurrentChoice;
    j["AttemptIndex"] = state->AttemptIndex;
    j["SelectedOptionIndex"] = state->SelectedOptionIndex;
    if (state->SelectedOption) {
        const Option& o = *state->SelectedOption;
        j["SelectedOption"] = {{"m_outcome", static_cast<int32_t>(o.m_outcome)}, {"m_icon", o.m_icon.key},
                               {"m_revealDelay", o.m_revealDelay}, {"m_jump", JumpToJson(o.m_jump)}};
    } else {
        j["SelectedOption"] = nullptr;
    }
    snapshotTimeline = state->CheckpointTimeline;
    // The name is there for readers of the text. Restore only checks this entry for null and takes
    // the object itself from snapshotTimeline.
    j["CheckpointTimeline"] = snapshotTimeline ? nlohmann::json{{"name", snapshotTimeline->Name()}} : nlohmann::json(nullptr);
    j["CheckpointTime"] = state->CheckpointTime;
    snapshot = j.dump();
    for (IRestorable* observer : restorable) observer->OnStore();
}

void Snapshoter::Restore() {
    if (!hasSnapshot) return;
    const nlohmann::json j = nlohmann::json::parse(snapshot);
    state->CurrentChoice = j.at("CurrentChoice").get<int32_t>();
    // The attempt counter is rewound too: a snapshot taken in attempt 0 puts 0 back even if the
    // counter had reached 1, so an increment made before Restore is lost.
    state->AttemptIndex = j.at("AttemptIndex").get<int32_t>();
    state->SelectedOptionIndex = j.at("SelectedOptionIndex").get<int32_t>();
    if (j.at("SelectedOption").is_null()) {
        state->SelectedOption.reset();
    } else {
        const auto& o = j.at("SelectedOption");
        Option option;
        option.m_outcome = static_cast<app::OutcomeType>(o.at("m_outcome").get<int32_t>());
        option.m_icon.key = o.at("m_icon").get<std::string>();
        option.m_revealDelay = o.at("m_revealDelay").get<float>();
        option.m_jump = JumpFromJson(o.at("m_jump"));
        state->SelectedOption = option;
    }
    state->CheckpointTimeline = j.at("CheckpointTimeline").is_null() ? nullptr : snapshotTimeline;
    state->CheckpointTime = j.at("CheckpointTime").get<float>();
    // Called last, so that observers see the State with every field put back.
    for (IRestorable* observer : restorable) observer->OnRestore();
}

}  // namespace game::story
