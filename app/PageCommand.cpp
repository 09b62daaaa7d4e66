#include "app/AppCommands.hpp"

#if defined(__EMSCRIPTEN__) && !defined(TAPFORGE_NODE_BUILD)

#include "platform/engine/Engine.hpp"
#include "platform/sdl/SdlApp.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/DataDir.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/web/PageLifecycle.hpp"
#include "platform/web/WebPage.hpp"
#include "platform/web/WebUrlOpener.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The browser keeps what the game stores in its own storage, mounted here: the data folder and the
// cloud slot's folder both live inside it.
constexpr const char* kPageStore = "/store";
constexpr const char* kPageDataFolder = "/store/data";
constexpr const char* kPageCloudFolder = "/store/cloud";

// Everything the game in the page runs on. The browser calls the frames after main() has returned, so
// this lives on the heap for as long as the page does.
struct PageGame {
    explicit PageGame(int startScene)
        : boot(eng::DataDir::Resolve(std::filesystem::path(kPageDataFolder)),
               std::filesystem::path(kPageCloudFolder)),
          engine(clock), start(startScene) {}

    GameBoot boot;
    eng::SystemClock clock;
    eng::Engine engine;
    std::shared_ptr<ContentRegistry> content;
    std::unique_ptr<eng::SdlApp> app;
    eng::PageLifecycle lifecycle;
    int start;
    Uint64 last = 0;
    bool started = false;
    // The work of the last frames in milliseconds, for the page's check of the frame cost.
    std::array<float, 256> work{};
    std::size_t worked = 0;
};

PageGame* playing = nullptr;

// "NAME" is the object of that name, "tag:TAG" the first with that tag (the enemy is "tag:Enemy");
// nullptr unless it is active.
const eng::GameObject* Shown(const char* name) {
    if (!playing || !name) return nullptr;
    const std::string_view n(name);
    const eng::GameObject* go =
        n.starts_with("tag:") ? playing->engine.FindWithTag(n.substr(4)) : playing->engine.FindByName(n);
    return go && go->activeInHierarchy() ? go : nullptr;
}

bool PageFrame(void* arg) {
    auto* game = static_cast<PageGame*>(arg);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (game->last != 0)
        game->lifecycle.Frame(static_cast<double>(now - game->last) /
                              static_cast<double>(SDL_GetPerformanceFrequency()));
    game->last = now;
    const bool more = game->app->Frame();
    game->work[game->worked++ % game->work.size()] =
        static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - now) * 1000.0 /
                           static_cast<double>(SDL_GetPerformanceFrequency()));
    if (!game->started && game->app->framesDrawn() > 0) {
        game->started = true;
        eng::WebPage::Started();
    }
    return more;
}

void StartGame(void* arg, const char* error) {
    const int startScene = *static_cast<int*>(arg);
    if (error)
        std::fprintf(
            stderr,
            "tapforge: the browser's storage is not available (%s); this visit's progress is not kept\n",
            error);
    PageGame* game = nullptr;
    try {
        game = new PageGame(startScene);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tapforge: %s\n", e.what());
        return;
    }
    eng::UrlOpener::Set(std::make_unique<eng::WebUrlOpener>());
    game->content = ContentRegistry::Shipped();
    RegisterGameScenes(game->engine.scenes(), game->content);

    eng::SdlAppOptions options;
    eng::WebPage::ViewportSize(options.window.width, options.window.height);
    options.maxFps = 0.0; // the browser paces the frames (the display's rate, none while hidden)
    game->app = eng::SdlApp::Open(game->engine, options);
    if (!game->app) {
        std::fprintf(stderr, "tapforge: cannot draw in this page\n");
        return;
    }
    // The page's own events say when the game pauses, has the focus and is left.
    game->app->window().onPause = nullptr;
    game->app->window().onFocus = nullptr;
    game->app->window().onQuit = nullptr;
    eng::Engine& engine = game->engine;
    game->lifecycle.onPause = [&engine](bool paused) { engine.SendApplicationPause(paused); };
    game->lifecycle.onFocus = [&engine](bool focused) { engine.SendApplicationFocus(focused); };
    game->lifecycle.onQuit = [&engine] { engine.SendApplicationQuit(); };
    game->lifecycle.onSync = [] { eng::WebPage::SyncDataFolder(); };
    eng::WebPage::Listen(game->lifecycle);
    eng::WebPage::UnlockAudioOnFirstTouch();
    engine.scenes().LoadSceneNow(game->start);
    playing = game;
    eng::WebPage::RunMainLoop(PageFrame, game);
}

} // namespace

// Where a finger on the active object (see Shown) would touch the page, in CSS pixels (x, y); null
// when there is no such object on screen. The page's automated check taps through the game with it, as
// a player would. The next call overwrites the point.
extern "C" EMSCRIPTEN_KEEPALIVE const float* tapforge_object_point(const char* name) {
    static float xy[2];
    const eng::GameObject* go = Shown(name);
    if (!go || !playing->app) return nullptr;
    const eng::UiRect r = eng::UiSystem::WorldRect(go);
    const eng::Letterbox box = playing->app->window().CurrentLetterbox();
    const eng::Vec2 px = box.CanvasToPixel({r.x + r.w / 2, r.y + r.h / 2});
    xy[0] = px.x / box.windowScaleX;
    xy[1] = px.y / box.windowScaleY;
    return xy;
}

// The first text shown in the active object (see Shown) (for the same check: the level, the counters);
// empty when there is none. The page copies it at once: the next call overwrites it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tapforge_object_text(const char* name) {
    static std::string shown;
    shown.clear();
    const eng::GameObject* go = Shown(name);
    if (!go) return shown.c_str();
    if (const eng::Text* text = go->GetComponentInChildren<eng::Text>()) shown = text->text;
    return shown.c_str();
}

// The median work of the game's last frames (up to 256) in milliseconds; 0 before the first.
extern "C" EMSCRIPTEN_KEEPALIVE double tapforge_frame_work_ms() {
    if (!playing || playing->worked == 0) return 0.0;
    std::vector<float> w(playing->work.begin(),
                         playing->work.begin() + std::min(playing->worked, playing->work.size()));
    std::nth_element(w.begin(), w.begin() + w.size() / 2, w.end());
    return w[w.size() / 2];
}

CommandRunner InstallPageRun(CLI::App&, eng::AppOptions& options) {
    return [&options]() -> std::optional<int> {
        if (options.headless) return std::nullopt;
        static int startScene = 0;
        startScene = options.startScene;
        eng::WebPage::MountDataFolder(kPageStore, StartGame, &startScene);
        return 0;
    };
}

#endif
