/*
 * Passes a reward grant to whoever listens on one process-wide event, and reports whether anybody
 * does.
 */
#include "core/RewardedAd.hpp"

eng::Event<const RewardGrant&>& RewardRequested() {
    static eng::Event<const RewardGrant&> requested;
    return requested;
}

bool RequestReward(RewardGrant grant) {
    auto& requested = RewardRequested();
    if (requested.ListenerCount() == 0) return false;
    requested.Invoke(grant);
    return true;
}
