/*
 * Checks that captions, flag pictures and the language picker agree on one language index kept in
 * the save store. A caption takes the index from the store in its first frame, so a test has to
 * store a value before that frame runs. Saving a choice in the picker writes the index and the
 * list's scroll position, then refreshes captions and pictures at once. The picker tests also move
 * the list by hand to check snapping and the scaling of entries.
 */
#include "frontend/Localization.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/FrontendKeys.hpp"
#include "frontend/LanguagueImage.hpp"
#include "frontend/LanguagueSet.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

namespace {

class LocalizationTest : public ::testing::Test {
  protected:
    // The engine is a member, so it already exists when this body creates the store object.
    LocalizationTest() { eng::GameObject::Create("Store")->AddComponent<InventorySaver>(); }

    eng::Text* Caption(const char* name) {
        eng::GameObject* o = eng::GameObject::Create(name);
        eng::Text* t = o->AddComponent<eng::Text>();
        o->AddComponentWith<Localization>([](Localization& l) {
            // The position in the list is the language index: 0 Russian, 1 English, 2 Ukrainian, 3
            // Hindi. Picture() keeps the same order.
            l.localization = {"Привет", "Hello", "Привіт", "नमस्ते"};
        });
        return t;
    }
    eng::Image* Picture() {
        eng::GameObject* o = eng::GameObject::Create("Flag");
        eng::Image* i = o->AddComponent<eng::Image>();
        o->AddComponentWith<LanguagueImage>([](LanguagueImage& l) {
            l.localization = {"ru", "en", "ua", "hi"};
        });
        return i;
    }
    // A picker of four entries 300 apart; the content's position scrolls the list.
    LanguagueSet* Picker() {
        eng::GameObject* list = eng::GameObject::Create("List");
        content = eng::GameObject::Create("Content", list)->AddComponent<eng::RectTransform>();
        return list->AddComponentWith<LanguagueSet>([&](LanguagueSet& s) {
            for (int i = 0; i < 4; ++i) {
                eng::GameObject* e =
                    eng::GameObject::Create("Lang" + std::to_string(i), content->gameObject());
                // Entry i is centred when the content stands at -300 * i, so English (1) belongs
                // to -300 and Hindi (3) to -900.
                e->transform.localPosition = {300.0f * static_cast<float>(i), 0, 0};
                s.languages.push_back(e);
            }
            s.content = content;
            s.scaleOffset = 1.0f;
            s.scaleSpeed = 10.0f;
        });
    }
    InventorySaver& inv() { return *InventorySaver::inv; }

    eng::HeadlessEngine he;
    eng::RectTransform* content = nullptr;
};

TEST_F(LocalizationTest, FreshInstallShowsRussianAndStoresIt) {
    eng::Text* t = Caption("Title");
    he.Frame();
    EXPECT_EQ(t->text, "Привет");
    // The key has to exist: showing Russian as a mere fallback, without storing index 0, would
    // fail here.
    ASSERT_TRUE(inv().HasKey(CoreKeys::Languague));
    EXPECT_EQ(inv().GetInt(CoreKeys::Languague, -1), 0);
}

TEST_F(LocalizationTest, StoredIndexPicksTheEntryAndADamagedOneReadsAsRussian) {
    struct Case {
        int stored;
        const char* shown;
    } cases[] = {{1, "Hello"}, {2, "Привіт"}, {3, "नमस्ते"}, {7, "Привет"}, {-1, "Привет"}};
    for (const auto& c : cases) {
        inv().SetInt(CoreKeys::Languague, c.stored);
        // Each case gets a new caption, made after the index is stored, so that its first frame
        // reads this case's value.
        eng::Text* t = Caption("Title");
        he.Frame();
        EXPECT_EQ(t->text, c.shown) << c.stored;
    }
    // A known code maps to its own index, while an unsupported one gives English (1), not the
    // Russian used for a damaged index.
    EXPECT_EQ(Localization::IndexForCode("uk"), 2);
    EXPECT_EQ(Localization::IndexForCode("de"), 1);
}

TEST_F(LocalizationTest, ChoosingALanguageRefreshesTheSceneOnce) {
    eng::Text* t = Caption("Title");
    eng::GameObject* hiddenPanel = eng::GameObject::Create("Panel");
    eng::Text* hidden = Caption("Hidden");
    hidden->gameObject()->SetParent(hiddenPanel);
    eng::Image* flag = Picture();
    LanguagueSet* picker = Picker();
    he.Frame();
    // Hidden after its first frame, so the caption already holds the Russian text and has to
    // replace it later.
    hiddenPanel->SetActive(false);

    picker->selectedLang = 1;
    picker->SaveLanguage();
    EXPECT_EQ(inv().GetInt(CoreKeys::Languague, -1), 1);
    EXPECT_FLOAT_EQ(inv().GetFloat(FrontendKeys::Content, 0.0f), -300.0f);
    EXPECT_EQ(t->text, "Hello");
    EXPECT_EQ(flag->sprite, "en");
    // No frame runs between this call and the check, so the caption must catch up as part of being
    // enabled.
    hiddenPanel->SetActive(true);
    EXPECT_EQ(hidden->text, "Hello") << "a panel hidden during the change catches up";

    // A marker text: a second refresh would overwrite it with "Hello".
    t->text = "changed by hand";
    picker->SaveLanguage(); // the same language again: nothing stored or refreshed
    EXPECT_EQ(t->text, "changed by hand");
}

TEST_F(LocalizationTest, PickerOpensOnTheSavedLanguageAndSnapsOnlyWhenReleased) {
    inv().SetInt(CoreKeys::Languague, 3);
    inv().SetFloat(FrontendKeys::Content, -900.0f);
    LanguagueSet* picker = Picker();
    he.Frame();
    // Time for any easing to show; a list scrolled from 0 would still be on its way to -900.
    he.RunFor(0.1);
    EXPECT_TRUE(picker->first);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -900.0f) << "placed, not scrolled";
    EXPECT_EQ(picker->selectedLang, 3);

    // The finger drags the list near English: no snapping while it is down, entries rescale.
    picker->Scrolling(true);
    // At -350 entry 1 is 50 from the centre (300 - 350) and entry 2 is 250 away, so English is
    // selected although the list is not aligned.
    content->SetAnchoredPosition({-350.0f, 0});
    const float scaleBefore = picker->languages[1]->transform.localScale.x;
    he.RunFor(0.5);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -350.0f);
    EXPECT_EQ(picker->selectedLang, 1);
    EXPECT_GT(picker->languages[1]->transform.localScale.x, scaleBefore);
    EXPECT_LE(picker->languages[1]->transform.localScale.x, 1.3f + 1e-4f);

    // Released: the list eases toward English, a small smooth step per fixed step.
    picker->Scrolling(false);
    he.RunFor(5.0);
    const float x = content->anchoredPosition().x;
    // From -350 toward -300 the list must have covered more than 10 of the 50 units in five
    // seconds without reaching the end, which rules out both a stuck list and a jump.
    EXPECT_GT(x, -340.0f);
    EXPECT_LT(x, -300.0f);
    EXPECT_EQ(picker->contentVector.y, 0.0f);
}

TEST_F(LocalizationTest, EntryRightOnTheCentreScalesToTheLimitOfTheRule) {
    // On an entry the distance is 0 and the rule's quotient infinite: the clamp bound it tends to,
    // 1.3 for a positive factor and 0.8 for a zero one, and never a scale that is not a number.
    for (const float offset : {1.0f, 0.0f}) {
        SCOPED_TRACE(offset);
        LanguagueSet* picker = Picker();
        // Set before the first frame, so no step has run with the factor Picker() gave.
        picker->scaleOffset = offset;
        he.Frame();
        he.RunFor(5.0); // Russian, entry 0, stays on the centre
        ASSERT_EQ(content->anchoredPosition().x, 0.0f);
        const eng::Vec3 scale = picker->languages[0]->transform.localScale;
        EXPECT_NEAR(scale.x, offset > 0 ? 1.3f : 0.8f, 1e-3f);
        EXPECT_NEAR(scale.y, scale.x, 1e-6f);
        // The frame after Destroy lets the old picker go before the next pass builds another, so
        // two lists don't run side by side.
        eng::GameObject::Destroy(picker->gameObject());
        he.Frame();
    }
}

} // namespace
