/*
 * Checks the rewards paid for watching ads and the read-only views of the wallet: the record
 * summary, the currency texts and the key counter. Rewards go from a button through the gateway
 * into the store, and the tests read them back as stored text. The views run the other way, from
 * stored amounts to short display strings such as "2,50K". Scene components are wired first and
 * fill their texts in the frame that follows.
 */
#include "WalletFixture.hpp"

#include "core/AdurrencyMainGame.hpp"
#include "core/CoreKeys.hpp"
#include "core/CurrencyViewer.hpp"
#include "core/KeyShower.hpp"
#include "core/SaveDataViewContainer.hpp"

namespace {

// Counts the cooldown starts through the timer callback instead of waiting for a real one. The
// wallet and callback are assigned while the component is being added, before the frame that
// starts it.
class AdCurrencyTest : public WalletTest {
  protected:
    AdCurrencyTest() {
        ads = eng::GameObject::Create("AdCurrency")
                  ->AddComponentWith<AdurrencyMainGame>([&](AdurrencyMainGame& a) {
                      a.moneySystem = wallet;
                      a.timer.Assign([this] { ++cooldowns; });
                  });
        he.Frame();
    }
    AdurrencyMainGame* ads = nullptr;
    int cooldowns = 0;
};

TEST_F(AdCurrencyTest, GoldAdPaysFiftyKillsAtTheStoredLevelWithTheBuff) {
    // Fifty kills at level 0 pay 350, so one kill is worth 7; the 50 % buff adds 175. Level 3 pays
    // 50 * 30 = 1500.
    struct Case {
        int level, buff;
        const char* gold;
    } cases[] = {{0, 0, "350"}, {0, 50, "525"}, {3, 0, "1500"}};
    gm->mobGoldForLevel[3] = BigAmount(30);
    for (const auto& c : cases) {
        // Money is reset for each case, so the stored amount is that reward alone.
        inv().SetString(CoreKeys::Money, "0");
        inv().SetInt(CoreKeys::Level, c.level);
        wallet->goldBuff = c.buff;
        ads->ButtonGold();
        EXPECT_EQ(Stored("Money"), c.gold) << c.level << "/" << c.buff;
    }
    EXPECT_EQ(cooldowns, 3);
}

TEST_F(AdCurrencyTest, DiamondAdPaysAHundredAndStartsTheCooldown) {
    inv().SetString(CoreKeys::Diamonds, "5");
    ads->ButtonDiamond();
    EXPECT_EQ(Stored("Diamonds"), "105");
    EXPECT_EQ(diamondsText->text, "105");
    EXPECT_EQ(cooldowns, 1);
}

TEST_F(AdCurrencyTest, ARewardLeftInTheGatewayDoesNotReachADestroyedButton) {
    ads->ButtonDiamond();
    eng::GameObject::Destroy(ads->gameObject());
    // Lets the destruction take effect before the gateway grants again; a reward still reaching
    // the button would make it 200.
    he.Frame();
    gateway.GrantAgain(); // the gateway still holds the reward
    EXPECT_EQ(Stored("Diamonds"), "100");
}

TEST(SaveDataViewContainerTest, SummaryOfOneRecord) {
    SaveData data = SaveData::New();
    data.keyString.Set("Money", std::optional<std::string>("1234567"));
    data.keyInt.Set("SkillPoint", 5);
    data.keyInt.Set("Level", 12);
    // Keys are counted items, kept apart from the text and integer values.
    data.savedCount.Set(SaveDataViewContainer::kKeyItem, 3);
    const SaveDataViewContainer view(data, eng::DateTime::FromParts(2026, 12, 20, 3, 11, 29), 2);
    EXPECT_EQ(view.id, 2);
    EXPECT_EQ(view.gold, "1,23M");
    EXPECT_EQ(view.diamonds, "0");
    EXPECT_EQ(view.magicPoints, "5");
    EXPECT_EQ(view.level, "12");
    EXPECT_EQ(view.keys, "3");
    EXPECT_EQ(view.dateTime, "20.12.2026 03:11:29");

    // A fresh record has none of these values, and each missing one must show as "0". The date
    // uses different numbers for day, month and year, so a swapped pair would show.
    SaveData empty = SaveData::New();
    empty.keyString.Set("Diamonds", std::nullopt); // a null stored value reads as 0
    const SaveDataViewContainer blank(empty, eng::DateTime::FromParts(2001, 2, 3, 4, 5, 6));
    EXPECT_EQ(blank.gold, "0");
    EXPECT_EQ(blank.diamonds, "0");
    EXPECT_EQ(blank.level, "0");
    EXPECT_EQ(blank.magicPoints, "0");
    EXPECT_EQ(blank.keys, "0");
    EXPECT_EQ(blank.dateTime, "03.02.2001 04:05:06");
}

TEST_F(WalletTest, StoreSummarisesItsLiveRecordAtTheLocalTime) {
    he.clock().SetLocalNow(eng::DateTime::FromParts(2026, 12, 20, 3, 11, 29));
    // The two texts separate bad input from harmless input: stray letters make the whole amount 0,
    // while a trailing blank is ignored.
    inv().SetString(CoreKeys::Money, "12ab");     // malformed: reads as 0, as every amount does
    inv().SetString(CoreKeys::Diamonds, "1500 "); // rebirth's trailing blank
    inv().SetInt(CoreKeys::Level, 40);
    // The live record is summarised with id 0 and the clock's local time set above.
    const SaveDataViewContainer view = inv().GetSaveDataViewContainer();
    EXPECT_EQ(view.id, 0);
    EXPECT_EQ(view.gold, "0");
    EXPECT_EQ(view.diamonds, "1,50K");
    EXPECT_EQ(view.level, "40");
    EXPECT_EQ(view.dateTime, "20.12.2026 03:11:29");
}

TEST_F(WalletTest, CurrencyViewerFillsThePresentTextsAndKeyShowerCountsKeys) {
    inv().SetString(CoreKeys::Diamonds, "2500");
    inv().SetInt(CoreKeys::Level, 7);
    inv().SetInt(CoreKeys::SkillPoint, 4);
    inv().AddNoQuestions(KeyShower::kKeyItem, 2);
    eng::Text* diamonds = eng::GameObject::Create("D")->AddComponent<eng::Text>();
    eng::Text* magic = eng::GameObject::Create("M")->AddComponent<eng::Text>();
    eng::Text* keys = eng::GameObject::Create("K")->AddComponent<eng::Text>();
    CurrencyViewer* viewer =
        eng::GameObject::Create("Viewer")->AddComponentWith<CurrencyViewer>([&](CurrencyViewer& v) {
            v.diamonds = diamonds;
            v.magic = magic;
            // The two unset texts stay null, and the viewer has to skip them while still filling
            // the others.
            v.keys = keys; // gold and level absent
        });
    eng::GameObject* keyObj = eng::GameObject::Create("Keys");
    keyObj->tag = "Keys";
    // The text sits on the same object as the KeyShower, and it is added first.
    eng::Text* keyText = keyObj->AddComponent<eng::Text>();
    KeyShower* shower = keyObj->AddComponent<KeyShower>();
    he.Frame();
    EXPECT_EQ(diamonds->text, "2,50K");
    EXPECT_EQ(magic->text, "4");
    EXPECT_EQ(keys->text, "2");
    EXPECT_EQ(keyText->text, "2");

    inv().AddNoQuestions(KeyShower::kKeyItem, 3);
    // Both displays are refreshed by explicit calls after the count rises from 2 to 5.
    shower->KeyShow();
    viewer->UpdateCurrency();
    EXPECT_EQ(keyText->text, "5");
    EXPECT_EQ(keys->text, "5");
}

} // namespace
