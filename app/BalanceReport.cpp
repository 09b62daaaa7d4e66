/*
 * Reads trace files into runs and turns the runs into a CSV table and a text summary. ReadTrace
 * checks one file and returns a run, which the caller passes to Add; Table and Summary then walk
 * the stored runs in that order. Summary calls Figures afresh for each run, once for the table of
 * early-game figures and once for the hourly shares, as no result is stored. Figures needs at
 * least one point, in time order.
 */
#include "app/BalanceReport.hpp"

#include "core/BigAmount.hpp"
#include "core/MoneySystem.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Negative is the mark for a level never reached and prints as a dash. 3725 seconds prints as
// 1:02:05.
std::string Clock(int seconds) {
    if (seconds < 0) return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buf;
}

// Accepts plain digits only, without sign or spaces. Nine digits at most reach 999999999, which
// fits a 32-bit int, so the sum cannot overflow. out is left alone on failure.
bool ParseInt(const std::string& text, int& out) {
    if (text.empty() || text.size() > 9) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

// The middle value (the mean of the two middle ones for an even count); 0 for none.
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    // v is a copy, so sorting it leaves the caller's order as it was.
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2.0;
}

// Amounts stay text because they can outgrow the number types. This check makes sure later parsing
// meets digits only.
bool Digits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// All or nothing: one bad line rejects the whole file, and the error names that line.
std::optional<BalanceRun> BalanceReport::ReadTrace(const std::filesystem::path& file, std::string player,
                                                   int seed, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    BalanceRun run{std::move(player), seed, {}};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The header is skipped after counting, so reported numbers match the lines of the file.
        if (number == 1) continue; // the header
        std::vector<std::string> f;
        std::stringstream fields(line);
        // getline yields no piece after a final comma, so a line whose last amount is missing has
        // six fields and is refused below.
        for (std::string piece; std::getline(fields, piece, ',');)
            f.push_back(piece);
        TracePoint p;
        // The size is tested first because the other tests index up to f[6].
        if (f.size() != 7 || !ParseInt(f[0], p.seconds) || !ParseInt(f[1], p.level) ||
            !ParseInt(f[2], p.deaths) || !ParseInt(f[3], p.kills) || !Digits(f[4]) || !Digits(f[5]) ||
            !Digits(f[6])) {
            error = file.string() + " line " + std::to_string(number) + ": not a trace line";
            return std::nullopt;
        }
        p.gold = f[4];
        p.damage = f[5];
        p.helperDamage = f[6];
        run.points.push_back(std::move(p));
    }
    // A file with only a header is an error too. This keeps points.back() valid in Figures.
    if (run.points.empty()) {
        error = file.string() + ": no trace lines";
        return std::nullopt;
    }
    return run;
}

RunFigures BalanceReport::Figures(const BalanceRun& run) {
    RunFigures f;
    int level = 0, lastLevelAt = 0;
    for (const TracePoint& p : run.points) {
        // The first line at or above the level counts, so a jump from 9 to 12 between two lines
        // still sets it.
        if (p.level >= 10 && f.secondsToLevel10 < 0) f.secondsToLevel10 = p.seconds;
        if (p.level >= 30 && f.secondsToLevel30 < 0) f.secondsToLevel30 = p.seconds;
        // Must follow the level 10 test: deaths is a running total, and the line that first shows
        // level 10 is left out. With 1 death on the last line before it and 2 on that line, the
        // figure is 1. If level 10 never comes, it ends as the run's total.
        if (f.secondsToLevel10 < 0) f.deathsBeforeLevel10 = p.deaths;
        if (p.seconds <= kFirstHour) {
            // From the trace line that first showed one level to the one that first shows the next
            // (at most one trace step longer than the real wait), or to the end of the hour.
            f.longestWaitSeconds = std::max(f.longestWaitSeconds, p.seconds - lastLevelAt);
            // Moved only after the wait is measured, so the line showing a new level still counts
            // the time up to it: new levels at 120 and 300 seconds give a wait of 180, which just
            // meets the target.
            if (p.level > level) lastLevelAt = p.seconds;
        }
        level = p.level;
    }
    // An hour's damage is the difference of the running totals at the last trace lines of it and of
    // the hour before.
    const TracePoint* from = nullptr;
    // i carries on from hour to hour while end moves by 3600. A point at exactly 3600 seconds
    // belongs to the first hour.
    for (std::size_t i = 0, end = kFirstHour; i < run.points.size(); end += kFirstHour) {
        const TracePoint* to = nullptr;
        while (i < run.points.size() && run.points[i].seconds <= static_cast<int>(end))
            to = &run.points[i++];
        if (!to) continue;
        const auto diff = [&](const std::string TracePoint::*column) {
            // The first hour has no earlier totals, so zero is subtracted. If damage goes from
            // 1000 to 5000 and the helpers' part from 100 to 2100, the second hour's share is 2000
            // of 4000, or 50 %.
            return BigAmount::Parse(to->*column) - (from ? BigAmount::Parse(from->*column) : BigAmount());
        };
        f.helperShareByHour.push_back(
            100.0 * BigAmount::Fraction(diff(&TracePoint::helperDamage), diff(&TracePoint::damage)));
        from = to;
    }
    const TracePoint& last = run.points.back();
    f.level = last.level;
    f.deaths = last.deaths;
    f.gold = last.gold;
    // A run shorter than the hour can show the first targets but not the rest.
    f.meetsCasualTargets = f.secondsToLevel10 >= 0 && f.secondsToLevel10 <= kLevel10By &&
                           f.secondsToLevel30 >= 0 && f.secondsToLevel30 <= kLevel30By &&
                           f.deathsBeforeLevel10 <= kDeathsBeforeLevel10 &&
                           f.longestWaitSeconds <= kLongestWait;
    return f;
}

std::vector<std::string> BalanceReport::Players() const {
    std::vector<std::string> players;
    for (const BalanceRun& r : runs_)
        if (std::find(players.begin(), players.end(), r.player) == players.end()) players.push_back(r.player);
    return players;
}

// Amounts are copied as the text that was read, so long ones lose no digits.
std::string BalanceReport::Table() const {
    std::string out = "player,seed,seconds,level,deaths,kills,gold,damage,helper_damage\n";
    for (const BalanceRun& r : runs_)
        for (const TracePoint& p : r.points)
            out += r.player + ',' + std::to_string(r.seed) + ',' + std::to_string(p.seconds) + ',' +
                   std::to_string(p.level) + ',' + std::to_string(p.deaths) + ',' + std::to_string(p.kills) +
                   ',' + p.gold + ',' + p.damage + ',' + p.helperDamage + '\n';
    return out;
}

std::string BalanceReport::Summary(const std::string& heading) const {
    std::string out = heading + "\n\n";
    char line[256];
    // The column widths must match those of the row format below, or the headings drift off their
    // figures.
    std::snprintf(line, sizeof line, "%-7s %5s %9s %9s %10s %12s %6s %7s %10s\n", "player", "seed",
                  "level 10", "level 30", "deaths<10", "longest wait", "level", "deaths", "gold");
    out += line;
    int casualRuns = 0, casualMet = 0;
    for (const BalanceRun& r : runs_) {
        const RunFigures f = Figures(r);
        // The temporary strings behind c_str() live until the call has finished, so the pointers
        // hold.
        std::snprintf(line, sizeof line, "%-7s %5d %9s %9s %10d %12s %6d %7d %10s\n", r.player.c_str(),
                      r.seed, Clock(f.secondsToLevel10).c_str(), Clock(f.secondsToLevel30).c_str(),
                      f.deathsBeforeLevel10, Clock(f.longestWaitSeconds).c_str(), f.level, f.deaths,
                      MoneySystem::ValueToUI(f.gold).c_str());
        out += line;
        if (r.player == "casual") {
            ++casualRuns;
            if (f.meetsCasualTargets) ++casualMet;
        }
    }
    // Left out when no casual run was played, for instance with another --player, instead of
    // reporting 0 of 0.
    if (casualRuns > 0) {
        std::snprintf(
            line, sizeof line,
            "\ncasual targets (level 10 by %s, level 30 by %s, at most %d death before level 10, no "
            "wait over %s for a level in the first hour): met for %d of %d seeds\n",
            Clock(kLevel10By).c_str(), Clock(kLevel30By).c_str(), kDeathsBeforeLevel10,
            Clock(kLongestWait).c_str(), casualMet, casualRuns);
        out += line;
    }
    // The helpers' share, hour by hour: the median of the seeds that played that hour.
    out += "\nhelpers' share of the damage, hour by hour (median of the seeds):\n";
    for (const std::string& player : Players()) {
        std::vector<std::vector<double>> byHour;
        for (const BalanceRun& r : runs_) {
            if (r.player != player) continue;
            const RunFigures f = Figures(r);
            for (std::size_t h = 0; h < f.helperShareByHour.size(); ++h) {
                // h rises by one from 0, so a single new entry is always enough. Shorter runs
                // simply add nothing to the later hours.
                if (byHour.size() <= h) byHour.emplace_back();
                byHour[h].push_back(f.helperShareByHour[h]);
            }
        }
        out += player + ":";
        for (std::size_t h = 0; h < byHour.size(); ++h) {
            // Hours are shown from 1. Shares of 12.5, 14 and 20 for the first print as hour 1 14.0
            // %.
            std::snprintf(line, sizeof line, " hour %zu %.1f %%", h + 1, Median(byHour[h]));
            out += line;
        }
        out += "\n";
    }
    return out;
}
