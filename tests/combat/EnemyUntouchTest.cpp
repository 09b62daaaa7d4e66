/*
 * Checks the fuse enemy, which explodes after enough hits or pays like a kill when its fuse runs
 * out. SetUp builds the player, wallet and spawner, and each test then adds one fuse. Hits go in
 * through the Enemy record and come out as animator triggers. The tests call InstEffect and
 * DestroyEnemy themselves, since the animator used here has no clip events, and then read the
 * player's health, the wallet and the number of enemies spawned.
 */
#include "CombatFixture.hpp"
#include "SoundLog.hpp"

#include "combat/EnemyUntouch.hpp"
#include "core/MoneySystem.hpp"
#include "platform/engine/Time.hpp"
#include "platform/media/Animator.hpp"

namespace {

// An animator that only holds the three triggers, so a test reads which one the fuse enemy set last.
std::shared_ptr<const eng::AnimatorController> TriggerOnly() {
    // The one state has no transitions, so nothing uses up a trigger: it stays set until the test
    // clears it. The controller is const and built once for all the tests.
    static const auto c = eng::AnimatorController::FromJson(
        R"({"parameters": [{"name": "damaged", "type": "trigger"}, {"name": "boom", "type": "trigger"},
                          {"name": "die", "type": "trigger"}],
            "clips": [{"name": "Idle", "length": 1, "loop": true}],
            "states": [{"name": "Idle", "clip": "Idle"}], "default": "Idle"})",
        "fuse-test");
    return c;
}

class FuseTest : public CombatTest {
  protected:
    void SetUp() override {
        row.mobGold = 7;
        row.hp = 1000; // the player survives one explosion
        FillTable(row);
        player = AddPlayer();
        AddEnemyManager();
        eng::GameObject* w = eng::GameObject::Create("Wallet");
        w->tag = "MS";
        wallet = w->AddComponent<MoneySystem>();
        spawner = AddSpawner([this](EnemySpawner& s) {
            EnemyOnLevel map;
            map.enemies = {Counted("A"), Counted("B")};
            map.epicEnemies = {Counted("Epic")};
            s.enemiesOnLevel = {map};
            s.passiveEnemies = {Counted("Passive")};
        });
        Frame();
        player->StartGame();
    }

    // Each kind of enemy adds to the same count, so a test need not know which one the spawner
    // drew. The objects carry no "Enemy" tag, which lets a tag search find the fuse alone.
    eng::Prefab Counted(const std::string& name) {
        return eng::Prefab{name, [this, name](eng::GameObject* parent) {
                               ++spawned;
                               return eng::GameObject::Create(name, parent);
                           }};
    }

    // Each call points record, anim and bar at the new enemy, so a test can work with one fuse at
    // a time. The multipliers are percentages: 100 table damage x 300 / 100 = 300.
    EnemyUntouch* AddFuse(int tickToBoom = 3, float timeToDie = 5.0f, float afterWakeTime = 0.5f) {
        eng::GameObject* obj = eng::GameObject::Create("Fuse");
        obj->tag = "Enemy";
        record = obj->AddComponent<Enemy>();
        anim = obj->AddComponent<eng::Animator>(TriggerOnly());
        bar = eng::GameObject::Create("Bar")->AddComponent<eng::Image>();
        EnemyUntouch* f = obj->AddComponentWith<EnemyUntouch>([&](EnemyUntouch& e) {
            e.tickToBoom = tickToBoom;
            e.timeToDie = timeToDie;
            e.afterWakeTime = afterWakeTime;
            e.damageMult = 300;
            e.goldMult = 150;
            e.anim = anim;
            e.bar = bar;
        });
        Frame();
        return f;
    }

    // The last trigger set, with the others cleared for the next look.
    std::string Trigger() {
        // If several triggers are set, the later one in this list wins: "damaged" and "boom"
        // together give "boom". With none set the result is empty.
        std::string out;
        for (const char* t : {"damaged", "boom", "die"})
            if (anim->IsTriggerSet(t)) {
                out = t;
                anim->ResetTrigger(t);
            }
        return out;
    }

    TableRow row; // 100 damage, 10 experience, 7 gold
    Player* player = nullptr;
    MoneySystem* wallet = nullptr;
    EnemySpawner* spawner = nullptr;
    Enemy* record = nullptr;
    eng::Animator* anim = nullptr;
    eng::Image* bar = nullptr;
    int spawned = 0;
};

TEST_F(FuseTest, HitsCountOnlyAfterWakingAndTheLastOneSetsTheBoom) {
    EnemyUntouch* f = AddFuse();
    EXPECT_EQ(f->damage, BigAmount(300));
    EXPECT_EQ(f->gold, BigAmount(10)); // 7 x 150 / 100, truncated
    record->Damaged(BigAmount(1000000));
    EXPECT_EQ(f->tick, 0) << "a hit while waking does not count";
    RunFor(0.6);
    std::vector<std::string> seen;
    // With tickToBoom = 3 the first two hits only hurt, the third starts the boom and the fourth
    // sets it again. Hits are counted, not their damage, which is why 1 is enough.
    for (int hit = 0; hit < 4; ++hit) {
        record->Damaged(BigAmount(1));
        seen.push_back(Trigger());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"damaged", "damaged", "boom", "boom"}));
    EXPECT_TRUE(f->exploding());
}

TEST_F(FuseTest, TheExplosionHurtsThePlayerOnceAndBringsOneEnemy) {
    SoundLog sounds;
    EnemyUntouch* f = AddFuse(1);
    RunFor(0.6);
    record->Damaged(BigAmount(1));
    const BigAmount before = player->hp;
    f->InstEffect();
    f->InstEffect(); // the clip's end and a late event must not explode twice
    // f is still used after the first explosion, so the object has to last until the next frame.
    // This call must not bring a second enemy either.
    f->DestroyEnemy();
    Frame();
    EXPECT_EQ(player->hp, before - BigAmount(300));
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(eng::FindWithTag("Enemy"), nullptr);
    EXPECT_TRUE(sounds.Heard("Explosion"));
    // The fuse stopped when the boom began: nothing is paid.
    EXPECT_EQ(wallet->GetMoney(), BigAmount(0));
    EXPECT_EQ(player->mobs, 0);
}

TEST_F(FuseTest, ARunOutFusePaysLikeAKillAndCannotExplodeAfterwards) {
    EnemyUntouch* f = AddFuse(1, 5.0f);
    // The fuse burns only once the enemy is awake: 0.5 s waking and 4.8 s of the 5 s fuse leave
    // about 0.2 s. Burning from the start would have ended it at 5.0 s.
    RunFor(0.5 + 4.8);
    EXPECT_EQ(player->mobs, 0) << "still burning";
    EXPECT_GT(bar->fillAmount, 0.0f);
    RunFor(0.4);
    EXPECT_EQ(Trigger(), "die");
    EXPECT_EQ(bar->fillAmount, 0.0f);
    EXPECT_EQ(player->mobs, 1);
    EXPECT_EQ(player->exp, BigAmount(10));
    EXPECT_EQ(wallet->GetMoney(), BigAmount(10));

    // A hit during the "die" clip neither sets a boom nor hurts the player.
    const BigAmount hp = player->hp;
    // tickToBoom is 1, so this single hit would set the boom if the fuse were still burning.
    record->Damaged(BigAmount(1));
    EXPECT_EQ(Trigger(), "");
    f->InstEffect();
    EXPECT_EQ(player->hp, hp);
    f->DestroyEnemy();
    f->DestroyEnemy();
    Frame();
    EXPECT_EQ(spawned, 1);
}

// Each row holds the game in one way only, so each hold is tested alone. The name becomes part of
// the test's name, where GoogleTest takes only letters, digits and underscores.
struct HoldCase {
    const char* name;
    float timeScale;
    bool gameStops;
};

class FuseHolds : public FuseTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(FuseHolds, TheFuseDoesNotBurnWhileTheGameHolds) {
    AddFuse(3, 5.0f, 0.0f);
    Frame();
    eng::Time::SetTimeScale(GetParam().timeScale);
    Player::gameStops = GetParam().gameStops;
    // Twice the 5 s fuse, so a fuse that ignored the hold would have run out. The 0.9 below leaves
    // room for the little that burned before the hold began.
    RunFor(10.0);
    EXPECT_EQ(player->mobs, 0);
    EXPECT_GT(bar->fillAmount, 0.9f);
    eng::Time::SetTimeScale(1.0f);
    Player::gameStops = false;
    // The hold only delays the fuse: once released, it burns its 5 s and pays.
    RunFor(5.5);
    EXPECT_EQ(player->mobs, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FuseHolds,
                         ::testing::Values(HoldCase{"TimeScaleZero", 0.0f, false},
                                           HoldCase{"Paused", 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
