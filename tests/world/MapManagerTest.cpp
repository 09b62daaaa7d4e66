// The map list on the headless engine: the level locks and the single early opening by an ad, the
// glide back to the last visit's place, the snap to the nearest map (not during a fling), the scale
// rule and what choosing stores.

#include "world/MapManager.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/Time.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "tests/core/FakeAdGateway.hpp"
#include "world/WorldKeys.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

class MapManagerTest : public ::testing::Test {
  protected:
    MapManagerTest() { eng::GameObject::Create("Store")->AddComponent<InventorySaver>(); }
    InventorySaver& inv() { return *InventorySaver::inv; }

    // Four maps opening at levels 0, 1, 5 and 10, as a screen lays them out: entry 0 at the content's
    // origin, the others anywhere (the list places them).
    MapManager* Open() {
        if (list_) eng::GameObject::Destroy(list_->gameObject());
        he.Frame();
        eng::GameObject* view = eng::GameObject::Create("View");
        view->AddComponent<eng::RectTransform>()->Place({0, 0}, {1080, 1200}, {0, 0});
        scroll = view->AddComponent<eng::ScrollRect>();
        eng::GameObject* content = eng::GameObject::Create("Content", view);
        auto* crt = content->AddComponent<eng::RectTransform>();
        crt->Place({0.5f, 0.5f}, {10, 10}, {0, 0});
        scroll->content = crt;
        scroll->movementType = eng::MovementType::Unrestricted;
        locks.clear();
        ads.clear();
        list_ = content->AddComponentWith<MapManager>([&](MapManager& m) {
            m.scrollRect = scroll;
            m.contentRect = crt;
            for (int i = 0; i < 4; ++i) {
                eng::GameObject* entry = eng::GameObject::Create("Map" + std::to_string(i), content);
                entry->AddComponent<eng::RectTransform>()->Place({0.5f, 0.5f}, {700, 600}, {0, 0});
                eng::GameObject* lock = eng::GameObject::Create("Lock", entry);
                lock->SetActive(false);
                eng::GameObject* ad = eng::GameObject::Create("AdOpen", lock);
                ad->SetActive(false);
                m.maps.emplace_back(entry->GetComponent<eng::RectTransform>());
                m.lockPass.emplace_back(lock);
                m.addOpenButtons.emplace_back(ad);
                locks.push_back(lock);
                ads.push_back(ad);
            }
            m.needLevelToOpen = {0, 1, 5, 10};
        });
        he.Frame();
        return list_.get();
    }
    bool Locked(int k) const { return locks[static_cast<std::size_t>(k)]->activeSelf(); }
    bool AdOffered(int k) const { return ads[static_cast<std::size_t>(k)]->activeSelf(); }
    float ContentY() const { return list_->contentRect->anchoredPosition().y; }

    eng::HeadlessEngine he;
    eng::Ref<eng::ScrollRect> scroll;
    std::vector<eng::GameObject*> locks, ads;

  private:
    eng::Ref<MapManager> list_;
};

TEST_F(MapManagerTest, LevelsLockTheMapsAndOneAdOpensTheFirstClosedOneUntilTheLevelDoes) {
    inv().SetInt(CoreKeys::Level, 4);
    Open();
    EXPECT_FALSE(Locked(0));
    EXPECT_FALSE(Locked(1));
    EXPECT_TRUE(Locked(2));
    EXPECT_TRUE(Locked(3));
    EXPECT_TRUE(AdOffered(2));
    EXPECT_FALSE(AdOffered(3)) << "the ad is offered on the first closed map only";

    FakeAdGateway gateway;
    MapManager* m = Open();
    m->AdButtonDown(2);
    EXPECT_EQ(gateway.requests, 1);
    EXPECT_FALSE(Locked(2));
    EXPECT_EQ(inv().GetInt(WorldKeys::AdOpenedLevel, -1), 2);

    // Later visits: map 2 stays open, and no ad is offered while it is open through one.
    Open();
    EXPECT_FALSE(Locked(2));
    EXPECT_TRUE(Locked(3));
    EXPECT_FALSE(AdOffered(3));

    // The level reaches map 2: the early opening ends and map 3 is offered.
    inv().SetInt(CoreKeys::Level, 5);
    Open();
    EXPECT_FALSE(inv().HasKey(WorldKeys::AdOpenedLevel));
    EXPECT_FALSE(Locked(2));
    EXPECT_TRUE(Locked(3));
    EXPECT_TRUE(AdOffered(3));
}

TEST_F(MapManagerTest, TheListGlidesBackToTheLastVisitsMapAndChoosingStoresWhereItStands) {
    inv().SetInt(CoreKeys::Level, 20);
    inv().SetInt(WorldKeys::MapStart, 2);
    MapManager* m = Open();
    const float target = m->mapPos[2].y;
    EXPECT_EQ(m->mapPos[1].y, -(MapManager::kEntryStep + m->mapOffset)) << "entries stand a step apart";
    // About (step + gap) / 5000 s whatever the distance.
    he.RunFor(0.15);
    EXPECT_TRUE(m->gliding());
    he.RunFor(0.2);
    EXPECT_FALSE(m->gliding());
    EXPECT_EQ(ContentY(), target);
    EXPECT_EQ(m->selectedMapId, 2);

    // The button's own id is stored as the map; the list's place as the start of the next visit.
    m->ChangeMap(3);
    EXPECT_EQ(inv().GetInt(CombatKeys::Map, -1), 3);
    EXPECT_EQ(inv().GetInt(WorldKeys::MapStart, -1), 2);
}

TEST_F(MapManagerTest, AFlingDoesNotSnapAndTheListSnapsToTheNearestOnceItSlows) {
    inv().SetInt(CoreKeys::Level, 20);
    MapManager* m = Open();
    he.RunFor(0.1);
    // Let go a little past half way to map 1, still flying fast.
    const float past = m->mapPos[1].y * 0.6f;
    m->contentRect->SetAnchoredPosition({0.0f, past});
    scroll->inertia = false;
    scroll->velocity = {0.0f, -900.0f};
    he.Frame(eng::Time::fixedDeltaTime());
    EXPECT_EQ(ContentY(), past) << "no snapping during a fling";
    scroll->velocity = {0.0f, -300.0f};
    he.RunFor(1.5);
    EXPECT_EQ(m->selectedMapId, 1);
    EXPECT_NEAR(ContentY(), m->mapPos[1].y, 1.0f);
    // The centred map grows to 1.3, its neighbours shrink toward 0.8.
    EXPECT_NEAR(m->maps[1]->gameObject()->transform.localScale.x, 1.3f, 0.01f);
    EXPECT_LT(m->maps[0]->gameObject()->transform.localScale.x, 1.0f);
    // A finger on the list stops the snap.
    m->Scroll(true);
    EXPECT_TRUE(scroll->inertia);
    m->contentRect->SetAnchoredPosition({0.0f, past});
    he.RunFor(0.5);
    EXPECT_EQ(ContentY(), past);
}

TEST(MapManagerScale, TheScaleRuleClampsAndTheCentredMapGetsOnePointThree) {
    MapManager m;
    m.mapOffset = 100.0f;
    m.scaleOffset = 1.0f;
    EXPECT_FLOAT_EQ(m.TargetScale(0.0f), 1.3f);
    EXPECT_FLOAT_EQ(m.TargetScale(100.0f), 1.3f);
    EXPECT_FLOAT_EQ(m.TargetScale(150.0f), 1.0f / 1.5f + 0.3f);
    EXPECT_FLOAT_EQ(m.TargetScale(10000.0f), 0.8f);
}

} // namespace
