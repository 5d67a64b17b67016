#pragma once
// A speech bubble that pops up over a character's head with an icon: it
// follows a bone of the thinker's skeleton, opens, idles for a while and
// closes. A thinker without that bone still gets the bubble, at the bubble's
// own position, after a warning.
#include <string>
#include <vector>

#include "engine/core/AssetKey.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class SpriteRenderer;
namespace skeleton {
class BoneFollower;
class SkeletonAnimation;
class SkeletonRenderer;
}  // namespace skeleton
}  // namespace engine

namespace game::story {

class SpeechBubbleAnimation : public engine::Component {
public:
    // --- scene fields ---------------------------------------------------------
    engine::Ref<engine::skeleton::SkeletonAnimation> m_bubble;  // has "Open", "Idle" and "Close"
    engine::Ref<engine::SpriteRenderer> m_icon;
    engine::Ref<engine::skeleton::BoneFollower> m_boneFollower;
    std::vector<engine::Ref<engine::GameObject>> m_bubbleObjects;  // the visible bubble
    engine::Ref<engine::skeleton::SkeletonRenderer> m_thinker;     // default character
    engine::AssetKey m_bubbleIcon;                                 // default icon sprite
    float m_duration = 2.0f;                                       // scaled seconds open
    std::string m_boneName = "bone_Head_Main";
    // ----------------------------------------------------------------------------

    // Each starts the bubble's routine (a bubble already showing starts over).
    void ShowBubble();
    void ShowBubble(const engine::AssetKey& icon);
    // A missing thinker means the default one.
    void ShowBubble(engine::skeleton::SkeletonRenderer* thinker, const engine::AssetKey& message, float duration, const std::string& markerBoneName);
    // The routine itself, for callers that wait for the bubble to close.
    engine::Routine Show(engine::Ref<engine::skeleton::SkeletonRenderer> thinker, engine::AssetKey message, float duration, std::string boneName);

    static void Reflect(engine::TypeBuilder<SpeechBubbleAnimation>& t);

private:
    void SetObjectsActive(bool active);
    engine::Routine PlayOnce(std::string animation);
};

}  // namespace game::story
