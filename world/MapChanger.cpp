/*
 * Paints the map's sky as a vertical gradient built from coloured bands. Start reads the map index
 * once, paints, then has Change run again at each switch of the clock. Change asks Current for the
 * picture of the stored phase and recolours the bands.
 */
#include "world/MapChanger.hpp"

#include "combat/CombatKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/ui/RectTransform.hpp"
#include "world/DayTimerListener.hpp"

#include <string>

namespace {

// Linear blend per channel: 0.2 to 0.6 at t 0.5 gives 0.4.
eng::Color Mix(const eng::Color& a, const eng::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

void MapChanger::Start() {
    index = InventorySaver::Store().GetInt(CombatKeys::Map, 0);
    Change();
    cache = ListenToDayTimer(listener_, [this] { Change(); });
    if (cache) dt = cache->GetComponent<DayTimer>();
}

const SkyPicture* MapChanger::Current() const {
    const std::vector<SkyPicture>& pictures = IsNight() ? backGroundsNight : backGroundsDay;
    if (pictures.empty()) return nullptr;
    // An index outside the list falls back to the first picture: with three pictures, both -1 and
    // 5 give picture 0. The negative test comes before the cast, which would turn -1 into a huge
    // value.
    const bool inside = index >= 0 && static_cast<std::size_t>(index) < pictures.size();
    return &pictures[inside ? static_cast<std::size_t>(index) : 0];
}

void MapChanger::Change() {
    const SkyPicture* picture = Current();
    if (!picture || !backGround) return;
    // Bands of equal share of the height, each overlapping the next a little so no seam shows.
    if (backGround->childCount() == 0) {
        for (int i = 0; i < kBands; ++i) {
            auto* rt = eng::GameObject::Create("Band" + std::to_string(i), backGround.get())
                           ->AddComponent<eng::RectTransform>();
            const float share = 1.0f / kBands;
            rt->anchorMin = {0.0f, share * static_cast<float>(i)};
            rt->anchorMax = {1.0f, share * static_cast<float>(i + 1)};
            rt->pivot = {0.5f, 0.5f};
            rt->sizeDelta = {0.0f, 1.0f};
            rt->SetAnchoredPosition({0.0f, 0.0f});
            rt->gameObject()->AddComponent<eng::Image>("ui/white")->raycastTarget = false;
        }
    }
    for (std::size_t i = 0; i < backGround->childCount(); ++i) {
        auto* img = backGround->GetChild(i)->GetComponent<eng::Image>();
        if (!img) continue;
        // Dividing by kBands - 1 makes the last band reach t = 1, the exact bottom colour.
        const float t = static_cast<float>(i) / static_cast<float>(kBands - 1);
        img->color = Mix(picture->top, picture->bottom, t);
    }
}
