#include "timers/BuffGrant.hpp"

#include "core/InventorySaver.hpp"
#include "platform/services/DebugManager.hpp"
#include "timers/TimersKeys.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
// However many grants pile up, a buff ends within a month of play.
constexpr float kMostSeconds = 30.0f * 24.0f * 3600.0f;
} // namespace

SaveKey BuffGrant::KeyOf(Kind kind) {
    switch (kind) {
    case Kind::Gold:
        return TimersKeys::GoldBuffChecker;
    case Kind::Exp:
        return TimersKeys::ExpBuffChecker;
    default:
        return TimersKeys::DamageBuffChecker;
    }
}

eng::Event<SaveKey>& BuffGrant::Granted() {
    static eng::Event<SaveKey> granted;
    return granted;
}

bool BuffGrant::Grant(Kind kind, float seconds) {
    const SaveKey key = KeyOf(kind);
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        eng::DebugManager::Current().LogWarning("BuffGrant: " + key.str() + " refused " +
                                                std::to_string(seconds) + " seconds");
        return false;
    }
    InventorySaver& inv = InventorySaver::Store();
    // A running checker keeps its key current, so the stored seconds are what is left now.
    const float left = inv.HasKey(key) ? std::max(0.0f, inv.GetFloat(key, 0.0f)) : 0.0f;
    inv.SetFloat(key, std::min(left + seconds, kMostSeconds));
    Granted().Invoke(key);
    return true;
}
