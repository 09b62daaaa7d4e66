// The rebirth panel: when it opens, what it pays, the keys the wipe keeps and the ones it drops, the
// fresh item storage, and the refusal that leaves the record whole when no backup can be written.

#include "tests/idle/IdleFixture.hpp"

#include "combat/CheckForRest.hpp"
#include "core/AchievementSignal.hpp"
#include "core/CoreKeys.hpp"
#include "idle/UseRebith.hpp"
#include "magic/Spell.hpp"
#include "progression/ProgressionKeys.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

namespace {

// A preference store whose flush fails, as a full or read-only disk would.
class FailingPrefs final : public eng::IPrefs {
  public:
    bool HasKey(const std::string& key) const override { return inner.HasKey(key); }
    std::string GetString(const std::string& key, const std::string& def) const override {
        return inner.GetString(key, def);
    }
    void SetString(const std::string& key, const std::string& value) override { inner.SetString(key, value); }
    void DeleteKey(const std::string& key) override { inner.DeleteKey(key); }
    void Flush() override { throw eng::PrefsError("disk full"); }
    eng::MemoryPrefs inner;
};

class RebirthTest : public ::testing::Test, public IdleFixture {
  protected:
    // The panel with its texts, buttons and the seven equipment places; it starts on the next frame.
    UseRebith* Panel() {
        eng::Engine::BuildScope scope(he->engine());
        eng::GameObject* obj = eng::GameObject::Create("Rebirth");
        Add<eng::Button>(obj);
        usable = eng::GameObject::Create("Usable", obj);
        wait = Add<eng::Text>(eng::GameObject::Create("Wait", obj));
        amount = Add<eng::Text>(eng::GameObject::Create("Amount", obj));
        x2 = Add<eng::Button>(eng::GameObject::Create("X2", obj));
        failed = eng::GameObject::Create("BackUpFailed", obj);
        failed->SetActive(false);
        return obj->AddComponentWith<UseRebith>([&](UseRebith& u) {
            u.diamondsText = amount;
            u.x2Button = x2;
            u.usableText = usable;
            u.waitForLevelText = wait;
            u.backUpFailed = failed;
            for (int t = 0; t < kTypeCount; ++t) {
                auto* slot = Add<EquipSlot>(eng::GameObject::Create("Place" + std::to_string(t), obj));
                slot->index = t;
                slots.push_back(slot);
                u.eqp.emplace_back(slot);
            }
            u.reborn = [this] { ++reborns; };
        });
    }
    void Wear(int type, int level) {
        items.push_back(std::make_unique<InventoryItem>());
        items.back()->suit = true;
        items.back()->icon = "visored-helm";
        items.back()->level = level;
        slots[static_cast<std::size_t>(type)]->item = items.back().get();
    }

    eng::GameObject *usable = nullptr, *failed = nullptr;
    eng::Text *wait = nullptr, *amount = nullptr;
    eng::Button* x2 = nullptr;
    std::vector<EquipSlot*> slots;
    std::vector<std::unique_ptr<InventoryItem>> items;
    int reborns = 0;
};

// The button opens at level 50 x n, n the number of the coming rebirth; below it the panel names the
// level in the player's language.
TEST_F(RebirthTest, TheRebirthOpensAtFiftyTimesTheNumberOfTheComingRebirth) {
    struct Case {
        int count, level, lang;
        bool usable;
        const char* wait;
    };
    const Case cases[] = {
        {1, 49, 1, false, "Level 50 required"},     {1, 50, 1, true, ""},
        {2, 99, 0, false, "Необходим 100 уровень"}, {2, 100, 2, true, ""},
        {3, 149, 2, false, "Потрібен 150 рівень"},  {3, 149, 3, false, "स्तर 150 की आवश्यकता है"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " / " + std::to_string(c.level));
        inv().SetInt(ProgressionKeys::RebithCountSt, c.count);
        inv().SetInt(CoreKeys::Level, c.level);
        inv().SetInt(CoreKeys::Languague, c.lang);
        UseRebith* p = Panel();
        he->Frame();
        EXPECT_EQ(p->btn->interactable, c.usable);
        EXPECT_EQ(usable->activeSelf(), c.usable);
        EXPECT_EQ(wait->gameObject()->activeSelf(), !c.usable);
        if (!c.usable) {
            EXPECT_EQ(wait->text, c.wait);
            // A press that reaches the panel anyway changes nothing.
            EXPECT_FALSE(p->Rebith());
            EXPECT_EQ(inv().GetInt(CoreKeys::Level, 0), c.level);
        }
        eng::GameObject::Destroy(p->gameObject());
        he->Frame();
        slots.clear();
    }
}

// 10 diamonds a level plus 3.2 a level of every worn item, rounded down per item; the ad doubles it once.
TEST_F(RebirthTest, ThePaymentCountsLevelsAndWornItemsAndTheAdDoublesItOnce) {
    inv().SetInt(CoreKeys::Level, 50);
    wallet->SetDiamonds(BigAmount(7));
    UseRebith* p = Panel();
    he->Frame();
    EXPECT_EQ(p->newDiamonds, BigAmount(500));
    EXPECT_EQ(p->diamonds, BigAmount(507));
    EXPECT_TRUE(x2->interactable);
    p->ShowAddR();
    EXPECT_EQ(inv().GetInt(ProgressionKeys::DiamRMult, 1), 2);
    EXPECT_EQ(p->newDiamonds, BigAmount(1000));
    EXPECT_EQ(amount->text, "1,00K");
    EXPECT_FALSE(x2->interactable);

    inv().DeleteKey(ProgressionKeys::DiamRMult);
    inv().SetInt(CoreKeys::Level, 120);
    Wear(static_cast<int>(Type::Helmet), 15); // 48
    Wear(static_cast<int>(Type::Ring), 3);    // 9.6 -> 9
    Wear(static_cast<int>(Type::Weapon), 0);  // a level-0 item pays nothing
    p->CountRebith();
    EXPECT_EQ(p->newDiamonds, BigAmount(1257));
    EXPECT_EQ(amount->text, "1,25K");
}

// A rich record: every key the rebirth keeps is there with its value (RebithCountSt one more), the
// kept keys that were missing are there as 0, the packs as 1 and the paid links as "", the diamonds
// are the new total with a trailing blank, and every other key is gone.
TEST_F(RebirthTest, TheWipeKeepsExactlyTheListedKeys) {
    const std::map<std::string, int> keptInts{
        {"RebithOne", 30},     {"RebithTwo", 5},      {"RebithThree", 20},
        {"RebithFour", 10},    {"RebithFive", 6},     {"RebithSix", 40},
        {"RebithSeven", 3},    {"RebithEight", 2},    {"Languague", 2},
        {"Music", 1},          {"MaxLevel", 12},      {"Guide", 27},
        {"Step", 4},           {"CharacterOnce", 1},  {"RebithCountSt", 1},
        {"AchieveMob", 4821},  {"AchieveMiss", 172},  {"AchieveDie", 9},
        {"AchievePotHp", 20},  {"AchievePotDmg", 15}, {"AchievePotCrit", 12},
        {"AchievePotMiss", 9}, {"AchieveChest", 31},  {"AchieveHike", 37}};
    for (const auto& [k, v] : keptInts)
        inv().SetInt(SaveKey{k}, v);
    // Dropped: progress of the run.
    for (const char* k : {"Level", "Hp", "Dmg", "UpgradePoints", "SkillPoint", "Spell1", "Skill6", "PickAxe",
                          "CaveTime", "DiamRMult", "CostLevel", "Map", "RewardThisDay", "TutorialRebith"})
        inv().SetInt(SaveKey{k}, 7);
    inv().SetInt(CoreKeys::Level, 64);
    for (const char* k : {"Money", "Experience", "Health", "DmgArmor", "AdGoldTimer", "CaveTimer1",
                          "BossReward", "SaveTime", "Nickname"})
        inv().SetString(SaveKey{k}, "123");
    for (const char* k : {"DamageBuffChecker", "StarFallRel", "Content"})
        inv().SetFloat(SaveKey{k}, 4.5f);
    inv().SetBool(SaveKey{"NotifyShown"}, true);
    // Kept where they exist.
    inv().SetInt(SaveKey{"StarterPack_Bought"}, 1);
    inv().SetString(SaveKey{"SocialDiamondsVk"}, "");
    inv().SetString(SaveKey{"SocialDiamondsTwitter"}, "");
    inv().SetFloat(SaveKey{"Music"}, 0.25f); // "Sound" was never set: it comes back as 0.8
    inv().SetBool(SaveKey{"TermsOfUse"}, true);
    inv().SetBool(SaveKey{"GdprCompliance"}, false);
    inv().SetString(CoreKeys::Diamonds, "40");
    wallet->Start();
    // Items, counts and the queue.
    inv().AddItem(101, 5, 7);
    inv().AddToCache(33, 1);
    inv().saveData.savedItems.Add(0); // an eighteenth place bought in this run

    std::vector<int> unlocked;
    const eng::ScopedListener ach = AchievementReached().Listen([&](int id) { unlocked.push_back(id); });
    CheckForRest::rest = true;
    CheckForRest::mobsCount = 14;
    Spell::lastAchieve = true;
    CaveTimer::cv->StartCount(600);

    UseRebith* p = Panel();
    he->Frame();
    ASSERT_TRUE(p->Rebith());
    EXPECT_EQ(reborns, 1);

    std::map<std::string, int> ints;
    inv().saveData.keyInt.ForEach([&](const auto& e) { ints[e.key] = e.value; });
    std::map<std::string, int> expected = keptInts;
    expected["RebithCountSt"] = 2;
    for (const char* k : {"Sound", "FirstForge", "FirstCave"})
        expected[k] = 0; // missing before: now 0
    expected["StarterPack_Bought"] = 1;
    EXPECT_EQ(ints, expected);

    std::map<std::string, std::string> strings;
    inv().saveData.keyString.ForEach([&](const auto& e) { strings[e.key] = e.value.value_or("(null)"); });
    // The diamonds: 40 held + 640 for level 64.
    EXPECT_EQ(strings, (std::map<std::string, std::string>{
                           {"Diamonds", "680 "}, {"SocialDiamondsVk", ""}, {"SocialDiamondsTwitter", ""}}));

    std::map<std::string, float> floats;
    inv().saveData.keyFloat.ForEach([&](const auto& e) { floats[e.key] = e.value; });
    EXPECT_EQ(floats, (std::map<std::string, float>{{"Music", 0.25f}, {"Sound", 0.8f}}));
    std::map<std::string, bool> bools;
    inv().saveData.keyBool.ForEach([&](const auto& e) { bools[e.key] = e.value; });
    EXPECT_EQ(bools, (std::map<std::string, bool>{{"TermsOfUse", true}, {"GdprCompliance", false}}));

    // A fresh item storage, written out.
    EXPECT_EQ(inv().saveData.savedItems.Count(), SaveData::kPlaceCount);
    for (int i = 0; i < inv().saveData.savedItems.Count(); ++i)
        EXPECT_EQ(inv().saveData.savedItems[i], 0);
    EXPECT_EQ(inv().saveData.cachedItems->Count(), 0);
    for (int i = 0; i < inv().saveData.savedCount.Count(); ++i)
        EXPECT_EQ(inv().saveData.savedCount[i], 0);
    const eng::Result<SaveData> stored =
        InventorySaver::DeSerializeSaveData(prefs.GetString(InventorySaver::kRecordKey));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.value().keyInt.At("RebithCountSt"), 2);
    EXPECT_FALSE(stored.value().keyInt.ContainsKey("Level"));
    // The backup holds the run as it was.
    ASSERT_EQ(inv().GetBackUpViewContainers().size(), 1u);
    EXPECT_EQ(inv().GetBackUpViewContainers().front().level, "64");

    EXPECT_EQ(unlocked, std::vector<int>{23});
    EXPECT_FALSE(CheckForRest::rest);
    EXPECT_EQ(CheckForRest::mobsCount, 0);
    EXPECT_FALSE(Spell::lastAchieve);
    // The cave is over: no second of it reaches the new record.
    he->RunFor(3.0);
    EXPECT_FALSE(inv().HasKey(SaveKey{"CaveTime"}));
    // The wallet reads the diamonds with their trailing blank.
    EXPECT_EQ(wallet->GetDiamonds(), BigAmount(680));

    // The second rebirth needs level 100 and unlocks nothing.
    inv().SetInt(CoreKeys::Level, 100);
    p->CountRebith();
    ASSERT_TRUE(p->Rebith());
    EXPECT_EQ(inv().GetInt(ProgressionKeys::RebithCountSt, 0), 3);
    EXPECT_EQ(unlocked, std::vector<int>{23});
}

// The total is taken when the rebirth happens: diamonds spent after the panel opened are not given back.
TEST_F(RebirthTest, DiamondsSpentAfterThePanelOpenedAreNotGivenBack) {
    inv().SetInt(CoreKeys::Level, 50);
    wallet->SetDiamonds(BigAmount(300));
    UseRebith* p = Panel();
    he->Frame();
    EXPECT_EQ(p->diamonds, BigAmount(800));
    wallet->DecreaseDiamonds(BigAmount(250));
    ASSERT_TRUE(p->Rebith());
    EXPECT_EQ(inv().GetString(CoreKeys::Diamonds, ""), "550 ");
}

// Without a backup the run could not be brought back, so nothing is wiped: the record stays as it was
// and the panel says why.
TEST(RebirthBackUp, ARebirthWhoseBackupCannotBeWrittenWipesNothing) {
    FailingPrefs prefs;
    eng::HeadlessEngine he(IdleFixture::Local(2025, 6, 1, 12));
    UseRebith* p = nullptr;
    eng::GameObject* failed = nullptr;
    {
        eng::Engine::BuildScope scope(he.engine());
        auto* store = eng::GameObject::Create("Store")->AddComponent<InventorySaver>(
            SaveStoreServices{&prefs, nullptr, {}});
        store->allItems = IdleFixture::Catalogue();
        eng::GameObject* obj = eng::GameObject::Create("Rebirth");
        obj->AddComponent<eng::RectTransform>();
        obj->AddComponent<eng::Button>();
        failed = eng::GameObject::Create("BackUpFailed", obj);
        failed->SetActive(false);
        p = obj->AddComponentWith<UseRebith>([&](UseRebith& u) { u.backUpFailed = failed; });
    }
    InventorySaver& inv = *InventorySaver::inv;
    inv.SetInt(CoreKeys::Level, 70);
    inv.SetString(SaveKey{"Money"}, "999");
    inv.AddItem(101, 3, 7);
    he.Frame();
    EXPECT_FALSE(p->Rebith());
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_EQ(inv.GetInt(CoreKeys::Level, 0), 70);
    EXPECT_EQ(inv.GetString(SaveKey{"Money"}, ""), "999");
    EXPECT_FALSE(inv.HasKey(ProgressionKeys::RebithCountSt));
    EXPECT_EQ(inv.saveData.savedItems[7], 101);
}

} // namespace
