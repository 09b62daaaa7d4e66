/*
 * Checks which enemy the spawner picks next and when the demonic call appears. Prefabs differ by
 * name, so a test spawns and reads the name back. Where the choice must be exact, the random
 * numbers are scripted in the order the spawner draws them: n for the epic, r for passive or
 * ordinary, the index, then the call roll. numToEpic and enemyIndex carry over from spawn to
 * spawn.
 */
#include "CombatFixture.hpp"
#include "combat/CombatKeys.hpp"

namespace {

class SpawnerTest : public CombatTest {
  protected:
    void SetUp() override { FillTable(TableRow{}); }

    EnemySpawner* Spawner(bool withPassive = true) {
        EnemySpawner* es = AddSpawner([&](EnemySpawner& s) {
            s.enemiesOnLevel.resize(1);
            s.enemiesOnLevel[0].enemies = {Named("A"), Named("B")};
            s.enemiesOnLevel[0].epicEnemies = {Named("E1"), Named("E2")};
            if (withPassive) s.passiveEnemies = {Named("P")};
            s.ultObject = eng::GameObject::Create("UltIndicator");
            s.ultEffect = eng::Prefab{"UltEffect", [](eng::GameObject* parent) {
                                          return eng::GameObject::Create("UltEffect", parent);
                                      }};
        });
        Frame();
        return es;
    }

    // A bare enemy record; names tell the kinds apart.
    eng::Prefab Named(const std::string& name, bool skillDoNotAttack = false) {
        // Both values are captured by copy because the spawner runs this function after Named has
        // returned.
        return eng::Prefab{name, [name, skillDoNotAttack](eng::GameObject* parent) {
                               auto* o = eng::GameObject::Create(name, parent);
                               o->AddComponent<Enemy>()->skillDoNotAttack = skillDoNotAttack;
                               return o;
                           }};
    }

    std::string Spawn(EnemySpawner* es) {
        es->SpawnNewEnemy();
        return es->enWasSpawned->name;
    }
};

TEST_F(SpawnerTest, EpicsComeAfterSixToFourteenOthersAndOrdinaryEnemiesAlternate) {
    EnemySpawner* es = Spawner();
    std::vector<std::string> seen;
    // At most 14 others come before an epic, so at least every 15th spawn is one: 600 spawns hold
    // 40 or more, well above the 30 asked for below.
    for (int i = 0; i < 600; ++i)
        seen.push_back(Spawn(es));

    EXPECT_NE(seen.front(), "E1");
    EXPECT_NE(seen.front(), "E2");
    int run = 0;
    int epics = 0;
    std::string lastOrdinary = "A"; // the first ordinary enemy is never entry 0
    for (const std::string& name : seen) {
        if (name == "E1" || name == "E2") {
            EXPECT_GE(run, 6);
            EXPECT_LE(run, 14);
            run = 0;
            ++epics;
            continue;
        }
        // Passive enemies lengthen the run but leave lastOrdinary alone, so A, P, A fails just as
        // A, A does.
        ++run;
        if (name == "A" || name == "B") {
            EXPECT_NE(name, lastOrdinary);
            lastOrdinary = name;
        }
    }
    EXPECT_GT(epics, 30);
}

TEST_F(SpawnerTest, FourteenOthersAlwaysBringAnEpic) {
    EnemySpawner* es = Spawner();
    es->numToEpic = 14;
    // The 14 others already counted meet n = 14, so an epic is due; the 1 then picks the second
    // entry, E2.
    rng_.ScriptInts({14, 1});
    EXPECT_EQ(Spawn(es), "E2");
    EXPECT_EQ(es->numToEpic, 0);
}

TEST_F(SpawnerTest, PassiveEnemiesCountTowardTheRunButKeepTheOrdinaryOrder) {
    EnemySpawner* es = Spawner();
    rng_.ScriptInts({6, 6, 0}); // n, r = 6: passive
    EXPECT_EQ(Spawn(es), "P");
    EXPECT_EQ(es->numToEpic, 1);
    EXPECT_EQ(es->enemyIndex, 0);
    rng_.ScriptInts({6, 7, 0, 0, 1}); // r = 7: ordinary; k = 0 repeats entry 0, drawn again
    EXPECT_EQ(Spawn(es), "B");
    EXPECT_EQ(es->enemyIndex, 1);
    EXPECT_EQ(es->numToEpic, 2);
}

TEST_F(SpawnerTest, DemonicCallAtLevelFourHitsTwentySixOfOneHundredAndOneDraws) {
    inv().SetInt(CombatKeys::DemonicCall, 4);
    EnemySpawner* es = Spawner(false);
    struct Draw {
        int c;
        bool called;
    };
    for (Draw d : {Draw{0, true}, Draw{25, true}, Draw{26, false}}) {
        // The index is chosen to differ from enemyIndex, so it is accepted at once and d.c lands
        // on the call roll. Rolls 0 to 25 call, 26 values in all; the last row also shows the
        // indicator going off again.
        rng_.ScriptInts({6, 50, es->enemyIndex == 0 ? 1 : 0, d.c});
        Spawn(es);
        EXPECT_EQ(es->ultObject->activeSelf(), d.called) << "c = " << d.c;
    }
}

TEST_F(SpawnerTest, DemonicCallLeavesSpellImmuneEnemiesAlone) {
    inv().SetInt(CombatKeys::DemonicCall, 4);
    EnemySpawner* es = AddSpawner([&](EnemySpawner& s) {
        s.enemiesOnLevel.resize(1);
        s.enemiesOnLevel[0].enemies = {Named("A", true), Named("B", true)};
        s.enemiesOnLevel[0].epicEnemies = {Named("E")};
        s.ultObject = eng::GameObject::Create("UltIndicator");
    });
    Frame();
    // The previous test shows that a roll of 0 calls at this level, so the indicator stays off
    // here because of skillDoNotAttack.
    rng_.ScriptInts({6, 50, 1, 0});
    Spawn(es);
    EXPECT_FALSE(es->ultObject->activeSelf());
}

// Badly configured maps must not hang or crash the spawner: a map id outside the table uses map 0, and
// a map with a lone ordinary enemy repeats it instead of drawing for ever.
TEST_F(SpawnerTest, UnknownMapAndLoneEnemyStillSpawn) {
    inv().SetInt(CombatKeys::Map, 5);
    EnemySpawner* es = AddSpawner([&](EnemySpawner& s) {
        s.enemiesOnLevel.resize(1);
        s.enemiesOnLevel[0].enemies = {Named("Only")};
        s.enemiesOnLevel[0].epicEnemies = {Named("E")};
    });
    Frame();
    for (int i = 0; i < 2; ++i) {
        // enemyIndex starts at 0, so on a map with two entries index 0 would be drawn again; here
        // it must be accepted both times.
        rng_.ScriptInts({6, 50, 0});
        EXPECT_EQ(Spawn(es), "Only");
    }
}

} // namespace
