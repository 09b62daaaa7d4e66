/*
 * Checks the settings panel together with the save store and the audio manager, and then the table
 * of sounds. The panel reads the two volumes from the store when it starts, fills in 0.8 where
 * nothing is stored, and shows them on its sliders; moving a slider changes the volume of playing
 * sources at once. Erasing everything must bring the store, the sliders and the sources back to
 * the defaults together. The table tests need no engine, as they call static functions of
 * AudioManager.
 */
#include "core/ContentFile.hpp"
#include "core/InventorySaver.hpp"

#include "core/CoreKeys.hpp"
#include "frontend/AudioManager.hpp"
#include "frontend/FrontendKeys.hpp"
#include "frontend/SettingsSet.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/media/AudioDevice.hpp"
#include <algorithm>

#include <gtest/gtest.h>

namespace {

class SettingsTest : public ::testing::Test {
  protected:
    SettingsTest() {
        // A silent device, installed before the audio manager is created. It is global, so the
        // destructor removes it again to keep it from leaking into the next test.
        eng::AudioDevice::Set(std::make_unique<eng::NullAudioDevice>());
        eng::GameObject::Create("Store")->AddComponent<InventorySaver>();
        eng::GameObject* o = eng::GameObject::Create("AM");
        o->tag = "AM";
        am = o->AddComponentWith<AudioManager>([](AudioManager& a) {
            // One looped sound and one that isn't: the first follows the music slider, and the
            // tests read the volume of each source separately.
            a.sounds = {Sound{"Theme", "Theme", 1.0f, 1.0f, true}, Sound{"Up", "Up", 1.0f, 1.0f, false}};
        });
        music = eng::GameObject::Create("Music")->AddComponent<eng::Slider>();
        sound = eng::GameObject::Create("Sound")->AddComponent<eng::Slider>();
    }
    ~SettingsTest() override { eng::AudioDevice::Set(nullptr); }

    // Each call makes a new panel over the same two sliders and runs the frame in which it starts,
    // so a second call acts like opening the settings again.
    SettingsSet* Panel() {
        SettingsSet* s =
            eng::GameObject::Create("Settings")->AddComponentWith<SettingsSet>([&](SettingsSet& p) {
                p.musicS = music;
                p.soundS = sound;
            });
        he.Frame();
        return s;
    }
    InventorySaver& inv() { return *InventorySaver::inv; }

    eng::HeadlessEngine he;
    AudioManager* am = nullptr;
    eng::Slider* music = nullptr;
    eng::Slider* sound = nullptr;
};

TEST_F(SettingsTest, FreshInstallStoresTheDefaultsAndAStoredChoiceIsShown) {
    Panel();
    EXPECT_FLOAT_EQ(inv().GetFloat(FrontendKeys::Music, -1), 0.8f);
    EXPECT_FLOAT_EQ(inv().GetFloat(FrontendKeys::Sound, -1), 0.8f);
    EXPECT_FLOAT_EQ(music->value(), 0.8f);

    // Two different values, neither of them 0.8, so swapped sliders or an overwritten choice would
    // show.
    inv().SetFloat(FrontendKeys::Music, 0.25f);
    inv().SetFloat(FrontendKeys::Sound, 0.5f);
    Panel();
    EXPECT_FLOAT_EQ(music->value(), 0.25f);
    EXPECT_FLOAT_EQ(sound->value(), 0.5f);
}

TEST_F(SettingsTest, EraseAllResetsTheRecordAndAppliesDefaultVolumesAtOnce) {
    SettingsSet* s = Panel();
    music->SetValue(0.1f);
    sound->SetValue(0.2f);
    // Puts something in both parts of the record, keys and items, so the erase has something to
    // clear.
    inv().SetString(CoreKeys::Money, "500");
    inv().AddNoQuestions(5, 1);
    // Confirms that the slider has reached the source; otherwise the 0.8 expected after the erase
    // would prove nothing.
    ASSERT_FLOAT_EQ(am->sounds[0].source->volume, 0.1f);
    s->DeleteAllKey();
    EXPECT_FALSE(inv().HasKey(CoreKeys::Money));
    int items = 0;
    // Counts the entries that are not zero: the array may keep its length as long as it holds no
    // items.
    for (int i = 0; i < inv().saveData.savedItems.Count(); ++i)
        items += inv().saveData.savedItems[i] != 0;
    EXPECT_EQ(items, 0);
    // The volume keys are back with their defaults, not merely absent, in which case -1 would be
    // returned.
    EXPECT_FLOAT_EQ(inv().GetFloat(FrontendKeys::Music, -1), 0.8f);
    EXPECT_FLOAT_EQ(inv().GetFloat(FrontendKeys::Sound, -1), 0.8f);
    EXPECT_FLOAT_EQ(music->value(), 0.8f);
    // No frame has run since the erase, so the new volume must be applied inside DeleteAllKey.
    EXPECT_FLOAT_EQ(am->sounds[0].source->volume, 0.8f);
    EXPECT_FLOAT_EQ(am->sounds[1].source->volume, 0.8f);
}

TEST(SoundTableTest, ShippedTableHasEverySoundTheGamePlays) {
    const auto table = AudioManager::LoadDefaultSoundTable();
    for (const char* name :
         {"Theme",    "Click",    "Buy",     "Sell",      "Up",        "PotUse",   "Explosion", "Wear",
          "UnWear",   "Acid",     "Apathy",  "ArrowFall", "BR",        "Craft",    "EnemyDie",  "GetResult",
          "HealFall", "HealUse",  "MagicUp", "NewLevel",  "PlayerDmg", "Reborn",   "Roar",      "ShieldBlock",
          "Spore",    "StarFall", "Ult",     "WhiteUlt",  "Wounds",    "EnemyDmg", "StartDrag"}) {
        const bool found =
            std::any_of(table.begin(), table.end(), [&](const Sound& s) { return s.name == name; });
        EXPECT_TRUE(found) << name;
    }
    // The theme has to be the first row, and it has to loop.
    EXPECT_TRUE(table[0].loop);
    EXPECT_EQ(table[0].clip, "Theme");
}

// A mistake is named by its row, counted from 0, and its field: a volume of 2 is out of range, a
// repeated name is blamed on the later row, and a missing pitch is named although the row doesn't
// contain it.
TEST(SoundTableTest, BadRowsNameTheirField) {
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"sounds":[{"name":"A","file":"A.wav","volume":2,"pitch":1,"loop":false}]})", "sounds[0].volume"},
        {R"({"sounds":[{"name":"A","file":"A.wav","volume":1,"pitch":1,"loop":false},
                       {"name":"A","file":"B.wav","volume":1,"pitch":1,"loop":false}]})",
         "sounds[1].name"},
        {R"({"sounds":[{"name":"A","file":"A.wav","volume":1,"loop":false}]})", "sounds[0].pitch"},
    };
    for (const auto& c : cases) {
        try {
            AudioManager::ParseSoundTable("sounds.json", c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

} // namespace
