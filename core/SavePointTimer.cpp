/*
 * Enabling the component starts an endless loop of waiting, then saving, unless `every` is zero or
 * negative.
 */
#include "core/SavePointTimer.hpp"

#include "core/InventorySaver.hpp"

void SavePointTimer::OnEnable() {
    if (every > 0.0f) StartRoutine(Run(every));
}

eng::Routine SavePointTimer::Run(float seconds) {
    for (;;) {
        co_await eng::Seconds(seconds);
        InventorySaver::Store().SaveWithTime();
    }
}
