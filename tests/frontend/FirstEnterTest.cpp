/*
 * Checks the questions of a first launch, asked in the order language, terms of use, consent, and
 * how a later launch resumes at the first one without an answer. Most tests launch, build the
 * panels with a manager, run a frame so that the stored record is consulted, and then act through
 * FirstEnterManager::Instance. That instance is shared state and survives a scene load, so panels
 * built later have to reach it. Shown() condenses the visible panels into a short string for
 * comparison.
 */
#include "frontend/FirstEnterManager.hpp"

#include "FrontendFixture.hpp"
#include "core/CoreKeys.hpp"
#include "frontend/FrontendKeys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plain pointers to objects the engine owns; they are stale once the scene is loaded again.
struct Panels {
    eng::GameObject* root = nullptr;
    eng::GameObject* terms = nullptr;
    eng::GameObject* gdpr = nullptr;
    eng::Animator* picker = nullptr;
};

// The start scene's part that matters here: a hidden first-launch panel with the picker and the two
// question panels inside, and the manager on its own object.
Panels BuildPanels(FirstEnterManager** manager = nullptr) {
    Panels p;
    p.root = eng::GameObject::Create("FirstLaunch");
    p.picker = eng::GameObject::Create("Picker", p.root)->AddComponent<eng::Animator>();
    // The picker starts closed, so "+picker" in Shown() means the manager opened it.
    p.picker->SetBool("Close", true);
    p.terms = eng::GameObject::Create("Terms", p.root);
    p.gdpr = eng::GameObject::Create("Gdpr", p.root);
    // Only the root is switched off. Terms and Gdpr keep their own flags, so a result of
    // "L+picker" also requires the manager to switch those two off.
    p.root->SetActive(false);
    auto* fem = eng::GameObject::Create("FirstEnter")->AddComponent<FirstEnterManager>();
    fem->localizationObject = p.root;
    fem->localizationAnimator = p.picker;
    fem->termsOfUseObject = p.terms;
    fem->gdprObject = p.gdpr;
    if (manager) *manager = fem;
    return p;
}

// Reads each object's own flag in a fixed order: root and terms active with the picker closed
// gives "LT".
std::string Shown(const Panels& p) {
    std::string s;
    if (p.root->activeSelf()) s += "L";
    if (p.terms->activeSelf()) s += "T";
    if (p.gdpr->activeSelf()) s += "G";
    if (p.root->activeSelf() && !p.picker->GetBool("Close")) s += "+picker";
    return s;
}

class FirstEnter : public ::testing::Test, public FrontendFixture {
  protected:
    // A launch whose start scene is built after the store loaded the record.
    Panels LaunchStartScene() {
        Launch();
        Panels p;
        {
            eng::Engine::BuildScope scope(world->engine());
            p = BuildPanels();
        }
        world->Frame();
        return p;
    }
    // Only saves the record; the new launch itself happens in the next LaunchStartScene().
    void Restart() { store().SaveWithTime(); }
};

TEST_F(FirstEnter, FirstLaunchAsksLanguageTermsConsentInOrderThenNeverAgain) {
    Panels p = LaunchStartScene();
    EXPECT_EQ(Shown(p), "L+picker");
    EXPECT_NE(log->text.find("Show Set Language Panel"), std::string::npos);

    store().SetInt(CoreKeys::Languague, 1); // what the picker's confirm stores
    FirstEnterManager::Instance->OnLocalizeComplete();
    // Compares two letters only, so the test does not depend on whether the picker has closed yet.
    EXPECT_EQ(Shown(p).substr(0, 2), "LT");
    EXPECT_NE(log->text.find("Show Terms of Use Panel"), std::string::npos);

    FirstEnterManager::Instance->OnTermsOfUseAccepted();
    EXPECT_TRUE(store().GetBool(FrontendKeys::TermsOfUse, false));
    EXPECT_EQ(Shown(p).substr(0, 2), "LG");
    EXPECT_NE(log->text.find("Show GDPR Compliance"), std::string::npos);
    EXPECT_EQ(compliance, 0);

    FirstEnterManager::Instance->OnGdprSet(false); // refusing ends the questions like accepting
    EXPECT_EQ(Shown(p), "");
    // Tells a stored refusal from no answer at all; for the same reason the next line reads with
    // true as its default.
    EXPECT_TRUE(store().HasKey(FrontendKeys::GdprCompliance));
    EXPECT_FALSE(store().GetBool(FrontendKeys::GdprCompliance, true));
    EXPECT_EQ(compliance, 1);

    Restart();
    // Reset so that the 1 expected below comes from the new launch and not from the answer above.
    compliance = 0;
    Panels again = LaunchStartScene();
    EXPECT_EQ(Shown(again), "");
    EXPECT_EQ(compliance, 1) << "a launch with every answer on record tells the ad gateway at once";
}

TEST_F(FirstEnter, ALaunchResumesAtTheFirstOpenQuestion) {
    struct Case {
        std::vector<std::string> stored;
        std::string shown;
        bool complete;
    };
    const std::vector<Case> cases{
        {{}, "L+picker", false},
        {{"TermsOfUse", "GdprCompliance"}, "L+picker", false}, // the language is always asked first
        {{"Languague"}, "LT", false},
        {{"Languague", "GdprCompliance"}, "LT", false},
        {{"Languague", "TermsOfUse"}, "LG", false},
        {{"Languague", "TermsOfUse", "GdprCompliance"}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.stored));
        // This launch only prepares the record: earlier answers are deleted, the row's answers
        // stored and saved, and LaunchStartScene() then launches again to read them.
        Launch();
        store().DeleteAll();
        for (const std::string& key : c.stored)
            key == "Languague" ? store().SetInt(SaveKey{key}, 2) : store().SetBool(SaveKey{key}, true);
        Restart();
        compliance = 0;
        Panels p = LaunchStartScene();
        EXPECT_EQ(Shown(p), c.shown);
        EXPECT_EQ(compliance, c.complete ? 1 : 0);
    }
}

TEST_F(FirstEnter, StoreThatIsToldOfTheManagerDecidesOnceAtLoad) {
    // A bare engine instead of Launch(), because the store has to be created here with its manager
    // already set.
    world = std::make_unique<eng::HeadlessEngine>();
    Panels p;
    {
        eng::Engine::BuildScope scope(world->engine());
        FirstEnterManager* fem = nullptr;
        p = BuildPanels(&fem);
        auto* store = eng::GameObject::Create("Store")->AddComponent<InventorySaver>(
            SaveStoreServices{&prefs, nullptr, {}});
        store->firstEnterManager = fem;
    }
    // No frame has run yet, so the decision must have been made by the time the build scope
    // closed.
    EXPECT_TRUE(FirstEnterManager::Instance->told());
    EXPECT_EQ(Shown(p), "L+picker");
    // Emptied so that the same line appearing within the next three frames can only come from a
    // second decision.
    log->text.clear();
    world->Frames(3);
    EXPECT_EQ(log->text.find("Show Set Language Panel"), std::string::npos) << "decided a second time";
}

TEST_F(FirstEnter, AStartSceneBuiltAgainHandsItsPanelsToTheSurvivor) {
    LaunchStartScene();
    FirstEnterManager* survivor = FirstEnterManager::Instance;
    // An empty builder, so loading the scene removes the old panels and puts nothing in their
    // place.
    world->scenes().RegisterScene(0, [](eng::Engine&) {});
    world->scenes().LoadSceneNow(0); // the old panels are gone, the manager survives
    ASSERT_EQ(FirstEnterManager::Instance, survivor);
    // The reference tests false once its object is destroyed.
    EXPECT_FALSE(survivor->localizationObject);

    Panels second;
    {
        eng::Engine::BuildScope scope(world->engine());
        second = BuildPanels();
    }
    world->Frame();
    EXPECT_EQ(FirstEnterManager::Instance, survivor);
    // BuildPanels() made a second manager; after the frame only the survivor may be left.
    EXPECT_EQ(world->engine().FindObjectsOfType<FirstEnterManager>().size(), 1u);

    // A cloud copy without answers replaces the record: the new scene's panels ask again.
    survivor->OnDataLoaded();
    // The survivor was never given these panels by the test, so their opening proves the handover.
    EXPECT_EQ(Shown(second), "L+picker");
}

} // namespace
