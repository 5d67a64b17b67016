#pragma once
// The time left to the next gift, as "MM:SS" or "HH:MM:SS", redrawn only when
// the whole seconds change.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/time/DateTime.h"

namespace engine {
class Text;
}

namespace game::album {

class IDailyGiftManager;

class GiftCountdown : public engine::Component {
public:
    // --- scene data ---
    engine::Ref<engine::Text> m_text;

    static void Reflect(engine::TypeBuilder<GiftCountdown>& t);
    void Inject(engine::Container& container) override;

    // Empty for a negative time; hours (whole days are not shown) only when
    // not zero; at least two digits per number.
    static std::string Format(engine::TimeSpan remaining);

protected:
    void Update() override;

private:
    std::shared_ptr<IDailyGiftManager> giftManager;
    int64_t displayedSeconds = std::numeric_limits<int64_t>::min();
};

}  // namespace game::album
