// `tapforge balance --hours H --seeds N [--player P] [--jobs J] --out DIR`: plays H hours of game time
// for seeds 1..N and every player profile (or only P), then writes DIR/balance.csv (every trace line),
// DIR/balance.png (level, deaths and gold against game time, one line per profile) and
// DIR/summary.txt (each run's early-game figures and whether the casual targets hold), and prints the
// summary.
//
// Each run is a child process of this same binary (`--headless --autoplay --trace`), several at once:
// the game keeps its save store, balance table, rest counter and random source as process-wide single
// instances, so two runs in threads of one process would share and corrupt them.

#include "app/AppCommands.hpp"
#include "app/BalanceChart.hpp"
#include "app/BalanceReport.hpp"
#include "app/PlayerProfile.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. Start passes it on so that the children inherit
// the environment.
extern char** environ;

namespace {

struct BalanceOptions {
    double hours = 1.0;
    int seeds = 5;
    std::string player; // empty: every profile
    int jobs = 0;       // 0: as many as the machine has cores, at most 8
    std::string out;
};

// One child run. The pid stays -1 until Start has launched it.
struct Job {
    std::string player;
    int seed = 0;
    std::filesystem::path dir; // its data folder
    std::filesystem::path trace, log;
    pid_t pid = -1;
};

// Reads the link Linux keeps to the running executable, which works whatever the current folder or
// PATH. An empty path means failure.
std::filesystem::path SelfPath() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : self;
}

// Starts one autoplay run with its output going to its log. No shell: the arguments go as they are.
bool Start(const std::filesystem::path& self, double seconds, Job& job, std::string& error) {
    // Each job has its own data folder, so children running side by side do not share a save.
    std::filesystem::create_directories(job.dir);
    std::vector<std::string> args{self.string(),
                                  "--headless",
                                  "--autoplay",
                                  "--seconds",
                                  std::to_string(seconds),
                                  "--seed",
                                  std::to_string(job.seed),
                                  "--player",
                                  job.player,
                                  "--trace",
                                  job.trace.string(),
                                  "--data-dir",
                                  job.dir.string()};
    // These pointers lead into the strings of args, so args must stay unchanged until the spawn
    // returns. The closing null marks the end of the list.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The actions run in the child in this order: stdout is opened on the log first, then stderr
    // is made a copy of it. The other way round, stderr would still go to the parent's stdout.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, job.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    // posix_spawn returns the error number instead of setting errno, hence strerror(rc). A program
    // that fails to load may instead show up as a child exiting with 127, which the wait loop
    // counts as a failed run.
    const int rc = posix_spawn(&job.pid, self.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
        error = "cannot start " + self.string() + ": " + std::strerror(rc);
        return false;
    }
    return true;
}

} // namespace

// The returned runner gives nullopt when this subcommand was not chosen. Otherwise it gives the
// exit code: 0 when all is written, 2 for an unknown player, 1 for any other failure it reports.
CommandRunner InstallBalance(CLI::App& cli, eng::AppOptions&) {
    // Shared because parsing fills the options and the runner reads them after this function has
    // returned.
    auto opts = std::make_shared<BalanceOptions>();
    CLI::App* cmd =
        cli.add_subcommand("balance", "Balance report: autoplay several seeds and player profiles, "
                                      "write a table, a chart and a summary");
    cmd->add_option("--hours", opts->hours, "Game time per run, in hours")
        ->check(CLI::Range(0.01, 100.0))
        ->capture_default_str();
    cmd->add_option("--seeds", opts->seeds, "Seeds 1..N per player profile")
        ->check(CLI::Range(1, 100))
        ->capture_default_str();
    cmd->add_option("--player", opts->player,
                    "Only this profile (" + PlayerProfile::Names() + "); default all");
    cmd->add_option("--jobs", opts->jobs, "Runs at once (default: the cores, at most 8)")
        ->check(CLI::Range(0, 64));
    cmd->add_option("--out", opts->out, "Folder for balance.csv, balance.png and summary.txt")->required();
    return [cmd, opts]() -> std::optional<int> {
        if (!*cmd) return std::nullopt;
        std::vector<std::string> players;
        if (opts->player.empty()) {
            for (const PlayerProfile& p : PlayerProfile::All())
                players.emplace_back(p.name);
        } else if (PlayerProfile::Find(opts->player)) {
            players.push_back(opts->player);
        } else {
            std::cerr << "tapforge: unknown --player " << opts->player << " (" << PlayerProfile::Names()
                      << ")\n";
            return 2;
        }
        const std::filesystem::path self = SelfPath();
        if (self.empty()) {
            std::cerr << "tapforge: cannot find this program's own path\n";
            return 1;
        }
        const std::filesystem::path out = opts->out;
        const std::filesystem::path runs = out / "runs";
        std::error_code ec;
        // Clears the data and traces of an earlier report so that new runs do not start from them.
        // Files directly in the output folder stay until they are overwritten.
        std::filesystem::remove_all(runs, ec);
        std::filesystem::create_directories(runs, ec);
        if (ec) {
            std::cerr << "tapforge: cannot make " << runs.string() << ": " << ec.message() << '\n';
            return 1;
        }

        // The running map points into this vector, so it must not grow once children are started.
        // Its order, by player and then seed, is also the order of the report, whatever order the
        // runs finish in.
        std::vector<Job> jobs;
        for (const std::string& p : players)
            for (int seed = 1; seed <= opts->seeds; ++seed) {
                const std::string name = p + "-" + std::to_string(seed);
                jobs.push_back({p, seed, runs / name, runs / (name + ".csv"), runs / (name + ".log")});
            }
        // hardware_concurrency may return 0 when the count is unknown. The limit of 8 applies to
        // the default only: 16 cores give 8, while --jobs 12 gives 12.
        const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        const int width = opts->jobs > 0 ? opts->jobs : std::min(cores, 8);
        const double seconds = opts->hours * 3600.0;

        // The fastest tappers' runs take longest: they start first, so they do not finish alone at the end.
        std::vector<std::size_t> order(jobs.size());
        // Indices are sorted instead of the jobs, which leaves the report's order alone.
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // The stable sort keeps a profile's seeds in rising order. Find is dereferenced unchecked
        // because each name came from the profile list or passed Find above.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return PlayerProfile::Find(jobs[a].player)->tapsPerSecond >
                   PlayerProfile::Find(jobs[b].player)->tapsPerSecond;
        });

        const auto began = std::chrono::steady_clock::now();
        std::map<pid_t, Job*> running;
        std::size_t next = 0;
        int failures = 0;
        std::string error;
        // Fills the free slots, then blocks until a child ends, and repeats until nothing is
        // waiting or running. With 15 jobs and a width of 8, eight start at once and each exit
        // makes room for one more.
        while (next < jobs.size() || !running.empty()) {
            while (next < jobs.size() && static_cast<int>(running.size()) < width) {
                Job& job = jobs[order[next++]];
                // next has already moved on, so a job that cannot start is counted as a failure
                // and not tried again, while the others still run.
                if (!Start(self, seconds, job, error)) {
                    std::cerr << "tapforge: " << error << '\n';
                    ++failures;
                    continue;
                }
                running[job.pid] = &job;
            }
            // Happens when the last starts all failed: there is no child left to wait for.
            if (running.empty()) break;
            int status = 0;
            // Waits for whichever child ends first, so a long run does not hold up the free slots.
            const pid_t done = waitpid(-1, &status, 0);
            if (done < 0) break;
            auto it = running.find(done);
            // A child that is not one of these jobs is reaped and ignored.
            if (it == running.end()) continue;
            // The exit status means something only after a normal exit, so that is tested first. A
            // run killed by a signal also counts as failed.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::cerr << "tapforge: the run " << it->second->player << " seed " << it->second->seed
                          << " failed; see " << it->second->log.string() << '\n';
                ++failures;
            }
            // Erased last, since the message above still reads the job through the iterator.
            running.erase(it);
        }
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        // One failed run stops the report, because medians over the remaining seeds would pass for
        // the full set. The logs stay in the runs folder.
        if (failures > 0) return 1;

        BalanceReport report;
        for (const Job& job : jobs) {
            auto run = BalanceReport::ReadTrace(job.trace, job.player, job.seed, error);
            if (!run) {
                std::cerr << "tapforge: " << error << '\n';
                return 1;
            }
            report.Add(std::move(*run));
        }
        char heading[256];
        std::snprintf(heading, sizeof heading,
                      "Balance report: %d seed%s x %.2f h of game time, %zu run%s (%d at a time) in %.1f s",
                      opts->seeds, opts->seeds == 1 ? "" : "s", opts->hours, jobs.size(),
                      jobs.size() == 1 ? "" : "s", width, took);
        const std::string summary = report.Summary(heading);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next step.
        std::ofstream(out / "balance.csv", std::ios::binary) << report.Table();
        std::ofstream(out / "summary.txt", std::ios::binary) << summary;
        char title[128];
        std::snprintf(title, sizeof title, "Tapforge balance: %d seed%s, %.2g h of game time", opts->seeds,
                      opts->seeds == 1 ? "" : "s", opts->hours);
        // The chart comes after the two text files, so they remain if drawing fails. The summary
        // is printed only once all three steps are through.
        if (!BalanceChart(report).SavePng((out / "balance.png").string(), title, 720, 1280, error)) {
            std::cerr << "tapforge: chart: " << error << '\n';
            return 1;
        }
        std::cout << summary << "written: " << (out / "balance.csv").string() << ", "
                  << (out / "balance.png").string() << ", " << (out / "summary.txt").string() << '\n';
        return 0;
    };
}
