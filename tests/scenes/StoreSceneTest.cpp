// The menu's store tab in the real start scene, reached and played with taps routed as a finger's would
// be: a bundle bought through the sandbox's confirmation, a pack cancelled and then bought, an exchange,
// and the restore button.

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "frontend/BackKey.hpp"
#include "frontend/FrontendKeys.hpp"
#include "frontend/MenuManager.hpp"
#include "platform/ui/TestInput.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "progression/ProgressionKeys.hpp"
#include "services/IAPManager.hpp"
#include "tests/scenes/GameSceneFixture.hpp"
#include "tests/scenes/LayoutCheck.hpp"

namespace {

class StoreSceneTest : public GameSceneFixture {
  protected:
    // The menu of a player who answered the first-launch questions, at `level`, with the store tab open.
    void OpenStore(int level) {
        inv().SetInt(CoreKeys::Languague, 1);
        inv().SetBool(FrontendKeys::TermsOfUse, true);
        inv().SetBool(FrontendKeys::GdprCompliance, true);
        inv().SetInt(CoreKeys::Level, level);
        Load(0);
        he_->RunFor(3.0); // the menu's input lock
        Tap(Find("StoreTab"));
        he_->RunFor(2.5);
        ASSERT_EQ(he_->engine().FindObjectOfType<MenuManager>()->index, 4);
    }
    eng::GameObject* Find(const std::string& path) const {
        const std::size_t slash = path.find('/');
        eng::GameObject* first = he_->engine().FindByName(path.substr(0, slash));
        return slash == std::string::npos ? first : Child(first, path.substr(slash + 1));
    }
    bool Shown(const std::string& path) const {
        const eng::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) const {
        const eng::GameObject* go = Find(path);
        const auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
        return t ? t->text : std::string{};
    }
    std::string Diamonds() { return inv().GetString(CoreKeys::Diamonds, "0"); }
    // Answers the open sandbox confirmation with the button `answer`.
    void Confirm(const std::string& answer) {
        ASSERT_TRUE(Shown("SandboxCanvas"));
        EXPECT_EQ(TextOf("SandboxCanvas/Dialog/Face/Text"), "test purchase, no money is taken");
        Tap(Find("SandboxCanvas/Dialog/Face/" + answer));
        he_->Frames(3);
        EXPECT_FALSE(Shown("SandboxCanvas"));
    }
};

TEST_F(StoreSceneTest, TheStoreTabSellsThroughTheSandboxAndItsCardsAreInReach) {
    OpenStore(40);
    // At 40 the starter and advanced packs are offered, the legendary one from 100; all six bundles.
    EXPECT_TRUE(Shown("Store/Packs/StartPack"));
    EXPECT_TRUE(Shown("Store/Packs/AdvancedPack"));
    EXPECT_FALSE(Shown("Store/Packs/LegendaryPack"));
    EXPECT_FALSE(Shown("Store/PacksNote"));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(Shown("Store/" + std::string(i < 3 ? "BundlesTop" : "BundlesBottom") + "/Bundle" +
                          std::to_string(i) + "/Face/Buy"));
    EXPECT_TRUE(Shown("Store/Actions/Restore"));
    for (const std::string& o : layout_check::Overlaps(Find("Store")))
        ADD_FAILURE() << o;

    Tap(Find("Store/BundlesTop/Bundle1/Face/Buy"));
    EXPECT_EQ(TextOf("SandboxCanvas/Dialog/Face/Product"), "1000 diamonds");
    Confirm("Buy");
    EXPECT_EQ(Diamonds(), "1000");
    ASSERT_TRUE(Shown("Store/Notice"));
    EXPECT_EQ(TextOf("Store/Notice/Card/Face/Text"), "Purchase complete: everything is yours now.");
    EXPECT_EQ(TextOf("Summary/Diamonds/Face/Value"), "1,00K");
    Tap(Find("Store/Notice"));
    EXPECT_FALSE(Shown("Store/Notice"));

    // A cancelled pack grants nothing and says so; bought, it leaves the store for good.
    Tap(Find("Store/Packs/StartPack/Face/Buy"));
    EXPECT_EQ(TextOf("SandboxCanvas/Dialog/Face/Product"), "Starter pack");
    Confirm("Cancel");
    EXPECT_EQ(TextOf("Store/Notice/Card/Face/Text"),
              "Purchase cancelled. Nothing was taken and nothing granted.");
    EXPECT_FALSE(inv().HasKey(ProgressionKeys::StarterPackBought));
    Tap(Find("Store/Notice"));
    // Back (Escape) on the confirmation answers it as "Cancel" does.
    Tap(Find("Store/Packs/StartPack/Face/Buy"));
    ASSERT_TRUE(Shown("SandboxCanvas"));
    EXPECT_TRUE(BackKey::Press());
    he_->Frames(3);
    EXPECT_FALSE(Shown("SandboxCanvas"));
    EXPECT_EQ(TextOf("Store/Notice/Card/Face/Text"),
              "Purchase cancelled. Nothing was taken and nothing granted.");
    EXPECT_EQ(he_->engine().FindObjectOfType<MenuManager>()->index, 4) << "the store tab stays open";
    Tap(Find("Store/Notice"));
    Tap(Find("Store/Packs/StartPack/Face/Buy"));
    Confirm("Fail");
    EXPECT_EQ(TextOf("Store/Notice/Card/Face/Text"),
              "The purchase failed. Nothing was taken and nothing granted.");
    Tap(Find("Store/Notice"));
    Tap(Find("Store/Packs/StartPack/Face/Buy"));
    Confirm("Buy");
    EXPECT_EQ(Diamonds(), "2000");
    EXPECT_EQ(inv().GetInt(ProgressionKeys::StarterPackBought, 0), 1);
    EXPECT_FALSE(Shown("Store/Packs/StartPack"));
    EXPECT_TRUE(Shown("Store/Packs/AdvancedPack/Face/Buy"));
    Tap(Find("Store/Notice"));

    // The restore finds the starter pack already in the record: nothing twice.
    Tap(Find("Store/Actions/Restore"));
    he_->Frames(3);
    EXPECT_EQ(TextOf("Store/Notice/Card/Face/Text"),
              "Purchases restored: every pack you bought is with you.");
    EXPECT_EQ(Diamonds(), "2000");
    Tap(Find("Store/Notice"));
}

TEST_F(StoreSceneTest, TheExchangesOpenFromTheStoreAndTradeDiamonds) {
    inv().SetString(CoreKeys::Diamonds, "250");
    inv().SetInt(CombatKeys::Guide, 10);
    OpenStore(2);
    // Too early for any pack: the store says from when.
    EXPECT_FALSE(Shown("Store/Packs/StartPack"));
    ASSERT_TRUE(Shown("Store/PacksNote"));
    EXPECT_EQ(TextOf("Store/PacksNote/Face/Text"), "Special packs are offered from level 5.");
    Tap(Find("Store/Actions/Exchange"));
    ASSERT_TRUE(Shown("ExchangeCanvas"));
    EXPECT_EQ(TextOf("ExchangeCanvas/Held/Face/Value"), "250");
    for (const char* panel : {"Gold", "Levels", "Magic"}) {
        SCOPED_TRACE(panel);
        EXPECT_TRUE(Shown(std::string("ExchangeCanvas/") + panel + "/Face/Slider"));
        EXPECT_EQ(TextOf(std::string("ExchangeCanvas/") + panel + "/Face/Count"), "x1");
    }
    // Levels wait for the end of the tutorial.
    EXPECT_FALSE(Shown("ExchangeCanvas/Levels/Face/Buy"));
    EXPECT_TRUE(Shown("ExchangeCanvas/Levels/Face/Closed"));
    for (const std::string& o : layout_check::Overlaps(Find("ExchangeCanvas")))
        ADD_FAILURE() << o;

    // Two spell points for 100 diamonds; the pop-up says so and closes with a tap.
    Tap(Find("ExchangeCanvas/Magic/Face/Buy"));
    EXPECT_EQ(Diamonds(), "150");
    EXPECT_EQ(inv().GetInt(CoreKeys::SkillPoint, 0), 2);
    ASSERT_TRUE(Shown("ExchangeCanvas/BuyEffect"));
    EXPECT_EQ(TextOf("ExchangeCanvas/BuyEffect/Card/Face/Text"), "x2");
    EXPECT_EQ(TextOf("ExchangeCanvas/Held/Face/Value"), "150");
    Tap(Find("ExchangeCanvas/BuyEffect"));
    // Once more, and then the 50 left do not pay for a lot: refused, nothing changes.
    Tap(Find("ExchangeCanvas/Magic/Face/Buy"));
    Tap(Find("ExchangeCanvas/BuyEffect"));
    Tap(Find("ExchangeCanvas/Magic/Face/Buy"));
    EXPECT_TRUE(Shown("ExchangeCanvas/NotEnough"));
    EXPECT_EQ(Diamonds(), "50");
    Tap(Find("ExchangeCanvas/NotEnough/Card/Face/Ok"));
    EXPECT_FALSE(Shown("ExchangeCanvas/NotEnough"));
    Tap(Find("ExchangeCanvas/CloseButton"));
    EXPECT_FALSE(Shown("ExchangeCanvas"));
}

// The lots are chosen with the slider's handle: dragged by the finger, it rests on a whole lot.
TEST_F(StoreSceneTest, TheExchangeHandleIsDraggedAndRestsOnAWholeLot) {
    inv().SetString(CoreKeys::Diamonds, "550");
    OpenStore(2);
    Tap(Find("Store/Actions/Exchange"));
    const std::string slider = "ExchangeCanvas/Magic/Face/Slider";
    eng::GameObject* handle = Find(slider + "/HandleArea/Handle");
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(handle->activeInHierarchy());
    const eng::UiRect area = eng::UiSystem::WorldRect(Find(slider + "/HandleArea"));
    auto centre = [&] { return eng::TestInput::Center(handle).x; };
    EXPECT_NEAR(centre(), area.x, 1.0f) << "one lot: the handle at the start";
    EXPECT_EQ(eng::TestInput::Press(handle)->name, "Handle") << "the finger finds the handle";
    eng::TestInput::Release(handle);

    // 550 diamonds pay for 5 lots of 100: notches at 0, 1/4 .. 1 of the way. Let go at 0.6, it rests on 3.
    eng::TestInput::Drag(handle, {area.x + area.w * 0.6f, eng::TestInput::Center(handle).y}, 10,
                         &he_->engine());
    he_->Frames(2);
    EXPECT_EQ(TextOf("ExchangeCanvas/Magic/Face/Count"), "x3");
    EXPECT_NEAR(centre(), area.x + area.w * 0.5f, 1.0f);
    // Past the end it stops on the last lot the diamonds pay for.
    eng::TestInput::Drag(handle, {area.x + area.w * 1.5f, eng::TestInput::Center(handle).y}, 10,
                         &he_->engine());
    EXPECT_EQ(TextOf("ExchangeCanvas/Magic/Face/Count"), "x5");
    EXPECT_NEAR(centre(), area.x + area.w, 1.0f);
    eng::TestInput::Drag(handle, {area.x + area.w * 0.3f, eng::TestInput::Center(handle).y}, 10,
                         &he_->engine());
    EXPECT_EQ(TextOf("ExchangeCanvas/Magic/Face/Count"), "x2");
    Tap(Find("ExchangeCanvas/Magic/Face/Buy"));
    EXPECT_EQ(Diamonds(), "350");
    EXPECT_EQ(inv().GetInt(CoreKeys::SkillPoint, 0), 4);

    // Back closes the pop-up of the purchase first, then the exchanges, then the store tab.
    ASSERT_TRUE(Shown("ExchangeCanvas/BuyEffect"));
    EXPECT_TRUE(BackKey::Press());
    he_->Frames(2);
    EXPECT_FALSE(Shown("ExchangeCanvas/BuyEffect"));
    EXPECT_TRUE(Shown("ExchangeCanvas"));
    EXPECT_TRUE(BackKey::Press());
    he_->Frames(2);
    EXPECT_FALSE(Shown("ExchangeCanvas"));
    auto* menu = he_->engine().FindObjectOfType<MenuManager>();
    EXPECT_EQ(menu->index, 4);
    EXPECT_TRUE(BackKey::Press());
    he_->RunFor(2.0);
    EXPECT_EQ(menu->index, 0);
}

} // namespace
