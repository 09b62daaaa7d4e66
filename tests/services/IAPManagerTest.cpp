/*
 * Runs purchases through the manager against a sandbox store and checks what each product grants,
 * what is reported and what is remembered. A purchase goes from BuyProductID to the sandbox, which
 * asks for confirmation; after the answer the manager pays the goods into the record and reports
 * an outcome. Two memories are involved, the sandbox's list of owned packs and the bought marks in
 * the game's record, and several tests set them against each other. The last tests cover the
 * buttons and the pack offers built on the manager.
 */
#include "services/IAPManager.hpp"
#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/Time.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/DebugManager.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/services/SandboxPurchaseStore.hpp"
#include "progression/ProgressionKeys.hpp"
#include "services/InApPacksDisabler.hpp"
#include "services/RestorePurchases.hpp"
#include "services/UseInApButton.hpp"
#include "services/ViewOreInPacks.hpp"
#include "tests/combat/SoundLog.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Reply = eng::SandboxPurchaseStore::Reply;

// A running game with the sandbox store: the record in `prefs`, the sandbox's own file in `dir` (if
// any), and every report of the store kept.
class Game {
  public:
    Game(eng::IPrefs& prefs, std::unique_ptr<eng::SandboxPurchaseStore> sandbox)
        : sandbox_(std::move(sandbox)) {
        eng::Engine::BuildScope scope(he.engine());
        store = eng::GameObject::Create("Store")->AddComponent<InventorySaver>(
            SaveStoreServices{&prefs, nullptr, {}});
        iap = eng::GameObject::Create("IAP")->AddComponent<IAPManager>(sandbox_.get());
        sandbox_->confirm = [this](const eng::Product& p) { asked.push_back(p.id()); };
        // Listens before Start is called, so reports made during startup are kept too.
        reports_ = iap->reported.Listen(
            [this](PurchaseOutcome o, const std::string& id) { reports.emplace_back(o, id); });
    }
    // The store starts over a few frames: the service layer, then the store itself.
    void Start() {
        he.Frames(3);
        // gtest's fatal assertions cannot stand in a constructor, so the fixture's constructor
        // calls this void function instead.
        ASSERT_TRUE(IAPManager::IsInitialized());
    }
    // Buys `id` and answers the sandbox's confirmation with `reply`.
    void Buy(const std::string& id, Reply reply) {
        iap->BuyProductID(id);
        // A purchase turned down before the question, because the store is not running or the pack
        // is owned, leaves nothing to answer.
        if (sandbox_->awaiting()) sandbox_->Answer(reply);
        he.Frames(2);
    }
    void Restore() {
        iap->RestorePurchases();
        he.Frames(2);
    }
    std::string Diamonds() const { return store->GetString(CoreKeys::Diamonds, "0"); }
    int Count(int id) const { return store->saveData.savedCount[id]; }
    int Backups() const { return store->backUpLog.dateTimes.Count(); }
    PurchaseOutcome Last() const { return reports.empty() ? PurchaseOutcome::Failed : reports.back().first; }

    eng::SandboxPurchaseStore& sandbox() { return *sandbox_; }

    std::shared_ptr<eng::MobileDebugLogger> log = std::make_shared<eng::MobileDebugLogger>();
    eng::DebugManager debug{log, true};
    // Declared before the engine so that it is destroyed after it: the manager component is given
    // a plain pointer to this store.
    std::unique_ptr<eng::SandboxPurchaseStore> sandbox_;
    eng::HeadlessEngine he;
    InventorySaver* store = nullptr;
    IAPManager* iap = nullptr;
    std::vector<std::string> asked;
    std::vector<std::pair<PurchaseOutcome, std::string>> reports;

  private:
    // Declared last, so it is destroyed first, while the manager it listens to still exists.
    eng::ScopedListener reports_;
};

class IAPManagerTest : public ::testing::Test {
  protected:
    IAPManagerTest() : game(prefs, std::make_unique<eng::SandboxPurchaseStore>()) { game.Start(); }

    eng::MemoryPrefs prefs;
    Game game;
    SoundLog sounds;
};

TEST(IAPGrantTest, EveryProductPaysItsGoodsAndIsBackedUp) {
    // Each row gives the level before, the goods and the level after. The start and advanced packs
    // pay the ore for the current level, 83 at 120. The legendary pack adds 50 levels and pays for
    // the new one: 120 becomes 170 and gives ore 84, while 980 would become 1030 and stops at 1000
    // with ore 100. Bundles pay no ore, so their rows check that 81 stays at 0.
    struct Case {
        const char* product;
        int level;
        const char* diamonds;
        int skill, keys, potions, oreId, ore, levelAfter;
    } cases[] = {
        {"diam_500", 0, "500", 0, 0, 0, 81, 0, 0},
        {"diam_1000", 0, "1000", 0, 0, 0, 81, 0, 0},
        {"diam_2500", 0, "2500", 0, 0, 0, 81, 0, 0},
        {"diam_5000", 0, "5000", 0, 0, 0, 81, 0, 0},
        {"diam_10000", 0, "10000", 0, 0, 0, 81, 0, 0},
        {"diam_25000", 0, "25000", 0, 0, 0, 81, 0, 0},
        {"start_pack", 120, "1000", 0, 10, 5, 83, 44, 120},
        {"advanced_pack", 120, "2500", 50, 25, 10, 83, 90, 120},
        {"legendary_pack", 120, "6000", 100, 50, 20, 84, 114, 170}, // the ore of the level it leads to
        {"legendary_pack", 980, "6000", 100, 50, 20, 100, 114, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " at level " + std::to_string(c.level));
        // A new record and sandbox for every row make the counts absolute, and keep the first
        // legendary pack from blocking the second.
        eng::MemoryPrefs fresh;
        Game g(fresh, std::make_unique<eng::SandboxPurchaseStore>());
        g.Start();
        g.store->SetInt(CoreKeys::Level, c.level);
        // Starting from 3 shows that a pack adds skill points and does not overwrite them: the
        // advanced pack leads to 53.
        g.store->SetInt(CoreKeys::SkillPoint, 3);
        g.Buy(c.product, Reply::Buy);
        EXPECT_EQ(g.asked, std::vector<std::string>{c.product});
        EXPECT_EQ(g.Last(), PurchaseOutcome::Granted);
        EXPECT_EQ(g.Diamonds(), c.diamonds);
        EXPECT_EQ(g.store->GetInt(CoreKeys::SkillPoint, 0), 3 + c.skill);
        EXPECT_EQ(g.Count(IAPManager::_keyId), c.keys);
        // The potion figure is paid for each of the four kinds, not shared among them: a start
        // pack gives 20 potions in all.
        for (int potion = 101; potion <= 104; ++potion)
            EXPECT_EQ(g.Count(potion), c.potions) << potion;
        EXPECT_EQ(g.Count(c.oreId), c.ore);
        EXPECT_EQ(g.store->GetInt(CoreKeys::Level, 0), c.levelAfter);
        EXPECT_EQ(g.Backups(), 1);
        EXPECT_NE(g.log->text.find(std::string("Purchase is successfully done id: ") + c.product),
                  std::string::npos);
    }
}

TEST_F(IAPManagerTest, DiamondBundlesPayAtEveryPurchaseBeyondSixtyFourBits) {
    // Already above the unsigned 64-bit limit of 18446744073709551615, so a built-in integer on
    // the way would spoil it. The two bundles add 1000 together, turning the final 3210 into 4210.
    game.store->SetString(CoreKeys::Diamonds, "98765432109876543210");
    game.Buy("diam_500", Reply::Buy);
    // The store's reports arrive while the game stands still too (a level-up panel holds the clock).
    eng::Time::SetTimeScale(0.0f);
    game.Buy("diam_500", Reply::Buy);
    eng::Time::SetTimeScale(1.0f);
    EXPECT_EQ(game.Diamonds(), "98765432109876544210");
    EXPECT_TRUE(sounds.Heard("Buy"));
}

TEST_F(IAPManagerTest, CancelledOrFailedPurchasesGrantNothingAndSaySo) {
    for (Reply reply : {Reply::Cancel, Reply::Fail})
        for (const char* product : {"diam_1000", "start_pack"}) {
            SCOPED_TRACE(product);
            game.Buy(product, reply);
            EXPECT_EQ(game.Last(),
                      reply == Reply::Cancel ? PurchaseOutcome::Cancelled : PurchaseOutcome::Failed);
        }
    // Two replies for two products, each asked anew: a cancelled or failed pack can be bought
    // again straight away.
    EXPECT_EQ(game.asked.size(), 4u);
    EXPECT_EQ(game.Diamonds(), "0");
    EXPECT_FALSE(game.store->HasKey(ProgressionKeys::StarterPackBought));
    EXPECT_EQ(game.Count(IAPManager::_keyId), 0);
    EXPECT_EQ(game.Backups(), 0);
    // A pack that was not paid for must not count as owned, or a restore could later hand it out.
    EXPECT_TRUE(game.sandbox().owned().empty());
    EXPECT_NE(
        game.log->text.find("OnPurchaseFailed: FAIL. Product: 'sandbox.start_pack', PurchaseFailureReason: "
                            "UserCancelled"),
        std::string::npos);
    // The next purchase is not held up by the answered ones.
    game.Buy("diam_1000", Reply::Buy);
    EXPECT_EQ(game.Diamonds(), "1000");
}

TEST_F(IAPManagerTest, APackIsPaidOnceWhicheverWayItComesAgain) {
    game.Buy("advanced_pack", Reply::Buy);
    ASSERT_EQ(game.Diamonds(), "2500");
    ASSERT_EQ(game.store->GetInt(ProgressionKeys::AdvancedPackBought, 0), 1);

    // Bought again: the store knows it is owned and asks nothing.
    game.asked.clear();
    game.Buy("advanced_pack", Reply::Buy);
    EXPECT_TRUE(game.asked.empty());
    EXPECT_EQ(game.Last(), PurchaseOutcome::AlreadyBought);

    // Delivered again (a store that re-sends it): nothing paid, no backup, and the player is told.
    sounds.played.clear();
    // Calls the manager directly and so passes by the sandbox's own check; the bought mark in the
    // record has to stop the second payment.
    game.iap->ProcessPurchase(*IAPManager::m_StoreController->WithID("advanced_pack"));
    EXPECT_EQ(game.Last(), PurchaseOutcome::AlreadyBought);
    EXPECT_NE(game.log->text.find("Purchase Failed AdvancedPack_Bought was bought earlier"),
              std::string::npos);
    EXPECT_FALSE(sounds.Heard("Buy"));

    // A restore on the same record pays nothing either.
    game.Restore();
    // Restored tells that the restore went through, not that anything was paid.
    EXPECT_EQ(game.Last(), PurchaseOutcome::Restored);
    EXPECT_EQ(game.Diamonds(), "2500");
    EXPECT_EQ(game.store->GetInt(CoreKeys::SkillPoint, 0), 50);
    EXPECT_EQ(game.Count(IAPManager::_keyId), 25);
    EXPECT_EQ(game.Backups(), 1);
}

TEST(IAPRestoreTest, ARecordThatLostItsPacksGetsThemBackOnceFromTheSandboxFile) {
    // The process id keeps runs that go on at the same time apart, and the folder is cleared first
    // in case an earlier process with this id left one.
    const fs::path dir = fs::temp_directory_path() / ("tapforge-sandbox-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        eng::MemoryPrefs prefs;
        // The block ends the first game before the second begins, so the files in dir are all that
        // passes between them.
        Game first(prefs, std::make_unique<eng::SandboxPurchaseStore>(dir));
        first.Start();
        first.Buy("start_pack", Reply::Buy);
        first.Buy("diam_500", Reply::Buy); // a consumable is not restored
        ASSERT_EQ(first.Diamonds(), "1500");
    }
    // A later run on a fresh record: the packs come back once, however often the player restores.
    eng::MemoryPrefs prefs;
    Game later(prefs, std::make_unique<eng::SandboxPurchaseStore>(dir));
    later.Start();
    EXPECT_EQ(later.sandbox().owned(), std::set<std::string>{"start_pack"});
    later.Restore();
    later.Restore();
    // 1000 is one start pack: the first restore pays and sets the mark, the second finds it. The
    // 500 of the bundle do not return.
    EXPECT_EQ(later.Diamonds(), "1000");
    EXPECT_EQ(later.Count(IAPManager::_keyId), 10);
    EXPECT_EQ(later.Count(IAPManager::_hpPotionId), 5);
    EXPECT_EQ(later.store->GetInt(ProgressionKeys::StarterPackBought, 0), 1);
    EXPECT_EQ(later.Backups(), 1);
    EXPECT_NE(later.log->text.find("RestorePurchases continuing: True. If no further messages, no purchases "
                                   "available to restore."),
              std::string::npos);
    fs::remove_all(dir);
}

TEST(IAPStartTest, AStoreThatIsNotStartedRefusesEveryPurchaseAndRestore) {
    eng::MemoryPrefs prefs;
    auto sandbox = std::make_unique<eng::SandboxPurchaseStore>();
    sandbox->failInitialize = true;
    Game g(prefs, std::move(sandbox));
    // Start is not used here, because it asserts that the store is running.
    g.he.Frames(3);
    EXPECT_FALSE(IAPManager::IsInitialized());
    EXPECT_NE(g.log->text.find("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"),
              std::string::npos);
    g.Buy("diam_500", Reply::Buy);
    EXPECT_EQ(g.Last(), PurchaseOutcome::Unavailable);
    g.Restore();
    EXPECT_EQ(g.Last(), PurchaseOutcome::RestoreFailed);
    EXPECT_TRUE(g.asked.empty());
    EXPECT_EQ(g.Diamonds(), "0");
    EXPECT_NE(g.log->text.find("BuyProductID FAIL. Not initialized."), std::string::npos);
    EXPECT_NE(g.log->text.find("RestorePurchases FAIL. Not initialized."), std::string::npos);
}

TEST_F(IAPManagerTest, TheButtonsBuyTheirProductsByIdAndIgnoreOthers) {
    auto* button = eng::GameObject::Create("Buttons")->AddComponent<UseInApButton>();
    for (int id : {-1, 9})
        button->UseButton(id);
    EXPECT_TRUE(game.asked.empty());
    for (int id = 0; id < 9; ++id) {
        button->UseButton(id);
        // Each question is closed before the next purchase, and Cancel keeps the packs from
        // becoming owned.
        game.sandbox().Answer(Reply::Cancel);
    }
    EXPECT_EQ(game.asked,
              (std::vector<std::string>{"diam_500", "diam_1000", "diam_2500", "diam_5000", "diam_10000",
                                        "diam_25000", "start_pack", "advanced_pack", "legendary_pack"}));
    // The desktop store restores on request, so its button stays.
    auto* restore = eng::GameObject::Create("Restore")->AddComponent<RestorePurchases>();
    game.he.Frame();
    EXPECT_TRUE(restore->gameObject()->activeSelf());
}

TEST_F(IAPManagerTest, PackOffersShowUntilBoughtOnceTheTutorialOrTheLevelAllowsAndShowTheirOre) {
    // The disabler sits on the row and switches the card, so hiding the offer does not switch off
    // the object whose component has to show it again.
    eng::GameObject* row = eng::GameObject::Create("Offers");
    eng::GameObject* card = eng::GameObject::Create("Legendary");
    auto* picture = card->AddComponent<eng::Image>();
    auto* ore = card->AddComponentWith<ViewOreInPacks>([&](ViewOreInPacks& v) {
        v.image = picture;
        // Matches the 50 levels the legendary pack adds, so the picture shows the ore that will be
        // paid: at 120 it looks up 170.
        v.levelOffset = 50;
        // icons[k] belongs to levels[k]: ores 81 to 100 are tied to the level table that the
        // manager itself holds.
        for (int k = 0; k < 20; ++k) {
            v.icons.push_back("ore-" + std::to_string(81 + k));
            v.levels.push_back(IAPManager::_oreLevels[static_cast<std::size_t>(k)]);
        }
    });
    auto* offer = row->AddComponentWith<InApPacksDisabler>([&](InApPacksDisabler& d) {
        d.level = 30;
        d.packKeys = {"LegendaryPack_Bought"};
        d.ore = ore;
        d.offer = card;
    });
    game.he.Frame();
    // Tutorial step 16 or level 30 is enough by itself, and a bought pack hides the card in both
    // cases. The bought rows stand last because the loop does not clear the mark between rows.
    struct Case {
        int level, guide;
        bool bought, shown;
    } cases[] = {{29, 10, false, false},
                 {29, 16, false, true},
                 {30, 0, false, true},
                 {29, 16, true, false},
                 {30, 0, true, false}};
    for (const Case& c : cases) {
        game.store->SetInt(CoreKeys::Level, c.level);
        game.store->SetInt(CombatKeys::Guide, c.guide);
        if (c.bought) game.store->SetInt(ProgressionKeys::LegendaryPackBought, 1);
        IAPManager::UpdatePacks();
        EXPECT_EQ(card->activeSelf(), c.shown) << c.level << " " << c.guide << " " << c.bought;
    }
    EXPECT_EQ(offer->gameObject(), row);
    game.store->SetInt(CoreKeys::Level, 120);
    ore->UpdateIcon();
    EXPECT_EQ(picture->sprite, "ore-84"); // what the legendary pack pays at 120
}

} // namespace
