#include "combat/EnemyContent.hpp"
#include "core/BalanceTable.hpp"
#include "platform/media/Animator.hpp"
#include "tests/combat/ContentFixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace content_fixture;

namespace {

const std::filesystem::path kAssets = TAPFORGE_ASSET_DIR;

EnemyContent Shipped() {
    return EnemyContent::Load(kAssets / "content", kAssets / "icons");
}

std::string LineOf(const std::string& text, std::size_t line) {
    std::istringstream in(text);
    std::string s;
    for (std::size_t i = 0; i < line && std::getline(in, s); ++i) {
    }
    return s;
}

} // namespace

TEST(EnemyContent, LoadsFixtureAndLinksEnemiesToTheirClips) {
    Fixture f;
    f.enemies["enemies"][3]["hpMult"] = 450;
    const EnemyContent c = EnemyContent::Parse(f.Sources());
    const EnemyDef* dragon = c.FindEnemy("dragon");
    ASSERT_NE(dragon, nullptr);
    EXPECT_TRUE(dragon->epic);
    EXPECT_EQ(dragon->hpMult, 450);
    EXPECT_FLOAT_EQ(dragon->animAtackTime, 0.3f); // taken from the strike clip's "hit" event
    EXPECT_EQ(dragon->name[3], "हि dragon");
    EXPECT_FALSE(c.FindEnemy("rat")->epic);

    // A copy keeps its own clip links, valid after the original is gone.
    EnemyContent copy = [&] {
        EnemyContent tmp = EnemyContent::Parse(f.Sources());
        return EnemyContent(tmp);
    }();
    const EnemyDef* rat = copy.FindEnemy("rat");
    ASSERT_NE(rat->clips, nullptr);
    EXPECT_EQ(rat->clips, copy.FindClipSet("bite"));
    EXPECT_EQ(rat->clips->Find("atack")->keys.size(), 2u);
}

// The controller built for a clip set steps the enemy in with its strikes held, plays the strike on
// "atack", fires its hit at the enemy's wind-up time, returns to idle, and stays dead after "die".
TEST(EnemyContent, ClipSetAnimatorStrikesOnTimeAndStaysDead) {
    const EnemyContent c = Shipped();
    const EnemyDef* e = c.FindEnemy("ogre_brute");
    ASSERT_NE(e, nullptr);
    eng::Animator anim(e->clips->controller);
    float clock = 0, hitAt = -1, heldAt = -1, releasedAt = -1;
    std::string sound;
    anim.AddEventHandler("hit", [&] { hitAt = clock; });
    anim.AddEventHandler("PlaySoud", [&](const eng::AnimationEvent& ev) { sound = ev.stringParameter; });
    anim.AddEventHandler("EnemyDoNotAttack", [&] { heldAt = clock; });
    anim.AddEventHandler("EnemyDoAttack", [&] { releasedAt = clock; });
    auto run = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.01f) {
            clock += 0.01f;
            anim.Tick(0.01f);
        }
    };
    const AnimClip* appear = e->clips->Find("appear");
    ASSERT_NE(appear, nullptr);
    run(0.05f);
    EXPECT_TRUE(anim.IsInState("appear"));
    EXPECT_GE(heldAt, 0.0f);
    EXPECT_LT(releasedAt, 0.0f) << "still stepping in";
    run(appear->length);
    EXPECT_NEAR(releasedAt, appear->length, 0.021f);
    EXPECT_TRUE(anim.IsInState("idle"));
    clock = 0;
    anim.SetTrigger("atack");
    run(e->clips->Find("atack")->length + 0.1f);
    EXPECT_NEAR(hitAt, e->animAtackTime, 0.021f);
    EXPECT_EQ(sound, "Swing");
    EXPECT_TRUE(anim.IsInState("idle"));

    anim.SetTrigger("damaged");
    run(0.05f);
    EXPECT_TRUE(anim.IsInState("damaged"));
    anim.SetTrigger("die");
    run(0.05f);
    anim.SetTrigger("atack");
    run(1.0f);
    EXPECT_TRUE(anim.IsInState("die"));
}

struct BadCase {
    const char* what;
    const char* file;    // which fixture file to change
    const char* pointer; // JSON pointer of the changed field
    json value;          // new value; null erases the field
    const char* field;   // field the error must name
    const char* lineHas; // what the line the error names holds
};

// Each error names the file, the field and the line the field is on.
TEST(EnemyContent, RejectsBrokenContentNamingFileLineAndField) {
    const std::vector<BadCase> cases = {
        {"enemy name without Hindi", "enemies", "/enemies/0/name", json::array({"a", "b", "c"}),
         "/enemies/0/name", "\"name\""},
        {"pause bounds swapped", "enemies", "/enemies/1/timeToAtackMax", 1.0, "/enemies/1/timeToAtackMax",
         "\"timeToAtackMax\""},
        {"pause too short for the wind-up", "enemies", "/enemies/1/timeToAtackMin", 0.5,
         "/enemies/1/timeToAtackMin", "\"timeToAtackMin\""},
        {"multiplier as text", "enemies", "/enemies/2/goldMult", "100", "/enemies/2/goldMult",
         "\"goldMult\""},
        {"zero health multiplier", "enemies", "/enemies/2/hpMult", 0, "/enemies/2/hpMult", "\"hpMult\""},
        {"unknown kind", "enemies", "/enemies/4/kind", "boss", "/enemies/4/kind", "\"boss\""},
        {"duplicate id", "enemies", "/enemies/1/id", "rat", "/enemies/1/id", "\"id\""},
        {"unknown clip set", "enemies", "/enemies/0/animation", "claw", "/enemies/0/animation", "\"claw\""},
        // A missing field is reported on the line its object starts.
        {"exploding without effect", "enemies", "/enemies/0/suicideAtack", true, "/enemies/0/atackEffect",
         "{"},
        {"strike without hit moment", "clips", "/sets/bite/1/events", json::array(), "/sets/bite",
         "\"bite\""},
        {"die clip outlives the enemy", "clips", "/sets/bite/3/length", 0.5, "/sets/bite/3/length",
         "\"length\""},
        {"event after the clip ends", "clips", "/sets/bite/1/events/0/time", 2.0,
         "/sets/bite/1/events/0/time", "\"time\""},
        {"idle that does not loop", "clips", "/sets/bite/0/loop", false, "/sets/bite/0/loop", "\"loop\""},
        // An enemy held by a clip that never lets it go would never strike again.
        {"strikes held without release", "clips", "/sets/bite/2/events",
         json::array({{{"time", 0}, {"function", "EnemyDoNotAttack"}}}), "/sets/bite/2/events", "\"events\""},
    };
    for (const auto& bc : cases) {
        SCOPED_TRACE(bc.what);
        Fixture f;
        json& doc = std::string(bc.file) == "enemies" ? f.enemies : f.clips;
        json::json_pointer ptr(bc.pointer);
        if (bc.value.is_null())
            doc[ptr.parent_pointer()].erase(ptr.back());
        else
            doc[ptr] = bc.value;
        const EnemySources s = f.Sources();
        try {
            EnemyContent::Parse(s);
            ADD_FAILURE() << "loaded without error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), std::string(bc.file) + ".json") << e.what();
            EXPECT_EQ(e.field(), bc.field) << e.what();
            const std::string& text = std::string(bc.file) == "enemies" ? s.enemiesText : s.clipsText;
            ASSERT_GT(e.line(), 1u) << e.what();
            EXPECT_NE(LineOf(text, e.line()).find(bc.lineHas), std::string::npos)
                << e.what() << "\nline " << e.line() << ": " << LineOf(text, e.line());
            EXPECT_EQ(std::string(e.what()).rfind(e.file() + ":" + std::to_string(e.line()) + ": ", 0), 0u)
                << e.what();
        }
    }
}

TEST(EnemyContent, IconsMustBeInTheSetWhenOneIsGiven) {
    Fixture g;
    g.enemies["enemies"][2]["icon"] = "wolf-face";
    EnemySources s = g.Sources();
    EXPECT_NO_THROW(EnemyContent::Parse(s)); // no icon folder given: only the name's form is checked
    s.iconDir = kAssets / "icons";
    try {
        EnemyContent::Parse(s);
        ADD_FAILURE() << "an icon missing from the icon set was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.field(), "/enemies/2/icon");
        EXPECT_NE(std::string(e.what()).find("wolf-face"), std::string::npos);
    }
}

// The enemies' multipliers on top of the table: ordinary enemies fall in a handful of taps (the brutes
// of the late maps in a couple of handfuls) and barely scratch; epic ones take a fight of several
// seconds for a casual thumb, and each strike takes a big bite of a matching player's health (a fifth
// to a third once the first levels are past), so two or three of them kill a player who does not rest.
// A fuse enemy's explosion takes a sizeable but survivable bite.
TEST(EnemyContent, EpicEnemiesThreatenWithoutKillingAtOnce) {
    std::ifstream in(kAssets / "resources" / "Delvorian160421", std::ios::binary);
    ASSERT_TRUE(in) << "no committed balance table";
    std::ostringstream text;
    text << in.rdbuf();
    BalanceTable t;
    ASSERT_TRUE(t.Load(text.str()).empty());
    const EnemyContent content = Shipped();
    for (const EnemyDef& e : content.enemies()) {
        SCOPED_TRACE(e.id);
        for (std::size_t L : {0, 50, 500, 1000}) {
            const BigAmount hp = t.mobHealthForLevel[L] * e.hpMult / 100;
            const BigAmount taps = (hp + t.damageForLevel[L] - 1) / t.damageForLevel[L];
            const BigAmount strikePercent =
                t.mobDamageForLevel[L] * e.damageMult / (t.playerPassiveHpForLevel[L] + t.hpForLevel[L]);
            if (e.epic) {
                EXPECT_GE(taps, 20);
                EXPECT_LE(taps, 60);
                EXPECT_GE(strikePercent, L == 0 ? 15 : 20);
                EXPECT_LT(strikePercent, 45);
            } else if (e.kind == EnemyKind::Fuse) {
                // Its explosion is one blow the player chose to set off: it hurts, but never kills a
                // healthy player.
                EXPECT_GE(strikePercent, 10);
                EXPECT_LE(strikePercent, 35);
            } else {
                EXPECT_LE(taps, 16);
                EXPECT_LE(strikePercent, 15);
            }
        }
    }
}

// The fuse enemy leaves the field only through its clips: "boom" ends in the explosion, "die" in the
// removal. A fuse enemy whose clips lack either is refused, naming its animation.
TEST(EnemyContent, FuseEnemiesExplodeAndLeaveThroughTheirClips) {
    const EnemyContent c = Shipped();
    const EnemyDef* fuse = c.FindEnemy("powder_imp");
    ASSERT_NE(fuse, nullptr);
    EXPECT_EQ(fuse->kind, EnemyKind::Fuse);
    for (const char* last : {"boom", "die"}) {
        SCOPED_TRACE(last);
        eng::Animator anim(fuse->clips->controller);
        int exploded = 0, removed = 0;
        anim.AddEventHandler("InstEffect", [&] { ++exploded; });
        anim.AddEventHandler("DestroyEnemy", [&] { ++removed; });
        anim.SetTrigger("damaged");
        anim.Tick(0.05f);
        anim.SetTrigger(last);
        for (int i = 0; i < 200; ++i)
            anim.Tick(0.01f);
        anim.SetTrigger(last); // a late hit sets the trigger again
        for (int i = 0; i < 100; ++i)
            anim.Tick(0.01f);
        EXPECT_TRUE(anim.IsInState(last));
        EXPECT_EQ(exploded, std::string(last) == "boom" ? 1 : 0);
        EXPECT_EQ(removed, std::string(last) == "die" ? 1 : 0);
    }

    Fixture f;
    json& ghost = f.enemies["enemies"][4];
    ghost["kind"] = "fuse";
    ghost["tickToBoom"] = 3;
    ghost["timeToDie"] = 5.0;
    ghost["afterWakeTime"] = 0.5;
    try {
        EnemyContent::Parse(f.Sources());
        ADD_FAILURE() << "a fuse enemy without its explosion was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.field(), "/enemies/4/animation") << e.what();
        EXPECT_NE(std::string(e.what()).find("InstEffect"), std::string::npos) << e.what();
    }
}
