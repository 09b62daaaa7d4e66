/*
 * Follows a link from the press of a button to the opener that starts the browser. An opener asks
 * its own allow list before it opens an address, and the link components reach the opener through
 * the process-wide UrlOpener::Get(). The fixture puts a headless opener there that records opened
 * and refused addresses, so the tests can count them without starting a program. A diamond link
 * also writes the saved inventory: the first press pays and leaves a mark under its reward key,
 * which later presses and later starts look for. The last tests read the link table, whose pages
 * must be put on the allow list before they can open.
 */
#include "services/OpenUrl.hpp"
#include "core/ContentFile.hpp"
#include "core/CoreKeys.hpp"
#include "core/CurrencyViewer.hpp"
#include "core/InventorySaver.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/UrlOpener.hpp"
#include "platform/ui/Text.hpp"
#include "services/OpenUrlForDiamonds.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

constexpr const char* kPage = "https://vk.com/tapforge";

TEST(UrlAllowListTest, OnlyListedPlainHttpsAddresses) {
    // The plain http address and the one with a blank are listed on purpose: their refusal then
    // proves the check of the form, not just a missing entry.
    const eng::UrlAllowList list({kPage, "http://plain.example.org/", "https://a.example.org/x y",
                                  "https://a.example.org/;rm -rf ~", "https://a.example.org/$(id)"});
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {kPage, true},
        {"https://vk.com/tapforge/", false},        // not exactly the listed address
        {"https://vk.com/tapforge\n--help", false}, // control characters
        {"http://plain.example.org/", false},       // listed, but not https
        {"https://a.example.org/x y", false},       // listed, but with a blank
        {"https://a.example.org/$(id)", true},      // harmless without a shell: one argument
        {"https:///etc/passwd", false},             // no host
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.Allows(c.url), c.allowed) << c.url;
}

// Each opener has its own allow list, so the page is added to both. The second opener may open the
// page but cannot find its launcher, so its false comes from the failed start and not from the
// list.
TEST(UrlOpenerTest, DesktopOpenerStartsTheProgramWithTheAddressAsOneArgument) {
    // `true` stands in for the browser launcher: it must be found and started without a shell.
    eng::DesktopUrlOpener opener("true");
    opener.allowList().Add(kPage);
    EXPECT_TRUE(opener.Open(kPage));
    EXPECT_FALSE(opener.Open("https://elsewhere.example.org/"));
    eng::DesktopUrlOpener missing("no-such-launcher-tapforge");
    missing.allowList().Add(kPage);
    EXPECT_FALSE(missing.Open(kPage));
}

// Members are built before the constructor body runs, so the engine exists before the first
// GameObject::Create. It also outlives the destructor body, which drops the opener.
class LinkTest : public ::testing::Test {
  protected:
    LinkTest() {
        auto owned = std::make_unique<eng::HeadlessUrlOpener>();
        // The raw pointer is taken before ownership moves into UrlOpener. It stays good until the
        // destructor calls Set(nullptr).
        opener = owned.get();
        eng::UrlOpener::Set(std::move(owned));
        eng::UrlOpener::Get().allowList().Add(kPage);
        // inv() dereferences InventorySaver::inv unchecked, so the store has to be there before a
        // test body uses it.
        eng::GameObject::Create("Store")->AddComponent<InventorySaver>();
        diamondsText = eng::GameObject::Create("D")->AddComponent<eng::Text>();
        eng::GameObject::Create("Viewer")->AddComponentWith<CurrencyViewer>(
            [&](CurrencyViewer& v) { v.diamonds = diamondsText; });
    }
    ~LinkTest() override { eng::UrlOpener::Set(nullptr); }

    // Hands the new badge back through the reference and the link as the result. The badge's start
    // state is settled only by a frame, so a test that checks it calls he.Frame() first.
    OpenUrlForDiamonds* AddLink(eng::GameObject*& badge) {
        badge = eng::GameObject::Create("Badge");
        return eng::GameObject::Create("Link")->AddComponentWith<OpenUrlForDiamonds>(
            [&](OpenUrlForDiamonds& l) {
                l.url = kPage;
                l.rewardKey = "SocialDiamondsVk";
                l.diamondsToAd = 50;
                l.diamondsImage = badge;
            });
    }
    InventorySaver& inv() { return *InventorySaver::inv; }

    eng::HeadlessEngine he;
    eng::HeadlessUrlOpener* opener = nullptr;
    eng::Text* diamondsText = nullptr;
};

// The first press turns 10 into 10 + 50 = 60 and hides the badge. The second press finds the mark
// and only opens the page, which leaves 60 diamonds and two opened addresses.
TEST_F(LinkTest, DiamondLinkPaysOnceAndOpensThePageEveryTime) {
    inv().SetString(CoreKeys::Diamonds, "10");
    eng::GameObject* badge = nullptr;
    OpenUrlForDiamonds* link = AddLink(badge);
    he.Frame();
    EXPECT_TRUE(badge->activeSelf());
    link->PressButton();
    link->PressButton();
    EXPECT_EQ(inv().GetString(CoreKeys::Diamonds, ""), "60");
    EXPECT_EQ(inv().GetString(SaveKey{"SocialDiamondsVk"}, "<none>"), "");
    EXPECT_EQ(diamondsText->text, "60");
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(opener->opened().size(), 2u);
}

// The mark counts by being there, not by its value: an empty string, a 0 and a false each mean
// that the reward was paid.
TEST_F(LinkTest, BadgeHiddenAtStartWhenThePaidMarkExistsInAnyKind) {
    for (int kind = 0; kind < 3; ++kind) {
        // Clears the mark of the previous round, so that just one kind is stored, and the diamonds
        // key too, so that a wrong payment would show as a new key.
        inv().DeleteAll();
        if (kind == 0) inv().SetString(SaveKey{"SocialDiamondsVk"}, "");
        if (kind == 1) inv().SetInt(SaveKey{"SocialDiamondsVk"}, 0);
        if (kind == 2) inv().SetBool(SaveKey{"SocialDiamondsVk"}, false);
        eng::GameObject* badge = nullptr;
        OpenUrlForDiamonds* link = AddLink(badge);
        he.Frame();
        EXPECT_FALSE(badge->activeSelf()) << kind;
        link->PressButton();
        EXPECT_FALSE(inv().HasKey(CoreKeys::Diamonds)) << "already paid, kind " << kind;
    }
}

// Digits followed by letters are not read as far as they go: the result is 0 + 50 = 50, not 12 +
// 50 = 62.
TEST_F(LinkTest, MalformedDiamondTextCountsAsZero) {
    inv().SetString(CoreKeys::Diamonds, "12ab");
    eng::GameObject* badge = nullptr;
    AddLink(badge)->PressButton();
    EXPECT_EQ(inv().GetString(CoreKeys::Diamonds, ""), "50");
}

TEST_F(LinkTest, PlainLinkOpensOnlyAllowedPages) {
    OpenUrl* ok = eng::GameObject::Create("Ok")->AddComponent<OpenUrl>();
    ok->url = kPage;
    OpenUrl* bad = eng::GameObject::Create("Bad")->AddComponent<OpenUrl>();
    bad->url = "https://phish.example.org/";
    ok->PressButton();
    bad->PressButton();
    // The size is asserted before the element is read, since indexing an empty vector is
    // undefined.
    ASSERT_EQ(opener->opened().size(), 1u);
    EXPECT_EQ(opener->opened()[0], kPage);
    ASSERT_EQ(opener->refused().size(), 1u);
}

// Links with an empty reward key are left out of the set, and a set compares without regard to the
// table's order.
TEST(LinkTableTest, ShippedTableHasTheFiveRewardKeysAndAllowsItsPages) {
    const auto links = OpenUrlForDiamonds::LoadDefaultLinks();
    std::set<std::string> keys;
    for (const auto& l : links)
        if (!l.rewardKey.empty()) keys.insert(l.rewardKey);
    EXPECT_EQ(keys,
              (std::set<std::string>{"SocialDiamondsYouTube", "SocialDiamondsVk", "SocialDiamondsInstagram",
                                     "SocialDiamondsFacebook", "SocialDiamondsTwitter"}));
    // Drops the opener in place, so that the list checked below belongs to a new one. The call at
    // the end keeps the table's pages from reaching later tests.
    eng::UrlOpener::Set(nullptr);
    OpenUrlForDiamonds::AllowLinks(links);
    for (const auto& l : links)
        EXPECT_TRUE(eng::UrlOpener::Get().allowList().Allows(l.url)) << l.url;
    eng::UrlOpener::Set(nullptr);
}

TEST(LinkTableTest, BadEntriesNameTheirField) {
    // The field is the path to the bad value, with entries counted from zero. A reward key used
    // twice is reported at its second use, and a key that pays 0 diamonds at the key itself. In
    // the broken text the closing brace is the eleventh character counted from one, hence byte 11.
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"links":[{"name":"a","url":"http://x.org","rewardKey":"","diamondsToAd":0}]})", "links[0].url"},
        {R"({"links":[{"name":"a","url":"https://x.org","rewardKey":"K","diamondsToAd":0}]})",
         "links[0].rewardKey"},
        {R"({"links":[{"name":"a","url":"https://x.org","rewardKey":"K","diamondsToAd":5},
                      {"name":"b","url":"https://y.org","rewardKey":"K","diamondsToAd":5}]})",
         "links[1].rewardKey"},
        {R"({"links":[{"name":"a","url":"https://x.org","rewardKey":""}]})", "links[0].diamondsToAd"},
        {R"({"link":[]})", "links"},
        {"{\"links\":[}", "byte 11"}, // a syntax error names its offset into the text
    };
    for (const auto& c : cases) {
        // A table that parses without an exception reaches ADD_FAILURE. An exception of another
        // type is not caught here and fails the test as well.
        try {
            OpenUrlForDiamonds::ParseLinks("links.json", c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "links.json");
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

} // namespace
