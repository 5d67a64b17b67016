#pragma once
// ApplySkin that strips some attachments (by attachment name) from the skin
// first: a character shown without its hat, say.
#include <string>
#include <vector>

#include "game/story/presentation/characters/ApplySkin.h"

namespace game::story {

class ApplyFilteredSkin : public ApplySkin {
public:
    std::vector<std::string> m_disabledAttachments;  // --- scene field

    void Apply() override;
    static void Reflect(engine::TypeBuilder<ApplyFilteredSkin>& t);
};

}  // namespace game::story
