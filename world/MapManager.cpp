/*
 * Lays out the map entries, sets their locks from the player's level, then runs one routine that
 * glides to the stored entry and afterwards snaps on each fixed step. The routine, JumpTo and
 * SnapList share selectedMapId and contentVector, and gliding_ keeps JumpTo out until the glide
 * ends. Map choices and ad unlocks go into the store, followed by a save request.
 */
#include "world/MapManager.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/RewardedAd.hpp"
#include "core/StoreAutoSave.hpp"
#include "platform/engine/Time.hpp"
#include "world/SnapList.hpp"
#include "world/WorldKeys.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

eng::Vec2 MapManager::Cur() const {
    return contentRect ? contentRect->anchoredPosition() : eng::Vec2{};
}

void MapManager::Start() {
    Layout();
    Locks();
    mapStart = InventorySaver::Store().GetInt(WorldKeys::MapStart, 0);
    // Comes last because the routine takes its target from mapPos and mapStart.
    StartRoutine(List());
}

void MapManager::Layout() {
    // With the default gap, entries stand 1100 apart; with entry 0 at y 0, entry 3 is at 3300 and
    // its content position is -3300.
    SnapList::Layout(maps, kEntryStep + mapOffset, mapPos, mapScale);
}

void MapManager::Locks() {
    InventorySaver& store = InventorySaver::Store();
    const int level = store.GetInt(CoreKeys::Level, 0);
    bool closedMet = false;
    auto show = [](const std::vector<eng::Ref<eng::GameObject>>& list, std::size_t k, bool on) {
        if (k < list.size() && list[k]) list[k]->SetActive(on);
    };
    for (std::size_t k = 0; k < lockPass.size(); ++k) {
        const int need = k < needLevelToOpen.size() ? needLevelToOpen[k] : 0;
        // Read anew for each entry because the key may be deleted during the pass. With needs 0,
        // 10, 20, level 12 and map 1 opened by an ad, entry 1 deletes the key and entry 2 then
        // offers its ad in the same pass.
        const int adOpened = store.GetInt(WorldKeys::AdOpenedLevel, 0);
        if (level < need) {
            if (!closedMet && !store.HasKey(WorldKeys::AdOpenedLevel)) show(addOpenButtons, k, true);
            show(lockPass, k, static_cast<int>(k) != adOpened);
            closedMet = true;
        } else {
            if (static_cast<int>(k) == adOpened) store.DeleteKey(WorldKeys::AdOpenedLevel);
            show(lockPass, k, false);
        }
    }
}

SnapList::Settings MapManager::Settings() const {
    SnapList::Settings s;
    s.snapSpeed = snapSpeed;
    s.unit = mapOffset;
    s.scaleOffset = scaleOffset;
    s.scaleSpeed = scaleSpeed;
    s.scaleLift = 0.3f;
    s.neighboursOnly = true;
    return s;
}

float MapManager::TargetScale(float d) const {
    return SnapList::TargetScale(d, Settings());
}

eng::Routine MapManager::List() {
    // The glide back to the last visit's map, about (step + gap) / 5000 s whatever the distance.
    gliding_ = true;
    const std::size_t start =
        static_cast<std::size_t>(std::clamp(mapStart, 0, std::max(0, static_cast<int>(mapPos.size()) - 1)));
    const float target = mapPos.empty() ? 0.0f : mapPos[start].y;
    while (contentRect && Cur().y != target) {
        // Speed grows with the index, which keeps the time even: from 0 to entry 4, 4400 units at
        // 20000 per second take about 0.22 s.
        const float step = static_cast<float>(mapStart) * kGlideSpeed * eng::Time::fixedDeltaTime();
        const float y = Cur().y;
        // The last step lands on the target itself, as the loop ends only on an exact match.
        const float moved = std::abs(target - y) <= step ? target : y + (target > y ? step : -step);
        contentVector = {0.0f, moved};
        contentRect->SetAnchoredPosition(contentVector);
        co_await eng::NextFixedStep();
    }
    // Snapping looks only around the selected entry, so the selection must be right before the
    // first SnapStep.
    selectedMapId = static_cast<int>(start);
    gliding_ = false;
    co_await eng::NextFrame();
    for (;;) {
        SnapStep();
        co_await eng::NextFixedStep();
    }
}

void MapManager::SnapStep() {
    if (!contentRect) return;
    // The braces fill SnapList::State in field order; the selection, scales and content vector go
    // by reference, so results land in these members.
    SnapList::Step(
        {maps, mapPos, mapScale, *contentRect, scrollRect.get(), isScrolling, selectedMapId, contentVector},
        Settings());
}

void MapManager::JumpTo(int i) {
    if (gliding_ || !contentRect || i < 0 || static_cast<std::size_t>(i) >= mapPos.size()) return;
    // Selection and position change together, or the next neighbours-only step would search around
    // the old entry.
    selectedMapId = i;
    contentVector = {0.0f, mapPos[static_cast<std::size_t>(i)].y};
    contentRect->SetAnchoredPosition(contentVector);
    if (scrollRect) scrollRect->StopMovement();
}

void MapManager::ChangeMap(int id) {
    InventorySaver& store = InventorySaver::Store();
    store.SetInt(CombatKeys::Map, id);
    // The choice is a map id, but the place to return to is a list index.
    store.SetInt(WorldKeys::MapStart, selectedMapId);
    StoreAutoSave::Request();
}

void MapManager::AdButtonDown(int id) {
    // The reward may arrive after this component is gone, so the callback tests its Ref first.
    const eng::Ref<MapManager> self = this;
    RequestReward([self, id] {
        if (!self) return;
        const std::size_t k = static_cast<std::size_t>(id);
        if (id >= 0 && k < self->lockPass.size() && self->lockPass[k]) self->lockPass[k]->SetActive(false);
        if (id >= 0 && k < self->addOpenButtons.size() && self->addOpenButtons[k])
            self->addOpenButtons[k]->SetActive(false);
        // Locks reads this at the next Start to keep the lock off.
        InventorySaver::Store().SetInt(WorldKeys::AdOpenedLevel, id);
        StoreAutoSave::Request();
    });
}

void MapManager::Scroll(bool scr) {
    isScrolling = scr;
    // SnapList::Step switches inertia off at rest, so each drag must restore it for a release to
    // fling.
    if (scr && scrollRect) scrollRect->inertia = true;
}
