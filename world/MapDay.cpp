/*
 * Swaps an image between its day and night sprites at start and on the day timer's signal.
 */
#include "world/MapDay.hpp"

#include "world/DayTimerListener.hpp"

void MapDay::Start() {
    spr = GetComponent<eng::Image>();
    // Must be read before the first swap overwrites it.
    if (spr) daySpr = spr->sprite;
    ChangeMapSprite();
    cache = ListenToDayTimer(listener_, [this] { ChangeMapSprite(); });
    if (cache) dt = cache->GetComponent<DayTimer>();
}

void MapDay::ChangeMapSprite() {
    if (spr) spr->sprite = IsNight() ? nightSpr : daySpr;
}
