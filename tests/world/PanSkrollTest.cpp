// The snapping list of other panels and the map numbers beside the map list, on the headless engine.

#include "world/PanSkroll.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/Time.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "world/MapIndex.hpp"
#include "world/MapManager.hpp"
#include "world/WorldKeys.hpp"

#include <gtest/gtest.h>

namespace {

// A scroll view with `count` entries at the content's origin, as a screen lays them out.
struct List {
    eng::ScrollRect* scroll = nullptr;
    eng::RectTransform* content = nullptr;
    std::vector<eng::Ref<eng::RectTransform>> entries;

    List(const std::string& name, int count) {
        eng::GameObject* view = eng::GameObject::Create(name);
        view->AddComponent<eng::RectTransform>()->Place({0, 0}, {200, 1200}, {0, 0});
        scroll = view->AddComponent<eng::ScrollRect>();
        eng::GameObject* c = eng::GameObject::Create("Content", view);
        content = c->AddComponent<eng::RectTransform>();
        content->Place({0.5f, 0.5f}, {10, 10}, {0, 0});
        scroll->content = content;
        scroll->movementType = eng::MovementType::Unrestricted;
        for (int i = 0; i < count; ++i) {
            eng::GameObject* e = eng::GameObject::Create(name + std::to_string(i), c);
            e->AddComponent<eng::RectTransform>()->Place({0.5f, 0.5f}, {100, 100}, {0, 0});
            entries.emplace_back(e->GetComponent<eng::RectTransform>());
        }
    }
    float Scale(int i) const {
        return entries[static_cast<std::size_t>(i)]->gameObject()->transform.localScale.x;
    }
};

PanSkroll* MakePan(const List& list) {
    return list.content->gameObject()->AddComponentWith<PanSkroll>([&](PanSkroll& p) {
        p.components = list.entries;
        p.scrollRect = list.scroll;
        p.contentRect = list.content;
        p.compOffset = 50.0f;
    });
}

TEST(PanSkroll, EntriesStandAStepApartTheNearestIsCentredAndGrowsEveryEntryEveryStep) {
    eng::HeadlessEngine he;
    List list("Entry", 5);
    list.content->SetAnchoredPosition({30.0f, 0.0f}); // its own horizontal place stays
    PanSkroll* pan = MakePan(list);
    he.Frame();
    ASSERT_EQ(pan->compPos.size(), 5u);
    EXPECT_EQ(pan->compPos[2].y, -2 * (PanSkroll::kEntryStep + 50.0f));
    EXPECT_EQ(pan->contentVector.x, 30.0f);
    he.RunFor(1.0);
    EXPECT_NEAR(list.Scale(0), 1.5f, 0.01f) << "the entry in the middle at start";

    // Let go a little past half way from entry 3 to entry 4: it snaps to 4, keeping its x.
    const float past = pan->compPos[3].y + (pan->compPos[4].y - pan->compPos[3].y) * 0.6f;
    list.content->SetAnchoredPosition({30.0f, past});
    he.RunFor(1.5);
    EXPECT_EQ(pan->selectedMapId, 4);
    EXPECT_NEAR(list.content->anchoredPosition().y, pan->compPos[4].y, 1.0f);
    EXPECT_EQ(list.content->anchoredPosition().x, 30.0f);
    // The centred entry grows to 1.5; the far ones, visited too, shrink to 1.0 (the map list leaves
    // entries beyond the neighbours alone).
    EXPECT_NEAR(list.Scale(4), 1.5f, 0.01f);
    EXPECT_NEAR(list.Scale(0), 1.0f, 0.01f);
    EXPECT_NEAR(list.Scale(1), 1.0f, 0.01f);

    // A finger on it, or a fling, stops the snap; with the game frozen it rests.
    pan->Scroll(true);
    EXPECT_TRUE(list.scroll->inertia);
    list.content->SetAnchoredPosition({30.0f, past});
    he.RunFor(0.5);
    EXPECT_EQ(list.content->anchoredPosition().y, past);
    pan->Scroll(false);
    list.scroll->inertia = false;
    list.scroll->velocity = {0.0f, 900.0f};
    he.Frame(eng::Time::fixedDeltaTime());
    EXPECT_EQ(list.content->anchoredPosition().y, past);
    list.scroll->velocity = {};
    he.engine().SetTimeScale(0);
    he.RunFor(1.0);
    EXPECT_EQ(list.content->anchoredPosition().y, past);
    he.engine().SetTimeScale(1);
    he.RunFor(1.5);
    EXPECT_NEAR(list.content->anchoredPosition().y, pan->compPos[4].y, 1.0f);
}

// The numbers follow the map list, the list follows the numbers, and a tapped number brings its map.
TEST(MapIndex, TheNumbersAndTheMapListFollowEachOther) {
    eng::HeadlessEngine he;
    eng::GameObject::Create("Store")->AddComponent<InventorySaver>();
    InventorySaver::inv->SetInt(CoreKeys::Level, 99);
    List maps("Map", 6);
    List numbers("Number", 6);
    auto* manager = maps.content->gameObject()->AddComponentWith<MapManager>([&](MapManager& m) {
        m.maps = maps.entries;
        m.scrollRect = maps.scroll;
        m.contentRect = maps.content;
    });
    PanSkroll* pan = MakePan(numbers);
    auto* index = eng::GameObject::Create("Index")->AddComponentWith<MapIndex>([&](MapIndex& x) {
        x.maps = manager;
        x.index = pan;
    });
    he.RunFor(0.2);

    index->Choose(4);
    he.RunFor(1.0);
    EXPECT_EQ(manager->selectedMapId, 4);
    EXPECT_NEAR(maps.content->anchoredPosition().y, manager->mapPos[4].y, 1.0f);
    EXPECT_EQ(pan->selectedMapId, 4);

    // The player swipes the map list to entry 2: the numbers follow.
    maps.content->SetAnchoredPosition({0.0f, manager->mapPos[3].y});
    he.RunFor(0.5);
    maps.content->SetAnchoredPosition({0.0f, manager->mapPos[2].y});
    he.RunFor(1.0);
    EXPECT_EQ(manager->selectedMapId, 2);
    EXPECT_EQ(pan->selectedMapId, 2);

    // The player moves the numbers to 5: the list goes there.
    pan->Scroll(true);
    numbers.content->SetAnchoredPosition({0.0f, pan->compPos[5].y});
    he.RunFor(0.2);
    pan->Scroll(false);
    he.RunFor(1.0);
    EXPECT_EQ(pan->selectedMapId, 5);
    EXPECT_EQ(manager->selectedMapId, 5);
    EXPECT_NEAR(maps.content->anchoredPosition().y, manager->mapPos[5].y, 1.0f);
}

} // namespace
