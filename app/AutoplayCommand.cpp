// `tapforge --headless --autoplay [--seconds N] [--seed S] [--player P] [--trace FILE] [--data-dir DIR]`:
// the game plays itself on the headless loop as a player of profile P, printing a line per minute of
// game time and a summary, then quits the normal way (the quit notification saves the record). The trace
// is the same figures every 5 seconds of game time as a table (game seconds, level, deaths, kills, gold in
// full), for the balance report.

#include "app/AppCommands.hpp"

#include "app/AutoPlayer.hpp"
#include "app/TutorialPlayer.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/headless/HeadlessRunner.hpp"
#include "platform/services/DateTime.hpp"
#include "platform/services/Random.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Filled by CLI11 during parsing, after the installer has returned, so it lives on the heap. The
// initial values are what a run gets when an option is left out.
struct AutoplayOptions {
    bool autoplay = false;
    bool saveLog = false;
    std::uint64_t seed = 1;
    std::string player = "casual";
    std::string trace;
    bool tutorial = false;
    std::string start;
};

// FNV-1a, 64 bits: names a stored record in the save log, so the kill soak can tell which save
// point a killed run left on disk (tools/kill_soak.py computes the same).
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    // Reading the bytes as unsigned char keeps those from 0x80 up from being sign-extended, which
    // would change the hash. The xor has to come before the multiplication for the result to match
    // other FNV-1a implementations.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Hours, minutes and seconds with the fraction cut off: 3725.9 becomes 3725, printed as 1:02:05.
// Hours are not wrapped into days.
std::string Clock(double seconds) {
    const auto total = static_cast<long long>(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return buf;
}

// Caves sent and claimed, pickaxes, chests bought and opened, daily rewards, rebirths and bonus levels.
std::string IdleLine(const AutoPlayer& p) {
    // Begins with a comma because it is appended both to the progress lines and to the final
    // summary.
    const IdlePlayer& i = p.idle();
    return ", caves " + std::to_string(i.cavesSent()) + "/" + std::to_string(i.cavesClaimed()) +
           ", pickaxes " + std::to_string(i.pickaxesBought()) + ", chests " +
           std::to_string(i.chestsBought()) + "/" + std::to_string(i.chestsOpened()) + ", daily " +
           std::to_string(i.dailyTaken()) + ", rebirths " + std::to_string(p.rebirth().rebirths()) +
           ", bonus levels " + std::to_string(p.rebirth().bonusLevels());
}

// The tutorial's part of a line, for a run that follows it.
std::string TutorialFigures(const AutoPlayer& p) {
    // Empty without the tutorial, so callers can append the result unconditionally.
    if (!p.tutorial) return "";
    std::string scenes;
    for (int s : p.guide().scenes())
        scenes += (scenes.empty() ? "" : " ") + std::to_string(s);
    return ", tutorial step " + std::to_string(TutorialPlayer::Step()) + " (scenes " + scenes + ")";
}

// Reads the player's live counters, so it has to be called while the player object still exists.
std::string Progress(double gameSeconds, const AutoPlayer& p) {
    return "[" + Clock(gameSeconds) + "] level " + std::to_string(p.Level()) + ", gold " + p.GoldText() +
           ", kills " + std::to_string(p.Kills()) + ", deaths " + std::to_string(p.Deaths()) + ", worn " +
           std::to_string(p.gear().worn()) + ", crafted " + std::to_string(p.gear().crafted()) + ", bought " +
           std::to_string(p.gear().bought()) + ", helper levels " +
           std::to_string(p.helpers().levelsBought()) + ", spell levels " +
           std::to_string(p.spells().levelsBought()) + ", casts " + std::to_string(p.spells().casts()) +
           ", potions " + std::to_string(p.potionsDrunk()) + ", boss fights " +
           std::to_string(p.boss().fights()) + ", boss wins " + std::to_string(p.boss().wins()) +
           IdleLine(p) + TutorialFigures(p);
}

} // namespace

CommandRunner InstallAutoplay(CLI::App& cli, eng::AppOptions& options) {
    // Shared ownership keeps the fields alive for both the parser, which holds references to them,
    // and the runner returned below.
    auto opts = std::make_shared<AutoplayOptions>();
    cli.add_flag("--autoplay", opts->autoplay, "Headless: let the game play itself and report its progress");
    cli.add_flag("--save-log", opts->saveLog,
                 "Autoplay: print a line after every save point and a heartbeat each second of game time");
    // The default shown in the help is captured at this point, from the initial value in the
    // struct.
    cli.add_option("--seed", opts->seed, "Autoplay: seed of the random source (same seed, same game)")
        ->capture_default_str();
    cli.add_option("--player", opts->player, "Autoplay: how the player plays: " + PlayerProfile::Names())
        ->capture_default_str();
    cli.add_flag("--tutorial", opts->tutorial,
                 "Autoplay: say yes to the tutorial and follow it to its end, then play on");
    cli.add_option("--trace", opts->trace, "Autoplay: write a CSV line every 5 s of game time to this file");
    cli.add_option("--start", opts->start,
                   "Autoplay: the local time the run starts at, MM/DD/YYYY HH:MM:SS (default: now); one seed "
                   "from one start saves the same record");
    // The shared options are held by reference, so the caller's object must outlive this runner;
    // the autoplay options are kept alive by the captured pointer.
    return [&options, opts]() -> std::optional<int> {
        // An empty answer passes the command line on to the next runner, so a plain `--headless`
        // is left for the headless run.
        if (!opts->autoplay) return std::nullopt;
        // Mistakes on the command line end with code 2, a trace file that cannot be written with
        // code 1.
        if (!options.headless) {
            std::cerr << "tapforge: --autoplay runs only with --headless\n";
            return 2;
        }
        if (!opts->start.empty()) {
            const std::optional<eng::DateTime> start = eng::ParseInvariant(opts->start);
            if (!start) {
                std::cerr << "tapforge: --start " << opts->start
                          << " is not a time of the form MM/DD/YYYY HH:MM:SS\n";
                return 2;
            }
            // Has to be set before the HeadlessRunner is built from these options further down.
            options.startTime = start;
        }
        // Looked up before the trace is opened, so a mistyped name does not truncate an existing
        // trace file.
        const PlayerProfile* profile = PlayerProfile::Find(opts->player);
        if (!profile) {
            std::cerr << "tapforge: unknown --player " << opts->player << " (" << PlayerProfile::Names()
                      << ")\n";
            return 2;
        }
        std::ofstream trace;
        if (!opts->trace.empty()) {
            trace.open(opts->trace, std::ios::binary | std::ios::trunc);
            if (!trace) {
                std::cerr << "tapforge: cannot write " << opts->trace << '\n';
                return 1;
            }
            // The column order must match the row written in onFrame; a new figure has to be added
            // in both places.
            trace << "seconds,level,deaths,kills,gold,damage,helper_damage\n";
        }
        GameBoot boot(ResolveDataDir(options),
                      CloudDirOption(options)); // outlives the engine: the quit save needs it
        // The game's random source and the player's own generator both start from this seed, but
        // they are separate, so the player's draws do not shift the game's.
        eng::Random::Default().Seed(opts->seed);

        eng::HeadlessRunner runner(options);
        // One set of tables serves both the scene registration and the player, so both work from
        // the same content.
        const std::shared_ptr<const ContentRegistry> content = ContentRegistry::Shipped();
        eng::Ref<AutoPlayer> player;
        std::int64_t frames = 0;
        // Intervals are counted in whole frames rather than summed time, so they do not drift.
        // With frames of 1/60 s a report is due every 3600 frames, a trace row every 300 and a
        // heartbeat every 60.
        const auto framesPerReport = static_cast<std::int64_t>(std::llround(60.0 / options.frameSeconds));
        const auto framesPerTrace = static_cast<std::int64_t>(std::llround(5.0 / options.frameSeconds));
        // Plain copies of the player's figures, filled in onFinished because the summary is
        // printed only after Run has returned.
        long long taps = 0;
        double tapRate = 0.0;
        int upgrades = 0, continues = 0, reloads = 0, rests = 0, level = 0, kills = 0, deaths = 0, worn = 0,
            crafted = 0, sold = 0, bought = 0, spellLevels = 0, casts = 0, potions = 0, fuses = 0,
            bossFights = 0, bossWins = 0, bossDeaths = 0;
        std::string gold, idleLine;
        runner.onStarted = [&](eng::HeadlessEngine& he) {
            eng::GameObject* obj = he.engine().CreateObject("AutoPlayer");
            // Without this the player would go away with the scene it was created in, at the first
            // scene change.
            obj->DontDestroyOnLoad();
            player = obj->AddComponent<AutoPlayer>();
            // The profile, tables, seed and tutorial choice are set right after the component is
            // added, because its first Update already relies on them.
            player->profile = *profile;
            player->content = content;
            player->Seed(opts->seed);
            player->tutorial = opts->tutorial;
        };
        int savesSeen = 0;
        const auto framesPerBeat = static_cast<std::int64_t>(std::llround(1.0 / options.frameSeconds));
        runner.onFrame = [&](eng::HeadlessEngine&) {
            // Counted before anything else, so the first call is frame 1 and no interval falls due
            // at time zero.
            ++frames;
            if (opts->saveLog) {
                const double at = static_cast<double>(frames) * options.frameSeconds;
                InventorySaver* store = InventorySaver::Exists() ? &InventorySaver::Store() : nullptr;
                // Compares the count with the last one seen, so several saves within one frame
                // give a single line: going from 3 to 5 prints only "saved 5".
                if (store && store->saveCount() != savesSeen) {
                    savesSeen = store->saveCount();
                    // Hashes the text held in the preferences, not the live values, so the printed
                    // number names the record as it was stored.
                    const std::string stored = store->prefs().GetString(InventorySaver::kRecordKey, "");
                    std::printf("saved %d at %.3f s: level %d, record %016llx\n", savesSeen, at,
                                store->GetInt(CoreKeys::Level, 0),
                                static_cast<unsigned long long>(Fnv1a(stored)));
                    // Output to a pipe or file is usually buffered in blocks; flushing each line
                    // lets a reader see it even if the process is killed right afterwards.
                    std::fflush(stdout);
                }
                if (frames % framesPerBeat == 0) {
                    std::printf("at %.3f s\n", at);
                    std::fflush(stdout);
                }
            }
            // This gate serves the trace and the report alike, so a report appears only on a frame
            // that is also a trace frame. At 1/60 s that holds, as 3600 is a multiple of 300.
            if (!player || frames % framesPerTrace != 0) return;
            const double at = static_cast<double>(frames) * options.frameSeconds;
            if (frames % framesPerReport == 0) std::cout << Progress(at, *player) << '\n';
            // Time is rounded to whole seconds, while gold is written as the full decimal rather
            // than the short notation of the progress line.
            if (trace.is_open())
                trace << std::llround(at) << ',' << player->Level() << ',' << player->Deaths() << ','
                      << player->Kills() << ',' << player->GoldDecimal() << ','
                      << player->damage().total().ToString() << ',' << player->damage().helpers().ToString()
                      << '\n';
        };
        std::string tutorialLine;
        // The last point at which this command reads the player; whatever the summary needs from
        // it must be copied here.
        runner.onFinished = [&](eng::HeadlessEngine&) {
            if (!player) return;
            tutorialLine = TutorialFigures(*player);
            upgrades = player->upgradesBought();
            taps = player->taps();
            tapRate = player->tappingRate();
            continues = player->continues();
            reloads = player->reloads();
            rests = player->rests();
            level = player->Level();
            gold = player->GoldText();
            kills = player->Kills();
            deaths = player->Deaths();
            worn = player->gear().worn();
            crafted = player->gear().crafted();
            sold = player->gear().sold();
            bought = player->gear().bought();
            spellLevels = player->spells().levelsBought();
            casts = player->spells().casts();
            potions = player->potionsDrunk();
            idleLine = IdleLine(*player);
            fuses = player->fusesLeftAlone();
            bossFights = player->boss().fights();
            bossWins = player->boss().wins();
            bossDeaths = player->boss().deaths();
        };
        // The three callbacks above have to be in place before this call, which plays the whole
        // run and returns the timing and the save folder.
        const eng::HeadlessRunResult result =
            runner.Run([&](eng::SceneManager& s) { RegisterGameScenes(s, content); });
        // A run too short to measure reports a speed of 0 instead of dividing by zero.
        const double speed = result.realSeconds > 0.0 ? result.gameSeconds / result.realSeconds : 0.0;
        // snprintf cuts the text off if it outgrows the buffer. The idle and tutorial parts are
        // streamed separately below and do not count towards its size.
        char line[768];
        std::snprintf(
            line, sizeof line,
            "autoplay: %.0f s of game time in %.3f s real time (%.0fx real time), seed %llu, player %s: "
            "level %d, gold %s, kills %d, deaths %d, upgrades %d, continues %d, reloads %d, rests %d, "
            "taps %lld (%.2f a second while tapping), worn %d, crafted %d, sold %d, bought %d, spell levels "
            "%d, casts %d, potions %d, fuse enemies left alone %d, boss fights %d, boss wins %d, deaths at "
            "the boss %d",
            result.gameSeconds, result.realSeconds, speed, static_cast<unsigned long long>(opts->seed),
            opts->player.c_str(), level, gold.c_str(), kills, deaths, upgrades, continues, reloads, rests,
            taps, tapRate, worn, crafted, sold, bought, spellLevels, casts, potions, fuses, bossFights,
            bossWins, bossDeaths);
        if (trace.is_open()) {
            // Rows may still sit in the stream's buffer, so a full disk can show up only when
            // closing flushes them. The stream is therefore tested after the close, and a failure
            // ends the command before the summary.
            trace.close();
            if (!trace) {
                std::cerr << "tapforge: cannot write " << opts->trace << '\n';
                return 1;
            }
        }
        std::cout << line << idleLine << tutorialLine << '\n'
                  << "save data: " << result.dataDir.string() << '\n';
        // Zero is an answer, unlike the empty optional above: it claims the command line and
        // becomes the exit code.
        return 0;
    };
}
