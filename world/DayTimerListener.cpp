/*
 * Links scene components to the clock by tag, while the phase itself comes from the store, so
 * IsNight works without a clock and reads a missing key as day.
 */
#include "world/DayTimerListener.hpp"

#include "combat/CombatKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/Find.hpp"

DayTimer* FindDayTimer() {
    eng::GameObject* obj = eng::FindWithTag("DT");
    return obj ? obj->GetComponent<DayTimer>() : nullptr;
}

bool IsNight() {
    return InventorySaver::Store().GetInt(CombatKeys::Day, 0) != 0;
}

eng::GameObject* ListenToDayTimer(eng::ScopedListener& listener, std::function<void()> restyle) {
    DayTimer* dt = FindDayTimer();
    if (!dt) return nullptr;
    listener = dt->changeTime.Listen(std::move(restyle));
    return dt->gameObject();
}
