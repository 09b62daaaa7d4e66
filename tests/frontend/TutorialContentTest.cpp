// The tutorial's content file: the shipped one reads, and each kind of mistake names its file and line.

#include "frontend/TutorialContent.hpp"

#include "frontend/MenuManager.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

using nlohmann::json;

namespace {

// Builds the smallest valid tutorial as JSON, sends it through TutorialContent::Parse with a
// one-entry caption table, and checks what comes out. Whole() supplies the good document and
// Read() turns it into text and parses it. The mistake test spoils one spot of a fresh document
// per case and expects a ContentError. The shipped file goes through Load instead and is checked
// against MenuManager::kGuideScenes, the same table Whole() builds from.
const std::string kCaptions = R"({"hello": ["Привет", "Hello", "Привіт", "नमस्ते"]})";

// The smallest whole tutorial: one conversation per step in its scene, each "hello" and then the marker
// that hands control 1 to the player.
json Whole() {
    json scenes = json::array();
    for (int g = 0; g < TutorialContent::kSteps; ++g) {
        const int scene = MenuManager::kGuideScenes[static_cast<std::size_t>(g)];
        // Looked up again for each step, since a pointer into the array goes stale once push_back
        // moves the elements.
        json* entry = nullptr;
        for (json& s : scenes)
            if (s["scene"] == scene) entry = &s;
        if (!entry) {
            scenes.push_back(
                {{"scene", scene}, {"controls", {"Home", "Buy"}}, {"conversations", json::array()}});
            entry = &scenes.back();
        }
        (*entry)["conversations"].push_back(
            {{"id", g},
             {"name", "step"},
             {"sentences", {{{"say", "hello"}, {"press", "Buy"}, {"hide", true}}, {{"unlock", {"Home"}}}}}});
    }
    return {{"scenes", scenes}};
}

TutorialContent Read(const json& doc) {
    return TutorialContent::Parse("tutorial.json", doc.dump(1), "captions.json", kCaptions);
}

TEST(TutorialContent, TheShippedTutorialCoversEveryStepInItsScene) {
    const TutorialContent t =
        TutorialContent::Load(std::string(TAPFORGE_ASSET_DIR) + "/content/tutorial.json",
                              std::string(TAPFORGE_ASSET_DIR) + "/strings/tutorial.json");
    int conversations = 0;
    for (const TutorialScene& s : t.scenes())
        for (const Scenes& c : s.conversations) {
            ++conversations;
            // The id doubles as the index into kGuideScenes, so it must lie in 0 to kSteps - 1.
            EXPECT_EQ(MenuManager::kGuideScenes[static_cast<std::size_t>(c.id)], s.scene) << c.name;
            EXPECT_FALSE(c.eng.empty());
            // A sentence without text must be empty in both languages or in neither, which catches
            // a missing translation.
            for (std::size_t k = 0; k < c.eng.size(); ++k)
                EXPECT_EQ(c.eng[k].empty(), c.ind[k].empty()) << c.name << " sentence " << k;
        }
    EXPECT_EQ(conversations, TutorialContent::kSteps);
}

TEST(TutorialContent, ASentenceReadsIntoItsLanguagesAndControls) {
    const TutorialContent t = Read(Whole());
    const TutorialScene* battle = t.ForScene(1);
    ASSERT_NE(battle, nullptr);
    // The names take indices from 1 in file order, Home 1 and Buy 2, which is where the 2 for the
    // pressed Buy and the 1 for the unlocked Home below come from.
    EXPECT_EQ(battle->controls, (std::vector<std::string>{"", "Home", "Buy"})) << "entry 0 is no control";
    const Scenes& c = battle->conversations.front();
    EXPECT_EQ(c.id, 6);
    EXPECT_EQ(c.rus, (std::vector<std::string>{"Привет", ""}));
    EXPECT_EQ(c.ind, (std::vector<std::string>{"नमस्ते", ""}));
    EXPECT_EQ(c.hideDialogue, (std::vector<bool>{true, false}));
    EXPECT_EQ(c.buttonUnhide[0].lastButton, 2);
    EXPECT_TRUE(c.buttonUnhide[0].buttonId.empty());
    EXPECT_EQ(c.buttonUnhide[1].buttonId, std::vector<int>{1});
    EXPECT_EQ(t.ForScene(4), nullptr);
}

TEST(TutorialContent, MistakesNameTheFileTheLineAndTheField) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* message;
    };
    // The explicit json& return type matters: without it the lambda would hand back a copy and the
    // edits would miss the document.
    auto firstSentence = [](json& d) -> json& { return d["scenes"][0]["conversations"][0]["sentences"][0]; };
    const Case cases[] = {
        {"unknown caption", [&](json& d) { firstSentence(d)["say"] = "nowhere"; }, "no caption \"nowhere\""},
        {"unknown control", [&](json& d) { firstSentence(d)["press"] = "Sell"; }, "\"Sell\" is not in"},
        {"step in the wrong scene", [](json& d) { d["scenes"][0]["conversations"][0]["id"] = 6; },
         "step 6 is played in scene 1"},
        {"missing step", [](json& d) { d["scenes"][0]["conversations"].erase(0); },
         "no conversation for step 0"},
        {"marker that waits",
         [](json& d) { d["scenes"][0]["conversations"][0]["sentences"][1]["press"] = "Buy"; },
         "waits for nothing"},
        {"unknown field", [&](json& d) { firstSentence(d)["sound"] = "x"; }, "unknown field"},
        {"scene twice", [](json& d) { d["scenes"][1]["scene"] = d["scenes"][0]["scene"]; }, "a second entry"},
    };
    for (const Case& c : cases) {
        json doc = Whole();
        c.spoil(doc);
        try {
            Read(doc);
            // Without this line an accepted mistake would pass unnoticed, because the checks sit
            // in the catch block.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "tutorial.json") << c.what;
            EXPECT_GT(e.line(), 0u) << c.what;
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

} // namespace
