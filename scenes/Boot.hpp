#pragma once
// The objects that live for the whole process (save store, game-service manager) and what they
// run on: the preference store and the game service of the data folder.
#include "frontend/ContentRegistry.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/services/DataFolderLock.hpp"
#include "platform/services/GameServiceClient.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/services/SandboxPurchaseStore.hpp"

#include <filesystem>
#include <memory>
#include <optional>

// Locks the data folder, then opens <dataDir>/prefs.db, the local game service and the sandbox store for the
// run, its cloud slot in `cloudDir` (unset: eng::DataDir::LocateCloud's default beside the data folder); the
// current one is what the boot step hands to the surviving objects. Keep it alive longer than the
// engine. Throws eng::DataFolderInUse, before touching anything, when another process has the folder,
// and eng::DataDirError when the cloud folder lies inside the data folder.
class GameBoot {
  public:
    explicit GameBoot(const std::filesystem::path& dataDir,
                      const std::optional<std::filesystem::path>& cloudDir = std::nullopt);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    // The live one, or nullptr (tests that build scenes on their own).
    static GameBoot* Current();

    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& cloudDir() const { return gameService_->cloudDir(); }
    eng::IPrefs& prefs() { return *prefs_; }
    eng::IGameServiceClient& gameService() { return *gameService_; }
    // The purchase store: on this desktop build the sandbox, whose purchases the player confirms in
    // its own dialog.
    eng::IPurchaseStore& purchaseStore() { return *sandboxStore_; }
    eng::SandboxPurchaseStore* sandboxStore() { return sandboxStore_.get(); }

  private:
    std::filesystem::path dataDir_;
    eng::DataFolderLock lock_; // first in, last out: held while anything below can write
    std::unique_ptr<eng::SqlitePrefs> prefs_;
    std::unique_ptr<eng::LocalGameServiceClient> gameService_;
    std::unique_ptr<eng::SandboxPurchaseStore> sandboxStore_;
    GameBoot* previous_;
};

// Creates the surviving single-instance objects unless they exist, before the first scene's own
// objects. Without a current GameBoot the save store keeps its record in memory and no game service
// is used.
void BootPersistentObjects(eng::Engine& engine, const ContentRegistry& content);
