/*
 * Turns the runs of a report into three stacked panels sharing one time axis. Draw finds the
 * longest run's length, then for each panel calls Medians with a function that picks one value
 * from a trace point, and hands the resulting series to Panel, which adds filled rectangles and
 * text to the DrawList. SavePng runs Draw on a fresh list and renders that off screen. Nothing is
 * kept between calls, and the report is held by reference, so it must outlive the chart.
 */
#include "app/BalanceChart.hpp"

#include "platform/sdl/SdlOffscreen.hpp"
#include "platform/ui/UiGeometry.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace {

using eng::Color;
using eng::UiRect;

constexpr Color kBackground{0.09f, 0.10f, 0.15f, 1};
constexpr Color kPlot{0.13f, 0.14f, 0.20f, 1};
constexpr Color kGrid{0.25f, 0.27f, 0.35f, 1};
constexpr Color kInk{0.92f, 0.92f, 0.95f, 1};
constexpr Color kDim{0.65f, 0.67f, 0.75f, 1};

// The legend and the panels both take their colours from here, which keeps swatch and line
// matched. Names not listed share the last colour.
Color PlayerColour(const std::string& player) {
    if (player == "casual") return {0.35f, 0.85f, 0.45f, 1};
    if (player == "keen") return {1.0f, 0.70f, 0.25f, 1};
    if (player == "limit") return {0.95f, 0.35f, 0.40f, 1};
    return {0.55f, 0.70f, 1.0f, 1};
}

// log10 of a decimal amount, from its length and leading digits: gold outgrows every float.
double Log10(const std::string& decimal) {
    // Zero has no logarithm and stod throws on empty text, so both plot at 0, the same height as
    // an amount of 1.
    if (decimal.empty() || decimal == "0") return 0.0;
    // Fifteen digits fit a double exactly, and each digit cut off adds one to the result: a
    // 20-digit amount starting with 123456789012345 gives about 14.09 + 5 = 19.09.
    const std::string lead = decimal.substr(0, std::min<std::size_t>(decimal.size(), 15));
    return std::log10(std::stod(lead)) + static_cast<double>(decimal.size() - lead.size());
}

struct Series {
    std::string player;
    std::vector<std::pair<double, double>> points; // (seconds, value)
};

// The median over a player's seeds at every trace time that all of them reached.
std::vector<Series> Medians(const BalanceReport& report,
                            const std::function<double(const TracePoint&)>& value) {
    std::vector<Series> out;
    for (const std::string& player : report.Players()) {
        // The map is ordered by seconds, so the points come out in rising time whatever order the
        // runs are in.
        std::map<int, std::vector<double>> at;
        int runs = 0;
        for (const BalanceRun& r : report.runs()) {
            if (r.player != player) continue;
            ++runs;
            for (const TracePoint& p : r.points)
                at[p.seconds].push_back(value(p));
        }
        Series s{player, {{0.0, 0.0}}};
        for (auto& [seconds, values] : at) {
            // A time that some seed did not reach is dropped, since the median would jump when a
            // run falls out of it. The line therefore ends with the shortest run.
            if (static_cast<int>(values.size()) < runs) continue;
            std::sort(values.begin(), values.end());
            const std::size_t n = values.size();
            const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
            s.points.emplace_back(seconds, median);
        }
        out.push_back(std::move(s));
    }
    return out;
}

// A round step for about `count` ticks over 0..top.
double TickStep(double top, int count) {
    // The lower bound keeps log10 below away from zero.
    const double raw = std::max(top / count, 1e-9);
    // The largest power of ten not above raw. For top 37 and 5 ticks raw is 7.4 and p is 1; 1, 2
    // and 5 are too small, so the step is 10.
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * p) return m * p;
    // Reached only if rounding in log10 or pow leaves raw a hair above 10 * p.
    return 10 * p;
}

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Rounds to the nearest minute: 5400 seconds is 90 minutes and reads 1:30.
std::string TimeLabel(double seconds) {
    const int minutes = static_cast<int>(std::lround(seconds / 60.0));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", minutes / 60, minutes % 60);
    return buf;
}

// One panel: a framed plot with its grid, tick labels, axis captions and one line per series.
// Counts (`whole`) get whole-number ticks.
void Panel(eng::DrawList& list, const UiRect& area, const std::string& caption, const std::string& yCaption,
           const std::vector<Series>& series, double maxSeconds, bool whole) {
    // The starting value keeps top above zero, because Y divides by it even when every value is 0.
    double top = whole ? 5.0 : 1.0;
    for (const Series& s : series)
        for (const auto& [t, v] : s.points)
            top = std::max(top, v);
    const double yStep = whole ? std::max(1.0, TickStep(top, 5)) : TickStep(top, 5);
    // Rounds the axis up to a whole number of steps, so the last grid line is the plot's upper
    // edge: 37 with a step of 10 becomes 40.
    top = std::ceil(top / yStep) * yStep;
    // Lines every 5 minutes up to half an hour, every 15 up to an hour and a half, then every 30.
    const double xStep = maxSeconds > 5400 ? 1800 : maxSeconds > 1800 ? 900 : 300;

    list.Text(caption, {area.x, area.y - 56, area.w, 50}, 36, kInk, eng::TextAnchor::MiddleLeft).bold = true;
    list.FillRect(area, kPlot);
    auto X = [&](double t) { return area.x + static_cast<float>(t / maxSeconds) * area.w; };
    // Canvas y grows downwards, so larger values are subtracted from the bottom edge.
    auto Y = [&](double v) { return area.y + area.h - static_cast<float>(v / top) * area.h; };
    // The small slack keeps the top line when repeated adding of yStep drifts slightly over it.
    for (double v = 0; v <= top + 1e-9; v += yStep) {
        list.FillRect({area.x, Y(v) - 1, area.w, 2}, kGrid);
        list.Text(Number(v), {area.x - 130, Y(v) - 18, 118, 36}, 26, kDim, eng::TextAnchor::MiddleRight);
    }
    for (double t = 0; t <= maxSeconds + 1e-9; t += xStep) {
        list.FillRect({X(t) - 1, area.y, 2, area.h}, kGrid);
        list.Text(TimeLabel(t), {X(t) - 70, area.y + area.h + 6, 140, 34}, 26, kDim,
                  eng::TextAnchor::MiddleCenter);
    }
    list.Text(yCaption, {area.x - 140, area.y - 56, area.w + 140, 50}, 26, kDim,
              eng::TextAnchor::MiddleRight);
    list.Text("game time (h:mm)", {area.x, area.y + area.h + 40, area.w, 34}, 26, kDim,
              eng::TextAnchor::MiddleRight);

    constexpr float kThick = 5.0f;
    // The clip is one line thickness wider than the plot, so a line running along zero or the top
    // edge is not cut in half. It needs the matching PopClip.
    list.PushClip({area.x - kThick, area.y - kThick, area.w + 2 * kThick, area.h + 2 * kThick});
    for (const Series& s : series) {
        const Color c = PlayerColour(s.player);
        // Starts at the second point, so a series holding only its origin draws nothing.
        for (std::size_t i = 1; i < s.points.size(); ++i) {
            // A step line: the value holds until the next trace time, then moves.
            const float x0 = X(s.points[i - 1].first), x1 = X(s.points[i].first);
            const float y0 = Y(s.points[i - 1].second), y1 = Y(s.points[i].second);
            // Runs half a thickness past x1 to fill the corner with the upright bar.
            list.FillRect({x0, y0 - kThick / 2, x1 - x0 + kThick / 2, kThick}, c);
            list.FillRect(
                {x1 - kThick / 2, std::min(y0, y1) - kThick / 2, kThick, std::abs(y1 - y0) + kThick}, c);
        }
    }
    list.PopClip();
}

} // namespace

void BalanceChart::Draw(eng::DrawList& list, const std::string& title) const {
    const float w = eng::kCanvasWidth, h = eng::kCanvasHeight;
    list.FillRect({0, 0, w, h}, kBackground);
    list.Text(title, {40, 24, w - 80, 60}, 40, kInk, eng::TextAnchor::MiddleCenter).bold = true;

    // The legend: one swatch per player profile.
    const std::vector<std::string> players = report_.Players();
    // Counting at least one player avoids dividing by zero for an empty report.
    const float slot = (w - 80) / static_cast<float>(std::max<std::size_t>(players.size(), 1));
    for (std::size_t i = 0; i < players.size(); ++i) {
        const float x = 40 + slot * static_cast<float>(i);
        list.FillRect({x + 20, 110, 60, 10}, PlayerColour(players[i]));
        list.Text(players[i], {x + 92, 92, slot - 100, 46}, 32, kInk, eng::TextAnchor::MiddleLeft);
    }
    list.Text("median of the seeds", {40, 140, w - 80, 36}, 24, kDim, eng::TextAnchor::MiddleCenter);

    // Starting at a minute keeps the X scale in Panel from dividing by zero.
    double maxSeconds = 60;
    for (const BalanceRun& r : report_.runs())
        if (!r.points.empty())
            maxSeconds = std::max(maxSeconds, static_cast<double>(r.points.back().seconds));

    const float left = 170, width = w - left - 50, height = 420;
    // Panels start 570 apart and are 420 high. Of the 150 between them, time labels and axis
    // caption take 74 and the next panel's captions 56.
    const std::array<float, 3> tops{260, 830, 1400};
    Panel(list, {left, tops[0], width, height}, "Level", "level",
          Medians(report_, [](const TracePoint& p) { return p.level; }), maxSeconds, true);
    Panel(list, {left, tops[1], width, height}, "Deaths", "deaths so far",
          Medians(report_, [](const TracePoint& p) { return p.deaths; }), maxSeconds, true);
    Panel(list, {left, tops[2], width, height}, "Gold", "digits (log10 of gold)",
          Medians(report_, [](const TracePoint& p) { return Log10(p.gold); }), maxSeconds, false);
}

bool BalanceChart::SavePng(const std::string& path, const std::string& title, int width, int height,
                           std::string& error) const {
    eng::SdlOffscreen screen(width, height);
    if (!screen.ok()) {
        error = screen.error();
        return false;
    }
    eng::DrawList list;
    Draw(list, title);
    screen.Render(list);
    if (!screen.SavePng(path)) {
        error = screen.error();
        return false;
    }
    return true;
}
