// Validates the shipped content: every check below runs over the content
// folder (the first argument, else the game's content folder) and the program
// fails when any finds a problem. Adding a check is one line.
#include <iostream>

#include "content-checker/ContentChecker.h"
#include "content-checker/SkeletonCheck.h"
#include "content-checker/TimelineCheck.h"
#include "engine/core/Content.h"

int main(int argc, char** argv) {
    using namespace contentchecker;
    ContentChecker checker(argc > 1 ? std::filesystem::path(argv[1]) : engine::Content::Root());
    AddSkeletonAnimationNames(checker);
    checker.AddCheck("skeletons", CheckSkeletons);
    checker.AddCheck("scene skeletons", CheckSceneSkeletons);
    checker.AddCheck("timelines", CheckTimelines);
    checker.AddCheck("scene directors", CheckSceneDirectors);
    return checker.Run(std::cout) ? 0 : 1;
}
