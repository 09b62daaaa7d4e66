/*
 * Runs whole headless sessions from a set of options and checks how they end: by reaching the
 * requested game time, by a stop condition, or by refusing bad options. The setup function passed
 * to Run registers the scenes, and the runner then builds the chosen one and steps frames until it
 * is done.
 */
#include "platform/headless/HeadlessRunner.hpp"
#include "tests/platform/services/TempDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace eng;

namespace {
// Reports through pointers to the test's own integers, so the counts can still be read after the
// run. The scene builder must set both pointers before the first update.
struct Counter : Component {
    int* updates = nullptr;
    int* quits = nullptr;
    void Update() override { ++*updates; }
    void OnApplicationQuit() override { ++*quits; }
};
} // namespace

TEST(HeadlessRunnerTest, RunsTheStartSceneForTheGivenGameTimeThenQuits) {
    const TempDir tmp("tapforge-runner-test");
    const auto dir = tmp.path() / "data";
    int updates = 0, quits = 0, otherScene = 0;
    AppOptions options;
    options.dataDir = dir.string();
    options.seconds = 2.0;
    options.startScene = 1;
    HeadlessRunner runner(options);
    HeadlessRunResult r = runner.Run([&](SceneManager& scenes) {
        scenes.RegisterScene(0, [&](Engine&) { ++otherScene; });
        scenes.RegisterScene(1, [&](Engine&) {
            auto* c = GameObject::Create("counter")->AddComponent<Counter>();
            c->updates = &updates;
            c->quits = &quits;
        });
    });
    // Two game seconds in 120 frames means each frame advances 1/60 s.
    EXPECT_EQ(r.frames, 120);
    EXPECT_EQ(updates, 120);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(otherScene, 0);
    EXPECT_NEAR(r.gameSeconds, 2.0, 1e-9);
    // The test itself only composes this path, so the directory must come from the run.
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_NE(r.Summary().find("120 frames"), std::string::npos);
}

TEST(HeadlessRunnerTest, HooksCanStopEarlyAndBadOptionsAreRefused) {
    const TempDir tmp("tapforge-runner-test");
    AppOptions options;
    options.dataDir = (tmp.path() / "data").string();
    HeadlessRunner runner(options);
    int frames = 0;
    runner.onFrame = [&](HeadlessEngine&) { ++frames; };
    // The condition is met once frame 5 is counted, and onFrame has also run five times by then,
    // so the last frame is not cut off from its hook.
    runner.stopWhen = [](HeadlessEngine& w) { return w.engine().time().frameCount >= 5; };
    EXPECT_EQ(runner.Run({}).frames, 5);
    EXPECT_EQ(frames, 5);

    options.seconds = -1.0;
    EXPECT_THROW(HeadlessRunner(options).Run({}), std::invalid_argument);
}
