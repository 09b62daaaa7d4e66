#include "scenes/Boot.hpp"

#include "core/InventorySaver.hpp"
#include "items/ItemCatalogue.hpp"
#include "services/GameServiceManager.hpp"

namespace {
GameBoot* current = nullptr;
}

GameBoot::GameBoot(const std::filesystem::path& dataDir)
    : dataDir_(dataDir), prefs_(std::make_unique<eng::SqlitePrefs>(eng::SqlitePrefs::InDataDir(dataDir))),
      gameService_(std::make_unique<eng::LocalGameServiceClient>(dataDir)), previous_(current) {
    current = this;
}

GameBoot::~GameBoot() {
    current = previous_;
}

GameBoot* GameBoot::Current() {
    return current;
}

void BootPersistentObjects(eng::Engine& engine) {
    GameBoot* boot = GameBoot::Current();
    eng::Engine::BuildScope scope(engine);
    if (!InventorySaver::inv) {
        SaveStoreServices services;
        if (boot) services = {&boot->prefs(), &boot->gameService(), boot->dataDir()};
        // The catalogue is set before the store wakes, so its first record and resets fit it.
        auto* store = engine.CreateObject("InventorySaver")->AddComponent<InventorySaver>(services);
        store->allItems = ItemCatalogue::LoadDefault();
    }
    if (!GameServiceManager::instance)
        engine.CreateObject("GameServiceManager")
            ->AddComponent<GameServiceManager>(boot ? &boot->gameService() : nullptr);
}
