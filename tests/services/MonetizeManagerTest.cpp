/*
 * Checks the gateway that hands out rewards for ads. A reward is registered in succeed and paid by
 * ShowReward; it stays registered, so OnComplianceSet can run it once more and then clear it.
 * RequestReward does the registering and showing for code that does not hold the gateway. The
 * fixture starts each test with one gateway and one frame run, and a static pointer keeps it as
 * the single instance.
 */
#include "services/MonetizeManager.hpp"
#include "core/AchievementSignal.hpp"
#include "core/InventorySaver.hpp"
#include "core/RewardedAd.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/Time.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "services/GameServiceManager.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

class MonetizeTest : public ::testing::Test {
  protected:
    MonetizeTest() {
        gateway = eng::GameObject::Create("Ads")->AddComponent<MonetizeManager>();
        he.Frame();
    }
    eng::HeadlessEngine he;
    MonetizeManager* gateway = nullptr;
    std::string log;
};

// Game code below the gateway asks through RequestReward and the service-layer managers listen.
TEST_F(MonetizeTest, RequestsAndAchievementsFromBelowReachTheirManagers) {
    // The log is checked with no frame in between, so the reward is paid inside the call.
    EXPECT_TRUE(RequestReward([this] { log += "R"; }));
    EXPECT_EQ(log, "R");
    EXPECT_EQ(gateway->succeed.Count(), 1u) << "the grant is the gateway's reward now";

    // Overrides only SetAchieve, so the id from ReachAchievement ends up in a list and no service
    // client is needed.
    struct Recording : GameServiceManager {
        std::vector<int> set;
        void SetAchieve(int id) override { set.push_back(id); }
    };
    Recording* services = eng::GameObject::Create("GS")->AddComponent<Recording>();
    ReachAchievement(12);
    EXPECT_EQ(services->set, std::vector<int>{12});

    eng::GameObject::Destroy(gateway->gameObject());
    eng::GameObject::Destroy(services->gameObject());
    // This frame completes the two Destroy calls, so the requests below meet no listener.
    he.Frame();
    EXPECT_FALSE(RequestReward([this] { log += "X"; })) << "no gateway: nothing granted";
    ReachAchievement(13); // nobody listens any more
    EXPECT_EQ(log, "R");
}

TEST_F(MonetizeTest, EachButtonGrantsOnlyItsOwnRewardOnce) {
    // Two ad buttons in a row, each following the pattern: replace, then show.
    gateway->succeed = [this] { log += "A"; };
    gateway->ShowReward();
    // Assigning replaces the first button's target, which is why A is not paid again.
    gateway->succeed = [this] { log += "B"; };
    gateway->succeed += [this] { log += "b"; }; // a second target runs after the first
    gateway->ShowReward();
    EXPECT_EQ(log, "ABb");
    EXPECT_EQ(gateway->succeed.Count(), 2u) << "the last reward stays registered";
}

TEST_F(MonetizeTest, ComplianceRerunsTheLastRewardOnceThenClearsIt) {
    gateway->OnComplianceSet(); // at launch nothing is registered: nothing happens
    EXPECT_FALSE(gateway->succeed);
    gateway->succeed = [this] { log += "R"; };
    gateway->ShowReward();
    gateway->OnComplianceSet(); // a restored cloud copy reports compliance again
    gateway->OnComplianceSet();
    // One R comes from ShowReward and one from the first compliance call after it; the second
    // finds nothing registered.
    EXPECT_EQ(log, "RR");
    EXPECT_FALSE(gateway->succeed);
    gateway->ShowReward();
    EXPECT_EQ(log, "RR");
}

TEST_F(MonetizeTest, OneGatewayPerProcessThatSurvivesSceneLoads) {
    eng::GameObject* second = eng::GameObject::Create("Ads2");
    second->AddComponent<MonetizeManager>();
    he.Frame();
    EXPECT_EQ(MonetizeManager::monetize, gateway);
    EXPECT_EQ(eng::FindByName("Ads2"), nullptr);
    EXPECT_TRUE(gateway->gameObject()->survivesSceneLoad());
    eng::GameObject::Destroy(gateway->gameObject());
    he.Frame();
    // The static pointer goes back to null with the gateway instead of pointing at a destroyed
    // object.
    EXPECT_EQ(MonetizeManager::monetize, nullptr);
}

TEST_F(MonetizeTest, StopWaitingHidesThePanelAndRestartsTime) {
    eng::GameObject* panel = eng::GameObject::Create("NotLoaded");
    gateway->notLoaded = panel;
    // Time is stopped first so that the 1 checked below can only come from StopWaiting.
    eng::Time::SetTimeScale(0.0f);
    gateway->StopWaiting();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(gateway->waiting());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

} // namespace
