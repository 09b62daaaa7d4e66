// The store: one menu frame with the store tab open (the in-app store polls its purchase store every
// frame, the pack row keeps its layout), and the refresh after a purchase with the three diamond
// exchanges open (every exchange's slider and texts recomputed, the balance table read for the gold).

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/FrontendKeys.hpp"
#include "frontend/MenuManager.hpp"
#include "platform/engine/Find.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/UiSystem.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/StartScene.hpp"
#include "services/IAPManager.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// Brings the game up to the open store tab with a fixed random seed, so runs draw the same
// numbers. The member order matters: rng must exist before scoped, which is built on it, and must
// outlive it.
struct StoreMenu {
    eng::Random rng{42};
    eng::ScopedDefaultRandom scoped{rng};
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "tf-store-bench";
    std::unique_ptr<GameBoot> boot;
    std::unique_ptr<eng::HeadlessEngine> he;
    eng::DrawList draw;

    StoreMenu() {
        // Starts from an empty directory, so an earlier run's save there can't change the scene.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        boot = std::make_unique<GameBoot>(dir);
        he = std::make_unique<eng::HeadlessEngine>();
        const auto content = ContentRegistry::Shipped();
        RegisterGameScenes(he->scenes(), content);
        BootPersistentObjects(he->engine(), *content);
        // The values go in after BootPersistentObjects and before scene 0 loads, so the menu
        // starts with them in place.
        InventorySaver& inv = InventorySaver::Store();
        inv.SetInt(CoreKeys::Languague, 1);
        inv.SetBool(FrontendKeys::TermsOfUse, true);
        inv.SetBool(FrontendKeys::GdprCompliance, true);
        inv.SetInt(CoreKeys::Level, 60);
        inv.SetString(CoreKeys::Diamonds, "123456789012345678901234567890");
        he->scenes().LoadSceneNow(0);
        // Gives the scene time to come up, since the MenuManager lookup below is used unchecked;
        // the second wait lets the tab change settle before timing.
        he->RunFor(3.5);
        eng::FindObjectOfType<MenuManager>()->ChangeTap(StartSceneNames::kStoreTab);
        he->RunFor(2.5);
    }
    ~StoreMenu() {
        // Engine first, then boot, then the files: reset by hand, because members would otherwise
        // outlive this body and its deletions.
        he.reset();
        boot.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::remove_all(dir.string() + "-cloud");
    }
};

void BM_MenuStoreTabFrame(benchmark::State& state) {
    StoreMenu m;
    for (auto _ : state) {
        m.he->Frame();
        eng::UiSystem::BuildDrawList(m.draw);
        benchmark::DoNotOptimize(m.draw);
    }
}
BENCHMARK(BM_MenuStoreTabFrame)->Unit(benchmark::kMicrosecond);

void BM_ExchangesRefresh(benchmark::State& state) {
    StoreMenu m;
    eng::GameObject* actions = m.he->engine().FindByName("Actions");
    // Presses each exchange's button directly, with no pointer input; only direct children of
    // Actions are looked at.
    for (eng::GameObject* c : actions->children())
        if (c->name == "Exchange") c->GetComponent<eng::Button>()->onClick.Invoke();
    // One untimed frame after the clicks, so the loop measures the refresh alone.
    m.he->Frame();
    for (auto _ : state) {
        IAPManager::UpdateChangers();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ExchangesRefresh)->Unit(benchmark::kMicrosecond);

} // namespace
