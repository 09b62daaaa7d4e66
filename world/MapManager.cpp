#include "world/MapManager.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/RewardedAd.hpp"
#include "core/StoreAutoSave.hpp"
#include "platform/engine/Time.hpp"
#include "world/WorldKeys.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Smoothstep of a step share, as the list's snapping and scaling ease.
float Ease(float speed) {
    const float k = std::clamp(speed * eng::Time::fixedDeltaTime(), 0.0f, 1.0f);
    return 3.0f * k * k - 2.0f * k * k * k;
}

} // namespace

eng::Vec2 MapManager::Cur() const {
    return contentRect ? contentRect->anchoredPosition() : eng::Vec2{};
}

void MapManager::Start() {
    Layout();
    Locks();
    mapStart = InventorySaver::Store().GetInt(WorldKeys::MapStart, 0);
    StartRoutine(List());
}

void MapManager::Layout() {
    mapPos.assign(maps.size(), {});
    mapScale.assign(maps.size(), {1.0f, 1.0f});
    for (std::size_t i = 1; i < maps.size(); ++i) {
        if (!maps[i] || !maps[i - 1]) continue;
        const eng::Vec2 prev = maps[i - 1]->anchoredPosition();
        const eng::Vec2 own = maps[i]->anchoredPosition();
        maps[i]->SetAnchoredPosition({own.x, prev.y + kEntryStep + mapOffset});
        const eng::Vec2 at = maps[i]->anchoredPosition();
        mapPos[i] = {-at.x, -at.y};
    }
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

float MapManager::TargetScale(float d) const {
    // A distance of 0 gives an infinite value, clamped like any other.
    const float s =
        d == 0.0f ? std::numeric_limits<float>::infinity() : scaleOffset * (1.0f / (d / mapOffset));
    return std::clamp(s, 0.5f, 1.0f) + 0.3f;
}

eng::Routine MapManager::List() {
    // The glide back to the last visit's map, about (step + gap) / 5000 s whatever the distance.
    gliding_ = true;
    const std::size_t start =
        static_cast<std::size_t>(std::clamp(mapStart, 0, std::max(0, static_cast<int>(mapPos.size()) - 1)));
    const float target = mapPos.empty() ? 0.0f : mapPos[start].y;
    while (contentRect && Cur().y != target) {
        const float step = static_cast<float>(mapStart) * kGlideSpeed * eng::Time::fixedDeltaTime();
        const float y = Cur().y;
        const float moved = std::abs(target - y) <= step ? target : y + (target > y ? step : -step);
        contentVector = {0.0f, moved};
        contentRect->SetAnchoredPosition(contentVector);
        co_await eng::NextFixedStep();
    }
    selectedMapId = static_cast<int>(start);
    gliding_ = false;
    co_await eng::NextFrame();
    for (;;) {
        SnapStep();
        co_await eng::NextFixedStep();
    }
}

void MapManager::SnapStep() {
    if (!contentRect || mapPos.empty()) return;
    const int count = static_cast<int>(mapPos.size());
    const float y = Cur().y;
    if (scrollRect && !isScrolling && (y >= mapPos.front().y || y <= mapPos.back().y))
        scrollRect->inertia = false;

    float nearest = std::numeric_limits<float>::max();
    const float h = Ease(scaleSpeed);
    for (int i = std::max(selectedMapId - 1, 0); i < std::min(selectedMapId + 2, count); ++i) {
        const float d = std::abs(Cur().y - mapPos[static_cast<std::size_t>(i)].y);
        if (d < nearest) {
            nearest = d;
            selectedMapId = i;
        }
        const float t = TargetScale(d);
        eng::Vec2& scale = mapScale[static_cast<std::size_t>(i)];
        if (eng::RectTransform* entry = maps[static_cast<std::size_t>(i)].get()) {
            const eng::Vec3 now = entry->gameObject()->transform.localScale;
            scale = {now.x * (1.0f - h) + t * h, now.y * (1.0f - h) + t * h};
            entry->gameObject()->transform.localScale = {scale.x, scale.y, 1.0f};
        }
    }

    const float v = scrollRect ? std::abs(scrollRect->velocity.y) : 0.0f;
    if (scrollRect && v < kFlingSpeed && !isScrolling) scrollRect->inertia = false;
    if (v > kFlingSpeed || isScrolling) return;
    const float k = Ease(snapSpeed);
    contentVector.y = Cur().y * (1.0f - k) + mapPos[static_cast<std::size_t>(selectedMapId)].y * k;
    contentRect->SetAnchoredPosition(contentVector);
}

void MapManager::ChangeMap(int id) {
    InventorySaver& store = InventorySaver::Store();
    store.SetInt(CombatKeys::Map, id);
    store.SetInt(WorldKeys::MapStart, selectedMapId);
    StoreAutoSave::Request();
}

void MapManager::AdButtonDown(int id) {
    const eng::Ref<MapManager> self = this;
    RequestReward([self, id] {
        if (!self) return;
        const std::size_t k = static_cast<std::size_t>(id);
        if (id >= 0 && k < self->lockPass.size() && self->lockPass[k]) self->lockPass[k]->SetActive(false);
        if (id >= 0 && k < self->addOpenButtons.size() && self->addOpenButtons[k])
            self->addOpenButtons[k]->SetActive(false);
        InventorySaver::Store().SetInt(WorldKeys::AdOpenedLevel, id);
        StoreAutoSave::Request();
    });
}

void MapManager::Scroll(bool scr) {
    isScrolling = scr;
    if (scr && scrollRect) scrollRect->inertia = true;
}
