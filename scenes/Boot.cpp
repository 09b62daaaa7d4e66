#include "scenes/Boot.hpp"

#include "core/InventorySaver.hpp"
#include "frontend/AchievementNotice.hpp"
#include "idle/CaveTimer.hpp"
#include "idle/TimeCountDown.hpp"
#include "platform/services/DataDir.hpp"
#include "scenes/UiKit.hpp"
#include "services/GameServiceManager.hpp"
#include "services/IAPManager.hpp"
#include "services/MonetizeManager.hpp"
#include "world/DayTimer.hpp"

namespace {
GameBoot* current = nullptr;
}

GameBoot::GameBoot(const std::filesystem::path& dataDir, const std::optional<std::filesystem::path>& cloudDir)
    : dataDir_(dataDir), lock_(eng::DataFolderLock::Acquire(dataDir)),
      prefs_(std::make_unique<eng::SqlitePrefs>(eng::SqlitePrefs::InDataDir(dataDir))),
      gameService_(std::make_unique<eng::LocalGameServiceClient>(
          dataDir, eng::DataDir::LocateCloud(cloudDir, dataDir))),
      sandboxStore_(std::make_unique<eng::SandboxPurchaseStore>(dataDir)), previous_(current) {
    current = this;
}

GameBoot::~GameBoot() {
    current = previous_;
}

GameBoot* GameBoot::Current() {
    return current;
}

void BootPersistentObjects(eng::Engine& engine, const ContentRegistry& content) {
    GameBoot* boot = GameBoot::Current();
    eng::Engine::BuildScope scope(engine);
    if (!InventorySaver::Exists()) {
        SaveStoreServices services;
        if (boot) services = {&boot->prefs(), &boot->gameService(), boot->dataDir()};
        // The catalogue is set before the store wakes, so its first record and resets fit it.
        auto* store = engine.CreateObject("InventorySaver")->AddComponent<InventorySaver>(services);
        store->allItems = content.items();
    }
    // The clock of day and night runs for the whole process, whichever scene is open.
    if (!DayTimer::instance)
        engine.CreateObject("DayTimer")->AddComponentWith<DayTimer>([&](DayTimer& d) {
            d.times = content.maps().dayNight();
        });
    // The cave countdown and today's play time count on every screen.
    if (!CaveTimer::cv) engine.CreateObject("CaveTimer")->AddComponent<CaveTimer>();
    if (!TimeCountDown::instance) engine.CreateObject("TimeCountDown")->AddComponent<TimeCountDown>();
    // The ad gateway comes with the first scene, so the menu's ads pay too, and a reward is paid again
    // into a cloud copy that replaced the record.
    if (!MonetizeManager::monetize) engine.CreateObject("MonetizeManager")->AddComponent<MonetizeManager>();
    if (!GameServiceManager::instance)
        engine.CreateObject("GameServiceManager")
            ->AddComponent<GameServiceManager>(boot ? &boot->gameService() : nullptr, content.achievements());
    if (!IAPManager::instance)
        engine.CreateObject("IAPManager")->AddComponent<IAPManager>(boot ? &boot->purchaseStore() : nullptr);
    if (!AchievementNotice::instance) {
        // Above every scene and its fades; it never takes a tap.
        eng::GameObject* canvas = UiKit::CreateCanvas("AchievementNoticeCanvas", 20000);
        canvas->DontDestroyOnLoad();
        // In the right part of the notice band under the battle's top bar, clear of every counter; the
        // level-up notice takes the band's left part.
        eng::GameObject* card =
            UiKit::Card(canvas, "AchievementNoticeCard", {0.0f, 0.0f}, {672, 112}, {392, 308});
        eng::GameObject* panel = card->parent(); // the card's edge holds its face
        for (eng::GameObject* part : {panel, card})
            if (auto* image = part->GetComponent<eng::Image>()) image->raycastTarget = false;
        eng::Image* icon =
            UiKit::Icon(card, "Trophy", "trophy", {0.0f, 0.5f}, {72, 72}, {20, 0}, UiKit::Palette::kGold);
        eng::Text* text =
            UiKit::Label(card, "AchievementNoticeText", "", {0.0f, 0.5f}, {548, 104}, {104, 0},
                         {30, UiKit::Palette::kText, eng::TextAnchor::MiddleLeft, true, true, false});
        canvas->AddComponentWith<AchievementNotice>([&](AchievementNotice& n) {
            n.panel = panel;
            n.text = text;
            n.icon = icon;
            n.strings = &UiKit::Strings();
        });
        if (boot)
            boot->gameService().onUnlockNotice = [](const std::string& id) {
                if (AchievementNotice::instance) AchievementNotice::instance->Show(id);
            };
    }
}
