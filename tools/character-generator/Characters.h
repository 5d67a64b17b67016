#pragma once
// The cast, the speech bubble and the logo, each as a RigBuilder ready to write.
#include <vector>

#include "RigBuilder.h"

namespace chargen {

constexpr float PixelsPerUnit = 160;

// The three characters: "tovik" (the main character), "mira" and "bobo".
std::vector<RigBuilder> BuildCharacters();
RigBuilder BuildSpeechBubble();
RigBuilder BuildLogo();
RigBuilder BuildGiftBox();

}  // namespace chargen
