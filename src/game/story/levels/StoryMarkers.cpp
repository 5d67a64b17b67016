// Registration of the story's marker records for timeline files. The records
// are data only (one header each); what they do lives in the scenarios.
#include "engine/reflect/Reflect.h"
#include "game/story/levels/Bookmark.h"
#include "game/story/levels/BubbleMarker.h"
#include "game/story/levels/Checkpoint.h"
#include "game/story/levels/ChoiceMarker.h"
#include "game/story/levels/GameOverMarker.h"
#include "game/story/levels/InterstitialMarker.h"
#include "game/story/levels/JumpMarker.h"
#include "game/story/levels/MusicMarker.h"
#include "game/story/levels/SnapshotMarker.h"
#include "game/story/levels/VibroMarker.h"
#include "game/story/levels/WinMarker.h"

using namespace game::story;
using engine::Marker;
using engine::TypeBuilder;

// The quoted names are the text form of the values, so changing one breaks data that uses it,
// while renaming an enumerator does not. A new type also needs a case in VibrationScenario, which
// throws for values it does not handle.
ENGINE_REGISTER_ENUM(game::story::VibroMarker::VibrationType,
                     {{"Light", game::story::VibroMarker::VibrationType::Light}, {"Medium", game::story::VibroMarker::VibrationType::Medium}})

ENGINE_REGISTER_STRUCT(game::story::Option, "Option")
void Option::Reflect(TypeBuilder<Option>& t) {
    // Snapshoter writes and reads these same four fields by hand, so a field added here is lost
    // across a snapshot until it is added there as well.
    t.Field("m_outcome", &Option::m_outcome).Field("m_icon", &Option::m_icon).Field("m_revealDelay", &Option::m_revealDelay).Field("m_jump", &Option::m_jump);
}

// Base chains to the description of Marker, so only the field that Bookmark adds is named here.
ENGINE_REGISTER_STRUCT(game::story::Bookmark, "Bookmark")
void Bookmark::Reflect(TypeBuilder<Bookmark>& t) { t.Base<Marker>().Field("m_tag", &Bookmark::m_tag); }

// Registers no field of its own, but the bubble and snapshot markers name it as their base and
// reach Marker through it.
ENGINE_REGISTER_STRUCT(game::story::ContextualMarker, "ContextualMarker")
void ContextualMarker::Reflect(TypeBuilder<ContextualMarker>& t) { t.Base<Marker>(); }

ENGINE_REGISTER_STRUCT(game::story::BubbleMarker, "BubbleMarker")
void BubbleMarker::Reflect(TypeBuilder<BubbleMarker>& t) {
    // The base must be the direct parent: naming Marker here would bypass whatever
    // ContextualMarker registers.
    t.Base<ContextualMarker>().Field("m_message", &BubbleMarker::m_message).Field("m_duration", &BubbleMarker::m_duration).Field("m_boneName", &BubbleMarker::m_boneName);
}

// Nothing is added to the base, because SnapshotScenario chooses its action from the marker's
// context and from whether a save exists.
ENGINE_REGISTER_STRUCT(game::story::SnapshotMarker, "SnapshotMarker")
void SnapshotMarker::Reflect(TypeBuilder<SnapshotMarker>& t) { t.Base<ContextualMarker>(); }

// A record with no data of its own; its type alone tells the scenarios what was passed.
ENGINE_REGISTER_STRUCT(game::story::Checkpoint, "Checkpoint")
void Checkpoint::Reflect(TypeBuilder<Checkpoint>& t) { t.Base<Marker>(); }

ENGINE_REGISTER_STRUCT(game::story::ChoiceMarker, "ChoiceMarker")
void ChoiceMarker::Reflect(TypeBuilder<ChoiceMarker>& t) { t.Base<Marker>().Field("m_options", &ChoiceMarker::m_options); }

ENGINE_REGISTER_STRUCT(game::story::GameOverMarker, "GameOverMarker")
void GameOverMarker::Reflect(TypeBuilder<GameOverMarker>& t) { t.Base<Marker>().Field("m_actor", &GameOverMarker::m_actor); }

ENGINE_REGISTER_STRUCT(game::story::InterstitialMarker, "InterstitialMarker")
void InterstitialMarker::Reflect(TypeBuilder<InterstitialMarker>& t) { t.Base<Marker>(); }

ENGINE_REGISTER_STRUCT(game::story::JumpMarker, "JumpMarker")
void JumpMarker::Reflect(TypeBuilder<JumpMarker>& t) { t.Base<Marker>().Field("m_jump", &JumpMarker::m_jump); }

ENGINE_REGISTER_STRUCT(game::story::MusicMarker, "MusicMarker")
void MusicMarker::Reflect(TypeBuilder<MusicMarker>& t) {
    t.Base<Marker>().Field("m_music", &MusicMarker::m_music).Field("m_fadeOut", &MusicMarker::m_fadeOut).Field("m_fadeIn", &MusicMarker::m_fadeIn);
}

// The values of m_type are written with the names registered at the top of this file.
ENGINE_REGISTER_STRUCT(game::story::VibroMarker, "VibroMarker")
void VibroMarker::Reflect(TypeBuilder<VibroMarker>& t) { t.Base<Marker>().Field("m_type", &VibroMarker::m_type); }

// WinScenario copies this key unchanged into the result's Dance, an empty key included.
ENGINE_REGISTER_STRUCT(game::story::WinMarker, "WinMarker")
void WinMarker::Reflect(TypeBuilder<WinMarker>& t) { t.Base<Marker>().Field("m_winDance", &WinMarker::m_winDance); }
