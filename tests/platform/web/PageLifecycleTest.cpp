/*
 * Feeds browser page events and play time to the page lifecycle object and compares the
 * notifications it sends, in order, with what the game should get. Recorder hooks the four
 * callbacks and turns each call into a word in one list; a Case pairs a series of steps with the
 * expected list. The object remembers whether the page is hidden, unfocused or left, so each case
 * starts with a new Recorder. The last test drives the periodic write by frame times instead.
 */
#include "platform/web/PageLifecycle.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The notifications in the order the game gets them: "pause", "resume", "focus", "blur", "quit", "sync".
struct Recorder {
    eng::PageLifecycle page;
    std::vector<std::string> got;

    // The callbacks capture this, so a Recorder must stay where it was built: a copy or a move
    // would leave them pointing at the old one.
    Recorder() {
        page.onPause = [this](bool p) { got.push_back(p ? "pause" : "resume"); };
        page.onFocus = [this](bool f) { got.push_back(f ? "focus" : "blur"); };
        page.onQuit = [this] { got.push_back("quit"); };
        page.onSync = [this] { got.push_back("sync"); };
    }
};

using Step = std::function<void(eng::PageLifecycle&)>;
// The argument of Visibility means hidden, so true hides the page and false shows it.
const Step kHide = [](eng::PageLifecycle& p) { p.Visibility(true); };
const Step kShow = [](eng::PageLifecycle& p) { p.Visibility(false); };
const Step kBlur = [](eng::PageLifecycle& p) { p.Focus(false); };
const Step kFocus = [](eng::PageLifecycle& p) { p.Focus(true); };
const Step kLeave = [](eng::PageLifecycle& p) { p.PageHide(); };
const Step kBack = [](eng::PageLifecycle& p) { p.PageShow(); };

struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> expected;
};

TEST(PageLifecycle, PageEventsBecomeOnePauseSaveThenAWriteToStorage) {
    const std::vector<Case> cases = {
        {"hiding pauses (the save) and then writes the folder out", {kHide}, {"pause", "sync"}},
        {"showing again resumes", {kHide, kShow}, {"pause", "sync", "resume"}},
        {"a repeated event brings nothing twice", {kHide, kHide, kShow, kShow}, {"pause", "sync", "resume"}},
        {"a visible page that is shown again was never paused", {kShow}, {}},
        {"focus follows blur and focus, once each", {kBlur, kBlur, kFocus, kFocus}, {"blur", "focus"}},
        {"a page left while visible pauses before it quits", {kLeave}, {"pause", "quit", "sync"}},
        {"a page left after hiding quits without a second pause",
         {kHide, kLeave},
         {"pause", "sync", "quit", "sync"}},
        {"after leaving, late events are ignored",
         {kLeave, kShow, kFocus, kBlur, kLeave},
         {"pause", "quit", "sync"}},
        {"back from the back-forward cache it plays on",
         {kLeave, kBack, kHide},
         {"pause", "quit", "sync", "resume", "pause", "sync"}},
    };
    for (const Case& c : cases) {
        Recorder r;
        for (const Step& step : c.steps)
            step(r.page);
        EXPECT_EQ(r.got, c.expected) << c.what;
    }
}

TEST(PageLifecycle, TheFolderIsWrittenEveryFewSecondsOfPlayAndNotWhilePaused) {
    Recorder r;
    for (int i = 0; i < 60 * 12; ++i) // 12 s at 60 frames a second
        r.page.Frame(1.0 / 60.0);
    // Two writes in 12 seconds; the checks below narrow the period to more than 4 and at most
    // about 5 seconds.
    EXPECT_EQ(r.got, (std::vector<std::string>{"sync", "sync"}));

    // A pause writes at once, and the clock of the next periodic write starts again from there.
    r.got.clear();
    r.page.Visibility(true);
    r.page.Frame(30.0); // a hidden tab gets no frames, but a late one must not write again
    r.page.Visibility(false);
    r.page.Frame(4.0);
    // Had the pause not restarted the clock, the time left over from the first 12 seconds plus
    // these 4 would have brought another "sync" here.
    EXPECT_EQ(r.got, (std::vector<std::string>{"pause", "sync", "resume"}));
    r.page.Frame(1.0);
    EXPECT_EQ(r.got.back(), "sync");
}

} // namespace
