// Day and night on the headless engine's manual clock: the phase lengths in game time, the frozen fade,
// and the listeners of a scene restyled at each switch and forgotten when the scene goes.

#include "world/DayTimer.hpp"

#include "combat/CombatKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/Time.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "world/DayNightSystem.hpp"
#include "world/MapChanger.hpp"
#include "world/MapDay.hpp"

#include <gtest/gtest.h>

namespace {

constexpr eng::Color kDaySky{0.9f, 0.7f, 0.5f, 1.0f}, kNightSky{0.1f, 0.1f, 0.2f, 1.0f};
constexpr SkyPicture kDay0{{1, 0, 0, 1}, {0, 1, 0, 1}}, kNight0{{0, 0, 1, 1}, {0, 0, 0, 1}};
constexpr SkyPicture kDay1{{1, 1, 0, 1}, {1, 1, 1, 1}}, kNight1{{0, 1, 1, 1}, {0.2f, 0.2f, 0.2f, 1}};

class DayTimerTest : public ::testing::Test {
  protected:
    explicit DayTimerTest(int storedDay = 0) { Boot(storedDay); }
    void Boot(int storedDay) {
        eng::GameObject::Create("Store")->AddComponent<InventorySaver>();
        InventorySaver::inv->SetInt(CombatKeys::Day, storedDay);
        eng::GameObject::Create("Clock")->AddComponent<DayTimer>();
        he.Frame();
    }
    InventorySaver& inv() { return *InventorySaver::inv; }
    bool Night() { return inv().GetInt(CombatKeys::Day, 0) != 0; }

    // A battle-like scene: the fader, the light system, the map background and two pictures.
    struct Scene {
        eng::CanvasGroup* fader = nullptr;
        DayNightSystem* light = nullptr;
        MapChanger* map = nullptr;
        MapDay* sun = nullptr;
        MapDay* tree = nullptr;
        eng::Image* sky = nullptr;
        eng::Image* lamp = nullptr;
        eng::GameObject* stars = nullptr;
        eng::GameObject* bands = nullptr;
    };
    Scene Build(int mapId = 1) {
        inv().SetInt(CombatKeys::Map, mapId);
        Scene s;
        eng::GameObject* fade = eng::GameObject::Create("DayNightFade");
        fade->tag = "DNF";
        s.fader = fade->AddComponent<eng::CanvasGroup>();
        s.fader->alpha = 0.0f;
        s.fader->blocksRaycasts = false;
        s.sky = eng::GameObject::Create("Sky")->AddComponent<eng::Image>();
        s.lamp = eng::GameObject::Create("Light")->AddComponent<eng::Image>();
        s.stars = eng::GameObject::Create("Stars");
        s.light = eng::GameObject::Create("Camera")->AddComponentWith<DayNightSystem>([&](DayNightSystem& d) {
            d.daySkyC = kDaySky;
            d.nightSkyC = kNightSky;
            d.dayLightC = {1, 1, 1, 1};
            d.nightLightC = {0.4f, 0.4f, 0.8f, 1};
            d.cam = s.sky;
            d.lights = {s.lamp};
            d.starsPart = s.stars;
        });
        s.bands = eng::GameObject::Create("Bands");
        s.bands->AddComponent<eng::RectTransform>();
        s.map = s.bands->AddComponentWith<MapChanger>([&](MapChanger& m) {
            m.backGroundsDay = {kDay0, kDay1};
            m.backGroundsNight = {kNight0, kNight1};
            m.backGround = s.bands;
        });
        for (MapDay** out : {&s.sun, &s.tree}) {
            eng::GameObject* obj = eng::GameObject::Create("Picture");
            obj->AddComponent<eng::Image>(out == &s.sun ? "sun" : "tree");
            *out = obj->AddComponentWith<MapDay>(
                [&](MapDay& m) { m.nightSpr = out == &s.sun ? "moon" : "tree-night"; });
        }
        he.Frame();
        return s;
    }
    static eng::Color Top(const Scene& s) { return s.bands->GetChild(0)->GetComponent<eng::Image>()->color; }
    // Every listener of the scene shows the phase.
    static void ExpectLook(const Scene& s, bool night) {
        EXPECT_EQ(s.stars->activeSelf(), night);
        EXPECT_EQ(s.sky->color, night ? kNightSky : kDaySky);
        EXPECT_EQ(Top(s), night ? kNight1.top : kDay1.top);
        EXPECT_EQ(s.sun->spr->sprite, night ? "moon" : "sun");
        EXPECT_EQ(s.tree->spr->sprite, night ? "tree-night" : "tree");
        EXPECT_EQ(s.lamp->color,
                  DayNightSystem::LightOverlay(night ? s.light->nightLightC : s.light->dayLightC));
    }
    // Plays `seconds` of game time at a tenth of a second a frame.
    void Play(double seconds) { he.RunFor(seconds, 0.1); }

    eng::HeadlessEngine he;
};

TEST_F(DayTimerTest, ADayLastsSixHundredSecondsAndTheSwitchFreezesTheGameUnderTheFader) {
    const Scene s = Build();
    ExpectLook(s, false);
    // What the world looks like at the moment of the switch.
    float alphaAtSwitch = -1.0f, scaleAtSwitch = -1.0f;
    const eng::ScopedListener spy = DayTimer::instance->changeTime.Listen([&] {
        alphaAtSwitch = s.fader->alpha;
        scaleAtSwitch = eng::Time::timeScale();
    });
    Play(599.0);
    EXPECT_FALSE(Night());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);

    // The fade-in: the game frozen, the fader taking the taps, the phase not switched until it is dark.
    Play(1.0);
    he.Frame(0.02);
    ASSERT_TRUE(DayTimer::instance->fading());
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(s.fader->blocksRaycasts);
    EXPECT_FALSE(Night());
    EXPECT_LT(s.fader->alpha, 1.0f);
    he.RunFor(1.1, 0.02);
    EXPECT_TRUE(Night());
    EXPECT_EQ(alphaAtSwitch, 1.0f) << "the switch happens under the fully dark fader";
    EXPECT_EQ(scaleAtSwitch, 0.0f);
    ExpectLook(s, true);

    // The fade-out ends with the game running and the taps free.
    he.RunFor(1.2, 0.02);
    EXPECT_FALSE(DayTimer::instance->fading());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(s.fader->alpha, 0.0f);
    EXPECT_FALSE(s.fader->blocksRaycasts);

    // The night lasts 360 s of game time.
    Play(359.0);
    EXPECT_TRUE(Night());
    Play(4.0);
    EXPECT_FALSE(Night());
    ExpectLook(s, false);
}

TEST_F(DayTimerTest, APausedGameBringsTheSwitchNoNearer) {
    Play(500.0);
    eng::Time::SetTimeScale(0.0f);
    he.RunFor(60.0, 0.1);
    eng::Time::SetTimeScale(1.0f);
    Play(99.0);
    EXPECT_FALSE(Night());
    Play(3.0);
    EXPECT_TRUE(Night());
}

TEST_F(DayTimerTest, WithoutAFaderTheSwitchComesWithoutAFreeze) {
    Play(600.5);
    EXPECT_TRUE(Night());
    EXPECT_FALSE(DayTimer::instance->fading());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

// The fader leaves with its scene in the middle of the fade: the switch still happens and the game runs.
TEST_F(DayTimerTest, AFaderGoneMidFadeEndsTheFadeAndTheGameRunsAgain) {
    Scene s = Build();
    Play(600.0);
    he.Frame(0.02);
    ASSERT_EQ(eng::Time::timeScale(), 0.0f);
    eng::GameObject::Destroy(s.fader->gameObject());
    he.RunFor(0.5, 0.02);
    EXPECT_TRUE(Night());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(DayTimer::instance->fading());
}

// A scene left takes its listeners with it; the clock keeps time and restyles only the scene after it.
TEST_F(DayTimerTest, LeavingASceneRemovesItsListenersAndTheClockRunsOn) {
    Scene first = Build();
    EXPECT_EQ(DayTimer::instance->changeTime.ListenerCount(), 4u);
    for (eng::GameObject* obj : {first.light->gameObject(), first.map->gameObject(), first.sun->gameObject(),
                                 first.tree->gameObject(), first.fader->gameObject()})
        eng::GameObject::Destroy(obj);
    he.Frame();
    EXPECT_EQ(DayTimer::instance->changeTime.ListenerCount(), 0u);
    Play(300.0);
    const Scene second = Build(0);
    Play(305.0);
    EXPECT_TRUE(Night()) << "the day counted on across the scene change";
    EXPECT_EQ(Top(second), kNight0.top);
    EXPECT_EQ(DayTimer::instance->changeTime.ListenerCount(), 4u);
}

class NightAtLaunch : public DayTimerTest {
  protected:
    NightAtLaunch() : DayTimerTest(1) {}
};

TEST_F(NightAtLaunch, AStoredNightShowsAtOnceAndEndsAfterThreeHundredSixtySeconds) {
    const Scene s = Build();
    ExpectLook(s, true);
    Play(355.0);
    EXPECT_TRUE(Night());
    Play(8.0);
    EXPECT_FALSE(Night());
    ExpectLook(s, false);
}

} // namespace
