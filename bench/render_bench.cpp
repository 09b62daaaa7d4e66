// Cost of drawing a busy battle-like screen with the software renderer (what screenshots and machines
// without a GPU use): panels, bars, 30 texts in four languages, 20 icons. Two texts change every frame,
// like a damage number and the gold counter; the rest come from the text cache.
#include "platform/sdl/SdlOffscreen.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

using namespace eng;

namespace {

// BuildBusyList indexes this directly with 0 to 19, so it must keep at least 20 names.
const char* const kIcons[] = {"goblin-head", "orc-head", "dragon-head", "slime",         "coins",
                              "cut-diamond", "key",      "chest",       "health-potion", "magic-potion",
                              "fireball",    "shield",   "broadsword",  "visored-helm",  "ring",
                              "sun",         "moon",     "spell-book",  "trophy",        "cog"};

// The modulus 15 in BuildBusyList is this array's length; change both together.
const char* const kTexts[] = {"Уровень", "Level", "Рівень", "स्तर",     "Золото", "Gold", "सोना", "Атака",
                              "Damage",  "क्षति",  "Защита", "Defence", "रक्षा",   "Крит", "Crit"};

// Makes 66 draw calls whatever the frame: only the cooldown's fill and the last two texts depend
// on it. Clear comes first, so a list passed again holds one frame, not two.
void BuildBusyList(DrawList& l, int frame) {
    l.Clear();
    l.FillRect({0, 0, 1080, 1920}, {0.10f, 0.11f, 0.16f, 1});
    l.FillRect({20, 20, 1040, 220}, {0.18f, 0.20f, 0.30f, 0.95f}, 30);
    l.FillRect({20, 1500, 1040, 400}, {0.18f, 0.20f, 0.30f, 0.95f}, 30);
    // Health, experience and helper bars.
    for (int i = 0; i < 6; ++i) {
        // The sixth bar starts at 610 and ends at 660, above the icons that start at 720; its fill
        // is 0.3 + 0.5 = 0.8.
        const float y = 260.0f + 70.0f * static_cast<float>(i);
        l.FillRect({60, y, 960, 50}, {0.05f, 0.05f, 0.08f, 1}, 20);
        DrawCommand& bar = l.Image("ui/gradient-v", {64, y + 4, 952, 42}, {0.8f, 0.2f + 0.1f * i, 0.2f, 1});
        bar.filled = true;
        bar.fillAmount = 0.3f + 0.1f * static_cast<float>(i);
    }
    DrawCommand& cooldown = l.Image("ui/circle", {880, 1560, 140, 140}, {1, 1, 1, 0.5f});
    cooldown.filled = true;
    cooldown.fillMethod = FillMethod::Radial360;
    cooldown.fillOrigin = FillOrigin::Top;
    // Steps by 0.01 and wraps after 100 frames, from 0.99 back to 0, so the radial shape changes
    // every frame.
    cooldown.fillAmount = static_cast<float>(frame % 100) / 100.0f;
    for (int i = 0; i < 20; ++i) {
        const float x = 40.0f + 200.0f * static_cast<float>(i % 5);
        const float y = 720.0f + 180.0f * static_cast<float>(i / 5);
        l.Image(kIcons[i], {x, y, 150, 150}, {1, 0.9f, 0.6f, 1}).preserveAspect = true;
    }
    for (int i = 0; i < 28; ++i) {
        const float x = 40.0f + 520.0f * static_cast<float>(i % 2);
        const float y = 1520.0f + 26.0f * static_cast<float>(i / 2);
        // The labels repeat after 15 but the numbers don't: text 0 ends in 1000 and text 15 in
        // 1555. That gives 28 different strings, each the same in every frame, for the cache to
        // keep.
        const std::string t = std::string(kTexts[i % 15]) + ": " + std::to_string(1000 + i * 37);
        l.Text(t, {x, y, 500, 30}, 24, Color::White(), TextAnchor::MiddleLeft);
    }
    l.Text("Gold: " + std::to_string(123456 + frame * 17), {40, 40, 1000, 80}, 64, {1, 0.85f, 0.2f, 1},
           TextAnchor::MiddleCenter);
    l.Text(std::to_string(900 + frame % 300), {400, 140, 280, 90}, 72, {1, 0.3f, 0.3f, 1},
           TextAnchor::MiddleCenter)
        .outline = true;
}

void RenderBusyFrame(benchmark::State& state, bool textCache) {
    // Set before SdlOffscreen is made, so that SDL starts without needing a display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    SdlOffscreen screen(w, h);
    if (!screen.ok()) {
        state.SkipWithError(screen.error().c_str());
        return;
    }
    DrawList list;
    int frame = 0;
    BuildBusyList(list, frame);
    screen.Render(list); // warm the icon and font caches, as after the first frame of a scene
    for (auto _ : state) {
        // Advanced before the build, so the first timed frame is 1 and its two changing texts
        // differ from the warm-up's.
        ++frame;
        BuildBusyList(list, frame);
        if (!textCache) screen.renderer().text().ClearCache();
        screen.Render(list);
    }
    state.counters["commands"] = static_cast<double>(list.size());
}

void BM_RenderBusyFrame(benchmark::State& state) {
    RenderBusyFrame(state, true);
}
void BM_RenderBusyFrameNoTextCache(benchmark::State& state) {
    RenderBusyFrame(state, false);
}

} // namespace

// The same list over a quarter of the pixels shows how much of the time depends on resolution.
BENCHMARK(BM_RenderBusyFrame)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderBusyFrameNoTextCache)
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
