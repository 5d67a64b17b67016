#pragma once
// Skeleton checks:
// - CheckSkeletons: every skeletons/<name>/skeleton.json loads (bones, slots,
//   skins, animations and their pictures: the loader's own rules), and a
//   skeleton with an "Open" animation has "Idle" and "Close" too (the bubble and
//   the logo are played that way).
// - CheckSceneSkeletons: in scenes/, skeleton components name a skeleton that
//   loads, a skin and a starting animation it has; bone followers, bone targets
//   and inertia controllers name bones that the skeleton they point at has.
// - AddSkeletonAnimationNames: tells the timeline checks which animations a
//   scene's SkeletonAnimation / SkeletonRenderer offers.
namespace contentchecker {

class ContentChecker;

void CheckSkeletons(ContentChecker& checker);
void CheckSceneSkeletons(ContentChecker& checker);
void AddSkeletonAnimationNames(ContentChecker& checker);

}  // namespace contentchecker
