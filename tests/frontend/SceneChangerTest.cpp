/*
 * Checks the fades between two small scenes, the button that leads home, and the component that
 * hides a list of objects. A scene starts under a black panel that clears in one second of game
 * time; leaving saves, darkens the panel at twice that speed and then loads the target scene.
 * Loading runs Build again, which points the fixture's members at the new scene's objects, so
 * after a change of scene the tests read the new panel and fader. Times are compared with a
 * tolerance because fades advance in whole frames.
 */
#include "frontend/SceneChanger.hpp"
#include "frontend/HideAll.hpp"
#include "frontend/MenuButton.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TestInput.hpp"

#include "FrontendFixture.hpp"
#include "combat/CombatKeys.hpp"

#include <gtest/gtest.h>

namespace {

// Scenes 0 and 1, each a button under a full-screen fade panel with its fader.
class Fades : public ::testing::Test, public FrontendFixture {
  protected:
    Fades() {
        Launch();
        // The builders are registered before the first load, since loading a scene runs its
        // builder to fill it.
        for (int index : {0, 1})
            world->scenes().RegisterScene(index, [this, index](eng::Engine&) { Build(index); });
        world->scenes().LoadSceneNow(0);
    }

    // Runs on each load of either scene and replaces button, panel, changer and home, so a pointer
    // copied from one of them before a load refers to the old scene.
    void Build(int index) {
        built[index]++;
        auto* canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        button = eng::GameObject::Create("Button", canvas);
        button->AddComponent<eng::RectTransform>()->Place({0.5f, 0.5f}, {400, 200});
        button->AddComponent<eng::Image>();
        button->AddComponent<eng::Button>()->onClick.AddListener([this] { ++clicks; });
        // Created after the button on the same canvas, so the panel lies over it and takes the
        // taps for as long as it blocks raycasts.
        auto* fade = eng::GameObject::Create("Fade", canvas);
        fade->AddComponent<eng::RectTransform>()->Stretch();
        fade->AddComponent<eng::Image>()->color = eng::Color::Black();
        panel = fade->AddComponent<eng::CanvasGroup>();
        changer = eng::GameObject::Create("Fader")->AddComponent<SceneChanger>();
        changer->cv = panel.get();
        home = changer->gameObject()->AddComponent<MenuButton>();
        home->sc = changer.get();
    }

    int Scene() const { return world->scenes().ActiveSceneIndex(); }
    // Runs until the fade-in is over; returns the game seconds it took.
    double FinishFadeIn() {
        world->Frame(); // the fader starts with its scene's first frame
        double t = eng::HeadlessEngine::kFrame;
        // The limit of 5 seconds ends the loop if a fade gets stuck, for example with time
        // stopped, so the test fails instead of hanging.
        while (changer->fadingIn() && t < 5) {
            world->Frame();
            t += eng::HeadlessEngine::kFrame;
        }
        return t;
    }

    int built[2] = {0, 0};
    int clicks = 0;
    eng::GameObject* button = nullptr;
    eng::Ref<eng::CanvasGroup> panel;
    eng::Ref<SceneChanger> changer;
    eng::Ref<MenuButton> home;
};

TEST_F(Fades, FadeInCoversTheSceneForOneSecondAndSwallowsTaps) {
    world->Frame();
    EXPECT_GT(panel->alpha, 0.9f);
    eng::TestInput::Tap(button);
    EXPECT_EQ(clicks, 0) << "a tap through the fade reached the scene";

    world->RunFor(0.5);
    EXPECT_NEAR(panel->alpha, 0.5f, 0.05f);
    // One second in total: half of it has passed at alpha 0.5, so about 0.5 seconds must remain.
    const double rest = FinishFadeIn();
    EXPECT_NEAR(rest, 0.5, 0.05);
    EXPECT_EQ(panel->alpha, 0.0f);
    // Being transparent is not enough: the panel must also stop blocking raycasts before the tap
    // below can reach the button.
    EXPECT_FALSE(panel->blocksRaycasts);
    eng::TestInput::Tap(button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Fades, FadesWaitWhileTheGameIsStopped) {
    eng::Time::SetTimeScale(0.0f);
    world->RunFor(3.0);
    EXPECT_TRUE(changer->fadingIn());
    EXPECT_GT(panel->alpha, 0.95f);
    eng::Time::SetTimeScale(1.0f);
    FinishFadeIn();

    changer->FadeTo(1);
    eng::Time::SetTimeScale(0.0f);
    world->RunFor(3.0);
    EXPECT_EQ(Scene(), 0);
    eng::Time::SetTimeScale(1.0f);
    // The stopped 3 seconds count for nothing, so the whole half-second fade-out is still to come;
    // 0.6 covers it with a few frames to spare.
    world->RunFor(0.6);
    EXPECT_EQ(Scene(), 1);
}

TEST_F(Fades, FadeToSavesOnceThenLoadsAfterHalfASecond) {
    FinishFadeIn();
    store().SetInt(SaveKey{"Probe"}, 7);
    // Taken after SetInt, so the count below covers just what the two FadeTo calls flush.
    const int flushes = prefs.FlushCount();
    changer->FadeTo(1);
    changer->FadeTo(0); // a second request while leaving changes nothing
    // Checked before any frame runs: the save happens in the request itself, not when the scene
    // loads.
    EXPECT_EQ(prefs.FlushCount(), flushes + 1);
    EXPECT_TRUE(prefs.Flushed().count(InventorySaver::kRecordKey));
    EXPECT_TRUE(panel->blocksRaycasts);

    world->RunFor(0.4);
    EXPECT_EQ(Scene(), 0);
    // The way from clear to black takes 0.5 seconds, so after 0.4 the alpha is 0.4 / 0.5 = 0.8.
    EXPECT_NEAR(panel->alpha, 0.8f, 0.06f);
    // Brings the total to 0.55 seconds, just past the end of the fade.
    world->RunFor(0.15);
    EXPECT_EQ(Scene(), 1);
    EXPECT_EQ(built[1], 1);

    // The new scene starts covered and fades in.
    world->Frame();
    EXPECT_GT(panel->alpha, 0.9f);
}

TEST_F(Fades, LeavingDuringTheFadeInDarkensFromWhereItWas) {
    world->Frame();
    world->RunFor(0.5); // half faded in
    const float from = panel->alpha;
    ASSERT_NEAR(from, 0.5f, 0.05f);
    const double start = eng::Time::time();
    changer->FadeTo(1);
    EXPECT_FALSE(changer->fadingIn());
    // No jump to clear and no further fading in: the panel only darkens from here.
    float last = from;
    while (Scene() == 0) {
        world->Frame();
        // Once the scene has changed, panel refers to the new scene's cover and says nothing about
        // this fade.
        if (Scene() != 0) break;
        EXPECT_GE(panel->alpha, last - 1e-6f);
        last = panel->alpha;
    }
    // Half of the darkening is left and a full one takes 0.5 seconds, so 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(eng::Time::time() - start, 0.25, 0.06) << "the rest of the way takes a quarter second";
}

TEST_F(Fades, HomeButtonFollowsTheTutorialStep) {
    struct Case {
        int guide; // -1: not stored
        int scene;
    };
    // The border lies between steps 4 and 5: up to 4, or with no step stored, home is scene 0;
    // from 5 on it is scene 1.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{19, 1}}) {
        SCOPED_TRACE(c.guide);
        // Removes the step left by the previous case, so that -1 really tests a missing key.
        store().DeleteKey(CombatKeys::Guide);
        if (c.guide >= 0) store().SetInt(CombatKeys::Guide, c.guide);
        world->scenes().LoadSceneNow(1 - c.scene); // start from the other scene
        // With the fade-in over, the fade-out starts from clear and takes its full half second,
        // which fits in the 0.6 below.
        FinishFadeIn();
        const int flushes = prefs.FlushCount();
        home->GoHome();
        EXPECT_EQ(prefs.FlushCount(), flushes + 1);
        world->RunFor(0.6);
        EXPECT_EQ(Scene(), c.scene);
    }
}

TEST(HideAllTest, HidesOnStartOnlyWhenAskedAndSkipsDestroyedObjects) {
    eng::HeadlessEngine world;
    auto* a = eng::GameObject::Create("A");
    auto* b = eng::GameObject::Create("B");
    auto* kept = eng::GameObject::Create("Kept")->AddComponent<HideAll>();
    kept->close = {a, b};
    auto* hider = eng::GameObject::Create("Hider")->AddComponent<HideAll>();
    hider->close = {a};
    world.Frame();
    // Both components list this object, but neither asked to hide on start.
    EXPECT_TRUE(a->activeSelf());

    hider->hideOnStart = true;
    auto* c = eng::GameObject::Create("C");
    auto* late = eng::GameObject::Create("Late")->AddComponent<HideAll>();
    // Set before this component's first frame, so its start sees the flag and hides c.
    late->hideOnStart = true;
    late->close = {c};
    world.Frame();
    EXPECT_FALSE(c->activeSelf());

    // The destroyed object stays in the list of kept, so Hide and Show have to pass over it and
    // still reach a.
    eng::GameObject::Destroy(b);
    world.Frame();
    kept->Hide();
    EXPECT_FALSE(a->activeSelf());
    kept->Show();
    EXPECT_TRUE(a->activeSelf());
}

} // namespace
