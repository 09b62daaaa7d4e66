/*
 * Runs the InventorySaver component against in-memory prefs, a cloud client that keeps its slot in
 * a temporary directory, and a headless engine. Launch stands for a process start: engine and
 * store are rebuilt while prefs_, client_ and the directory stay, so a test writes through one
 * store and reads the result through the next. The tests cover typed keys, the bag and its
 * overflow cache, save points, records that cannot be read or need mending, the choice between
 * device and cloud copy, and backups. A reference returned by Launch is dead after the next
 * Launch.
 */
#include "core/InventorySaver.hpp"
#include "core/CoreKeys.hpp"
#include "core/SaveCodec.hpp"
#include "core/StoreAutoSave.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/DebugManager.hpp"
#include "platform/services/GameServiceClient.hpp"
#include "platform/services/KeptCopies.hpp"
#include "platform/services/Prefs.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr int kSword = 5;    // wearable
constexpr int kSword2 = 6;   // wearable
constexpr int kOre = 81;     // stackable
constexpr int kPotion = 101; // stackable

// suit decides how an item is stored: ids with it take a place per piece, the others share one
// place and a count.
std::vector<InventoryItem> Catalogue() {
    std::vector<InventoryItem> items(ItemIds::Count);
    items[kSword].suit = true;
    items[kSword2].suit = true;
    return items;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The store a component reaches without one registered: every read gives its default, what is
// written does not outlive the next call, and saving it writes nothing.
TEST(SaveStoreAccess, WithoutAStoreReadsGiveDefaultsAndWritesAreNotKept) {
    ASSERT_EQ(InventorySaver::inv, nullptr);
    InventorySaver::Store().SetInt(CoreKeys::Level, 12);
    InventorySaver::Store().SetString(CoreKeys::Money, "500");
    EXPECT_EQ(InventorySaver::Store().GetInt(CoreKeys::Level, 3), 3);
    EXPECT_FALSE(InventorySaver::Store().HasKey(CoreKeys::Money));
    InventorySaver::Store().SaveWithTime(); // no object, no engine: nothing to save to
    EXPECT_EQ(InventorySaver::Store().saveCount(), 0);
}

// Counts the store's load notices, so a test can tell that loading ran once and had finished when
// Launch returned.
struct Listener : eng::Component, IDataLoadedListener {
    int told = 0;
    void OnDataLoaded() override { ++told; }
};

class InventorySaverTest : public ::testing::Test {
  protected:
    // The test's name is part of the path, so these tests do not share a directory, and remains of
    // an earlier run are removed before the client is created on it.
    InventorySaverTest() {
        dir_ = fs::temp_directory_path() /
               ("tf-store-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        client_ = std::make_unique<eng::LocalGameServiceClient>(dir_);
    }
    // The store in the engine holds pointers to prefs_ and client_, so the engine goes first, then
    // the directory.
    ~InventorySaverTest() override {
        he_.reset();
        fs::remove_all(dir_);
    }

    // A fresh process over the same stores: a new engine and a new save store.
    InventorySaver& Launch(eng::DateTime now = eng::DateTime::FromParts(2026, 3, 14, 10, 0, 0,
                                                                        eng::DateTimeKind::Local)) {
        // Assignment alone would build the new engine while the old one still lives. A second
        // store gives way to the one already registered, so the old one has to be gone first.
        he_.reset();
        he_ = std::make_unique<eng::HeadlessEngine>(now);
        eng::Engine::BuildScope scope(he_->engine());
        auto* go = eng::GameObject::Create("Store");
        auto* firstEnter = eng::GameObject::Create("FirstEnter");
        firstEnter->DontDestroyOnLoad(); // like the start-up manager
        listener_ = firstEnter->AddComponent<Listener>();
        auto* store = go->AddComponent<InventorySaver>(SaveStoreServices{&prefs_, client_.get(), dir_});
        // Set after AddComponent and still in time for the load, which tells the listener through
        // firstEnterManager before Launch returns. A load that ran inside AddComponent would miss
        // both.
        store->allItems = Catalogue();
        store->firstEnterManager = listener_;
        return *store;
    }

    // Overwrites the bag from its first place on and leaves the equipment places and savedCount
    // alone, so items held before lose their places but keep their counts.
    void FillInventory(InventorySaver& s, int id) {
        for (int p = InventorySaver::kFirstInventoryPlace; p < s.saveData.savedItems.Count(); ++p)
            s.saveData.savedItems.Set(p, id);
    }

    fs::path dir_;
    // Outlives the engines, like storage on a device. A launch also sees values that were set
    // without a flush; Flushed() gives the state as of the last flush.
    eng::MemoryPrefs prefs_;
    std::unique_ptr<eng::LocalGameServiceClient> client_;
    std::unique_ptr<eng::HeadlessEngine> he_;
    Listener* listener_ = nullptr;
    // Declared before debug_, which is built from it; tests read the log lines through this
    // pointer.
    std::shared_ptr<eng::MobileDebugLogger> log_ = std::make_shared<eng::MobileDebugLogger>();
    eng::DebugManager debug_{log_, true};
};

TEST_F(InventorySaverTest, FirstLaunchStartsAnEmptyRecordAndTellsTheStartUpManager) {
    InventorySaver& s = Launch();
    EXPECT_EQ(InventorySaver::inv, &s);
    EXPECT_EQ(s.saveData, SaveData::New());
    // Places 0 to 6 are for equipment and 7 to 16 for the bag; savedCount has one entry per item
    // id, 0 to 179.
    EXPECT_EQ(s.saveData.savedItems.Count(), 17);
    EXPECT_EQ(s.saveData.savedCount.Count(), 180);
    EXPECT_EQ(s.backUpLog.dateTimes.Count(), 0);
    EXPECT_EQ(listener_->told, 1);
    EXPECT_TRUE(s.loadProblem.empty());
    // The launch leaves one handler on each event; the load handler is gone once a cloud load has
    // completed.
    EXPECT_EQ(client_->cloudLoadComplete.Count(), 1u);
    EXPECT_EQ(client_->cloudSaveComplete.Count(), 1u);
    // Nothing is written until a save point.
    EXPECT_FALSE(prefs_.HasKey(InventorySaver::kRecordKey));
}

TEST_F(InventorySaverTest, OneStorePerProcessThatSurvivesSceneLoads) {
    InventorySaver& first = Launch();
    // The scene brings its own InventorySaver, given no services. It has to give way to the first,
    // which stays registered and keeps its data.
    he_->scenes().RegisterScene(
        1, [](eng::Engine&) { eng::GameObject::Create("Store copy")->AddComponent<InventorySaver>(); });
    first.SetInt(CoreKeys::Level, 7);
    he_->scenes().LoadScene(1);
    he_->Frame();
    he_->Frame();
    ASSERT_EQ(InventorySaver::inv, &first);
    EXPECT_EQ(he_->engine().FindObjectsOfType<InventorySaver>().size(), 1u);
    EXPECT_EQ(InventorySaver::inv->GetInt(CoreKeys::Level, 0), 7);
    EXPECT_EQ(listener_->told, 1); // the copy loaded nothing
}

TEST_F(InventorySaverTest, KeysLiveOncePerTypeAndAreNeverConverted) {
    InventorySaver& s = Launch();
    s.SetBool(SaveKey{"TermsOfUse"}, true);
    EXPECT_TRUE(s.HasKey(SaveKey{"TermsOfUse"}));
    // Value types are stored apart, so a name can hold a bool and have no int; the read then gives
    // the caller's default instead of converting true to 1.
    EXPECT_EQ(s.GetInt(SaveKey{"TermsOfUse"}, -3), -3);
    EXPECT_EQ(s.GetString(SaveKey{"TermsOfUse"}, "none"), "none");

    s.SetInt(CoreKeys::Level, 12);
    s.SetString(CoreKeys::Level, "twelve");
    s.SetFloat(CoreKeys::Level, 1.5f);
    EXPECT_EQ(s.GetInt(CoreKeys::Level, 0), 12);
    EXPECT_EQ(s.GetString(CoreKeys::Level, ""), "twelve");
    EXPECT_EQ(s.GetFloat(CoreKeys::Level, 0), 1.5f);
    s.SetInt(CoreKeys::Level, 13); // replaces
    EXPECT_EQ(s.GetInt(CoreKeys::Level, 0), 13);

    s.DeleteKey(CoreKeys::Level);
    EXPECT_FALSE(s.HasKey(CoreKeys::Level));
    EXPECT_EQ(s.GetString(CoreKeys::Level, "gone"), "gone");
    s.DeleteKey(SaveKey{"Never there"}); // ignored

    s.AddNoQuestions(kOre, 3);
    // Clears the keys only; the ore's place and count stay.
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey(SaveKey{"TermsOfUse"}));
    EXPECT_EQ(s.saveData.savedCount[kOre], 3);
    EXPECT_EQ(s.saveData.savedItems[7], kOre);
}

TEST_F(InventorySaverTest, StackableItemsShareOnePlaceWearablesTakeOneEach) {
    InventorySaver& s = Launch();
    s.AddNoQuestions(kOre, 2);
    s.AddNoQuestions(kOre, 3);
    s.AddNoQuestions(kSword, 1);
    s.AddNoQuestions(kSword, 1);
    EXPECT_EQ(s.saveData.savedItems.ToVector(),
              (std::vector<int>{0, 0, 0, 0, 0, 0, 0, kOre, kSword, kSword, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.saveData.savedCount[kOre], 5);
    // For a wearable the places carry the number of pieces, so the count stays 1 with two swords
    // held.
    EXPECT_EQ(s.saveData.savedCount[kSword], 1);

    // A stack already held grows even when every other place is full.
    FillInventory(s, kPotion);
    // With ore in place 12 and potions elsewhere, HasPlace finds the existing stack, and 5 + 4 =
    // 9. A wearable needs an empty place, so it gets -1.
    s.saveData.savedItems.Set(12, kOre);
    EXPECT_EQ(s.HasPlace(kOre), 12);
    s.AddNoQuestions(kOre, 4);
    EXPECT_EQ(s.saveData.savedCount[kOre], 9);
    EXPECT_EQ(s.HasPlace(kSword2), -1);
    EXPECT_EQ(s.saveData.cachedItems->Count(), 0);
}

TEST_F(InventorySaverTest, OverflowCacheQueuesWearablesPerPieceAndStacksOnce) {
    InventorySaver& s = Launch();
    FillInventory(s, kPotion);
    // The count of ore goes to 2 here and to 2 + 5 = 7 below, while its single entry keeps its
    // position at the front of the queue.
    s.AddNoQuestions(kOre, 2); // no place: queued with its count
    s.AddNoQuestions(kSword, 1);
    s.AddNoQuestions(kOre, 5); // already queued: count only
    s.AddToCache(kSword, 1);   // a second piece: queued again
    EXPECT_EQ(s.saveData.cachedItems->ToVector(), (std::vector<int>{kOre, kSword, kSword}));
    EXPECT_EQ(s.saveData.savedCount[kOre], 7);

    // A stackable id not yet queued takes the given count, replacing whatever was there.
    s.saveData.savedCount.Set(kPotion, 40);
    // Potions fill the bag here, but that does not count as queued: 40 becomes 2, not 42. To add
    // to a held stack, AddNoQuestions is the call to use.
    s.AddToCache(kPotion, 2);
    EXPECT_EQ(s.saveData.savedCount[kPotion], 2);
}

TEST_F(InventorySaverTest, SubItemEmptiesAPlaceOnlyWhenTheStackRunsOut) {
    struct Case {
        int held, take, leftCount, leftPlace;
    };
    // Nothing is saved between the cases, so each Launch starts with an empty bag. Taking 9 from 4
    // stops at 0 instead of going negative and frees the place, the same as taking exactly 4.
    for (const Case c : {Case{4, 4, 0, 0}, Case{4, 3, 1, kOre}, Case{4, 9, 0, 0}}) {
        InventorySaver& s = Launch();
        s.AddNoQuestions(kOre, c.held);
        s.SubItem(kOre, c.take);
        EXPECT_EQ(s.saveData.savedCount[kOre], c.leftCount) << c.held << " - " << c.take;
        EXPECT_EQ(s.saveData.savedItems[7], c.leftPlace) << c.held << " - " << c.take;
    }

    InventorySaver& s = Launch();
    s.AddNoQuestions(kSword, 1);
    s.AddNoQuestions(kSword, 1);
    // The piece in place 7 is removed and the count drops to 0 while place 8 still holds a sword.
    // For wearables the places, not the count, tell what is held.
    s.SubItem(kSword, 1);
    EXPECT_EQ(s.saveData.savedItems[7], 0);
    EXPECT_EQ(s.saveData.savedItems[8], kSword);
    EXPECT_EQ(s.saveData.savedCount[kSword], 0);

    // An id held only in an equipment place or in the cache is not touched.
    s.saveData.savedItems.Set(4, kSword2);
    s.saveData.savedCount.Set(kSword2, 1);
    s.AddToCache(kPotion, 3);
    const SaveData before = s.saveData;
    // Place 4 is equipment, outside the bag that SubItem searches, and the potions are only in the
    // cache.
    s.SubItem(kSword2, 1);
    s.SubItem(kPotion, 1);
    EXPECT_EQ(s.saveData, before);
}

TEST_F(InventorySaverTest, IdsOutsideTheRecordAreIgnored) {
    InventorySaver& s = Launch();
    const SaveData before = s.saveData;
    // 180 is one past the last id and, below, 17 is one past the last place; both must be turned
    // away before indexing, as must -1.
    s.AddNoQuestions(180, 1);
    s.AddItem(-1, 1, 7);
    s.AddItem(kOre, 1, 17);
    s.SubItem(999, 1);
    EXPECT_EQ(s.saveData, before);
}

TEST_F(InventorySaverTest, SaveAndRestartRestoresTheWholeRecord) {
    InventorySaver& s = Launch(eng::DateTime::FromParts(2026, 12, 20, 3, 11, 29, eng::DateTimeKind::Local));
    s.SetString(SaveKey{"Gold"}, "123456789012345678901234567890");
    s.SetString(SaveKey{"Имя героя"}, "Дружина");
    s.SetInt(CoreKeys::Level, 250);
    s.SetFloat(SaveKey{"Music"}, 0.8f);
    s.SetBool(SaveKey{"GdprCompliance"}, false);
    s.AddNoQuestions(kSword, 1);
    s.AddNoQuestions(kOre, 12);
    FillInventory(s, kPotion);
    // The bag has just been filled, so this and the next two additions go to the cache, in the
    // order checked after the restart.
    s.AddNoQuestions(kSword2, 1);
    s.AddNoQuestions(kOre + 1, 3);
    s.AddNoQuestions(kSword2, 1);
    s.backUpLog.dateTimes.Add(eng::DateTime::FromParts(2026, 1, 2, 3, 4, 5, eng::DateTimeKind::Local));
    prefs_.SetString(InventorySaver::kLogKey, InventorySaver::SerializeObject(s.backUpLog));
    s.SaveWithTime();
    // Copied because the next Launch destroys the store that s refers to.
    const SaveData saved = s.saveData;
    const BackUpLog savedLog = s.backUpLog;

    // What survives is what was flushed.
    EXPECT_EQ(prefs_.Flushed().at(InventorySaver::kSaveTimeKey), "12/20/2026 03:11:29");
    const std::string text = prefs_.Flushed().at(InventorySaver::kRecordKey);
    EXPECT_EQ(client_->CloudData(), text);
    EXPECT_EQ(client_->CloudTime(), eng::DateTime::FromParts(2026, 12, 20, 3, 11, 29));

    InventorySaver& again = Launch();
    EXPECT_EQ(again.saveData, saved);
    EXPECT_EQ(again.backUpLog, savedLog);
    EXPECT_EQ(again.saveData.cachedItems->ToVector(), (std::vector<int>{kSword2, kOre + 1, kSword2}));
    EXPECT_EQ(again.GetString(SaveKey{"Имя героя"}, ""), "Дружина");
}

TEST_F(InventorySaverTest, PauseAndQuitAreSavePointsButResumeIsNot) {
    InventorySaver& s = Launch();
    s.SetInt(CoreKeys::Level, 3);
    // false means resume and writes nothing; the pause and the quit below each add one flush.
    he_->engine().SendApplicationPause(false);
    EXPECT_EQ(prefs_.FlushCount(), 0);
    he_->engine().SendApplicationPause(true);
    EXPECT_EQ(prefs_.FlushCount(), 1);
    EXPECT_NE(log_->text.find("PauseWorks \n"), std::string::npos);
    he_->engine().SendApplicationQuit();
    EXPECT_EQ(prefs_.FlushCount(), 2);
    EXPECT_NE(log_->text.find("QuitWorks \n"), std::string::npos);
    auto read = DecodeSave(prefs_.Flushed().at(InventorySaver::kRecordKey));
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->keyInt.At("Level"), 3);
}

TEST_F(InventorySaverTest, CloudUploadResultIsLogged) {
    InventorySaver& s = Launch();
    client_->Initialize(true, true, false);
    s.SaveWithTime();
    client_->failUpload = true;
    s.SaveWithTime();
    client_->Poll();
    EXPECT_NE(log_->text.find("SaveComplete=True |  \n"), std::string::npos);
    EXPECT_NE(log_->text.find("SaveComplete=False |  \n"), std::string::npos);
}

TEST_F(InventorySaverTest, ReloadSavesFreshensItemsKeepsKeysAndSaves) {
    InventorySaver& s = Launch();
    // The catalogue grows to 200 entries to show where the fresh record takes its size from:
    // savedCount has 200 entries afterwards instead of 180.
    s.allItems.resize(200);
    s.SetInt(SaveKey{"RebithCountSt"}, 2);
    s.AddNoQuestions(kOre, 5);
    FillInventory(s, kPotion);
    s.AddNoQuestions(kSword, 1);
    s.ReloadSaves();
    EXPECT_EQ(s.saveData.savedItems.ToVector(), std::vector<int>(17, 0));
    EXPECT_EQ(s.saveData.savedCount.ToVector(), std::vector<int>(200, 0));
    EXPECT_EQ(s.saveData.cachedItems->Count(), 0);
    EXPECT_EQ(s.GetInt(SaveKey{"RebithCountSt"}, 0), 2);
    EXPECT_EQ(prefs_.FlushCount(), 1);
}

TEST_F(InventorySaverTest, UnreadableStoredRecordIsKeptAndTheGameGoesOn) {
    const std::string bad = "AAEAAAD/////AQAAAAAAAAAMAgAAAAlHYXJiYWdl"; // a stream cut short
    // Both values are in place before Launch, because the store loads during it. Record and log
    // are read separately, and each gets its own kept copy.
    prefs_.SetString(InventorySaver::kRecordKey, bad);
    prefs_.SetString(InventorySaver::kLogKey, "not base64 at all!");
    prefs_.Flush();

    InventorySaver& s = Launch(eng::DateTime::FromParts(2026, 5, 6, 7, 8, 9, eng::DateTimeKind::Local));
    EXPECT_EQ(s.saveData, SaveData::New());
    EXPECT_EQ(listener_->told, 1);
    EXPECT_NE(s.loadProblem.find("OrrinGraphicsQualityZero"), std::string::npos);
    EXPECT_NE(s.loadProblem.find("OrrinGraphicsLog"), std::string::npos);
    // The kept file's name is made of the prefs key and the launch time, 2026-05-06 07:08:09, and
    // the file holds the stored text unchanged.
    const fs::path kept = dir_ / "unreadable-OrrinGraphicsQualityZero-20260506-070809.b64";
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_EQ(ReadFile(kept), bad);
    EXPECT_EQ(ReadFile(dir_ / "unreadable-OrrinGraphicsLog-20260506-070809.b64"), "not base64 at all!");
    EXPECT_NE(log_->text.find("<color = red>"), std::string::npos);

    // The new record saves normally.
    s.SetInt(CoreKeys::Level, 1);
    s.SaveWithTime();
    auto read = DecodeSave(prefs_.Flushed().at(InventorySaver::kRecordKey));
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->keyInt.At("Level"), 1);

    // Another bad launch in the same second keeps its own copy next to the first.
    prefs_.SetString(InventorySaver::kRecordKey, "@@@");
    prefs_.Flush();
    // The clock reads the same second again, so the plain name is taken and the new copy gets -1
    // instead of overwriting the first.
    InventorySaver& third = Launch(eng::DateTime::FromParts(2026, 5, 6, 7, 8, 9, eng::DateTimeKind::Local));
    EXPECT_EQ(ReadFile(kept), bad);
    EXPECT_EQ(ReadFile(dir_ / "unreadable-OrrinGraphicsQualityZero-20260506-070809-1.b64"), "@@@");
    EXPECT_EQ(third.keptUnreadable.size(), 2u); // the log is still the unreadable one
}

TEST_F(InventorySaverTest, UnreadableRecordThatCannotBeKeptIsNeverOverwritten) {
    prefs_.SetString(InventorySaver::kRecordKey, "@@@");
    prefs_.Flush();
    // With the directory gone no copy can be made, and the store then leaves the device record
    // alone instead of losing the only original.
    fs::remove_all(dir_); // nowhere to keep it
    InventorySaver& s = Launch();
    EXPECT_FALSE(s.loadProblem.empty());
    s.SetInt(CoreKeys::Level, 1);
    s.SaveWithTime();
    EXPECT_EQ(prefs_.Flushed().at(InventorySaver::kRecordKey), "@@@");
}

TEST_F(InventorySaverTest, StoreAutoSaveSavesAtMostOncePerFiveSecondsAndKeepsTheLastRequest) {
    InventorySaver& s = Launch();
    auto* autoSave = eng::GameObject::Create("Save button")->AddComponent<StoreAutoSave>();
    he_->Frame();
    ASSERT_TRUE(autoSave->ivs);
    autoSave->SavePP();
    EXPECT_EQ(s.saveCount(), 1);
    he_->RunFor(1.0);
    s.SetInt(CoreKeys::Level, 7); // a change right after a save
    autoSave->SavePP();
    autoSave->SavePP();
    EXPECT_EQ(s.saveCount(), 1); // still one save in the first 5 seconds
    // The first save came at 0 s and the two requests at 1 s; 4.5 s more bring the clock to 5.5 s.
    // Both requests are held by the one flag saveRel, so together they give one save.
    he_->RunFor(4.5);            // the 5 seconds are over: the kept request saves
    EXPECT_EQ(s.saveCount(), 2);
    EXPECT_EQ(prefs_.FlushCount(), 2);
    he_->RunFor(10.0); // nothing more was asked for
    EXPECT_EQ(s.saveCount(), 2);
    EXPECT_FALSE(autoSave->saveRel);
    autoSave->SavePP(); // free again: saves at once
    EXPECT_EQ(s.saveCount(), 3);

    // Game time, not real time: nothing is released while the game is stopped; the pause and quit saves
    // cover a stopped game.
    he_->engine().SetTimeScale(0);
    // The save just before opened a new five-second window. With the time scale at 0 it does not
    // run out, so this request stays waiting.
    autoSave->SavePP();
    he_->RunFor(10.0);
    EXPECT_TRUE(autoSave->saveRel);
    EXPECT_EQ(s.saveCount(), 3);
}

TEST_F(InventorySaverTest, CloudCopyIsOfferedOnlyWhenNewerThanTheLastSaveAndReadable) {
    // good is a whole save, damaged its first half, and foreign a well-formed stream of another
    // type; the last two must be refused when they come from the cloud.
    const std::string good = InventorySaver::SerializeObject(SaveData::New());
    const std::string damaged = good.substr(0, good.size() / 2);
    const std::string foreign = InventorySaver::SerializeObject(BackUpLog()); // a stream, not a save
    SaveData device = SaveData::New();
    device.keyInt.Set("Level", 33);
    const std::string deviceText = InventorySaver::SerializeObject(device);
    struct Case {
        const char* name;
        std::optional<std::string> deviceTime; // stored "SaveTime"
        eng::DateTime cloudTime;
        std::optional<std::string> cloudText; // nullopt: nothing was ever uploaded
        bool loadFails;
        bool offered;
        bool refused;
    };
    const auto at = [](int s, int ms) {
        return eng::DateTime::FromParts(2026, 3, 14, 10, 0, s).AddTicks(ms * 10'000LL);
    };
    // Cloud time minus device time is judged as if rounded half to even to whole seconds: 0.4 and
    // 0.5 give 0 and no offer, 1.0 gives 1 and 1.5 gives 2, both offered. Without a device time
    // the cloud copy counts as newer. A damaged copy that is older is not reported, and a copy
    // equal to the device record is not offered even when it is 9 seconds newer.
    const Case cases[] = {
        {"same second", "03/14/2026 10:00:00", at(0, 400), good, false, false, false},
        {"half a second is even", "03/14/2026 10:00:00", at(0, 500), good, false, false, false},
        {"one and a half is even", "03/14/2026 10:00:00", at(1, 500), good, false, true, false},
        {"one second newer", "03/14/2026 10:00:00", at(1, 0), good, false, true, false},
        {"older", "03/14/2026 10:00:05", at(1, 0), good, false, false, false},
        {"never saved here", std::nullopt, at(0, 0), good, false, true, false},
        {"load failed", std::nullopt, at(0, 0), good, true, false, false},
        {"empty cloud", std::nullopt, at(0, 0), std::nullopt, false, false, false},
        {"damaged and newer", "03/14/2026 10:00:00", at(5, 0), damaged, false, false, true},
        {"foreign and newer", std::nullopt, at(5, 0), foreign, false, false, true},
        {"damaged but older", "03/14/2026 10:00:09", at(5, 0), damaged, false, false, false},
        // A backup uploaded this device's own record after its last save.
        {"this device's record", "03/14/2026 10:00:00", at(9, 0), deviceText, false, false, false},
    };
    for (const Case& c : cases) {
        // The cloud slot as another device left it.
        fs::remove(dir_ / eng::LocalGameServiceClient::SlotFileName);
        if (c.cloudText) {
            // A second client on the same directory writes the slot file and is destroyed again,
            // so client_ meets the slot as something it did not upload itself.
            eng::LocalGameServiceClient other(dir_);
            other.Initialize(true, true, false);
            other.SetCloudSlot(*c.cloudText, c.cloudTime);
            other.UploadToCloud();
        }
        if (c.deviceTime)
            prefs_.SetString(InventorySaver::kSaveTimeKey, *c.deviceTime);
        else
            prefs_.DeleteKey(InventorySaver::kSaveTimeKey);
        // Set anew for each case so that the previous one cannot influence it. Level 33 in this
        // text marks the device record for the checks after a refusal.
        prefs_.SetString(InventorySaver::kRecordKey, deviceText);
        InventorySaver& s = Launch();
        auto* popUp = eng::GameObject::Create("Cloud pop-up");
        auto* note = eng::GameObject::Create("Cloud refused");
        popUp->SetActive(false);
        note->SetActive(false);
        s.cloudSavesPopUp = popUp;
        s.cloudRefusedNote = note;
        // Pop-up, note and failure flag have to be in place before Initialize and Poll, which
        // bring the load result to the store.
        client_->failLoad = c.loadFails;
        client_->Initialize(true, true, true);
        client_->Poll();
        EXPECT_EQ(popUp->activeSelf(), c.offered) << c.name;
        EXPECT_EQ(note->activeSelf(), c.refused) << c.name;
        EXPECT_EQ(s.cloudProblem.empty(), !c.refused) << c.name;
        EXPECT_EQ(client_->cloudLoadComplete.Count(), 0u) << c.name; // runs once per launch
        if (c.refused) {
            // Said plainly, the copy kept, and the device record left as it was, also by a late accept.
            EXPECT_NE(s.cloudProblem.find("could not be read"), std::string::npos) << c.name;
            EXPECT_NE(s.cloudProblem.find("unreadable-cloud-"), std::string::npos) << c.name;
            EXPECT_FALSE(s.LoadCloudSave()) << c.name;
            EXPECT_EQ(s.GetInt(CoreKeys::Level, 0), 33) << c.name;
            EXPECT_EQ(prefs_.GetString(InventorySaver::kSaveTimeKey, "none"), c.deviceTime.value_or("none"))
                << c.name;
        }
    }
    // The late LoadCloudSave calls above add no further copy of the same text.
    EXPECT_EQ(eng::KeptCopies::List(dir_, "unreadable-cloud-").size(), 2u); // the two refused at launch
}

TEST_F(InventorySaverTest, UnreadableDeviceRecordMakesTheCloudCopyWorthOffering) {
    client_->Initialize(true, true, false);
    client_->SetCloudSlot(InventorySaver::SerializeObject(SaveData::New()),
                          eng::DateTime::FromParts(2026, 3, 14, 9, 0, 0));
    client_->UploadToCloud();
    // Equal to the cloud time, so by time alone nothing would be offered; the unreadable record
    // below makes the difference.
    prefs_.SetString(InventorySaver::kSaveTimeKey, "03/14/2026 09:00:00");
    prefs_.SetString(InventorySaver::kRecordKey, "@@@");
    client_->Poll();
    InventorySaver& s = Launch();
    auto* popUp = eng::GameObject::Create("Cloud pop-up");
    popUp->SetActive(false);
    s.cloudSavesPopUp = popUp;
    // A save before the cloud copy was offered leaves the cloud copy alone.
    const std::string slot = ReadFile(dir_ / eng::LocalGameServiceClient::SlotFileName);
    // The upload is held back: it would replace the readable cloud copy with an almost empty
    // record before anyone could choose.
    s.SaveWithTime();
    EXPECT_EQ(ReadFile(dir_ / eng::LocalGameServiceClient::SlotFileName), slot);
    EXPECT_EQ(s.keptUnreadable.size(), 1u);

    client_->Initialize(true, true, true);
    client_->Poll();
    EXPECT_TRUE(popUp->activeSelf());
    // Offered but not answered: saves still leave the cloud copy alone, and so does a quit.
    s.SetInt(CoreKeys::Level, 2);
    s.SaveWithTime();
    s.OnApplicationQuit();
    EXPECT_EQ(ReadFile(dir_ / eng::LocalGameServiceClient::SlotFileName), slot);

    // The next launch reads the new device record, and still offers the cloud copy.
    InventorySaver& next = Launch(eng::DateTime::FromParts(2026, 3, 15, 10, 0, 0, eng::DateTimeKind::Local));
    EXPECT_TRUE(next.loadProblem.empty());
    // The hold outlives the store that set it: this launch finds a readable device record and
    // still keeps uploads back until the offer is accepted or declined.
    EXPECT_TRUE(next.cloudHeld());
    auto* popUp2 = eng::GameObject::Create("Cloud pop-up");
    popUp2->SetActive(false);
    next.cloudSavesPopUp = popUp2;
    next.SaveWithTime();
    EXPECT_EQ(ReadFile(dir_ / eng::LocalGameServiceClient::SlotFileName), slot);
    client_->LoadFromCloud();
    client_->Poll();
    EXPECT_TRUE(popUp2->activeSelf());

    // Declined: the next save goes to the cloud as usual, in this launch and the next.
    next.DeclineCloudSave();
    EXPECT_FALSE(popUp2->activeSelf());
    // Declining has ended the hold, so this save replaces the slot, and the launch after it does
    // not hold either.
    next.SaveWithTime();
    EXPECT_NE(ReadFile(dir_ / eng::LocalGameServiceClient::SlotFileName), slot);
    EXPECT_FALSE(Launch().cloudHeld());
}

TEST_F(InventorySaverTest, TakingTheCloudCopyAfterAnUnreadableDeviceRecordEndsTheHold) {
    SaveData cloud = SaveData::New();
    cloud.keyInt.Set("Level", 61);
    client_->Initialize(true, true, false);
    client_->SetCloudSlot(InventorySaver::SerializeObject(cloud),
                          eng::DateTime::FromParts(2026, 3, 14, 9, 0, 0));
    client_->UploadToCloud();
    client_->Poll();
    // Cut short, as a crash in the middle of a write on another store could leave it.
    const std::string whole = InventorySaver::SerializeObject(SaveData::New());
    prefs_.SetString(InventorySaver::kRecordKey, whole.substr(0, whole.size() / 2));
    prefs_.Flush();
    InventorySaver& s = Launch();
    auto* popUp = eng::GameObject::Create("Cloud pop-up");
    popUp->SetActive(false);
    s.cloudSavesPopUp = popUp;
    client_->Initialize(true, true, true);
    client_->Poll();
    ASSERT_TRUE(popUp->activeSelf());
    // Accepting replaces the record in memory, so Level reads 61, and lifts the hold. The save of
    // 62 below must therefore reach the cloud; with the hold still on, the slot would keep 61.
    s.LoadCloudSave();
    EXPECT_EQ(s.GetInt(CoreKeys::Level, 0), 61);
    EXPECT_FALSE(s.cloudHeld());
    s.SetInt(CoreKeys::Level, 62);
    s.SaveWithTime();
    auto uploaded = DecodeSave(client_->CloudData());
    ASSERT_TRUE(uploaded) << uploaded.error();
    EXPECT_EQ(uploaded->keyInt.At("Level"), 62);
}

TEST_F(InventorySaverTest, ALoadedRecordTheGameCannotUseIsMendedAfterItsOriginalIsKept) {
    SaveData stored = SaveData::New();
    // Three values outside what the game accepts: Level 5000 is cut to 1000, Health -5 becomes the
    // text 0, and a count of -4 becomes 0, hence three repairs.
    stored.keyInt.Set("Level", 5000);
    stored.keyString.Set("Health", std::string("-5"));
    stored.savedCount.Set(81, -4);
    const std::string text = InventorySaver::SerializeObject(stored);
    prefs_.SetString(InventorySaver::kRecordKey, text);
    prefs_.Flush();

    InventorySaver& s = Launch(eng::DateTime::FromParts(2026, 5, 6, 7, 8, 9, eng::DateTimeKind::Local));
    EXPECT_EQ(s.GetInt(CoreKeys::Level, 0), 1000);
    EXPECT_EQ(s.GetString(SaveKey{"Health"}, ""), "0");
    EXPECT_EQ(s.saveData.savedCount[81], 0);
    EXPECT_EQ(s.repairs.size(), 3u);
    // A mended record is kept under the prefix repaired- where an unreadable one uses unreadable-,
    // and the file holds the text from before the mending.
    const fs::path kept = dir_ / "repaired-OrrinGraphicsQualityZero-20260506-070809.b64";
    EXPECT_EQ(s.keptRepaired, kept);
    EXPECT_EQ(ReadFile(kept), text);
    for (const char* named : {"Level", "Health", "savedCount[81]"})
        EXPECT_NE(log_->text.find(named), std::string::npos) << named;

    // Nothing is written until a save point; then the mended record is what is stored.
    EXPECT_EQ(prefs_.Flushed().at(InventorySaver::kRecordKey), text);
    s.SaveWithTime();
    auto read = DecodeSave(prefs_.Flushed().at(InventorySaver::kRecordKey));
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->keyInt.At("Level"), 1000);

    // Without a place for the original, the device never saves over it.
    prefs_.SetString(InventorySaver::kRecordKey, text);
    prefs_.Flush();
    fs::remove_all(dir_);
    InventorySaver& blind = Launch();
    blind.SaveWithTime();
    EXPECT_EQ(prefs_.Flushed().at(InventorySaver::kRecordKey), text);
}

} // namespace

namespace {

// Six backups a few seconds apart leave five, the oldest's key gone from the store; the list reads
// newest first; a restore makes the backup the current record, also in the cloud, and keeps all five.
TEST_F(InventorySaverTest, BackupsKeepTheFiveNewestAndARestoreBecomesTheSavedRecord) {
    InventorySaver& s = Launch();
    std::vector<std::string> keys;
    for (int i = 1; i <= 6; ++i) {
        s.SetInt(CoreKeys::Level, i);
        // Taken at the same clock reading as the backup, so it is the key the backup is stored
        // under; the 3 seconds added below give the next one its own.
        keys.push_back(InventorySaver::BackUpKey(he_->clock().LocalNow()));
        ASSERT_TRUE(s.CreateBackUpAndSave());
        he_->clock().Advance(3.0);
    }
    EXPECT_EQ(s.backUpLog.dateTimes.Count(), 5);
    EXPECT_FALSE(prefs_.HasKey(keys[0])) << "the oldest backup's key is deleted";
    for (std::size_t i = 1; i < keys.size(); ++i)
        EXPECT_TRUE(prefs_.HasKey(keys[i])) << keys[i];

    const std::vector<SaveDataViewContainer> list = s.GetBackUpViewContainers();
    ASSERT_EQ(list.size(), 5u);
    // id is the position in the log, 0 to 4 with the oldest first, while the list runs the other
    // way. Backup 1 was pruned, so levels 6 down to 2 remain and the last entry belongs to
    // keys[1].
    EXPECT_EQ(list.front().id, 4);
    EXPECT_EQ(list.front().level, "6");
    EXPECT_EQ(list.back().level, "2");
    EXPECT_EQ(InventorySaver::kBackUpPrefix + list.back().dateTime, keys[1]);

    s.SetInt(CoreKeys::Level, 40);
    ASSERT_TRUE(s.SetBackUp(list.back().dateTime));
    EXPECT_EQ(s.GetInt(CoreKeys::Level, 0), 2);
    EXPECT_EQ(s.backUpLog.dateTimes.Count(), 5);
    // The restored record is the stored one and the cloud copy's.
    const eng::Result<SaveData> stored =
        InventorySaver::DeSerializeSaveData(prefs_.GetString(InventorySaver::kRecordKey));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.value().keyInt.At("Level"), 2);
    EXPECT_EQ(client_->CloudData(), prefs_.GetString(InventorySaver::kRecordKey));

    // The next launch reads the same five.
    EXPECT_EQ(Launch().GetBackUpViewContainers().size(), 5u);
}

// Two backups in one second share a key: the second replaces the first in the log too, so pruning
// can never delete the key a newer entry still needs. A backup that cannot be read is listed by its
// date and refuses to be restored, changing nothing.
TEST_F(InventorySaverTest, BackupsInOneSecondShareOneEntryAndAnUnreadableOneIsNeverRestored) {
    InventorySaver& s = Launch();
    s.SetInt(CoreKeys::Level, 1);
    ASSERT_TRUE(s.CreateBackUpAndSave());
    he_->clock().Advance(0.3);
    s.SetInt(CoreKeys::Level, 2);
    ASSERT_TRUE(s.CreateBackUpAndSave());
    ASSERT_EQ(s.backUpLog.dateTimes.Count(), 1);
    EXPECT_EQ(s.GetBackUpViewContainers().front().level, "2");
    // Five more make six entries, one over the limit, so the shared one is pruned; the readable
    // check below shows that the remaining five still have their keys.
    for (int i = 0; i < 5; ++i) {
        he_->clock().Advance(2.0);
        ASSERT_TRUE(s.CreateBackUpAndSave());
    }
    for (const SaveDataViewContainer& v : s.GetBackUpViewContainers())
        EXPECT_TRUE(v.readable) << v.dateTime;

    const SaveDataViewContainer newest = s.GetBackUpViewContainers().front();
    // Damages the stored text without telling the store; the log entry stays, so the backup is
    // still listed.
    prefs_.SetString(InventorySaver::kBackUpPrefix + newest.dateTime, "not a record");
    const SaveDataViewContainer broken = s.GetBackUpViewContainers().front();
    EXPECT_FALSE(broken.readable);
    EXPECT_EQ(broken.dateTime, newest.dateTime);
    s.SetInt(CoreKeys::Level, 33);
    const std::string before = prefs_.GetString(InventorySaver::kRecordKey);
    // The refusal has to come before any change: level 33 in memory and the stored record text
    // both stay.
    EXPECT_FALSE(s.SetBackUp(newest.dateTime));
    EXPECT_EQ(s.GetInt(CoreKeys::Level, 0), 33);
    EXPECT_EQ(prefs_.GetString(InventorySaver::kRecordKey), before);
}

} // namespace
