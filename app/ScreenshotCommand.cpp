#include "app/AppCommands.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/FrontendKeys.hpp"
#include "frontend/Localization.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/sdl/Letterbox.hpp"
#include "platform/sdl/SdlApp.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/ScreenPanel.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ScreenshotOptions {
    std::string out;
    int scene = 0;
    std::string lang;
    int guide = -1;
    std::string size = "540x960";
    std::string screen;            // one screen file or panel instead of a scene
    std::vector<std::string> taps; // objects tapped, in order, once the scene ran --seconds
};

// "ru", "en", "uk", "hi" or 0..3; -1 when it is neither.
int ParseLanguage(const std::string& text) {
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '3') return text[0] - '0';
    if (text == "ru" || text == "en" || text == "uk" || text == "hi") return Localization::IndexForCode(text);
    return -1;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    try {
        std::size_t used = 0;
        w = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        h = std::stoi(text.substr(x + 1), &used);
        if (used != text.size() - x - 1) return false;
    } catch (const std::exception&) {
        return false;
    }
    return w >= 16 && h >= 16 && w <= 8192 && h <= 8192;
}

// A folder of its own for a run that was given none, so a picture never touches the player's save.
class TempDataDir {
  public:
    TempDataDir() {
        std::string pattern = (fs::temp_directory_path() / "tapforge-shot-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
        path_ = pattern;
    }
    ~TempDataDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// The active object called `name`, or, for "Parent/Child", the active Child whose parents end in that path
// ("SpellsRight/Slot0" is the first slot of the right column, not of the left).
eng::GameObject* FindTapTarget(const eng::Engine& engine, const std::string& name) {
    if (name.find('/') == std::string::npos) return engine.FindByName(name);
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const std::size_t slash = name.find('/', at);
        parts.push_back(name.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    for (const auto& o : engine.objects()) {
        eng::GameObject* g = o.get();
        if (!g->activeInHierarchy() || g->destroyPending()) continue;
        const eng::GameObject* at = g;
        bool match = true;
        for (auto part = parts.rbegin(); part != parts.rend(); ++part, at = at ? at->parent() : nullptr)
            if (!at || at->name != *part) {
                match = false;
                break;
            }
        if (match) return g;
    }
    return nullptr;
}

int RunScreenshot(const ScreenshotOptions& shot, const eng::AppOptions& options) {
    int w = 0, h = 0;
    if (!ParseSize(shot.size, w, h)) {
        std::cerr << "tapforge: --size must be WIDTHxHEIGHT from 16 to 8192, got " << shot.size << '\n';
        return 2;
    }
    int language = -1;
    if (!shot.lang.empty() && (language = ParseLanguage(shot.lang)) < 0) {
        std::cerr << "tapforge: --lang must be 0..3 or ru, en, uk, hi, got " << shot.lang << '\n';
        return 2;
    }
    // The software renderer on a surface: no display needed, the same pixels on every machine.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);

    std::unique_ptr<TempDataDir> temp;
    fs::path dataDir;
    std::optional<fs::path> cloudDir = CloudDirOption(options);
    if (options.dataDir) {
        dataDir = ResolveDataDir(options);
    } else {
        // A throwaway data folder and cloud beside each other, both gone with the picture taken.
        temp = std::make_unique<TempDataDir>();
        dataDir = temp->path() / "data";
        fs::create_directories(dataDir);
        if (!cloudDir) cloudDir = temp->path() / "cloud";
    }

    GameBoot boot(dataDir, cloudDir);
    eng::Random::Default().Seed(20240601);
    eng::HeadlessEngine world(eng::DateTime::FromParts(2026, 6, 1, 12, 0, 0, eng::DateTimeKind::Local));
    const std::shared_ptr<ContentRegistry> content = ContentRegistry::Shipped();
    RegisterGameScenes(world.scenes(), content);
    world.engine().SetCanvasHeight(eng::Letterbox::CanvasHeightFor(w, h));
    if (!world.scenes().HasScene(shot.scene)) {
        std::cerr << "tapforge: there is no scene " << shot.scene << '\n';
        return 2;
    }
    // The record is loaded before the scene is built, as when the game starts, so every text of the
    // scene is in the record's language.
    BootPersistentObjects(world.engine(), *content);
    // The language of this run only: set in the loaded record, which a picture never saves.
    if (language >= 0) InventorySaver::Store().SetInt(CoreKeys::Languague, language);
    // So is the tutorial step: the scene shows that step's conversation from its first sentence.
    if (shot.guide >= 0) {
        InventorySaver::Store().SetInt(CombatKeys::Guide, shot.guide);
        InventorySaver::Store().SetInt(FrontendKeys::Step, 0);
    }
    if (shot.screen.empty()) {
        world.scenes().LoadSceneNow(shot.scene);
    } else if (const std::string problem = BuildScreenPanel(world.engine(), shot.screen, *content);
               !problem.empty()) {
        std::cerr << "tapforge: --screen " << shot.screen << ": " << problem << '\n';
        return 2;
    }
    const auto frames = static_cast<long long>(std::llround(options.seconds / options.frameSeconds));
    for (long long i = 0; i < frames; ++i)
        world.Frame(options.frameSeconds);
    // Each tap lands where a finger on the object would, then the scene runs on for what it opens.
    constexpr double kAfterTap = 3.0;
    for (const std::string& name : shot.taps) {
        eng::GameObject* target = FindTapTarget(world.engine(), name);
        if (!target) {
            std::cerr << "tapforge: --tap " << name << ": no such object on screen\n";
            return 2;
        }
        eng::TestInput::Tap(target);
        for (double t = 0; t < kAfterTap; t += options.frameSeconds)
            world.Frame(options.frameSeconds);
    }

    std::string error;
    if (!eng::RenderScreenshot(world.engine(), w, h, shot.out, &error)) {
        std::cerr << "tapforge: screenshot failed: " << error << '\n';
        return 1;
    }
    std::cout << "screenshot of "
              << (shot.screen.empty() ? "scene " + std::to_string(shot.scene) : shot.screen) << " after "
              << options.seconds << " s: " << shot.out << " (" << w << "x" << h << ")\n";
    return 0;
}

} // namespace

CommandRunner InstallScreenshot(CLI::App& cli, eng::AppOptions& options) {
    auto shot = std::make_shared<ScreenshotOptions>();
    cli.add_option("--screenshot", shot->out,
                   "Build a scene, run it --seconds of game time without a window and save what the window "
                   "would show as a PNG file");
    cli.add_option("--scene", shot->scene, "Screenshot: the scene to build (0 start, 1 battle)")
        ->capture_default_str();
    cli.add_option(
        "--screen", shot->screen,
        "Screenshot: one screen file (battle) or one panel of it (battle/DeathScreen) instead of a "
        "scene, hidden parts opened");
    cli.add_option("--lang", shot->lang, "Screenshot: the language of the run: 0..3 or ru, en, uk, hi");
    cli.add_option("--guide", shot->guide,
                   "Screenshot: the tutorial step of the run, 0..19 (its conversation shows)")
        ->check(CLI::Range(0, 19));
    cli.add_option(
        "--tap", shot->taps,
        "Screenshot: after --seconds, tap the object of this name (or path Parent/Child) and run 3 s "
        "more; repeatable");
    cli.add_option("--size", shot->size, "Screenshot: picture size WIDTHxHEIGHT")->capture_default_str();
    return [shot, &options]() -> std::optional<int> {
        if (shot->out.empty()) return std::nullopt;
        return RunScreenshot(*shot, options);
    };
}
