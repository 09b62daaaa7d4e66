/*
 * Builds a battle out of real components on a simulated clock. The constructor clears the shared
 * statics, then makes the save store and the balance table, which the combat pieces rely on; the
 * Add methods then create tagged objects and let the caller configure each component as it is
 * added. Nothing advances until Frame or RunFor is called, so a caller can finish the wiring
 * first.
 */
#pragma once
// A tiny battle scene on the headless engine: the save store, a balance table with round numbers and
// scripted random draws. Tests and benchmarks add only the combat pieces they need.

#include "combat/CheckForRest.hpp"
#include "combat/CombatEffects.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemyDefault.hpp"
#include "combat/EnemyManager.hpp"
#include "combat/EnemySpawner.hpp"
#include "combat/Player.hpp"
#include "core/GameManager.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/Find.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/Random.hpp"

#include <functional>
#include <string>
#include <vector>

// One balance row, repeated for every level.
struct TableRow {
    // With these defaults hp and passiveHp add up to 150, the player's maximum in the tests, and
    // one mob hit of 100 leaves a full player alive.
    int exp = 100, hp = 50, damage = 1000, mobHp = 1000, mobDamage = 100, mobExp = 10, mobGold = 100;
    int critChance = 10, critMult = 50, passiveHp = 100;
};

class CombatScene {
  public:
    CombatScene() {
        ResetStatics();
        eng::GameObject* store = eng::GameObject::Create("Store");
        store->AddComponent<InventorySaver>();
        eng::GameObject* table = eng::GameObject::Create("GM");
        table->tag = "GM";
        gm_ = table->AddComponent<GameManager>();
        FillTable(TableRow{});
    }
    // Runs while the engine member still exists, and leaves the statics clean for the next scene
    // in the same process.
    ~CombatScene() { ResetStatics(); }
    CombatScene(const CombatScene&) = delete;
    CombatScene& operator=(const CombatScene&) = delete;

    // These values belong to the process, not to the engine, so a new engine alone would not reset
    // them. CheckForRest::rest is not among them; a test that sets it must clear it.
    static void ResetStatics() {
        Player::gameStops = false;
        EnemyDefault::burd = false;
        CheckForRest::mobsCount = 0;
        CombatEffects::poitionMiss = 0;
        CombatEffects::canAttack = true;
    }

    // Balance table of `levels` identical rows (before the components start).
    void FillTable(const TableRow& row, int levels = 1002) {
        const auto n = static_cast<std::size_t>(levels);
        gm_->expForLevel.assign(n, BigAmount(row.exp));
        gm_->hpForLevel.assign(n, BigAmount(row.hp));
        gm_->damageForLevel.assign(n, BigAmount(row.damage));
        gm_->mobHealthForLevel.assign(n, BigAmount(row.mobHp));
        gm_->mobDamageForLevel.assign(n, BigAmount(row.mobDamage));
        gm_->mobExpForLevel.assign(n, BigAmount(row.mobExp));
        gm_->mobGoldForLevel.assign(n, BigAmount(row.mobGold));
        gm_->critChanceForLevel.assign(30, row.critChance);
        gm_->critMultForLevel.assign(30, row.critMult);
        gm_->playerPassiveHpForLevel.assign(n, BigAmount(row.passiveHp));
    }

    // Needs the store made by the constructor, since it dereferences the static pointer.
    InventorySaver& inv() { return *InventorySaver::inv; }
    GameManager& gm() { return *gm_; }

    // `configure` may be empty, and calling an empty std::function throws, hence the test before
    // the call here and in the other Add methods.
    Player* AddPlayer(const std::function<void(Player&)>& configure = {}) {
        eng::GameObject* obj = eng::GameObject::Create("Player");
        obj->tag = "Player";
        return obj->AddComponentWith<Player>([&](Player& p) {
            if (configure) configure(p);
        });
    }

    EnemyManager* AddEnemyManager(const std::function<void(EnemyManager&)>& configure = {}) {
        eng::GameObject* obj = eng::GameObject::Create("EM");
        obj->tag = "EM";
        return obj->AddComponentWith<EnemyManager>([&](EnemyManager& m) {
            // Made before `configure` runs, so a caller can replace it.
            m.canvas = eng::GameObject::Create("Canvas");
            if (configure) configure(m);
        });
    }

    EnemySpawner* AddSpawner(const std::function<void(EnemySpawner&)>& configure = {}) {
        eng::GameObject* obj = eng::GameObject::Create("ES");
        obj->tag = "ES";
        return obj->AddComponentWith<EnemySpawner>([&](EnemySpawner& s) {
            if (configure) configure(s);
        });
    }

    // A record that takes hits without any behaviour of its own, tagged "Enemy".
    Enemy* AddTarget() {
        eng::GameObject* obj = eng::GameObject::Create("Target");
        obj->tag = "Enemy";
        return obj->AddComponent<Enemy>();
    }

    // An ordinary enemy (record + behaviour), tagged "Enemy".
    EnemyDefault* AddEnemy(const std::function<void(EnemyDefault&)>& configure = {},
                           const std::string& name = "Mob") {
        eng::GameObject* obj = eng::GameObject::Create(name);
        obj->tag = "Enemy";
        // The record goes on before the behaviour, in the same order as in EnemyPrefab.
        obj->AddComponent<Enemy>();
        return obj->AddComponentWith<EnemyDefault>([&](EnemyDefault& e) {
            if (configure) configure(e);
        });
    }

    // A prefab of an ordinary enemy; the name tells copies apart.
    static eng::Prefab EnemyPrefab(const std::string& name) {
        return eng::Prefab{name, [name](eng::GameObject* parent) {
                               eng::GameObject* obj = eng::GameObject::Create(name, parent);
                               obj->tag = "Enemy";
                               obj->AddComponent<Enemy>();
                               obj->AddComponent<EnemyDefault>();
                               return obj;
                           }};
    }

    void Frame(double dt = eng::HeadlessEngine::kFrame) { he_.Frame(dt); }
    void RunFor(double seconds) { he_.RunFor(seconds); }

    // Member order matters: the engine comes first, so it is ready before the constructor body
    // creates objects and is destroyed after the random source. rng_ must precede scopedRandom_,
    // which refers to it.
    eng::HeadlessEngine he_;
    eng::Random rng_{12345};
    eng::ScopedDefaultRandom scopedRandom_{rng_};
    GameManager* gm_ = nullptr;
};
