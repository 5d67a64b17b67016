#pragma once
// Timeline checks:
// - CheckTimelines: every file under timelines/ loads (track kinds, clip times,
//   marker types and fields: the loader's own rules), and no clip or marker lies
//   past a duration the file sets.
// - CheckSceneDirectors: every PlayableDirector in scenes/ names a timeline that
//   exists, binds only tracks that timeline has, and, where the bound object's
//   components say which animations they offer, every animation clip on the
//   track names one of them.
namespace contentchecker {

class ContentChecker;

void CheckTimelines(ContentChecker& checker);
void CheckSceneDirectors(ContentChecker& checker);

}  // namespace contentchecker
