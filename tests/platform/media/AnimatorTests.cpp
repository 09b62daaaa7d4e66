/*
 * Builds an animator from JSON text and steps a headless world to check state changes and clip
 * events. Each frame moves the current clip on, and handlers registered by function name write to
 * a log, or bump a counter, when an event's time is passed. A second group feeds malformed
 * controller data to the parser and checks that the message points to the offending place.
 */
#include "platform/engine/EngineAll.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/media/Animator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// A small enemy: idles, attacks on a trigger (the strike is an event at 0.3 s), dies on a trigger and
// removes itself at the end of its death clip.
const char* kEnemy = R"({
  "parameters": [ {"name": "atack", "type": "trigger"}, {"name": "die", "type": "trigger"},
                  {"name": "sleep", "type": "bool"} ],
  "clips": [
    {"name": "Idle", "length": 1.0, "loop": true, "events": [ {"time": 0.0, "function": "Breath"} ]},
    {"name": "Atack", "length": 0.5, "events": [ {"time": 0.3, "function": "Strike", "string": "Roar"} ]},
    {"name": "Sleep", "length": 2.0, "loop": true},
    {"name": "Die", "length": 0.4, "events": [ {"time": 0.4, "function": "Destroy"} ]}
  ],
  "states": [ {"name": "Idle", "clip": "Idle"}, {"name": "Atack", "clip": "Atack"},
              {"name": "Sleep", "clip": "Sleep"}, {"name": "Die", "clip": "Die"} ],
  "default": "Idle",
  "transitions": [
    {"from": "*", "to": "Die", "conditions": [ {"param": "die"} ]},
    {"from": "Idle", "to": "Atack", "conditions": [ {"param": "atack"} ]},
    {"from": "Atack", "to": "Idle", "exitTime": 1.0},
    {"from": "Idle", "to": "Sleep", "conditions": [ {"param": "sleep", "mode": "if"} ]},
    {"from": "Sleep", "to": "Idle", "conditions": [ {"param": "sleep", "mode": "ifNot"} ]}
  ]
})";

// The world is a member, so it already exists when the constructor body creates the enemy. The
// Breath event gets no handler here, and tests that ignore it simply see nothing in the log.
class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() {
        obj = GameObject::Create("Enemy");
        anim = obj->AddComponent<Animator>(AnimatorController::FromJson(kEnemy, "enemy.anim.json"));
        // The frame number goes into the entry, so a test can pin down the exact frame in which
        // the strike landed.
        anim->AddEventHandler("Strike", [this](const AnimationEvent& e) {
            log.push_back("Strike(" + e.stringParameter + ")@" +
                          std::to_string(world.engine().time().frameCount));
        });
        anim->AddEventHandler("Destroy", [this] { log.push_back("Destroy"); });
    }
    HeadlessEngine world;
    GameObject* obj = nullptr;
    Animator* anim = nullptr;
    std::vector<std::string> log;
};

} // namespace

TEST_F(AnimatorTest, TriggerPlaysTheClipAndItsEventFiresAtItsTime) {
    anim->SetTrigger("atack");
    world.Frame(0.1); // transition taken, 0.1 s into the clip; the trigger is used up
    EXPECT_EQ(anim->CurrentStateName(), "Atack");
    EXPECT_FALSE(anim->IsTriggerSet("atack"));
    world.Frame(0.1);
    EXPECT_TRUE(log.empty());
    // Clip time goes from 0.2 to 0.35 s in the third frame. An event fires when the step passes
    // over its time, with no need to land on it, hence "@3".
    world.Frame(0.15); // covers 0.3 s
    EXPECT_EQ(log, (std::vector<std::string>{"Strike(Roar)@3"}));
    // Clip time reaches 0.45 and then 0.55 s, past the 0.5 s length, which satisfies the exit time
    // of 1.0, a fraction of the clip.
    world.Frames(3, 0.1); // clip over: back to idle by exit time, no second strike
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(AnimatorTest, NothingMovesAtTimeScaleZeroUnlessUnscaled) {
    Time::SetTimeScale(0.0f);
    anim->SetTrigger("atack");
    world.Frames(20, 0.05);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.0f);

    anim->updateMode = Animator::UpdateMode::UnscaledTime;
    // In unscaled mode 4 * 0.1 = 0.4 s pass while the time scale is still 0, enough to cross the
    // strike at 0.3 s once.
    world.Frames(4, 0.1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(AnimatorTest, BoolsHoldStatesAndAnyStateTriggersWin) {
    anim->SetBool("sleep", true);
    world.Frame();
    EXPECT_EQ(anim->CurrentStateName(), "Sleep");
    world.Frames(5);
    EXPECT_EQ(anim->CurrentStateName(), "Sleep") << "a bool keeps holding";
    anim->SetBool("sleep", false);
    world.Frame();
    EXPECT_EQ(anim->CurrentStateName(), "Idle");

    // Death ends with an event at the clip's end, fired once.
    anim->SetTrigger("die");
    // The clip does not loop and Die has no way out, so the state holds. The many extra frames
    // check that the event at the very end does not repeat.
    world.Frames(60);
    EXPECT_EQ(anim->CurrentStateName(), "Die");
    EXPECT_EQ(log, (std::vector<std::string>{"Destroy"}));
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventEveryCycle) {
    int breaths = 0;
    anim->AddEventHandler("Breath", [&] { ++breaths; });
    world.Frames(10, 0.25); // 2.5 s: cycles starting at 0, 1 and 2
    EXPECT_EQ(breaths, 3);
    // A single long frame covering several cycles fires each of them.
    world.Frame(2.0);
    EXPECT_EQ(breaths, 5);
}

TEST(AnimatorData, ErrorsNameTheFileAndTheField) {
    // Each entry pairs bad data with a piece of the expected message. Syntax errors are located by
    // line, while errors of meaning are located by a path such as states[0].clip.
    struct Case {
        const char* json;
        const char* expect;
    } cases[] = {
        {"{\n\"states\": [ {\"name\": \"A\" ,, ]\n}", "a.json:2:"},
        {R"({"states": []})", "a.json: states: at least one state"},
        {R"({"states": [ {"name": "A", "clip": "Nope"} ]})",
         "a.json: states[0].clip: no clip named \"Nope\""},
        {R"({"clips": [ {"name": "C", "length": 0} ], "states": [ {"name": "A"} ]})", "clips[0].length"},
        {R"({"clips": [ {"name": "C", "length": 1, "events": [ {"time": 2, "function": "F"} ]} ],
             "states": [ {"name": "A"} ]})",
         "clips[0].events[0].time: outside"},
        {R"({"parameters": [ {"name": "t", "type": "trigger"} ], "states": [ {"name": "A"} ],
             "transitions": [ {"to": "A", "conditions": [ {"param": "t", "mode": "ifNot"} ]} ]})",
         "transitions[0].conditions[0].mode"},
        {R"({"states": [ {"name": "A"} ], "transitions": [ {"from": "A", "to": "A"} ]})",
         "transitions[0]: needs conditions or an exitTime"},
        {R"({"states": [ {"name": "A"} ], "transitions": [ {"to": "A", "conditions": [ {"param": "x"} ]} ]})",
         "no parameter named \"x\""},
    };
    for (const Case& c : cases) {
        try {
            AnimatorController::FromJson(c.json, "a.json");
            // Reached only if the bad data was accepted. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const AnimatorDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
    }
}
