// The character screen: opening it (build and first frame, with the draw list) with a record of 17 and
// of 100 places, every inventory place holding an item; and one frame of an item being dragged across
// the grid.

#include "core/InventorySaver.hpp"
#include "items/ItemsKeys.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/TestInput.hpp"
#include "platform/ui/UiSystem.hpp"
#include "scenes/Boot.hpp"
#include "scenes/CharacterScene.hpp"
#include "scenes/GameScenes.hpp"

#include <benchmark/benchmark.h>

namespace {

struct Character {
    eng::Random rng{42};
    eng::ScopedDefaultRandom scoped{rng};
    eng::HeadlessEngine he;
    eng::DrawList draw;

    explicit Character(int places) {
        const auto content = ContentRegistry::Shipped();
        RegisterGameScenes(he.scenes(), content);
        BootPersistentObjects(he.engine(), *content);
        InventorySaver& inv = InventorySaver::Store();
        inv.SetInt(ItemsKeys::CharacterOnce, 1);
        while (inv.saveData.savedItems.Count() < places)
            inv.saveData.savedItems.Add(0);
        // Gear of every type and material, then stacks, so every place shows something.
        for (int p = 7; p < places; ++p)
            inv.AddItem(1 + (p * 7) % 80, 1, p);
    }
    void Open() {
        he.scenes().LoadSceneNow(CharacterScene::kIndex);
        he.Frame();
        eng::UiSystem::BuildDrawList(draw);
    }
};

void BM_OpenCharacterScreen(benchmark::State& state) {
    Character c(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        c.Open();
        benchmark::DoNotOptimize(c.draw);
    }
    state.counters["objects"] = static_cast<double>(c.he.engine().objectCount());
}
BENCHMARK(BM_OpenCharacterScreen)->Arg(17)->Arg(100)->Unit(benchmark::kMillisecond);

// The finger holds an item and moves a little every frame; the frame includes the draw list.
void BM_DragFrame(benchmark::State& state) {
    Character c(100);
    c.Open();
    c.he.RunFor(1.1); // past the fade-in
    CharacterScene& s = *CharacterScene::Find();
    const eng::Vec2 from = eng::TestInput::Center(s.Place(8));
    eng::EventSystem::PointerDown(from);
    eng::EventSystem::PointerMove({from.x + 40, from.y});
    float dx = 0;
    for (auto _ : state) {
        dx = dx > 300 ? 0 : dx + 3;
        eng::EventSystem::PointerMove({from.x + 40 + dx, from.y - dx});
        c.he.Frame();
        eng::UiSystem::BuildDrawList(c.draw);
        benchmark::DoNotOptimize(c.draw);
    }
    eng::EventSystem::PointerUp(from);
}
BENCHMARK(BM_DragFrame);

} // namespace
