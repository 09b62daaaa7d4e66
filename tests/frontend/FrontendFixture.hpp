#pragma once
// A process over an in-memory preference store: each Launch() is a fresh engine with a new save store
// and ad gateway over the same flushed store, as a restart of the game would see it.

#include "core/InventorySaver.hpp"
#include "platform/engine/EngineAll.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/DebugManager.hpp"
#include "platform/services/Prefs.hpp"
#include "services/MonetizeManager.hpp"

#include <memory>

class FrontendFixture {
  public:
    FrontendFixture() : log(std::make_shared<eng::MobileDebugLogger>()), debug(log, true) {}

    eng::HeadlessEngine& Launch() {
        world.reset();
        world = std::make_unique<eng::HeadlessEngine>();
        eng::Engine::BuildScope scope(world->engine());
        auto* gateway = eng::GameObject::Create("Monetize")->AddComponent<MonetizeManager>();
        gateway->succeed.Assign([this] { ++compliance; });
        eng::GameObject::Create("Store")->AddComponent<InventorySaver>(
            SaveStoreServices{&prefs, nullptr, {}});
        return *world;
    }

    InventorySaver& store() { return *InventorySaver::inv; }

    eng::MemoryPrefs prefs;
    std::shared_ptr<eng::MobileDebugLogger> log;
    eng::DebugManager debug;
    std::unique_ptr<eng::HeadlessEngine> world;
    int compliance = 0; // times the ad gateway ran its pending callback
};
