// The places row: every place the battle lists is on screen, takes a finger and opens its scene, whose
// home button leads back by the tutorial step; and the row keeps eight places apart on one line.

#include "combat/CheckForRest.hpp"
#include "combat/CombatKeys.hpp"
#include "combat/EnemyDefault.hpp"
#include "combat/Player.hpp"
#include "core/ContentFile.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/DialogueManager.hpp"
#include "frontend/SceneLink.hpp"
#include "platform/engine/Find.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/BattleScene.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/UiKit.hpp"
#include "tests/scenes/GameSceneFixture.hpp"
#include "tests/scenes/LayoutCheck.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>

namespace {

class PlacesTest : public ::testing::Test {
  protected:
    PlacesTest() {
        ResetProcessState();
        RegisterGameScenes(he_.scenes(), content_);
        BootPersistentObjects(he_.engine(), *content_);
    }
    ~PlacesTest() override { ResetProcessState(); }

    void Load(int scene) {
        he_.scenes().LoadSceneNow(scene);
        he_.RunFor(1.1); // the fade takes the taps until it is done
    }
    void Tap(eng::GameObject* control) { TapLikeAFinger(he_, control); }
    bool WaitForScene(int index) {
        for (int i = 0; i < 120 && he_.scenes().ActiveSceneIndex() != index; ++i)
            he_.Frame();
        return he_.scenes().ActiveSceneIndex() == index;
    }

    std::shared_ptr<const ContentRegistry> content_ = ContentRegistry::Shipped();
    eng::HeadlessEngine he_;
};

TEST_F(PlacesTest, EveryPlaceOpensItsSceneAndItsHomeButtonLeadsBackByTheTutorialStep) {
    Load(BattleScene::kIndex);
    std::vector<int> scenes;
    for (const PlaceButton& p : BattleScene::Find()->places)
        scenes.push_back(p.scene);
    ASSERT_FALSE(scenes.empty());
    // The character screen and the forge are always among them.
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), 3), scenes.end());
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), 5), scenes.end());

    // A player early in the tutorial goes home to the menu, one past step 4 to the battle.
    for (const auto& [guide, home] : {std::pair{4, 0}, std::pair{5, 1}}) {
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            SCOPED_TRACE("place of scene " + std::to_string(scenes[i]) + ", guide " + std::to_string(guide));
            // The step is set once the place is open, so the tutorial's conversations stay out of the walk.
            InventorySaver::Store().DeleteKey(CombatKeys::Guide);
            Load(BattleScene::kIndex);
            const PlaceButton place = BattleScene::Find()->places.at(i);
            ASSERT_EQ(place.scene, scenes[i]);
            Tap(place.button.get());
            ASSERT_TRUE(WaitForScene(place.scene));
            he_.RunFor(1.1);
            InventorySaver::Store().SetInt(CombatKeys::Guide, guide);
            eng::GameObject* homeButton = eng::FindByName("HomeButton");
            ASSERT_NE(homeButton, nullptr) << "scene " << place.scene << " has no home button";
            Tap(homeButton);
            EXPECT_TRUE(WaitForScene(home));
        }
    }
}

TEST_F(PlacesTest, TheRowLeavesOutScenesTheGameLacksAndClosesUp) {
    // A game without the forge: its place is not shown and the others stand centred without a gap.
    eng::HeadlessEngine bare;
    const auto content = ContentRegistry::Shipped();
    bare.scenes().RegisterScene(1, [content](eng::Engine& e) { BattleScene::Build(e, *content); });
    bare.scenes().RegisterScene(3, [](eng::Engine&) {});
    BootPersistentObjects(bare.engine(), *content);
    bare.scenes().LoadSceneNow(1);
    const std::vector<PlaceButton>& places = BattleScene::Find()->places;
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].scene, 3);
    const eng::UiRect bar = eng::FindByName("PlacesBar")->GetComponent<eng::RectTransform>()->WorldRect();
    const eng::UiRect only = places[0].button->GetComponent<eng::RectTransform>()->WorldRect();
    EXPECT_NEAR(only.x + only.w / 2, bar.x + bar.w / 2, 0.5f);
}

// Eight places, the most the row is laid out for, with the longest captions the game has: each button
// inside the screen, none on another.
TEST_F(PlacesTest, EightPlacesFitOneRowWithoutTouching) {
    const auto file = std::filesystem::path(TAPFORGE_ASSET_DIR) / "ui" / "places.json";
    nlohmann::json doc = nlohmann::json::parse(ReadContentFile(file));
    nlohmann::json& row = doc["nodes"][0]["children"];
    const nlohmann::json first = row[0];
    row = nlohmann::json::array();
    for (int i = 0; i < 8; ++i) {
        nlohmann::json p = first;
        p["name"] = "Place" + std::to_string(i);
        p["with"]["scene"] = i + 2;
        row.push_back(p);
    }
    eng::Engine::BuildScope scope(he_.engine());
    eng::GameObject* canvas = UiKit::CreateCanvas("Canvas");
    const Screen screen = UiKit::Screens().BuildText("places.json", doc.dump(), canvas);
    eng::GameObject* places = screen.Node("Places");
    ASSERT_EQ(places->childCount(), 8u);
    for (const std::string& o : layout_check::Overlaps(places))
        ADD_FAILURE() << o;
    for (std::size_t i = 0; i < places->childCount(); ++i) {
        const eng::UiRect r = places->GetChild(i)->GetComponent<eng::RectTransform>()->WorldRect();
        EXPECT_GE(r.x, 0.0f) << i;
        EXPECT_LE(r.x + r.w, eng::kCanvasWidth) << i;
        EXPECT_EQ(places->GetChild(i)->GetComponent<SceneLink>()->scene, static_cast<int>(i) + 2);
    }
}

} // namespace
