#pragma once
// The figures of a balance report: the autoplay traces of several runs (one player profile and seed
// each), read back and turned into a table, the early-game figures of each run and a short summary.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// One line of an autoplay trace.
struct TracePoint {
    int seconds = 0;
    int level = 0;
    int deaths = 0;
    int kills = 0;
    std::string gold; // decimal, any length
    // All damage enemies took so far and the helpers' part of it, decimal.
    std::string damage = "0";
    std::string helperDamage = "0";
};

struct BalanceRun {
    std::string player;
    int seed = 0;
    std::vector<TracePoint> points; // in time order
};

// What the early game of one run looked like; -1 where a level was never reached.
struct RunFigures {
    int secondsToLevel10 = -1;
    int secondsToLevel30 = -1;
    int deathsBeforeLevel10 = 0;
    int longestWaitSeconds = 0; // longest time without a level in the first hour
    int level = 0;              // at the end
    int deaths = 0;
    std::string gold;
    bool meetsCasualTargets = false;
    // The helpers' share of the damage done in each hour of the run (the last one may be short), in %.
    std::vector<double> helperShareByHour;
};

class BalanceReport {
  public:
    // What a casual player should see in the first hour.
    static constexpr int kLevel10By = 10 * 60;
    static constexpr int kLevel30By = 60 * 60;
    static constexpr int kDeathsBeforeLevel10 = 1;
    static constexpr int kLongestWait = 3 * 60;
    static constexpr int kFirstHour = 60 * 60;

    // Reads a trace written by `--autoplay --trace`; nullopt with `error` set when it is unreadable.
    static std::optional<BalanceRun> ReadTrace(const std::filesystem::path& file, std::string player,
                                               int seed, std::string& error);
    static RunFigures Figures(const BalanceRun& run);

    void Add(BalanceRun run) { runs_.push_back(std::move(run)); }
    const std::vector<BalanceRun>& runs() const noexcept { return runs_; }
    // Player names in the order their runs were added.
    std::vector<std::string> Players() const;

    // Every trace line of every run: player,seed,seconds,level,deaths,kills,gold,damage,helper_damage.
    std::string Table() const;
    // A few lines: each run's early-game figures, whether the casual targets hold for every seed, and
    // each profile's helpers' share of the damage hour by hour (the median of its seeds).
    std::string Summary(const std::string& heading) const;

  private:
    std::vector<BalanceRun> runs_;
};
